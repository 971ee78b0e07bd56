// The aerodynamics report of the sized design with its wing alone: the geometry
// table, the sweep of 31 attitudes, and each row's neutral point.
#include "DesignReportFixture.h"

#include "core/numerics/Functions.h"
#include "core/text/NumberText.h"

#include <algorithm>
#include <cmath>

using namespace report_test;
using Texts = std::vector<std::string>;

namespace {


class AircraftAeroReportTest : public DesignReport {
protected:
    void SetUp() override {
        DesignReport::SetUp();
        sizedDefaultDesign();
    }
    Page report() { return run(&drawing::runAircraftAeroReport, "Aircraft Aerodynamics Report"); }
};

}  // namespace

TEST_F(AircraftAeroReportTest, OneSurface) {
    std::erase_if(d->wings, [](const auto& w) { return w->surfaceType() != "AFTWING"; });
    UnitSystems::SetMetricUnits();
    const Page page = report();
    const std::vector<TextTable> tables = page.tables("");
    ASSERT_EQ(tables.size(), 3u);   // the design table, geometry, coefficients
    const TextTable& geometry = tables[1];
    const std::string name = d->wings.front()->surfaceName();
    EXPECT_EQ(geometry.labels(),
              (std::vector<std::string>{"Parameter", "LS Name", name + " Area", name + " Chord", name + " AC",
                                        "Fuselage Area", "Fuselage Length", "Fuselage AC", "Aircraft Reference Area",
                                        "Aircraft Reference Length", "Aircraft CG"}));
    EXPECT_EQ(geometry.row("LS Name")[1], name);
    // Metric: the same numbers in both columns.
    EXPECT_EQ(cellNumber(geometry.row("Aircraft CG")[1]), cellNumber(geometry.row("Aircraft CG")[2]));

    const TextTable& t = tables[2];
    ASSERT_EQ(t.rows.size(), 33u);   // the headings, their units, 31 attitudes
    for (const Texts& r : t.rows) EXPECT_EQ(r.size(), 26u);
    const Texts& h = t.rows[0];
    EXPECT_EQ(h[0], "Pitch Angle");
    EXPECT_EQ(h[1], name + " Cl");
    EXPECT_EQ(h[2], name + " Cm (about CG)");
    EXPECT_EQ(h[25], "Aircraft Neutral Point");
    const auto col = [&h](const std::string& heading) {
        return static_cast<std::size_t>(std::find(h.begin(), h.end(), heading) - h.begin());
    };
    // Every column says its unit: the attitude in degrees, the station in the user's, a
    // coefficient a pure number, its slopes per radian.
    const Texts& units = t.rows[1];
    EXPECT_EQ(units[0], "(deg)");
    EXPECT_EQ(units[col(name + " Cl")], "(-)");
    EXPECT_EQ(units[col(name + " Cla")], "(1/rad)");
    EXPECT_EQ(units[col("Fuselage Cma (about CG)")], "(1/rad)");
    EXPECT_EQ(units[col("Aircraft Cde")], "(1/rad)");
    EXPECT_EQ(units[25], "(m)");
    EXPECT_EQ(t.rows[2][0], "-15.");
    EXPECT_EQ(t.rows[17][0], "0.0");
    EXPECT_EQ(t.rows[32][0], "15.");

    const double cg = cellNumber(geometry.row("Aircraft CG")[1]);
    const double chord = cellNumber(geometry.row("Aircraft Reference Length")[1]);
    for (std::size_t r = 2; r < t.rows.size(); ++r) {
        EXPECT_EQ(t.rows[r][col("Fuselage Cda")], "0.0");
        const double cma = cellNumber(t.rows[r][col("Aircraft Cma (about CG)")]);
        const double cla = cellNumber(t.rows[r][col("Aircraft Cla")]);
        const double np = cellNumber(t.rows[r][25]);
        EXPECT_NEAR(np, cg - chord * cma / cla, 2e-3 * std::fabs(np)) << t.rows[r][0];
    }
}
