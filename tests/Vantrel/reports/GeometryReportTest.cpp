// The geometry report: the sized default design's page, and the sections whose
// rows depend on the component (gear kinds, cabin rows, tanks, biplanes).
#include "DesignReportFixture.h"
#include "LiftingLine/IAirfoil.h"
#include "analysis/WeightAndBalance.h"
#include "control_surfaces/BiplaneClass.h"
#include "core/text/NumberText.h"
#include "reports/GeometryReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using report_test::Page;
using Cells = std::vector<std::string>;
using Texts = std::vector<std::string>;

namespace {

const std::string title = "Geometry Report";
// Expected cells go through Macros::formatNumber, so the tests compare text with its rounding and
// punctuation, not doubles within a tolerance.
std::string n(double v) { return Macros::formatNumber(v); }

/// The first cells of a section's rows, the header row left out.
Texts labels(const Page& page, const std::string& heading, int which = 0) {
    // A section may hold several tables; their labels are run together in page order. Starting at
    // row 1 drops each table's header row and also passes over blocks with no rows. A row without
    // cells would break the [0] access. The which argument counts equal headings from 0.
    Texts out;
    for (const report_test::Block* b : page.section(heading, which))
        for (std::size_t i = 1; i < b->rows.size(); ++i) out.push_back(b->rows[i][0].text);
    return out;
}

}  // namespace

TEST_F(DesignReport, GeometryOfTheSizedDefaultDesign) {
    sizedDefaultDesign();
    d->runGeometryReport();
    const Page page = shownPage(title);
    // The list is compared whole, so an extra section, a lost one or a changed order fails. Counts
    // of wings, nacelles, tanks and equipment come from the design itself, while one engine and
    // one propeller are taken as given.
    Texts headings = {"Engine #1", "Propeller #1"};
    for (const auto& ls : d->wings) headings.push_back(ls->surfaceName());
    headings.insert(headings.end(), {"Fuselage", "Cabin"});
    for (std::size_t i = 1; i <= d->nacelles.size(); ++i) headings.push_back("Nacelle #" + std::to_string(i));
    headings.push_back("Landing Gear");
    for (std::size_t i = 1; i <= d->fuel_tanks.size(); ++i) headings.push_back("Fuel Tank #" + std::to_string(i));
    for (const auto& eq : d->equipment)
        headings.push_back(dynamic_cast<const EquipmentClass&>(*eq).Name +
                           (eq->isFixed() ? " (Fixed Equipment)" : " (Cargo)"));
    EXPECT_EQ(page.headings(), headings);

    const EngineRecord& record = *engine(0).engine;
    EXPECT_EQ(page.row("Engine #1", "Model"), (Cells{"Model", record.Name}));
    // The record holds the power in watts, and the second cell divides it by the watts in one
    // horsepower, so 1491.4 W would read as about 2 HP.
    EXPECT_EQ(page.row("Engine #1", "Max Power"),
              (Cells{"Max Power", n(record.max_power_thrust) + " watts", n(record.max_power_thrust / 745.69987158227022) + " HP"}));
    EXPECT_EQ(labels(page, "Propeller #1"),
              (Texts{"Ref Position X", "Y", "Z", "Diameter", "Number of Blades", "Mean Chord", "Mean Pitch",
                     "Propeller Type"}))
        << "a constant-speed propeller has no blade angle";
    EXPECT_EQ(page.row("Propeller #1", "Diameter")[1], n(2.0 * propeller(0).radius) + " m");

    // Volume coefficients from their definitions; none for the wing.
    const LiftingSurfaceClass& wing = *LiftingSurfaceComponent::surfaceOf(d->refWing.get());
    for (std::size_t i = 0; i < d->wings.size(); ++i) {
        const LiftingSurfaceClass& ls = surface(i);
        // Page::row returns an empty vector when no row has the label. The comparison with Cells{}
        // below therefore means that the row is absent, not that its cells are blank.
        const Cells row = page.row(ls.ls_name, "Volume Coefficient");
        // The distance is taken without sign, so a surface ahead of the wing gives a positive
        // coefficient as well.
        const double arm = std::fabs(ls.wing_ac - wing.wing_ac);
        // Both tails use arm times area, but the horizontal one is divided by mean chord times
        // wing area and the vertical one by span times wing area. The sine counts just the upright
        // share of a vertical tail: all of it at 90 degrees, half at 30. The blank at the end
        // stands where a unit would follow.
        if (ls.ls_type == "HORIZTAIL")
            EXPECT_EQ(row, (Cells{"Volume Coefficient", n(arm * ls.ref_area / (wing.mean_chord * wing.ref_area)) + " "}));
        else if (ls.ls_type == "VERTICALTAIL")
            EXPECT_EQ(row, (Cells{"Volume Coefficient",
                                  n(arm * ls.ref_area * std::sin(ls.mean_dihedral) / (wing.Span * wing.ref_area)) + " "}));
        else
            EXPECT_EQ(row, Cells{}) << ls.ls_name;
        // One segment: no segment heading, no blanks; the thickness in percent by the general conversion.
        ASSERT_EQ(ls.nSegments(), 1);
        double thickness = 0.0;
        // The thickness comes back through the pointer and the result is a status, so a failed
        // call must stop the test before the 0.0 set above is taken for a real thickness.
        ASSERT_EQ(ls.segment(0)->root_section->getThickness(&thickness), com::S_OK);
        EXPECT_EQ(page.row(ls.ls_name, "Root Airfoil Thickness"),
                  (Cells{"Root Airfoil Thickness", Macros::generalNumberText(thickness * 100.0)}));
        // The label repeats for each control surface, so rows are counted: none, one or two, by
        // which of the two pointers are set.
        const Texts rows = labels(page, ls.ls_name);
        EXPECT_EQ(std::count(rows.begin(), rows.end(), "Control Surface"),
                  (ls.inboard_cs ? 1 : 0) + (ls.outboard_cs ? 1 : 0));
    }
    // This pins the text of a whole number: no decimal point follows it, unlike the "10. " that
    // the tank rows show.
    EXPECT_EQ(Macros::generalNumberText(0.12 * 100.0), "12");
}

TEST_F(DesignReport, GearConfigurations) {
    LandingGearClass& g = gear();
    g.ref_point = {3.0, 0.0, 0.3};
    // The y of 0.4 is half the nose track, which is why the four- and five-wheel cases expect 2 *
    // 0.4 = 0.8 m.
    g.nose_pos = {1.0, 0.4, 0.2};
    g.Track = 2.0;
    const Texts nose = {"Nose Position X", "Y", "Z", "Nose Diameter", "Nose Width", "Wheel Base"};
    const Texts main = {"Main Position X", "Y", "Z", "Main Diameter", "Main Width"};
    const auto join = [](std::initializer_list<Texts> parts) {
        Texts out;
        for (const Texts& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    // A null configuration marks wheel counts that have no name (0 and 5), for which the Gear
    // Configuration row must be absent. The position and size rows still appear, and from four
    // wheels on a Nose Track row joins them.
    const struct {
        int wheels;
        bool tail_dragger;
        Texts rows;
        const char* configuration;
    } cases[] = {
        {1, false, join({{"Gear Configuration"}, main, {"Main Track"}}), "Unicycle"},
        {2, false, join({{"Gear Configuration"}, main, nose, {"Main Track"}}), "Bicycle"},
        {3, false, join({{"Gear Configuration"}, main, nose, {"Main Track"}}), "Tricycle"},
        {3, true,
         join({{"Gear Configuration"}, main,
               {"Tail Position X", "Y", "Z", "Tail Diameter", "Tail Width", "Wheel Base"}, {"Main Track"}}),
         "Tail-dragger"},
        {4, false, join({{"Gear Configuration"}, main, nose, {"Main Track", "Nose Track"}}), "Quadricycle"},
        {0, false, join({main, {"Main Track"}}), nullptr},
        {5, false, join({main, nose, {"Main Track", "Nose Track"}}), nullptr},
    };
    for (const auto& c : cases) {
        g.n_wheels = c.wheels;
        // The main gear stands at x = 3, so 6 puts the third wheel behind it and 1 puts it ahead.
        // This position alone turns the same three wheels from a Tricycle into a Tail-dragger and
        // changes the Nose labels to Tail.
        g.nose_pos.x = c.tail_dragger ? 6.0 : 1.0;
        const Page page = sectionsPage([&](ReportClass& report) { GeometryReport::writeGearReport(report, g); });
        EXPECT_EQ(labels(page, "Landing Gear"), c.rows) << c.wheels;
        // The guard also keeps a null pointer from being turned into a std::string, which is
        // undefined behaviour.
        if (c.configuration) {
            EXPECT_EQ(page.row("Landing Gear", "Gear Configuration"), (Cells{"Gear Configuration", c.configuration}));
        }
        if (c.wheels >= 4) {
            EXPECT_EQ(page.row("Landing Gear", "Nose Track")[1], "0.8 m");
        }
    }
}

TEST_F(DesignReport, CabinTanksAndEquipment) {
    CabinClass& c = cabin();
    // Six seats, two across, make three rows, so the first pitch and the later ones are listed
    // apart. Two seats make one row and need one pitch. With 0 across, a row count cannot be had
    // by division, yet the page must keep its full set of labels.
    const struct {
        int seats, across;
        Texts pitches;
    } cabins[] = {{6, 2, {"1st Row Seat Pitch", "Subsequent Row Seat Pitch"}}, {2, 2, {"Seat Pitch"}},
                  {0, 0, {"Seat Pitch"}}};
    for (const auto& k : cabins) {
        c.seats = static_cast<std::int16_t>(k.seats);
        c.seats_across = static_cast<std::int16_t>(k.across);
        const Page page = sectionsPage([&](ReportClass& report) { GeometryReport::writeCabinReport(report, c); });
        Texts expected = {"Ref Position X", "Y", "Z", "Number of Passengers", "Seats Across", "Rows"};
        expected.insert(expected.end(), k.pitches.begin(), k.pitches.end());
        expected.insert(expected.end(), {"Width", "Height", "Length"});
        EXPECT_EQ(labels(page, "Cabin"), expected) << k.seats;
    }

    // This tank is not in the design's list: the number in its heading is the argument 2 passed to
    // the writer, not a position found by searching.
    FuelTankClass box;
    box.tank_type = "Fuselage Tank";
    box.fuel_volume(0.1);
    box.Width = 0.5;
    const Page boxPage =
        sectionsPage([&](ReportClass& report) { GeometryReport::writeFuelTankReport(report, *d, box, 2); });
    EXPECT_EQ(labels(boxPage, "Fuel Tank #2"),
              (Texts{"Tank Type", "Ref Position X", "Y", "Z", "Fuel Volume", "Fuel Weight", "Tank Width",
                     "Tank Height", "Tank Length"}));
    // Without engines the fuel is avgas.
    EXPECT_EQ(boxPage.row("Fuel Tank #2", "Fuel Weight")[1], n(0.1 * sf().avgas_density()) + " kg");

    for (const bool fixed : {true, false}) {
        EquipmentClass eq;
        // The name holds markup characters on purpose. The heading read back must equal it
        // unchanged, which holds when the writer escapes it once and the HTML parser undoes that.
        // The expected position is 2.0 + 0.1 = 2.1 m, and 2.1 / 0.0254 gives 82.68 in.
        eq.initialize(*d, "A<B&C", fixed, 20.0, 0.1, 2.0, 0.0, 0.5, 0.3, 0.3, 0.3);
        const Page page = sectionsPage([&](ReportClass& report) { GeometryReport::writeEquipmentReport(report, eq); });
        const std::string heading = fixed ? "A<B&C (Fixed Equipment)" : "A<B&C (Cargo)";
        EXPECT_EQ(page.headings(), Texts{heading});
        EXPECT_EQ(page.row(heading, "CG Position"), (Cells{"CG Position", "2.1 m", "82.68 in"}));
    }
}

TEST_F(DesignReport, WingTankRows) {
    sizedDefaultDesign();
    ASSERT_FALSE(d->fuel_tanks.empty());
    auto& tank = dynamic_cast<FuelTankClass&>(*d->fuel_tanks[0]);
    ASSERT_EQ(tank.tank_type, "Wing Tank");
    // The span values are fractions of 1 and are shown as percentages: 0.1 becomes "10. " and 0.5
    // becomes "50. ".
    tank.span_start = 0.1;
    tank.span_extent = 0.5;
    const Page page =
        sectionsPage([&](ReportClass& report) { GeometryReport::writeFuelTankReport(report, *d, tank, 1); });
    EXPECT_EQ(page.row("Fuel Tank #1", "Inboard Edge (% Semispan)"), (Cells{"Inboard Edge (% Semispan)", "10. "}));
    EXPECT_EQ(page.row("Fuel Tank #1", "% Span"), (Cells{"% Span", "50. "}));
    EXPECT_EQ(page.row("Fuel Tank #1", "Fuel Weight")[1],
              n(tank.fuel_volume() * analysis::fuel_density(*d)) + " kg");
}

// A pair stored lower plane first: the lower plane, then the pair, then the upper plane,
// 10 % longer: its overhang is 1 / 11 of its span.
TEST_F(DesignReport, BiplanePair) {
    auto lower = std::make_shared<LiftingSurfaceComponent>();
    ISurfaceDocument& lower_services = lower->attach(*d);
    d->wings.push_back(lower);
    lower->surface.initialize_wing(lower_services, {2.0, 0.0, 0.5}, "Low Wing", 0, 0, 10.0, 1.2, "AFTWING", "Lower",
                                   nullptr);
    auto upper = std::make_shared<LiftingSurfaceComponent>();
    ISurfaceDocument& upper_services = upper->attach(*d);
    d->wings.push_back(upper);
    // The last argument hands over the lower surface, and the pair is then found in the upper
    // surface's biplane member. The lower wing must therefore be initialized first.
    upper->surface.initialize_wing(upper_services, {1.8, 0.0, 2.0}, "High Wing", 0, 0, 11.0, 1.2, "AFTWING", "Upper",
                                   &lower->surface);
    const auto* bipe = dynamic_cast<const BiplaneClass*>(upper->surface.biplane.get());
    ASSERT_NE(bipe, nullptr);
    ASSERT_EQ(bipe->upper, &upper->surface);
    // The wings were pushed straight into the list, so the reference wing is looked up here before
    // the report runs.
    d->refWing = d->findRefWing();
    d->runGeometryReport();
    const Page page = shownPage(title);
    const Texts headings = page.headings();
    // A heading that is not found gives headings.size(), which could still pass as "one after" the
    // last heading. The count of exactly one below rules that out, and also a pair written once
    // for each wing.
    const auto at = [&](const std::string& h) { return std::find(headings.begin(), headings.end(), h) - headings.begin(); };
    EXPECT_EQ(at("Biplane Geometry"), at("Lower (Lower)") + 1);
    EXPECT_EQ(at("Upper (Upper)"), at("Biplane Geometry") + 1);
    EXPECT_EQ(std::count(headings.begin(), headings.end(), "Biplane Geometry"), 1);
    // (11 - 10) / 11 * 100 = 9.0909, which the page shows with four significant digits as 9.091.
    const double overhang = (upper->surface.Span - lower->surface.Span) / upper->surface.Span * 100.0;
    EXPECT_NEAR(overhang, 100.0 / 11.0, 1e-9);
    EXPECT_EQ(page.row("Biplane Geometry", "Overhang (% Upper Span)"), (Cells{"Overhang (% Upper Span)", "9.091 "}));
    EXPECT_EQ(page.row("Biplane Geometry", "Gap/Chord")[1], n(bipe->G / ((upper->surface.Mac + lower->surface.Mac) * 0.5)) + " ");
}
