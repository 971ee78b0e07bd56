// The weight comparison report of the sized design: the current weights add up,
// each method column holds that method's estimates, all in the user's weight unit.
#include "DesignReportFixture.h"

#include "core/numerics/Functions.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "factors/WeightEstimation.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "reports/WeightComparisonReport.h"

#include <cmath>

using namespace report_test;
using Texts = std::vector<std::string>;

namespace {

constexpr double LB = 0.45359237;

class WeightComparisonReportTest : public DesignReport {
protected:
    void SetUp() override {
        DesignReport::SetUp();
        sizedDefaultDesign();
    }
    TextTable table() {
        const Page page = run(&drawing::runWeightComparisonReport, "Weight Estimate Comparison Report");
        EXPECT_EQ(page.headings(), std::vector<std::string>{"Weight Breakdown"});
        return page.tables("Weight Breakdown").at(0);
    }
};

std::string lbm(double kg) { return Macros::formatNumber(kg / LB) + " lbm"; }

}  // namespace

// "Current Value" of the empty weight is the sum of the rows above it but the groups.
TEST_F(WeightComparisonReportTest, CurrentValuesAddUp) {
    const TextTable t = table();
    EXPECT_EQ(t.rows[0], (Texts{"", "Current Value", "Cessna Method", "Raymer GA Method", "Stinton Method",
                              "Torenbeek Method", "USAF Method", "Average Method"}));
    EXPECT_EQ(t.row("Structures Group").size(), 1u);
    EXPECT_EQ(t.row("Useful Load Group").size(), 1u);
    double sum = 0.0, tolerance = 0.0;
    std::size_t r = 1;
    for (; t.rows[r][0] != "TOTAL WEIGHT EMPTY"; ++r) {
        if (t.rows[r].size() == 1) continue;
        ASSERT_EQ(t.rows[r].size(), 8u) << t.rows[r][0];
        std::string n = t.rows[r][1].substr(0, t.rows[r][1].find(' '));
        std::erase(n, ',');
        sum += Functions::getNumber(n);
        tolerance += n.find('.') + 1 == n.size() ? 0.5 : 0.05;
    }
    std::string total = t.rows[r][1].substr(0, t.rows[r][1].find(' '));
    std::erase(total, ',');
    EXPECT_NEAR(sum, Functions::getNumber(total), tolerance + 0.5);
    // A weight no method changes fills every column.
    const Texts engine = t.row("Engine #1");
    for (std::size_t c = 2; c < 8; ++c) EXPECT_EQ(engine[c], engine[1]);
    EXPECT_EQ(t.labels().back(), d->params.FixedGrossWeight ? "DESIGN GROSS WEIGHT" : "AS-DRAWN GROSS WEIGHT");
}

// Each method column holds that method's estimate; a component on a method shows it as its current value.
TEST_F(WeightComparisonReportTest, EachColumnIsItsMethod) {
    LiftingSurfaceClass& wing = *LiftingSurfaceComponent::surfaceOf(d->refWing.get());
    wing.weight_est_type = "Torenbeek Method";
    wing.ls_name = "A<B&C";
    const TextTable t = table();
    const Texts w = t.row("A<B&C");
    ASSERT_EQ(w.size(), 8u);
    EXPECT_EQ(w[1], w[5]);
    const WeightMethod* methods[] = {&WeightEstimationCessna::method, &WeightEstimationRaymerGA::method,
                                     &WeightEstimationStinton::method, &WeightEstimationTorenbeek::method,
                                     &WeightEstimationUSAF::method, &WeightEstimationAverage::method};
    const Texts body = t.row("Fuselage");
    for (std::size_t m = 0; m < 6; ++m) {
        EXPECT_EQ(w[m + 2], lbm(methods[m]->liftingSurfaceWeight(d->refWing->weightView()))) << m;
        EXPECT_EQ(body[m + 2], lbm(methods[m]->fuselageWeight(*d->Fuselage))) << m;
    }

    d->params.FixedGrossWeight = true;
    d->params.GrossWeight = 1000.0;
    UnitSystems::SetMetricUnits();
    const TextTable metric = table();
    EXPECT_EQ(metric.rows.back(), (Texts{"DESIGN GROSS WEIGHT", "1,000. kg"}));
    for (const Texts& row : metric.rows)
        for (std::size_t c = 1; c < row.size() && row.size() > 1 && row[0] != ""; ++c)
            EXPECT_EQ(row[c].substr(row[c].size() - 3), " kg") << row[0];
}
