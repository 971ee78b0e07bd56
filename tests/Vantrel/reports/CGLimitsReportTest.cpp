// The centre-of-gravity limits report of the sized design: its stations are the
// analysis's, and its component tables hold the terms of the airplane's sums.
#include "DesignReportFixture.h"

#include "analysis/AeroSums.h"
#include "analysis/CGLimits.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "core/numerics/Functions.h"
#include "core/text/NumberText.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"

#include <cmath>

using namespace report_test;
using Texts = std::vector<std::string>;

namespace {


/// Column c of a component table's data rows (after its header and unit rows).
std::vector<double> column(const TextTable& t, std::size_t c) {
    std::vector<double> out;
    for (std::size_t r = 2; r < t.rows.size(); ++r) out.push_back(cellNumber(t.rows[r][c]));
    return out;
}

class CGLimitsReportTest : public DesignReport {
protected:
    void SetUp() override {
        DesignReport::SetUp();
        sizedDefaultDesign();
    }
    Page report() { return run(&drawing::runCGLimitsBreakdownReport, "CG Limits Calculation Report"); }
    /// A stabilator on the horizontal tail, inboard or outboard.
    ControlSurfaceClass* stabilator(bool inboard, double coupling) {
        LiftingSurfaceClass& tail = *LiftingSurfaceComponent::surfaceOf(d->findWing("HORIZTAIL"));
        auto cs = std::make_unique<ControlSurfaceClass>();
        cs->initialize(tail, "Stabilator", 0.5, inboard ? 0.0 : 0.5, 1.0, coupling, true, false, 1, 1.0);
        ControlSurfaceClass* made = cs.get();
        (inboard ? tail.inboard_cs : tail.outboard_cs) = std::move(cs);
        return made;
    }
};

}  // namespace

TEST_F(CGLimitsReportTest, TheStationsAndTheSumsBehindThem) {
    const Page page = report();
    EXPECT_EQ(page.headings(),
              (std::vector<std::string>{"CG Limits Breakdown", "Aft Limit Calculation", "Forward Limit Calculation"}));
    const std::vector<TextTable> aft = page.tables("Aft Limit Calculation");
    const std::vector<TextTable> fwd = page.tables("Forward Limit Calculation");
    ASSERT_EQ(aft.size(), 3u);
    ASSERT_EQ(fwd.size(), 3u);
    const analysis::CGLimits limits = analysis::calcCGLimits(*d);
    EXPECT_EQ(aft[2].row("Neutral Point")[1], Macros::formatNumber(limits.neutral_point) + " m");
    EXPECT_EQ(aft[2].row("Aft Limit")[2], Macros::formatNumber(limits.aft_limit / 0.0254) + " in");
    EXPECT_EQ(fwd[2].row("Forward Limit")[1], Macros::formatNumber(limits.forward_limit) + " m");

    const TextTable& a = aft[1];
    EXPECT_EQ(a.rows[0], (Texts{"Component", "Ref Area Ratio", "Ref Chord Ratio", "Lift Curve Slope",
                              "Aerodynamic Center", "Moment Curve Slope (about GW CG)"}));
    // every column says its unit: a ratio is a pure number, a slope per radian
    EXPECT_EQ(a.rows[1], (Texts{"", "-", "-", "1/rad", "in", "1/rad"}));
    EXPECT_EQ(a.rows.back()[0], "Fuselage");
    EXPECT_EQ(a.rows.size(), 2 + d->wings.size() + d->nacelles.size() + 1);
    // The airplane's slopes are the sums of the rows' terms; the neutral point follows.
    const std::vector<double> area = column(a, 1), chord = column(a, 2), cla = column(a, 3), cma = column(a, 5);
    double CLa = 0.0, Cma = 0.0;
    for (std::size_t i = 0; i < area.size(); ++i) {
        CLa += area[i] * cla[i];
        Cma += area[i] * chord[i] * cma[i];
    }
    const auto c = analysis::calculateCGLimits(*d);
    ASSERT_TRUE(c);
    std::optional<Point3> about;
    EXPECT_NEAR(CLa, analysis::calcCla(*d, c->aft_condition), 1e-3 * std::fabs(CLa));
    EXPECT_NEAR(Cma, analysis::calcCma(*d, c->aft_condition, about), 1e-3 * std::fabs(Cma));
    const double gcg = cellNumber(aft[0].row("Reference Long CG")[1]);
    EXPECT_NEAR(gcg - analysis::refChord(*d) * Cma / CLa, limits.neutral_point, 2e-3);

    // Forward: the lift of the rows carries the design gross weight at the speed shown.
    const TextTable& f = fwd[1];
    EXPECT_EQ(f.rows[1], (Texts{"", "-", "-", "deg", "-", "in", "-"}));
    EXPECT_EQ(f.row("Fuselage")[3], "0.0");
    const std::vector<double> f_area = column(f, 1), cl = column(f, 4);
    double CL = 0.0;
    for (std::size_t i = 0; i < f_area.size(); ++i) CL += f_area[i] * cl[i];
    const double v = std::sqrt(2.0 * d->params.GrossWeight * 9.8066 /
                               (CL * analysis::refArea(*d) * c->forward_condition.rho));
    EXPECT_NEAR(cellNumber(fwd[0].row("Aircraft Speed")[1]), v, 1e-3 * v);
    EXPECT_EQ(fwd[0].row("Flaps Deflection")[2], "45. deg");
    EXPECT_EQ(fwd[0].row("Elevator Deflection")[2], "30. deg") << "no stabilator: full elevator";
    EXPECT_EQ(aft[0].row("Pitch Attitude")[1], "0.0 rad");
}

// Of two stabilators the one met last sets the elevator.
TEST_F(CGLimitsReportTest, TheLastStabilatorWins) {
    stabilator(true, 0.5);
    const ControlSurfaceClass* outboard = stabilator(false, 1.0);
    const auto c = analysis::calculateCGLimits(*d);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->stabilator, outboard);
    const std::string shown = report().tables("Forward Limit Calculation").at(0).row("Elevator Deflection")[1];
    EXPECT_EQ(shown, Macros::formatNumber(c->forward_condition.elevator) + " rad");
    EXPECT_NE(shown, Macros::formatNumber(30.0 * 3.14159265358979 / 180.0) + " rad");
}

TEST_F(CGLimitsReportTest, DegenerateDesigns) {
    // The weight estimates divide by the design weight: nothing can be weighed.
    d->params.FixedGrossWeight = true;
    d->params.GrossWeight = 0.0;
    Page page = report();
    EXPECT_EQ(page.paragraphs("CG Limits Breakdown"),
              std::vector<std::string>{"The design cannot be weighed, so it has no CG limits."});

    d->params.GrossWeight = 1000.0;
    d->fuel_tanks.clear();   // a wing tank goes with its wing
    d->wings.clear();
    d->refWing.reset();
    page = report();
    EXPECT_EQ(page.headings(), std::vector<std::string>{"CG Limits Breakdown"});
    EXPECT_EQ(page.paragraphs("CG Limits Breakdown"),
              std::vector<std::string>{"The design has no reference wing, so it has no CG limits."});
}
