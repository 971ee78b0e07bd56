// The performance summary of the 172-class reference design against the 172S's published
// figures (information manual, section 5): 124 kt true at 75 % power and 8000 ft; a
// power-off stall of 48 kt CAS with flaps 30 deg at the forward cg; a sea-level climb of
// 730 ft/min at gross weight.
#include "ReferenceFourSeater.h"
#include "TempConfigHome.h"
#include "analysis/AeroSums.h"
#include "analysis/Performance.h"
#include "analysis/PowerOffLongTrim.h"
#include "analysis/PowerOnLongTrim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

using namespace reference_design;

namespace {

constexpr double KT = 1852.0 / 3600.0;
constexpr double FPM = 0.3048 / 60.0;

class ReferenceDesign : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override { ASSERT_TRUE(plane.ok()) << plane.problem(); }
    ReferenceFourSeater plane;
};

}  // namespace

TEST_F(ReferenceDesign, IsLaidOutAsPublished) {
    drawing& d = plane.design();
    EXPECT_NEAR(plane.tailArm(), HT_ARM, 1e-3);
    // 41.0 in aft of the datum, the reference point 43.2 in on the quarter of a 58.8 in mac
    EXPECT_NEAR(plane.cgOnMac() * plane.wing().Mac, (12.5 / 58.8) * plane.wing().Mac, 1e-3);
    EXPECT_NEAR(plane.wing().ref_area, WING_AREA, 1e-9 * WING_AREA);
    EXPECT_NEAR(plane.wing().Span, WING_SPAN, 1e-9 * WING_SPAN);
    EXPECT_NEAR(plane.tail().ref_area, HT_AREA, 1e-9 * HT_AREA);
    EXPECT_EQ(d.designView().designGrossWeight(), GROSS_WEIGHT);
    std::string section;
    ASSERT_EQ(plane.wing().segment(0)->root_section->getName(&section), com::S_OK);
    EXPECT_EQ(section, "2412");
    ASSERT_EQ(d.engines.size(), 1u);
    ASSERT_EQ(d.propellers.size(), 1u);
    const auto& propeller = dynamic_cast<const PropellerClass&>(*d.propellers[0]);
    EXPECT_FALSE(propeller.const_speed);
    EXPECT_EQ(propeller.number_blades, 2);
    EXPECT_NEAR(2.0 * propeller.radius, PROP_DIAMETER, 1e-12);
    EXPECT_EQ(propeller.Pitch, PROP_PITCH);
    ASSERT_TRUE(d.Fuselage && d.landing_gear);
}

TEST_F(ReferenceDesign, FliesWithinReachOfThePublishedFigures) {
    drawing& d = plane.design();
    analysis::PerformanceSummary power_on;
    analysis::calcPerformance(d, 8000 * 0.3048, power_on);
    analysis::PerformanceSummary power_off;
    analysis::calcPerformanceNoPower(d, 0.0, power_off);
    std::cout << "cruise " << power_on.cruise_speed / KT << " kt, stall with flaps "
              << power_off.stall_speed_flaps / KT << " kt, climb " << power_on.max_roc / FPM << " ft/min\n";

    EXPECT_TRUE(power_on.found_cruise);
    EXPECT_NEAR(power_on.cruise_speed, 124 * KT, 0.10 * 124 * KT);
    EXPECT_TRUE(power_off.found_stall);
    EXPECT_NEAR(power_off.stall_speed_flaps, 48 * KT, 0.10 * 48 * KT);
    EXPECT_NEAR(power_on.max_roc, 730 * FPM, 0.15 * 730 * FPM);
}

// The same design with its components' own drag in place of the published drag area, against
// the handbook: the information manual's cruise (124 KTAS at 75 % power, 8000 ft), sea-level
// climb (730 ft/min), power-off stalls at the forward cg (53 KCAS flaps up, 48 KCAS flaps 30 deg)
// and maximum glide (1.5 nm per 1000 ft, a glide ratio of 9.1, propeller windmilling), and the
// drag area's CD0 of 0.031 (the Illinois model named in ReferenceFourSeater.h). The stalls
// hold within 10 % on the components' drag. Cruise and climb miss by what the components' CD0
// misses (no cooling, interference or protuberance drag in the build-up): the published CD0 on
// the same design brings cruise within 2 %, climb within 4 % and the stalls within 3 %, on the
// summary's default sweep of 40 speeds, as the README says. The glide ratio misses by that CD0
// and by the windmilling propeller's drag, which the power-off trim leaves out.
TEST_F(ReferenceDesign, ComponentsOwnDragAgainstTheHandbook) {
    drawing& d = plane.design();
    struct Figures { double cd0, cruise, climb, stall_clean, stall_flaps, glide; };
    const auto figures = [&](double drag_area) {
        d.params.DragArea = drag_area;
        analysis::PerformanceSummary power_on, power_off;
        analysis::calcPerformance(d, 8000 * 0.3048, power_on);
        analysis::calcPerformanceNoPower(d, 0.0, power_off);
        EXPECT_TRUE(power_on.found_cruise && power_off.found_stall);
        const FlightCondition cruise = analysis::calcCruiseFC(d, 8000 * 0.3048);
        return Figures{analysis::calcCdp(d, cruise), power_on.cruise_speed / KT, power_on.max_roc / FPM,
                       power_off.stall_speed_clean / KT, power_off.stall_speed_flaps / KT, power_off.max_lod};
    };
    const Figures own = figures(0.0), published = figures(DRAG_AREA);
    const struct Row { const char* what; double handbook, own, published; bool own_within_10_percent; } rows[] = {
        {"CD0", 0.031, own.cd0, published.cd0, false},
        {"cruise, kt", 124.0, own.cruise, published.cruise, false},
        {"sea-level climb, ft/min", 730.0, own.climb, published.climb, false},
        {"stall flaps up, kt", 53.0, own.stall_clean, published.stall_clean, true},
        {"stall flaps 30 deg, kt", 48.0, own.stall_flaps, published.stall_flaps, true},
        {"best glide ratio", 1.5 * 1852.0 / 304.8, own.glide, published.glide, false},
    };
    const auto error = [](double value, double reference) { return (value - reference) / reference; };
    std::printf("%-24s %9s %20s %24s\n", "", "handbook", "components' drag", "published drag area");
    for (const Row& r : rows) {
        std::printf("%-24s %9.4g %10.4g %+7.1f %% %12.4g %+7.1f %%\n", r.what, r.handbook, r.own,
                    100.0 * error(r.own, r.handbook), r.published, 100.0 * error(r.published, r.handbook));
        if (r.own_within_10_percent) {
            EXPECT_NEAR(error(r.own, r.handbook), 0.0, 0.10) << r.what;
        }
    }
    // The README's bounds are for the default sweep; a finer one (the sizing factor analysis_steps)
    // prints its table above, as the README tells a user to run it.
    if (analysis::analysisSteps() != 40) GTEST_SKIP() << "bounds for the default sweep of 40 speeds";
    EXPECT_NEAR(error(published.cruise, 124.0), 0.0, 0.02);
    EXPECT_NEAR(error(published.climb, 730.0), 0.0, 0.04);
    EXPECT_NEAR(error(published.stall_clean, 53.0), 0.0, 0.03);
    EXPECT_NEAR(error(published.stall_flaps, 48.0), 0.0, 0.03);
    d.params.DragArea = 0.0;
    const FlightCondition cruise = analysis::calcCruiseFC(d, 8000 * 0.3048);
    double surfaces = 0.0;
    std::printf("CD0 by component at cruise:");
    for (const auto& w : d.wings) {
        const double share = w->Cdp(cruise) * w->referenceArea() / analysis::refArea(d);
        surfaces += share;
        std::printf(" %s %.4f,", w->surfaceName().c_str(), share);
    }
    std::printf(" fuselage and gear %.4f\n", own.cd0 - surfaces);
}

// The summary's stall speed is the first speed of its sweep that trims (within full throttle,
// power on); where the airplane stops trimming lies up to one step below it. A trim every
// 0.05 kt (or half a step, if finer) finds that speed, as a finer sweep (the sizing factor
// analysis_steps) would.
TEST_F(ReferenceDesign, StallSpeedsLieWithinOneSweepStepAboveWhereTheTrimEnds) {
    drawing& d = plane.design();
    analysis::PerformanceSummary power_on, power_off;
    analysis::calcPerformance(d, 0.0, power_on);
    analysis::calcPerformanceNoPower(d, 0.0, power_off);
    ASSERT_TRUE(power_on.found_stall && power_off.found_stall);
    const double step = (1.2 * d.params.CruiseSpeed - 0.8 * d.params.StallSpeed) / (analysis::analysisSteps() - 1);
    analysis::PowerOnLongTrim with_power;
    analysis::PowerOffLongTrim without_power;
    with_power.initialize(d);
    without_power.initialize(d);
    // Finer than the sweep, which analysis_steps may make finer than 0.05 kt; the speed found
    // lies up to one scan step above where the trim ends.
    const double scan = std::min(0.05 * KT, step / 2);
    const auto lowestFlyableSpeed = [&](ILongTrim& trim, double flaps) {
        for (double speed = 40 * KT; speed < 60 * KT; speed += scan) {
            FlightCondition fc = plane.condition(speed);
            fc.Flaps = flaps;
            fc.update();
            if (trim.calcLongitudinalTrim(fc) && fc.throttle <= 1.0) return speed;
        }
        return 0.0;
    };
    const double full_flaps = sf().max_flap_deflection();
    const struct { const char* what; ILongTrim& trim; double flaps, summary, handbook; } stalls[] = {
        {"power off, flaps up", without_power, 0.0, power_off.stall_speed_clean, 53.0},
        {"power off, flaps 30 deg", without_power, full_flaps, power_off.stall_speed_flaps, 48.0},
        {"power on, flaps up", with_power, 0.0, power_on.stall_speed_clean, 53.0},
        {"power on, flaps 30 deg", with_power, full_flaps, power_on.stall_speed_flaps, 48.0},
    };
    for (const auto& stall : stalls) {
        const double lowest = lowestFlyableSpeed(stall.trim, stall.flaps);
        std::printf("stall %s: summary %.2f kt (sweep step %.2f kt), trim ends at %.2f kt, %+.1f %% of the "
                    "handbook's\n", stall.what, stall.summary / KT, step / KT, lowest / KT,
                    100.0 * (lowest / KT / stall.handbook - 1.0));
        EXPECT_GT(lowest, 0.0) << stall.what;
        EXPECT_LE(lowest, stall.summary + scan) << stall.what;
        EXPECT_GT(lowest, stall.summary - step) << stall.what;
    }
}
