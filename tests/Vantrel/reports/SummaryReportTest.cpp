// The summary report of the sized default design and of its variants: which
// sections and rows appear, their labels, and the few figures the report forms.
#include "AnalysisFakes.h"
#include "DesignReportFixture.h"

#include "analysis/Performance.h"
#include "analysis/Range.h"
#include "analysis/ThrustSums.h"
#include "analysis/WeightAndBalance.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "propulsion/EngineRecord.h"
#include "propulsion/PropellerClass.h"
#include "reports/ReportAnalysis.h"

#include <algorithm>
#include <cmath>

using namespace report_test;
using Texts = std::vector<std::string>;
using analysis_test::FakeEngine;

namespace {

const std::string M1 = "Outside analysis range.  Increase target cruise speed to increase analysis speed range.";
const std::string M2 = "Outside analysis range.  Decrease target stall speed to increase the analysis speed range.";
const std::string M3 = "Outside analysis range.  No speed of the analysis range trims at sea level.";

/// The SI cell of a row of a writer's value table: the number and its unit.
std::string si(double v, const std::string& unit) { return Macros::formatNumber(v) + " " + unit; }

class SummaryReportTest : public DesignReport {
protected:
    void SetUp() override {
        DesignReport::SetUp();
        sizedDefaultDesign();
    }
    Page summary() { return run(&drawing::runSummaryReport, "Summary Report"); }
    static TextTable section(const Page& page, const std::string& heading) {
        const std::vector<TextTable> t = page.tables(heading);
        return t.empty() ? TextTable{} : t.front();
    }
    ILiftingSurface* wingOf(const std::string& type) const { return d->findWing(type); }
    static bool has(const TextTable& t, const std::string& label) { return !t.row(label).empty(); }
};

}  // namespace

// The sized design: one piston engine and its propeller, a conventional tail, tricycle gear.
TEST_F(SummaryReportTest, OnePistonEngine) {
    ASSERT_EQ(d->engines.size(), 1u);
    auto& wing = *LiftingSurfaceComponent::surfaceOf(wingOf("AFTWING"));
    wing.ls_name = "A<B&C";
    const Page page = summary();
    EXPECT_EQ(page.headings(), (std::vector<std::string>{"External Dimensions", "Internal Dimensions", "Areas",
                                                         "Powerplant", "Weights and Loadings", "Performance"}));
    const TextTable external = section(page, "External Dimensions");
    EXPECT_EQ(external.rows[0], (Texts{"Parameter", "SI Units", "User Units"}));
    EXPECT_EQ(external.row("A<B&C Span")[1], si(wing.Span, "m"));
    EXPECT_EQ(external.row("A<B&C Aspect Ratio").size(), 2u);
    EXPECT_EQ(external.rows.size(), 1 + 4 * d->wings.size() + 7);
    const auto* prop = dynamic_cast<const PropellerClass*>(d->propellers.front().get());
    EXPECT_EQ(external.row("Propeller Diameter")[2],
              Macros::formatNumber(Ostrand::ConvertUnits(2.0 * prop->radius, "m", "ft")) + " ft");

    const TextTable power = section(page, "Powerplant");
    EXPECT_EQ(power.labels(), (std::vector<std::string>{"Parameter", "Engine Model", "Engine Power Rating"}));
    EXPECT_EQ(power.row("Engine Model")[1], d->engines.front()->engineRecord()->Name);

    const TextTable weights = section(page, "Weights and Loadings");
    const double gw = d->params.GrossWeight, p0 = analysis::powerRating(*d, 0.0);
    EXPECT_EQ(weights.row("Max Power Loading")[1], si(gw / p0, "kg/watts"));
    EXPECT_FALSE(has(weights, "Thrust-to-Weight Ratio"));
    EXPECT_EQ(weights.row("Payload with Max Fuel")[1],
              si(gw - analysis::empty_weight(*d) - analysis::weight_fuel(*d), "kg"));

    const std::string A = Macros::formatNumber(Ostrand::ConvertUnits(d->params.CruiseAltitude, "m", "ft")) + " ft";
    // A target cruise speed the engine cannot reach at cruise power: the sweep finds the cruise.
    d->params.CruiseSpeed = 150 * sizing_test::KT;
    const TextTable perf = section(summary(), "Performance");
    analysis::PerformanceSummary p;   // of the design as the report read it back
    analysis::calcPerformance(*d, d->params.CruiseAltitude, p);
    ASSERT_TRUE(p.found_cruise);
    const std::vector<std::string> labels = perf.labels();
    EXPECT_EQ(perf.rows[2][1], si(p.cruise_speed, "m/s"));
    EXPECT_EQ(perf.row("Max Range @ Cruise (" + A + ", 75.% Power)")[1],
              si(analysis::calcRange(*d, p.cruise_speed, d->params.CruiseAltitude), "m"));
    EXPECT_EQ(perf.rows.back()[1], si(p.cruise_fuel_cons / analysis::fuel_density(*d), "m^3/s"));
    EXPECT_EQ(labels[1], "Max Level Speed (" + A + ")");
    EXPECT_EQ(labels[2], "Cruise Speed (" + A + ", 75.% Power)");
    EXPECT_EQ(labels[4], "Stall Speed 45. deg Flaps (SL, Power On)");
    EXPECT_EQ(labels[5], "Max Rate of Climb (SL)");
    EXPECT_EQ(labels.back(), "Fuel Consumption @ Cruise (" + A + ", 75.% Power)");
}

// Rows and sections that come and go with the design's parts.
TEST_F(SummaryReportTest, PartsTheDesignLacks) {
    // No tails: the tail height is 0.
    std::erase_if(d->wings, [](const auto& w) { return w->surfaceType() != "AFTWING"; });
    // Two propellers: one diameter, from the first.
    d->propellers.push_back(d->propellers.front());
    Page page = summary();
    EXPECT_EQ(section(page, "External Dimensions").row("Tail Height above Ground")[1], "0.0 m");
    const std::vector<std::string> external = section(page, "External Dimensions").labels();
    EXPECT_EQ(std::count(external.begin(), external.end(), "Propeller Diameter"), 1);

    // No engines: no powerplant, no power loading, the glide's figures. The propellers go
    // with them: a propeller points at its engine and would be left pointing at freed memory.
    d->propellers.clear();
    d->engines.clear();
    page = summary();
    EXPECT_TRUE(page.section("Powerplant").empty());
    const std::vector<std::string> weights = section(page, "Weights and Loadings").labels();
    EXPECT_EQ(std::vector<std::string>(weights.end() - 2, weights.end()),
              (std::vector<std::string>{"Max Wing Loading", "Number of Seats"}));
    const TextTable perf = section(page, "Performance");
    const std::vector<std::string> labels = perf.labels();
    EXPECT_EQ(labels[1].rfind("Cruise Speed (", 0), 0u);
    EXPECT_EQ(labels[1].substr(labels[1].size() - 9), "% Thrust)");
    EXPECT_EQ(labels.size(), 6u) << "no level speed, range or fuel rows";
    analysis::PerformanceSummary p;
    analysis::calcPerformance(*d, d->params.CruiseAltitude, p);
    // This design glides at no speed of its sweep: the sink is not found, where it once read the
    // maxima's start as a sink of 1e10 m/s.
    ASSERT_FALSE(p.found_climb);
    EXPECT_EQ(perf.row("Min Sink Rate (SL)")[1], M3);
}

// Two jets: thrust wording, the count and the total; thrust over weight, with
// "n/a" where there is no weight to divide by.
TEST_F(SummaryReportTest, TwoJets) {
    d->engines.clear();
    d->propellers.clear();
    for (double rating : {4000.0, 5000.0}) {
        auto jet = std::make_shared<FakeEngine>("turbojet", rating);
        jet->record.Name = "Jet <J>";
        jet->thrust = rating;
        d->engines.push_back(jet);
    }
    Page page = summary();
    const TextTable power = section(page, "Powerplant");
    EXPECT_EQ(power.labels(), (std::vector<std::string>{"Parameter", "Engine Model", "Engine Thrust Rating",
                                                        "Number of Engines", "Total Thrust Rating"}));
    EXPECT_EQ(power.row("Engine Model")[1], "Jet <J>");
    EXPECT_EQ(power.row("Engine Thrust Rating")[1], si(4000.0, "N"));
    EXPECT_EQ(power.row("Number of Engines")[1], "2");
    EXPECT_EQ(power.row("Total Thrust Rating")[1], si(9000.0, "N"));
    const double gw = d->params.GrossWeight;
    EXPECT_EQ(section(page, "Weights and Loadings").row("Thrust-to-Weight Ratio"),
              (Texts{"Thrust-to-Weight Ratio", si(9000.0 / (gw * 9.8066), "")}));
    EXPECT_NE(section(page, "Performance").row("Cruise Speed (0.0 ft, 75.% Thrust)").size(), 0u)
        << section(page, "Performance").labels()[2];

    d->params.GrossWeight = 0.0;
    d->params.FixedGrossWeight = true;
    page = summary();
    EXPECT_EQ(section(page, "Weights and Loadings").row("Thrust-to-Weight Ratio"),
              (Texts{"Thrust-to-Weight Ratio", "n/a"}));
}

// Speeds the sweep cannot reach read as the message that says which target to move.
TEST_F(SummaryReportTest, SpeedsOutsideTheSweep) {
    d->params.StallSpeed = d->params.CruiseSpeed;   // the first speed swept already flies
    analysis::PerformanceSummary p;
    analysis::calcPerformance(*d, d->params.CruiseAltitude, p);
    ASSERT_FALSE(p.found_stall);
    const TextTable perf = section(summary(), "Performance");
    EXPECT_EQ(perf.row("Stall Speed Clean (SL, Power On)")[1], M2);
    EXPECT_EQ(perf.row("Stall Speed 45. deg Flaps (SL, Power On)")[1], M2);
    if (!p.found_max) {
        EXPECT_EQ(perf.rows[1][1], M1);
    }

    d->params.StallSpeed = 45 * sizing_test::KT;
    d->params.CruiseSpeed = 20 * sizing_test::KT;   // nothing trims within cruise power below it
    analysis::calcPerformance(*d, d->params.CruiseAltitude, p);
    ASSERT_FALSE(p.found_cruise);
    const TextTable slow = section(summary(), "Performance");
    EXPECT_EQ(slow.rows[2][1], M1);
    for (const std::string& label : slow.labels()) {
        EXPECT_EQ(label.find("Max Range"), std::string::npos);
        EXPECT_EQ(label.find("Fuel Consumption"), std::string::npos);
    }
}

// A propeller assumed to turn next to none of its power into thrust: no speed flies level at
// full throttle, so no power-on stall speed is found rather than one of 0, and every figure the
// page gives is a number.
TEST_F(SummaryReportTest, APropellerOfAlmostNoThrust) {
    for (const double efficiency : {0.0, 0.01}) {
        SCOPED_TRACE(efficiency);
        auto& prop = dynamic_cast<PropellerClass&>(*d->propellers.front());
        prop.setConstantEfficiency(efficiency);
        const TextTable perf = section(summary(), "Performance");
        ASSERT_FALSE(perf.rows.empty());
        EXPECT_EQ(perf.row("Stall Speed Clean (SL, Power On)")[1], M2);
        EXPECT_EQ(perf.row("Stall Speed 45. deg Flaps (SL, Power On)")[1], M2);
        for (const std::vector<std::string>& row : perf.rows)
            for (const std::string& cell : row) {
                EXPECT_EQ(cell.find("nan"), std::string::npos) << cell;
                EXPECT_EQ(cell.find("inf"), std::string::npos) << cell;
            }
    }
}

// Targets never set (a design not made by the wizard) sweep from 0 to 0 m/s, where nothing
// trims: the best climb and glide are not found, rather than the maxima's start of -1e10.
TEST_F(SummaryReportTest, TargetsNeverSet) {
    d->params.StallSpeed = 0.0;
    d->params.CruiseSpeed = 0.0;
    TextTable perf = section(summary(), "Performance");
    EXPECT_EQ(perf.row("Max Rate of Climb (SL)")[1], M3);
    EXPECT_EQ(perf.row("Max Lift to Drag Ratio (SL)")[1], M3);
    d->propellers.clear();
    d->engines.clear();
    perf = section(summary(), "Performance");
    EXPECT_EQ(perf.row("Min Sink Rate (SL)")[1], M3);
}

// The tail tip's height above the line through both wheels' ground contacts, by hand.
TEST_F(SummaryReportTest, TailHeightAboveTheGroundLine) {
    const GearWheels w = d->landing_gear->wheels();
    const Point3 main{w.main.x, 0.0, w.main.z - w.mainRollingRadius};
    const Point3 nose{w.nose.x, 0.0, w.nose.z - w.noseRollingRadius};
    const auto above = [&](const Point3& p) {
        const double dx = main.x - nose.x, dz = main.z - nose.z;
        return ((p.z - nose.z) * dx - (p.x - nose.x) * dz) / std::hypot(dx, dz) * (dx > 0 ? 1.0 : -1.0);
    };
    double expected = 0.0;
    for (const char* type : {"VERTICALTAIL", "HORIZTAIL"})
        expected = std::max(expected, above(LiftingSurfaceComponent::surfaceOf(wingOf(type))->getPoint(1.0, 0.25, 0)));
    EXPECT_GT(expected, 1.0);
    EXPECT_NEAR(reports::tailHeight(*d).value_or(-1.0), expected, 1e-9);
    EXPECT_EQ(section(summary(), "External Dimensions").row("Tail Height above Ground")[1],
              Macros::formatNumber(expected) + " m");
}

// A biplane whose planes were moved to one height, stored and opened again: the
// pair's formulas see no gap, and the report is still written whole.
TEST_F(SummaryReportTest, DegenerateBiplaneFromItsDrawing) {
    DesignParameters p = sizing_test::wizardDefaults();
    p.WingConfiguration = "Biplane";
    layOut(p);
    LiftingSurfaceClass* upper = nullptr;
    LiftingSurfaceClass* lower = nullptr;
    for (const auto& w : d->wings) {
        LiftingSurfaceClass* s = LiftingSurfaceComponent::surfaceOf(w.get());
        if (s->ls_name == "Upper Wing") upper = s;
        if (s->ls_name == "Lower Wing") lower = s;
    }
    ASSERT_TRUE(upper && lower && lower->other_ls == upper);
    lower->ref_point.z = upper->ref_point.z;
    lower->update();
    const std::string path = (tmp.path() / "DegenerateBiplane.dxf").string();
    ASSERT_TRUE(doc->saveAs(path));

    docs.push_back(std::make_unique<cad::Document>());
    cad::Document& reopened = *docs.back();
    reopened.open(path);
    ASSERT_TRUE(app.fileOpened(reopened));
    d = app.current_drawing().get();
    const Page page = summary();
    EXPECT_EQ(page.headings().back(), "Performance");
    const std::vector<std::string> areas = section(page, "Areas").labels();
    EXPECT_NE(std::find(areas.begin(), areas.end(), "Upper Wing Area, Gross"), areas.end());
    EXPECT_NE(std::find(areas.begin(), areas.end(), "Lower Wing Area, Gross"), areas.end());
}
