// The design check's tables and verdicts from the values the checks judge.
#include "DesignReportFixture.h"
#include "factors/SizingFactorsList.h"
#include "reports/DesignCheckReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using report_test::Page;
using Cells = std::vector<std::string>;
using Texts = std::vector<std::string>;

namespace {

// Hand-set values go through the three section writers of DesignCheckReport, and the page read
// back must hold exactly the advice paragraphs and table cells those values call for. Each test
// keeps a table of cases, fills the struct its writer takes, and lets sectionsPage write a page
// with one subheading and that section alone, so no design has to be sized first. Paragraphs are
// compared as whole lists, which makes a missing, extra or reordered verdict fail. Many cases sit
// on a limit or just past it, to fix which side of the limit passes. Each test ends with the table
// rows, including the cells shown when a value does not exist.
constexpr double deg = 0.017453292519943278;

// Starts with two blanks because it is appended to both loading sentences below. It must stay
// defined before them: these strings are built at start-up in the order they are written.
const std::string unsafe =
    "  This could lead to unsafe operation.  Care should be taken to ensure that the CG is within range for normal "
    "operational loading conditions.";
// Replaces the two loading verdicts instead of joining them. With no range between the limits, a
// loading cannot be judged against either one.
const std::string noRange =
    "The design has no allowable CG range (i.e., the forward CG limit is behind the aft limit).  Horizontal tail "
    "size or moment arm is probably insufficient.";
const std::string forwardOut = "The aircraft can be loaded such that the CG is forward of the forward CG limit." + unsafe;
const std::string aftOut = "The aircraft can be loaded such that the CG is aft of the aft CG limit." + unsafe;

}  // namespace

TEST_F(DesignReport, CGRangeVerdicts) {
    const struct {
        double forward_limit, aft_limit, min_cg, max_cg;
        Texts paragraphs;
    } cases[] = {
        {2.00, 2.30, 2.05, 2.25, {}},
        {2.00, 2.30, 2.00, 2.30, {}},   // on the limits
        {2.00, 2.30, 1.95, 2.35, {forwardOut, aftOut}},
        {2.00, 2.30, 1.95, 2.25, {forwardOut}},
        {2.40, 2.30, 1.95, 2.35, {noRange}},
    };
    for (const auto& c : cases) {
        // The rotation and takeoff speeds keep their defaults here, and the expected lists show
        // that no rotation advice comes from them.
        DesignCheckReport::CGRange r;
        r.limits = analysis::CGLimits{c.forward_limit, c.aft_limit, 2.5};
        // Each centre of gravity is followed by its own second number, so the forward extreme is
        // the first value and the aft extreme the third.
        r.extremes = analysis::LoadingExtremes{c.min_cg, 900.0, c.max_cg, 1000.0};
        const Page page = sectionsPage([&](ReportClass& report) {
            report.writeSubHeading("CG Limit Check");
            DesignCheckReport::writeCGRange(report, r);
        });
        EXPECT_EQ(page.paragraphs("CG Limit Check"), c.paragraphs) << c.forward_limit << " " << c.min_cg;
        // The row carries the limit in metres and again in inches, divided by 0.0254: 2.00 m
        // becomes 78.74 in. The expected text uses the report's own formatter, so the test fixes
        // the units and the conversion, not the digit rules.
        EXPECT_EQ(page.row("CG Limit Check", "Forward CG Limit"),
                  (Cells{"Forward CG Limit", Macros::formatNumber(c.forward_limit) + " m",
                         Macros::formatNumber(c.forward_limit / 0.0254) + " in"}));
    }

    // Limits the design cannot have: their cells read n/a and no loading is judged.
    DesignCheckReport::CGRange none;
    // Only the loading is filled in and the limits stay unset. The extremes still get their
    // numbers, 3.0 m / 0.0254 = 118.1 in, while the limit rows have none to show.
    none.extremes = analysis::LoadingExtremes{1.0, 900.0, 3.0, 1000.0};
    const Page page = sectionsPage([&](ReportClass& report) {
        report.writeSubHeading("CG Limit Check");
        DesignCheckReport::writeCGRange(report, none);
    });
    EXPECT_EQ(page.row("CG Limit Check", "Aft CG Limit"), (Cells{"Aft CG Limit", "n/a", "n/a"}));
    EXPECT_EQ(page.row("CG Limit Check", "Aft CG Loading"), (Cells{"Aft CG Loading", "3. m", "118.1 in"}));
    EXPECT_TRUE(page.paragraphs("CG Limit Check").empty());
}

// A clean stall of 25 m/s takes off at 27.5 m/s; a tail-dragger should lift its tail at half
// that, 13.75 m/s = 13.75 * 3600 / 1852 knots = 26.73 knots, a nose wheel rotate at 0.8 of it, 22 m/s.
TEST_F(DesignReport, RotationVerdicts) {
    // Both advice texts quote a speed worked out from takeoff_speed, so their figures belong to
    // the 25 m/s stall used below. Changing that speed means recomputing 26.73 and 42.76 as well.
    const std::string tail =
        "The rotation speed for the design is higher than usually recommended.  This means the elevator may not have "
        "sufficient control authority to lift the aircraft's tail during the takeoff run.  It is recommended that "
        "the elevator be sized so that the tail can be lifted off at 50.% of the takeoff speed, which is 26.73 knots "
        "for this design.";
    const std::string nose =
        "The rotation speed for the design is higher than usually recommended.  This means the elevator may not have "
        "sufficient control authority to lift the aircraft's nose during takeoff.  It is recommended that the "
        "elevator be sized so that the nose can be rotated at 80.% of the takeoff speed, which is 42.76 knots for "
        "this design.";
    // Each row gives the speed that is not judged a value that would change the verdict if it were
    // used by mistake. For the tail-dragger 14.0 is above 13.75 and earns advice, while exactly
    // 13.75 passes despite a forward speed of 30. For the nose wheel the roles are swapped: 22.0
    // passes although the aft speed is 30, and 22.5 fails although the aft speed is 0.
    const struct {
        bool tail_dragger;
        double fwd_rot_speed, aft_rot_speed;
        Texts paragraphs;
    } cases[] = {
        {true, 0.0, 14.0, {tail}},   {true, 30.0, 13.75, {}},   // the forward loading is not judged
        {false, 22.0, 30.0, {}},     {false, 22.5, 0.0, {nose}},
    };
    for (const auto& c : cases) {
        DesignCheckReport::CGRange r;
        // The loading from 2.0 to 2.5 lies well inside the limits 1.0 and 3.0, so any paragraph on
        // the page comes from the rotation check.
        r.limits = analysis::CGLimits{1.0, 3.0, 3.5};
        r.extremes = analysis::LoadingExtremes{2.0, 900.0, 2.5, 1000.0};
        r.tail_dragger = c.tail_dragger;
        r.takeoff_speed = 1.1 * 25.0;
        r.fwd_rot_speed = c.fwd_rot_speed;
        r.aft_rot_speed = c.aft_rot_speed;
        const Page page = sectionsPage([&](ReportClass& report) {
            report.writeSubHeading("CG Limit Check");
            DesignCheckReport::writeCGRange(report, r);
        });
        EXPECT_EQ(page.paragraphs("CG Limit Check"), c.paragraphs) << c.tail_dragger << " " << c.fwd_rot_speed;
    }
}

// One gear that passes everything is built for each layout, then a copy is pushed over one or more
// limits. The layout decides which limits count: the expected lists show the track angle judged
// for the tail-dragger but not for the nose wheel, and the weight fractions the other way round.
TEST_F(DesignReport, GearGeometryVerdicts) {
    const auto limit = [](const char* text, const char* quoted) { return std::string(text) + quoted; };
    const std::string fallOver = limit(
        "Forward CG position is too far forward relative to main gear.  The aircraft may have a tendency to fall "
        "over on its nose.  The forward CG gear angle should be greater than ",
        "13. deg.");
    const std::string groundloop = limit(
        "Aft CG position is too far aft relative to main gear.  The aircraft may have a tendency to groundloop.  The "
        "aft CG gear angle should be less than ",
        "25. deg.");
    const std::string narrow = "The gear track is too narrow.  The track angle should be at least 25. deg.";
    const std::string tipOver =
        "The gear track is too narrow.  The aircraft may have a tendency to tip over when turning.  The overturn "
        "angle should be less than 60. deg.";
    // The two quoted angles come from noseWheel below: a tail clearance of 14 deg, and a flare of
    // 12 deg plus 3, which is 15 deg. The smaller, 14 deg, is the one to exceed, so an aft angle
    // of 16 deg passes and 10 deg does not.
    const std::string sitsOnTail =
        "Aft CG position is too far aft relative to main gear.  The aircraft may have a tendency to sit on its "
        "tail.  The aft CG gear angle should be greater than the tail clearance angle (14. deg) or the flare angle + "
        "3 degrees (15. deg) whichever is smaller.";
    const std::string noseHeavy =
        "The nose gear is carrying too much of the aircraft weight.  Rotation may be difficult at takeoff.  The main "
        "gear weight fraction should be at least 85%.";
    const std::string mainHeavy =
        "The main gear are carrying too much of the aircraft weight.  Lack of traction on nose gear may reduce "
        "steering effectiveness.  The main gear weight fraction should be less than 92%.";

    // A gear well inside every limit, changed one quantity at a time.
    const auto tailDragger = [] {
        DesignCheckReport::GearGeometry g{15 * deg, 20 * deg, 30 * deg, 50 * deg, 0.5, 1.0, true, 12 * deg, 12 * deg};
        return g;
    };
    // Weight fractions of 0.88 and 0.9 fit between 85% and 92%, and the aft angle of 16 deg clears
    // the 14 deg tail clearance.
    const auto noseWheel = [] {
        DesignCheckReport::GearGeometry g{15 * deg, 16 * deg, 30 * deg, 50 * deg, 0.88, 0.9, false, 14 * deg, 12 * deg};
        return g;
    };
    using G = DesignCheckReport::GearGeometry;
    // The lists also fix the order of the advice: gear angles first, then track and overturn, then
    // the weight fractions. Limits are inclusive where a case sits on one, as with a main share of
    // 0.85, which passes while 0.84 does not. The forward limit case takes its angle from sf() and
    // not from 13 * deg, so that the two compared values are the same double and no rounding of
    // the product decides the outcome.
    const struct {
        const char* what;
        G g;
        Texts paragraphs;
    } cases[] = {
        {"tail-dragger within limits", tailDragger(), {}},
        {"forward 12 deg", [&] { G g = tailDragger(); g.forward_cg_angle = 12 * deg; return g; }(), {fallOver}},
        {"forward on the limit",
         [&] { G g = tailDragger(); g.forward_cg_angle = sf().td_forward_cg_angle_limit(); return g; }(), {}},
        {"aft 26 deg, weight fractions not judged",
         [&] { G g = tailDragger(); g.aft_cg_angle = 26 * deg; g.min_main_weight_fraction = 0.1; return g; }(),
         {groundloop}},
        {"narrow and tipping",
         [&] { G g = tailDragger(); g.track_angle = 24 * deg; g.overturn_angle = 61 * deg; return g; }(),
         {narrow, tipOver}},
        {"nose wheel within limits", noseWheel(), {}},
        {"sits on its tail", [&] { G g = noseWheel(); g.aft_cg_angle = 10 * deg; return g; }(), {sitsOnTail}},
        {"main share 0.84", [&] { G g = noseWheel(); g.min_main_weight_fraction = 0.84; return g; }(), {noseHeavy}},
        {"main share 0.85", [&] { G g = noseWheel(); g.min_main_weight_fraction = 0.85; return g; }(), {}},
        {"everything at once, track not judged",
         [&] {
             // A track angle of 1 deg would be far below the 25 deg minimum, yet no narrow-track
             // paragraph is expected. The other four changes each bring their own, so one verdict
             // does not silence the next.
             G g = noseWheel();
             g.aft_cg_angle = 10 * deg;
             g.overturn_angle = 61 * deg;
             g.min_main_weight_fraction = 0.84;
             g.max_main_weight_fraction = 0.95;
             g.track_angle = 1 * deg;
             return g;
         }(),
         {sitsOnTail, tipOver, noseHeavy, mainHeavy}},
        {"no gear", G{}, {}},
    };
    for (const auto& c : cases) {
        const Page page = sectionsPage([&](ReportClass& report) {
            report.writeSubHeading("Landing Gear Geometry Check");
            DesignCheckReport::writeGearGeometry(report, c.g);
        });
        EXPECT_EQ(page.paragraphs("Landing Gear Geometry Check"), c.paragraphs) << c.what;
    }
    const Page page = sectionsPage([&](ReportClass& report) {
        report.writeSubHeading("Landing Gear Geometry Check");
        DesignCheckReport::writeGearGeometry(report, tailDragger());
    });
    // Angles are held in radians and shown in both units: 15 * deg is 0.2618 rad.
    EXPECT_EQ(page.row("Landing Gear Geometry Check", "Forward CG Gear Angle"),
              (Cells{"Forward CG Gear Angle", "0.2618 rad", "15. deg"}));
    // The fraction 1.0 is shown as a percentage. The percent sign is in the label, so the cell
    // holds the number and a trailing blank, and the row has two cells where the angles have
    // three.
    EXPECT_EQ(page.row("Landing Gear Geometry Check", "Max Main Gear Weight Fraction (%)"),
              (Cells{"Max Main Gear Weight Fraction (%)", "100. "}));
    // A default-made geometry stands for a design without gear. Its rows stay in the table with
    // n/a, so the table keeps its shape while no advice is given.
    const Page none = sectionsPage([&](ReportClass& report) {
        report.writeSubHeading("Landing Gear Geometry Check");
        DesignCheckReport::writeGearGeometry(report, G{});
    });
    EXPECT_EQ(none.row("Landing Gear Geometry Check", "Track Angle"), (Cells{"Track Angle", "n/a", "n/a"}));
    EXPECT_EQ(none.row("Landing Gear Geometry Check", "Min Main Gear Weight Fraction (%)"),
              (Cells{"Min Main Gear Weight Fraction (%)", "n/a"}));
}

// The same targets serve every case, and only the found performance changes. What counts as a miss
// depends on direction: a cruise speed, climb rate or range below its target, but a stall speed or
// sink rate above it. A value equal to its target passes.
TEST_F(DesignReport, PerformanceVerdicts) {
    const std::string slow =
        "The design as drawn does not meet the target cruise speed.  You may want to increase power, reduce wing "
        "area, and/or reduce fuselage cross section to increase cruise speed.";
    const std::string cruiseOutside =
        "The cruise speed was outside the analysis range.  You can increase the analysis speed range by increasing "
        "the target cruise speed.";
    const std::string stall =
        "The design as drawn does not meet the target stall speed criteria.  You may want to increase wing area "
        "and/or flap size to improve stall speed.";
    const std::string stallOutside =
        "The stall speed was outside the analysis range.  You can increase the analysis speed range by decreasing "
        "the target stall speed.";
    const std::string climb =
        "The design as drawn does not meet the max rate of climb criteria.  Ways to improve rate of climb include "
        "increasing power, increasing aspect ratio, and decreasing wing loading.";
    const std::string sink =
        "The design as drawn does not meet the minimum sink rate criteria.  Ways to improve rate of climb include "
        "increasing wing span, decreasing wing loading, and decreasing drag.";
    const std::string pitch =
        "The magnitude of the fuselage pitch angle at cruise is somewhat high.  You may want to adjust the wing "
        "angle of incidence to achieve a pitch angle around 0 degrees at cruise.";
    const std::string elevator =
        "The magnitude of the elevator control input at cruise is somewhat high.  You may want to adjust the tail "
        "angle of incidence to achieve an elevator control setting around 0 degrees at cruise.";
    const std::string range =
        "The design as drawn does not meet the range criteria.  You may want to increase fuel capacity to improve "
        "range.";

    // One field, MaxROC, serves both layouts: powered designs must climb at 5.0 m/s, while for a
    // glider the same 5.0 is the greatest allowed sink rate.
    DesignParameters target;
    target.CruiseSpeed = 50.0;
    target.StallSpeed = 25.0;
    target.MaxROC = 5.0;
    target.Range = 800000.0;
    // Every target met exactly: no advice.
    analysis::PerformanceSummary met;
    met.cruise_speed = 50.0;
    met.stall_speed_flaps = 25.0;
    met.max_roc = 5.0;
    // Attitude and elevator are judged by magnitude and have opposite signs here. 1.5 deg passes
    // for both, while the cases below expect advice at -3 deg and at 2.1 deg.
    met.cruise_attitude = -1.5 * deg;
    met.cruise_elevator = 1.5 * deg;
    met.found_cruise = met.found_stall = met.found_climb = true;
    using P = DesignCheckReport::Performance;
    // The maxima keep their start where no speed trims (targets never set sweep 0 to 0).
    const auto untrimmed = [&](bool powered) {
        P p{met, powered ? 800000.0 : 0.0, powered};
        p.found->found_climb = false;
        p.found->max_roc = -1e10;
        return p;
    };
    // The order matters: the checks after the loop pick cases by position, 2 for outside the
    // sweeps, 3 for the fast-sinking glider, 5 and 6 for the untrimmed pair and 7 for no result.
    // Add new cases at the end, or adjust those numbers.
    const struct {
        const char* what;
        P p;
        Texts paragraphs;
    } cases[] = {
        {"on every target", {met, 800000.0, true}, {}},
        {"short of every target",
         [&] {
             // Each value misses by a little, the range by a single metre, and all six paragraphs
             // must appear in the order of the list. The struct copies met, so the changes do not
             // reach later cases.
             P p{met, 799999.0, true};
             p.found->cruise_speed = 49.0;
             p.found->stall_speed_flaps = 26.0;
             p.found->max_roc = 4.0;
             p.found->cruise_attitude = -3 * deg;
             p.found->cruise_elevator = 2.1 * deg;
             return p;
         }(),
         {slow, stall, climb, pitch, elevator, range}},
        // What the sweeps did not find is judged by nothing: the speeds they ended at, the
        // attitude and elevator there, a range at such a speed.
        {"outside the sweeps",
         [&] {
             P p{met, 799999.0, true};
             p.found->found_cruise = p.found->found_stall = false;
             p.found->cruise_speed = 10.0;
             p.found->stall_speed_flaps = 90.0;
             p.found->cruise_attitude = -3 * deg;
             p.found->cruise_elevator = 2.1 * deg;
             return p;
         }(),
         {cruiseOutside, stallOutside}},
        {"a glider sinking faster than its target, short of range",
         [&] {
             // A sink rate is a negative climb rate: -5.5 is a sink of 5.5 m/s against the allowed
             // 5.0. The range of 0.0 is far below 800000 but draws no advice, since range is not
             // judged without power.
             P p{met, 0.0, false};
             p.found->max_roc = -5.5;
             return p;
         }(),
         {sink}},
        {"a glider on its target", [&] { P p{met, 0.0, false}; p.found->max_roc = -5.0; return p; }(), {}},
        {"no speed trimmed at sea level", untrimmed(true), {}},
        {"a glider with no speed trimmed at sea level", untrimmed(false), {}},
        {"sweeps that could not run", P{std::nullopt, std::nullopt, true}, {}},
    };
    for (const auto& c : cases) {
        const Page page = sectionsPage([&](ReportClass& report) {
            report.writeSubHeading("Performance Check");
            DesignCheckReport::writePerformance(report, c.p, target);
        });
        EXPECT_EQ(page.paragraphs("Performance Check"), c.paragraphs) << c.what;
        // Collects the first cell of every row, header included, to fix the full set of rows and
        // their order. Power alone decides it: without power the climb rows become sink rate rows
        // and the two range rows go, leaving 9 labels where a powered design has 11. Values that
        // were not found do not remove a row.
        std::vector<std::string> labels;
        for (const report_test::Block* b : page.section("Performance Check"))
            for (const report_test::Row& r : b->rows) labels.push_back(r[0].text);
        if (c.p.powered)
            EXPECT_EQ(labels, (Texts{"Parameter", "Cruise Speed", "Target Cruise Speed", "Stall Speed",
                                     "Target Stall Speed", "Max Rate of Climb", "Target Max Rate of Climb",
                                     "Range at Cruise", "Target Range at Cruise", "Cruise Pitch Attitude",
                                     "Cruise Elevator Setting"}))
                << c.what;
        else
            EXPECT_EQ(labels, (Texts{"Parameter", "Cruise Speed", "Target Cruise Speed", "Stall Speed",
                                     "Target Stall Speed", "Minimum Sink Rate", "Target Minimum Sink Rate",
                                     "Cruise Pitch Attitude", "Cruise Elevator Setting"}))
                << c.what;
    }
    const Page glider = sectionsPage([&](ReportClass& report) {
        report.writeSubHeading("Performance Check");
        DesignCheckReport::writePerformance(report, cases[3].p, target);
    });
    // The sink rate is shown with its sign turned: -5.5 m/s reads 5.5 m/s, and 5.5 / 0.3048 * 60
    // gives 1,082.7 feet per minute.
    EXPECT_EQ(glider.row("Performance Check", "Minimum Sink Rate"), (Cells{"Minimum Sink Rate", "5.5 m/s", "1,082.7 fpm"}));
    const Page none = sectionsPage([&](ReportClass& report) {
        report.writeSubHeading("Performance Check");
        DesignCheckReport::writePerformance(report, cases[7].p, target);
    });
    EXPECT_EQ(none.row("Performance Check", "Cruise Speed"), (Cells{"Cruise Speed", "n/a", "n/a"}));
    const Page outside = sectionsPage([&](ReportClass& report) {
        report.writeSubHeading("Performance Check");
        DesignCheckReport::writePerformance(report, cases[2].p, target);
    });
    // One message takes the place of both unit cells, so these rows have two cells. Range,
    // attitude and elevator share it because they were taken at a cruise speed that was not found.
    for (const char* label :
         {"Cruise Speed", "Stall Speed", "Range at Cruise", "Cruise Pitch Attitude", "Cruise Elevator Setting"})
        EXPECT_EQ(outside.row("Performance Check", label), (Cells{label, "Outside analysis range"})) << label;
    EXPECT_EQ(outside.row("Performance Check", "Target Cruise Speed"),
              (Cells{"Target Cruise Speed", "50. m/s", "97.19 knots"}));
    // Positions 5 and 6 are the powered and the glider form of the same untrimmed result. Both
    // must show n/a under their own label, not the -1e10 the sweep started from.
    for (const int untrimmed : {5, 6}) {
        const Page page = sectionsPage([&](ReportClass& report) {
            report.writeSubHeading("Performance Check");
            DesignCheckReport::writePerformance(report, cases[untrimmed].p, target);
        });
        const char* label = untrimmed == 5 ? "Max Rate of Climb" : "Minimum Sink Rate";
        EXPECT_EQ(page.row("Performance Check", label), (Cells{label, "n/a", "n/a"})) << cases[untrimmed].what;
    }
    // Targets come from the requirements and not from the sweeps, so they are shown even when
    // there is no performance at all: 50 * 3600 / 1852 = 97.19 knots.
    EXPECT_EQ(none.row("Performance Check", "Target Cruise Speed"),
              (Cells{"Target Cruise Speed", "50. m/s", "97.19 knots"}));
}
