// The design check of hand-built and sized designs: what each check reads of
// the design, and the whole page.
#include "AnalysisFakes.h"
#include "DesignReportFixture.h"
#include "analysis/AeroSums.h"
#include "analysis/GroundAngles.h"
#include "analysis/WeightAndBalance.h"
#include "factors/SizingFactorsList.h"
#include "reports/DesignCheckReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using report_test::Page;
using Cells = std::vector<std::string>;
using Texts = std::vector<std::string>;

namespace {

// Radians in one degree. Multiplying by it turns the degrees used in the expectations into the
// radians the design's fields hold, as in 90.0 * deg for an upright fin.
constexpr double deg = 0.017453292519943278;
// The last test finds its page by this title. The tests of single sections render their page
// through sectionsPage and don't need it.
const std::string title = "Design Check Report";

}  // namespace

// The difference is taken without sign; 5 % and 30 % belong to the worse verdict.
TEST_F(DesignReport, GrossWeightAgreement) {
    // The three verdicts are compared as whole paragraphs, so a change of wording or spacing in
    // the report has to be repeated here.
    const std::string good = "Aircraft design gross weight and as-drawn gross weight are in good agreement.";
    const std::string notGood =
        "Aircraft design gross weight and as-drawn gross weight are not in good agreement.  Design weight should be "
        "adjusted and some sizing adjustments to the aircraft's components may be required to achieve appropriate "
        "proportions and power.";
    const std::string different =
        "Aircraft design gross weight and as-drawn gross weight are considerably different.  Design weight should be "
        "adjusted and significant sizing adjustments to the aircraft's components will probably be required to "
        "achieve appropriate proportions and power.";
    sizedDefaultDesign();
    d->params.FixedGrossWeight = true;
    // Percentages are taken of this design weight, not of the drawn one: 2080 gives 80 / 2000 = 4
    // %, and 1400 gives 600 / 2000 = 30 %.
    d->params.GrossWeight = 2000.0;
    // Taken before the cargo is added, so that the loop can work out how much cargo brings the
    // airplane to each drawn weight.
    const double empty = analysis::gross_weight(*d);
    // Keeps the cargo weight positive even in the lightest case, 1400.
    ASSERT_LT(empty, 1400.0) << "the sized design is lighter than every weight asked for below";
    // The pointer is kept after the cargo joins the design, because the loop changes the weight of
    // this same object for every case.
    auto cargo = std::make_shared<EquipmentClass>();
    cargo->initialize(*d, "Cargo", false, 0.0, 0.0, 2.0, 0.0, 0.5, 0.5, 0.5, 0.5);
    d->equipment.push_back(cargo);
    // The cases sit close to both limits: 2098 is 4.9 % and still good, while 2100 is exactly 5 %
    // and already gets the second verdict. 2600 and 1400 reach 30 % from above and from below,
    // which shows that the sign doesn't matter.
    const struct {
        double drawn;
        const char* percent;
        std::string paragraph;
    } cases[] = {{2080.0, "4.", good},     {1920.0, "4.", good},      {2098.0, "4.9", good},
                 {2100.0, "5.", notGood},  {2120.0, "6.", notGood},   {2600.0, "30.", different},
                 {1400.0, "30.", different}};
    for (const auto& c : cases) {
        cargo->Weight = c.drawn - empty;
        // Confirms that the cargo's weight enters the sum one for one. Otherwise the percentages
        // below would belong to other weights than the ones listed.
        ASSERT_NEAR(analysis::gross_weight(*d), c.drawn, 1e-9);
        const Page page = sectionsPage([&](ReportClass& report) { DesignCheckReport::gwCheck(report, *d); });
        // A number without a unit still ends in a space, as in "4. ", whereas "n/a" stands without
        // one.
        EXPECT_EQ(page.row("Gross Weight Check", "Percent Difference"), (Cells{"Percent Difference", std::string(c.percent) + " "}))
            << c.drawn;
        EXPECT_EQ(page.paragraphs("Gross Weight Check"), Texts{c.paragraph}) << c.drawn;
    }
    // A design weight of 0 has no difference to judge.
    d->params.GrossWeight = 0.0;
    // The design weight is the divisor of the percentage, so zero must give "n/a" and no paragraph
    // instead of a verdict on an infinite or undefined number.
    const Page page = sectionsPage([&](ReportClass& report) { DesignCheckReport::gwCheck(report, *d); });
    EXPECT_EQ(page.row("Gross Weight Check", "Percent Difference"), (Cells{"Percent Difference", "n/a"}));
    EXPECT_TRUE(page.paragraphs("Gross Weight Check").empty());
}

// Ground contacts at known places: the level clearance over the line through both
// contacts, the tail-down one with the ground turned about the main contact.
TEST_F(DesignReport, PropellerClearance) {
    const std::string insufficient =
        "Propeller has insufficient ground clearance.  Gear length should be increased or engine position raised to "
        "increase clearance.";
    // Adds a propeller on the centre line at station x. The report numbers propellers in the order
    // they are added, so the first call makes "Propeller #1".
    const auto propeller = [&](double x, double hub_z, double radius) {
        auto p = std::make_shared<PropellerClass>();
        p->ref_point = {x, 0.0, hub_z};
        p->radius = radius;
        d->propellers.push_back(p);
    };
    // Tail-dragger: main contact (2, 0), tail wheel contact (6, 0.4), resting 0.1 rad nose up.
    LandingGearClass& g = gear();
    // A wheel touches the ground one radius below its centre: the main wheel at 0.3 - 0.3 = 0, the
    // tail wheel at 0.55 - 0.15 = 0.4. Over the 4 m between them that is a slope of 0.1. Stations
    // grow aft, so a "nose" wheel at 6 behind a main wheel at 2 makes this a tail-dragger.
    g.ref_point = {2.0, 0.0, 0.3};
    g.main_rradius = 0.3;
    g.nose_pos = {6.0, 0.0, 0.55};
    g.nose_rradius = 0.15;
    ASSERT_TRUE(g.tail_dragger());
    propeller(-1.0, 1.2, 0.9);   // tractor, hub 1.2 m up: 0.3 m level, 0.3 + 3 * 0.1 tail down
    propeller(5.0, 1.2, 0.9);    // pusher: the tail-down ground rises 0.3 under it
    Page page = sectionsPage([&](ReportClass& report) { DesignCheckReport::propClearanceCheck(report, *d); });
    EXPECT_EQ(page.headings(), (Texts{"Propeller #1 Clearance Check", "Propeller #2 Clearance Check"}));
    EXPECT_EQ(page.row("Propeller #1 Clearance Check", "Level Clearance"),
              (Cells{"Level Clearance", "0.3 m", "0.9843 ft"}));
    EXPECT_EQ(page.row("Propeller #1 Clearance Check", "Tail Down Clearance")[1], "0.6 m");
    // Both clearances, 0.3 m and 0.6 m, exceed 9 in (0.2286 m), so no warning is due.
    EXPECT_TRUE(page.paragraphs("Propeller #1 Clearance Check").empty());
    EXPECT_EQ(page.row("Propeller #2 Clearance Check", "Tail Down Clearance")[1], "0.0 m");
    // Hub height and radius equal those of the first propeller, so it is the tail-down clearance,
    // 0.3 - 3 * 0.1 = 0, that brings the warning.
    EXPECT_EQ(page.paragraphs("Propeller #2 Clearance Check"), Texts{insufficient});

    // Nose wheel whose contact lies 0.1 m below the main one, 2 m ahead; a propeller 2.5 m
    // ahead of the main gear gains 2.5 * 0.1 / 2 = 0.125 m; tail down by the flare's 12 deg.
    d->propellers.clear();
    // The wheel radii stay as set above, which puts the contacts at 0.3 - 0.3 = 0 and 0.05 - 0.15
    // = -0.1. The old propellers had to go first so that the new one is again number 1.
    g.ref_point = {3.0, 0.0, 0.3};
    g.nose_pos = {1.0, 0.0, 0.05};
    ASSERT_FALSE(g.tail_dragger());
    propeller(0.5, 0.2, 0.1);
    page = sectionsPage([&](ReportClass& report) { DesignCheckReport::propClearanceCheck(report, *d); });
    EXPECT_EQ(page.row("Propeller #1 Clearance Check", "Level Clearance")[1], "0.225 m");
    // Starts from the plain 0.1 m under the tip and not from 0.225 m: the ground is turned about
    // the main contact, and the nose wheel's lower contact has no part in it.
    EXPECT_EQ(page.row("Propeller #1 Clearance Check", "Tail Down Clearance")[1],
              Macros::formatNumber(0.1 + 2.5 * std::tan(12.0 * deg)) + " m");
    EXPECT_EQ(page.paragraphs("Propeller #1 Clearance Check"), Texts{insufficient}) << "0.225 m < 9 in";

    // One wheel: both at one station, no second contact to correct by.
    g.nose_pos = {3.0, 0.0, 0.05};
    // With both wheels at station 3 the line through the contacts would have no length to divide
    // by. The correction is dropped and the hub height less the radius remains, 0.2 - 0.1.
    g.n_wheels = 1;
    page = sectionsPage([&](ReportClass& report) { DesignCheckReport::propClearanceCheck(report, *d); });
    EXPECT_EQ(page.row("Propeller #1 Clearance Check", "Level Clearance")[1], "0.1 m");
}

// The volume coefficients from their definitions, the angle from the forward surface to the aft one.
TEST_F(DesignReport, StabilizerSizeAndLocation) {
    // Renders the section afresh on each call, so every change to the surfaces below needs a new
    // call before its result can be read.
    const auto check = [&] {
        return sectionsPage([&](ReportClass& report) { DesignCheckReport::tailSizeCheck(report, *d); });
    };
    const std::string section = "Stabilizer Size and Location Check";
    EXPECT_EQ(check().section(section).size(), 0u) << "no reference wing: the heading alone";

    LiftingSurfaceClass& wing = addWing("AFTWING", "Main Wing", {1.9, 0.0, 1.0}, 10.0, 1.6);
    d->refWing = d->findRefWing();
    // Set by hand so that the expected values follow from round numbers. The volume coefficients
    // take their arms from wing_ac, 6.5 - 2.0 = 4.5 for the tail and 6.8 - 2.0 = 4.8 for the fin,
    // while the angle is measured between the ref_points.
    wing.wing_ac = 2.0;
    wing.ref_area = 16.0;
    wing.Span = 10.0;
    wing.mean_chord = 1.6;
    LiftingSurfaceClass& ht = addWing("HORIZTAIL", "Stab <H>", {6.9, 0.0, 1.5}, 3.0, 1.0);
    ht.wing_ac = 6.5;
    ht.ref_area = 3.0;
    ht.mean_dihedral = 0.0;
    LiftingSurfaceClass& vt = addWing("VERTICALTAIL", "Fin", {6.8, 0.0, 1.5}, 1.5, 1.0);
    vt.wing_ac = 6.8;
    vt.ref_area = 1.5;
    vt.mean_dihedral = 90.0 * deg;
    const std::string blanket =
        "Lifting surfaces (wing and tail or canard and wing) are arranged such that the aft surface may suffer "
        "adverse interactional effects from the forward surface.  It is generally better to keep the angle between "
        "the two lifting surfaces outside the range 5. to 19. deg.";
    Page page = check();
    // 4.8 * 1.5 / (10 * 16) and 4.5 * 3 / (1.6 * 16); the tail 5 m behind and 0.5 m above the wing.
    EXPECT_EQ(page.row(section, "Vertical Stabilizer Volume Coefficient"),
              (Cells{"Vertical Stabilizer Volume Coefficient", "0.045 "}));
    EXPECT_EQ(page.row(section, "Stab <H> Volume Coefficient"), (Cells{"Stab <H> Volume Coefficient", "0.5273 "}));
    EXPECT_EQ(page.row(section, "Angle between Wing and Stab <H>"),
              (Cells{"Angle between Wing and Stab <H>", "0.09967 rad", "5.711 deg"}));
    // The angle of 5.711 deg lies within 5 to 19, and both coefficients lie within their usual
    // ranges, so this is the only paragraph.
    EXPECT_EQ(page.paragraphs(section), Texts{blanket});

    ht.ref_point.z = 3.0;   // 21.8 deg above: out of the wake
    // Both coefficients fall below their ranges: 4.8 * 0.1 / 160 = 0.003 for the fin and 4.5 * 1 /
    // 25.6 = 0.176 for the tail. The horizontal verdict comes before the vertical one.
    vt.ref_area = 0.1;
    ht.ref_area = 1.0;
    page = check();
    EXPECT_EQ(page.paragraphs(section),
              (Texts{"Stab <H> volume coefficienct is lower than historical averages.  You may need to increase "
                     "stabilizer size.  Usual range = 0.3 -- 0.7.",
                     "Vertical stabilizer volume coefficienct is lower than historical averages.  You may need to "
                     "increase stabilizer size.  Usual range = 0.02 -- 0.07."}));
    // The coefficient's definition solved for the area: 25.6 is the wing's chord times its area,
    // 1.6 * 16, and 4.5 the tail's arm.
    ht.ref_area = 2.0 * 25.6 / 4.5;   // 2.0, above 0.7
    ht.ref_point.z = 1.0;             // on the wing's height: angle 0
    vt.ref_area = 1.0 / 3.0;          // 0.01, below
    page = check();
    EXPECT_EQ(page.paragraphs(section),
              (Texts{"Stab <H> volume coefficienct is higher than historical averages.  You may want to decrease "
                     "stabilizer size.  Usual range = 0.3 -- 0.7.",
                     "Vertical stabilizer volume coefficienct is lower than historical averages.  You may need to "
                     "increase stabilizer size.  Usual range = 0.02 -- 0.07."}));

    // A canard stands in, measured from itself forward to the wing; no fin: no vertical verdict.
    d->wings.erase(d->wings.begin() + 1, d->wings.end());
    // Only the main wing is left in the list, so wing stays valid, but ht and vt must not be used
    // from here on.
    LiftingSurfaceClass& canard = addWing("FORWARDWING", "Canard", {0.4, 0.0, 0.8}, 3.0, 0.5);
    canard.wing_ac = 0.5;
    canard.ref_area = 1.0;
    canard.mean_dihedral = 0.0;
    page = check();
    EXPECT_EQ(page.row(section, "Vertical Stabilizer Volume Coefficient"),
              (Cells{"Vertical Stabilizer Volume Coefficient", "0.0 "}));
    EXPECT_EQ(page.row(section, "Angle between Wing and Canard")[1],
              Macros::formatNumber(std::atan2(0.2, 1.5)) + " rad");
    // One paragraph for the low coefficient, 1.5 * 1 / 25.6 = 0.059, and one for the angle, since
    // atan2(0.2, 1.5) is about 7.6 deg and lies between 5 and 19.
    EXPECT_EQ(page.paragraphs(section).size(), 2u);
    // rfind with position 0 tests whether the paragraph begins with this text.
    EXPECT_EQ(page.paragraphs(section)[0].rfind("Canard volume coefficienct is lower", 0), 0u);

    // No horizontal surface: empty names, no horizontal verdict, angle 0.
    d->wings.pop_back();
    page = check();
    // The label is the surface's name followed by the rest, so an empty name leaves the leading
    // space.
    EXPECT_EQ(page.row(section, " Volume Coefficient"), (Cells{" Volume Coefficient", "0.0 "}));
    EXPECT_EQ(page.row(section, "Angle between Wing and ")[1], "0.0 rad");
    EXPECT_TRUE(page.paragraphs(section).empty());

    // A reference wing without a chord: n/a, no verdict.
    LiftingSurfaceClass& tail = addWing("HORIZTAIL", "Tail", {6.9, 0.0, 1.0}, 3.0, 1.0);
    tail.wing_ac = 6.5;
    // The chord is a factor of the divisor. The tail stands at the wing's height, so its angle of
    // 0 adds no paragraph that could hide a wrong verdict.
    wing.mean_chord = 0.0;
    page = check();
    EXPECT_EQ(page.row(section, "Tail Volume Coefficient"), (Cells{"Tail Volume Coefficient", "n/a"}));
    EXPECT_TRUE(page.paragraphs(section).empty());
}

// 1000 kg on 10 m^2 is 20.48 lbm/ft^2: the usual power loading lies between 7.81 and
// 13.81 lbm/HP; 100 kW gives 16.44 lbm/HP.
TEST_F(DesignReport, PowerAndWingLoading) {
    const std::string section = "Power and Wing Loading Check";
    LiftingSurfaceClass& wing = addWing("AFTWING", "Main Wing", {2.0, 0.0, 1.0}, 10.0, 1.0);
    wing.ref_area = 10.0;
    // The wing loading divides by this area. Checking it first separates a wrong reference area
    // from a wrong report.
    ASSERT_DOUBLE_EQ(analysis::refArea(*d), 10.0);
    d->params.GrossWeight = 1000.0;
    const auto check = [&] {
        return sectionsPage([&](ReportClass& report) { DesignCheckReport::powerWingLoadingCheck(report, *d); });
    };
    // Collects the first cell of each row, the table's heading row included, so a comparison shows
    // rows that are absent or out of order as well as those present.
    const auto labels = [&](const Page& page) {
        Texts out;
        for (const report_test::Block* b : page.section(section))
            for (const report_test::Row& r : b->rows) out.push_back(r[0].text);
        return out;
    };
    Page page = check();
    EXPECT_EQ(labels(page), (Texts{"Parameter", "Wing Loading"})) << "no engines";
    EXPECT_EQ(page.row(section, "Wing Loading"), (Cells{"Wing Loading", "100. kg/m^2", "20.48 lbm/ft^2"}));
    EXPECT_TRUE(page.paragraphs(section).empty());

    // For a piston engine max_power_thrust is read as watts: 1000 kg / 100000 W = 0.01 kg/W. The
    // turbojet below has its thrust in newtons in the same field.
    auto engine = std::make_shared<analysis_test::FakeEngine>("piston", 100000.0);
    d->engines.push_back(engine);
    page = check();
    EXPECT_EQ(page.row(section, "Power Loading"), (Cells{"Power Loading", "0.01 kg/watts", "16.44 lbm/HP"}));
    EXPECT_EQ(page.paragraphs(section),
              Texts{"Power loading is above historical averages.  Design may be underpowered."});
    engine->record.max_power_thrust = 200000.0;   // 8.22 lbm/HP: inside the band
    EXPECT_TRUE(check().paragraphs(section).empty());
    engine->record.max_power_thrust = 300000.0;   // 5.48 lbm/HP
    EXPECT_EQ(check().paragraphs(section),
              Texts{"Power loading is below historical averages.  Design may be overpowered."});
    // Power is the divisor here, so both unit columns become "n/a" and neither verdict is given.
    engine->record.max_power_thrust = 0.0;
    page = check();
    EXPECT_EQ(page.row(section, "Power Loading"), (Cells{"Power Loading", "n/a", "n/a"}));
    EXPECT_TRUE(page.paragraphs(section).empty());

    // A jet: thrust over weight, 5000 / (1000 * 9.8066), and never a power verdict.
    engine->record.engine_type = "turbojet";
    engine->record.max_power_thrust = 5000.0;
    page = check();
    EXPECT_EQ(labels(page), (Texts{"Parameter", "Thrust-to-Weight Ratio", "Wing Loading"}));
    EXPECT_EQ(page.row(section, "Thrust-to-Weight Ratio"), (Cells{"Thrust-to-Weight Ratio", "0.5099 "}));
    EXPECT_TRUE(page.paragraphs(section).empty());
    // Now the weight is the divisor, and the ratio has no value.
    d->params.GrossWeight = 0.0;
    EXPECT_EQ(check().row(section, "Thrust-to-Weight Ratio"), (Cells{"Thrust-to-Weight Ratio", "n/a"}));
}

// Heights above the line through both wheel contacts: main (5, 0), nose (3, -0.1); a fin
// tip at (2.5, 0.3) stands 0.85 / sqrt(4.01) = 0.4245 m above it.
TEST_F(DesignReport, SizeAgainstHangarDoors) {
    const std::string section = "Size Check";
    LandingGearClass& g = gear();
    g.ref_point = {5.0, 0.0, 0.3};
    g.main_rradius = 0.3;
    g.nose_pos = {3.0, 0.0, 0.05};
    g.nose_rradius = 0.15;
    LiftingSurfaceClass& fin = addWing("VERTICALTAIL", "Fin", {2.5, 0.0, 0.0}, 1.0, 0.5);
    // Measures where the tip falls and then shifts the fin by the gap, so the test needn't know
    // how a surface's shape places its tip. The two assertions confirm that the tip moves one for
    // one with ref_point.
    const Point3 tip = fin.getPoint(1.0, 0.25, 0.0);
    fin.ref_point.x += 2.5 - tip.x;
    fin.ref_point.z += 0.3 - tip.z;
    ASSERT_NEAR(fin.getPoint(1.0, 0.25, 0.0).x, 2.5, 1e-12);
    ASSERT_NEAR(fin.getPoint(1.0, 0.25, 0.0).z, 0.3, 1e-12);
    LiftingSurfaceClass& wing = addWing("AFTWING", "Main Wing", {2.0, 0.0, 1.0}, 10.0, 1.0);
    // Exactly 36 ft draws no remark, so the limit itself still counts as fitting. The 11 m set
    // further down is just over it.
    wing.Span = 10.9728;   // 36 ft exactly
    const auto check = [&] {
        return sectionsPage([&](ReportClass& report) { DesignCheckReport::sizeCheck(report, *d); });
    };
    Page page = check();
    EXPECT_EQ(page.row(section, "Tail Height"), (Cells{"Tail Height", "0.4245 m", "1.393 ft"}));
    EXPECT_EQ(page.row(section, "Wing Span"), (Cells{"Wing Span", "10.97 m", "36. ft"}));
    EXPECT_TRUE(page.paragraphs(section).empty());

    // A propeller tip above the hangar door and a fin wider than the wing.
    auto prop = std::make_shared<PropellerClass>();
    prop->ref_point = {0.0, 0.0, 3.0};
    prop->radius = 1.0;
    d->propellers.push_back(prop);
    // The span shown is the largest of all the surfaces, even when that surface is a fin: 11 m
    // against the wing's 10.97 m.
    fin.Span = 11.0;
    page = check();
    EXPECT_EQ(page.row(section, "Wing Span")[1], "11. m");
    // The same distance formula as for the fin, with the tip at hub height plus radius, 3 + 1 = 4:
    // (8 + 0.5) / sqrt(4.01) = 4.245 m.
    const double height = (2.0 * 4.0 - 0.1 * (0.0 - 5.0)) / std::sqrt(4.01);   // the tip at (0, 4)
    EXPECT_EQ(page.row(section, "Propeller #1 Height")[1], Macros::formatNumber(height) + " m");
    EXPECT_EQ(page.paragraphs(section),
              (Texts{"Height of design may exceed clear height of some hangar doors.",
                     "Wing span of design may exceed clear width of some hangar doors."}));
}

// Works out the angle a second time from the fuselage outline. The view is limited by the outline
// point at or ahead of the cabin that lies least far below the pilot's eye.
TEST_F(DesignReport, ViewOverTheNose) {
    sizedDefaultDesign();
    // The this-> is required: the new variable's name already hides the fixture's method inside
    // its own initializer.
    const auto& cabin = this->cabin();
    const Point3 eye = cabin.pilotEye();
    // Starts at straight down, so any point ahead of the eye can only reduce it. The outline
    // points are flat, with their height in y, which is why pt.y is set against eye.z.
    double expected = 90.0 * deg;
    for (const Point3& pt : fuselage().getUpperPoints())
        if (pt.x <= cabin.ref_point.x) expected = std::min(expected, std::atan2(eye.z - pt.y, eye.x - pt.x));
    // Fails if no outline point limited the view, in which case the start value would be compared
    // with the report.
    ASSERT_LT(expected, 90.0 * deg);
    const Page page = sectionsPage([&](ReportClass& report) { DesignCheckReport::viewAngleCheck(report, *d); });
    EXPECT_EQ(page.row("View Angle Check", "Level View Angle")[1], Macros::formatNumber(expected) + " rad");
    // Pitching the nose up by the flare angle takes the same angle off the view downwards.
    EXPECT_EQ(page.row("View Angle Check", "Tail Down View Angle")[1],
              Macros::formatNumber(expected - analysis::flareAngle(*d)) + " rad");
}

// The sized default design through the command's entry: every section in its order.
TEST_F(DesignReport, TheSizedDefaultDesign) {
    sizedDefaultDesign();
    d->params.FixedGrossWeight = true;
    // Goes through the design's own command, unlike the tests above, which call one check at a
    // time. This also covers the order of the sections and the title under which the page is
    // shown.
    d->runDesignCheckReport();
    const Page page = shownPage(title);
    EXPECT_EQ(page.headings(),
              (Texts{"Gross Weight Check", "CG Limit Check", "Propeller #1 Clearance Check", "View Angle Check",
                     "Tail Clearance Check", "Stabilizer Size and Location Check", "Power and Wing Loading Check",
                     "Landing Gear Geometry Check", "Performance Check", "Size Check"}));
    // An "n/a" stands for a missing divisor such as a zero weight, chord or power, and a complete
    // design should have none. The row's label is printed to locate a failure.
    for (const report_test::Row* row : page.rows())
        for (const report_test::Cell& cell : *row) EXPECT_NE(cell.text, "n/a") << (*row)[0].text;
}
