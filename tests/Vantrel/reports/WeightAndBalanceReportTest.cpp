// The weight and balance report of the sized design: its breakdown adds up, its
// stations are in the centre-of-gravity unit, its limits are the analysis's and
// its percentages and margins follow from them.
#include "DesignReportFixture.h"
#include "FileContents.h"

#include "analysis/CGLimits.h"
#include "analysis/LoadingExtremes.h"
#include "analysis/WeightAndBalance.h"
#include "core/numerics/Functions.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "gear_cabin/EquipmentClass.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"

#include <cmath>
#include <string>

using namespace report_test;
using Texts = std::vector<std::string>;

namespace {

/// A printed number and half a unit of its last digit.
struct Printed {
    double value = 0.0;
    double half_step = 0.0;
};

Printed printed(const std::string& cell) {
    std::string number = cell.substr(0, cell.find(' '));
    std::erase(number, ',');
    const std::size_t dot = number.find('.');
    const std::size_t e = number.find('e');
    int decimals = dot == std::string::npos ? 0 : static_cast<int>((e == std::string::npos ? number.size() : e) - dot - 1);
    double half = 0.5 * std::pow(10.0, -decimals);
    if (e != std::string::npos) half *= std::pow(10.0, std::stod(number.substr(e + 1)));
    return {Functions::getNumber(number), half};
}

class WeightAndBalanceReportTest : public DesignReport {
protected:
    void SetUp() override {
        DesignReport::SetUp();
        sizedDefaultDesign();
    }
    void addEquipment(const std::string& name, bool fixed, double weight) {
        auto item = std::make_shared<EquipmentClass>();
        item->initialize(*d, name, fixed, weight, 0.1, 1.5, 0.0, 0.0, 0.2, 0.2, 0.2);
        d->equipment.push_back(item);
    }
    Page report() { return run(&drawing::runWeightAndBalanceReport, "Weight and Balance Report"); }
};

}  // namespace

// The rows down to the last fixed item add up to the empty weight; that and the
// useful load to the as-drawn gross weight, each within what printing rounds off.
TEST_F(WeightAndBalanceReportTest, TheBreakdownAddsUp) {
    addEquipment("Radio <1>", true, 4.0);
    addEquipment("Tools", false, 6.0);
    const Page page = report();
    EXPECT_EQ(page.headings(), (std::vector<std::string>{"Weight Breakdown", "CG Limits", "Loading Extremes"}));
    const TextTable t = page.tables("Weight Breakdown").at(0);
    EXPECT_EQ(t.rows[0], (Texts{"Parameter", "Weight", "Station"}));
    EXPECT_EQ(t.rows[1], (Texts{"SI Units", "User Units", "SI Units", "User Units"}));
    const std::string file = testing_support::readFile(reportFile("Weight and Balance Report"));
    for (const char* total : {"<B>TOTAL WEIGHT EMPTY</B>", "<B>AS-DRAWN GROSS WEIGHT</B>"})
        EXPECT_NE(file.find(total), std::string::npos) << total;

    std::vector<std::string> expected = {"Structures Group"};
    for (const auto& w : d->wings) expected.push_back(w->surfaceName());
    expected.push_back("Fuselage");
    for (std::size_t i = 1; i <= d->nacelles.size(); ++i) expected.push_back("Nacelle #" + std::to_string(i));
    expected.insert(expected.end(), {"Landing Gear", "Propulsion Group", "Engine #1", "Propeller #1", "Fuel System",
                                     "Equipment Group", "Avionics", "Electrical", "Flight Controls", "Furnishings",
                                     "Radio <1>", "TOTAL WEIGHT EMPTY", "Useful Load Group", "Crew and Passengers",
                                     "Fuel", "Cargo", "AS-DRAWN GROSS WEIGHT"});
    const std::vector<std::string> labels = t.labels();
    ASSERT_EQ(std::vector<std::string>(labels.begin() + 2, labels.end()), expected);

    double sum = 0.0, tolerance = 0.0;
    std::size_t r = 2;
    for (; labels[r] != "TOTAL WEIGHT EMPTY"; ++r) {
        if (t.rows[r].size() == 2) continue;   // a group row
        const Printed p = printed(t.rows[r][1]);
        sum += p.value;
        tolerance += p.half_step;
        EXPECT_EQ(t.rows[r][1].substr(t.rows[r][1].size() - 3), " kg");
        EXPECT_EQ(t.rows[r][4].substr(t.rows[r][4].size() - 3), " in");
    }
    const Printed empty = printed(t.rows[r][1]);
    EXPECT_NEAR(sum, empty.value, tolerance + empty.half_step);
    double gross = empty.value;
    tolerance = empty.half_step;
    for (const char* load : {"Crew and Passengers", "Fuel", "Cargo"}) {
        const Printed p = printed(t.row(load)[1]);
        gross += p.value;
        tolerance += p.half_step;
    }
    const Printed as_drawn = printed(t.row("AS-DRAWN GROSS WEIGHT")[1]);
    EXPECT_NEAR(gross, as_drawn.value, tolerance + as_drawn.half_step);
    EXPECT_NEAR(printed(t.row("Cargo")[1]).value, d->params.Cargo + 6.0, 0.05);

    // A station, once in each unit system.
    const double radio = d->equipment[d->equipment.size() - 2]->cg();
    EXPECT_EQ(t.row("Radio <1>")[3], Macros::formatNumber(radio) + " m");
    EXPECT_EQ(t.row("Radio <1>")[4], Macros::formatNumber(radio / 0.0254) + " in");
    EXPECT_EQ(t.row("Radio <1>")[2], Macros::formatNumber(4.0 / 0.45359237) + " lbm");
    UnitSystems::SetMetricUnits();
    const TextTable metric = report().tables("Weight Breakdown").at(0);
    EXPECT_EQ(metric.row("Radio <1>")[4], Macros::formatNumber(radio) + " m");
}

// A fixed design gross weight closes the table with one value and no station.
TEST_F(WeightAndBalanceReportTest, DesignGrossWeightWhenFixed) {
    d->params.FixedGrossWeight = false;
    EXPECT_EQ(report().tables("Weight Breakdown").at(0).labels().back(), "AS-DRAWN GROSS WEIGHT");
    d->params.FixedGrossWeight = true;
    d->params.GrossWeight = 1000.0;
    const TextTable t = report().tables("Weight Breakdown").at(0);
    EXPECT_EQ(t.rows.back(), (Texts{"DESIGN GROSS WEIGHT", "1,000. kg", Macros::formatNumber(1000.0 / 0.45359237) + " lbm"}));
    EXPECT_NE(testing_support::readFile(reportFile("Weight and Balance Report")).find("<B>DESIGN GROSS WEIGHT</B>"),
              std::string::npos);
}

// The limits are the analysis's; %MAC counts from the leading edge of the reference
// wing's mean chord; a static margin is the neutral point less the loading's cg.
TEST_F(WeightAndBalanceReportTest, LimitsPercentagesAndMargins) {
    // The reference wing's mean aerodynamic chord and its leading edge, a quarter of it
    // ahead of the mean quarter-chord point.
    const LiftingSurfaceClass& wing = *LiftingSurfaceComponent::surfaceOf(d->refWing.get());
    const double mac = wing.Mac;
    const double leading_edge = wing.mean_qc - 0.25 * mac;
    ASSERT_GT(mac, 0.5);
    const Page page = report();
    const TextTable limits = page.tables("CG Limits").at(0);
    const analysis::CGLimits l = analysis::calcCGLimits(*d);
    const struct {
        const char* label;
        double station;
    } rows[] = {{"Forward CG Limit", l.forward_limit}, {"Aft CG Limit", l.aft_limit}, {"Neutral Point", l.neutral_point}};
    for (const auto& row : rows) {
        EXPECT_EQ(limits.row(row.label)[1], Macros::formatNumber(row.station) + " m");
        EXPECT_EQ(limits.row(row.label)[2], Macros::formatNumber(row.station / 0.0254) + " in");
        const Texts percent = limits.row(std::string(row.label) + " (%MAC)");
        ASSERT_EQ(percent.size(), 2u);
        EXPECT_NEAR(printed(percent[1]).value, 100.0 * (row.station - leading_edge) / mac,
                    printed(percent[1]).half_step)
            << row.label;
    }

    const TextTable extremes = page.tables("Loading Extremes").at(0);
    EXPECT_EQ(extremes.rows[0], (Texts{"Parameter", "CG Location", "Static Margin"}));
    EXPECT_EQ(extremes.rows[1], (Texts{"SI Units", "User Units", "% MAC"}));
    const analysis::LoadingExtremes e = analysis::calcLoadingExtremes(*d);
    const Printed margin = printed(extremes.row("Most Forward CG Loading")[3]);
    EXPECT_NEAR(margin.value, (l.neutral_point - e.min_cg) * 100.0 / mac, margin.half_step);
    EXPECT_EQ(extremes.row("Most Aft CG Loading")[1], Macros::formatNumber(e.max_cg) + " m");
    EXPECT_GT(printed(extremes.row("Most Aft CG Loading")[3]).value, 0.0) << "a stable airplane";
}

// Degenerate designs: limits the analysis cannot give read "n/a", and so do the
// margins counted from them; without a wing all limits are 0.
TEST_F(WeightAndBalanceReportTest, DegenerateDesigns) {
    d->params.FixedGrossWeight = true;
    d->params.GrossWeight = 0.0;
    Page page = report();
    TextTable limits = page.tables("CG Limits").at(0);
    for (const char* label : {"Forward CG Limit", "Aft CG Limit", "Neutral Point"}) {
        EXPECT_EQ(limits.row(label), (Texts{label, "n/a", "n/a"}));
        EXPECT_EQ(limits.row(std::string(label) + " (%MAC)"), (Texts{std::string(label) + " (%MAC)", "n/a"}));
    }
    const Texts aft = page.tables("Loading Extremes").at(0).row("Most Aft CG Loading");
    ASSERT_EQ(aft.size(), 5u);
    EXPECT_EQ(aft[3], "n/a");
    // The weight estimates divide by the design weight: no component can be weighed.
    EXPECT_EQ(page.tables("Weight Breakdown").at(0).row("TOTAL WEIGHT EMPTY"),
              (Texts{"TOTAL WEIGHT EMPTY", "n/a", "n/a", "n/a", "n/a"}));

    d->params.GrossWeight = 1000.0;
    d->fuel_tanks.clear();   // a wing tank goes with its wing
    d->wings.clear();
    d->refWing.reset();
    page = report();
    limits = page.tables("CG Limits").at(0);
    EXPECT_EQ(limits.row("Neutral Point")[1], "0.0 m");
    EXPECT_EQ(limits.row("Aft CG Limit (%MAC)")[1], "0.0 ");
    const analysis::LoadingExtremes e = analysis::calcLoadingExtremes(*d);
    EXPECT_EQ(page.tables("Loading Extremes").at(0).row("Most Aft CG Loading")[3],
              Macros::formatNumber(-e.max_cg * 100.0) + " ");
}
