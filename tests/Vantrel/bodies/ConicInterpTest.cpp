#include "bodies/clsConicInterp.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

struct ConicCase {
    const char* name;
    double rho, x1, y1, x2, y2;
    std::vector<std::array<double, 3>> points;   // t, x, Y
};

}  // namespace

// The parabola from (0, 1) to (1, 0) tangent to the unit square's sides is, by hand,
// x = (1 + t)(3 - t)/4, Y = (1 - t)(3 + t)/4; the corner arc runs along the sides.
TEST(ConicInterp, KnownArcsInEveryOrientation) {
    const std::vector<ConicCase> cases{
        {"parabola", 0.5, 0, 1, 1, 0,
         {{-1, 0, 1}, {-0.5, 0.4375, 0.9375}, {0, 0.75, 0.75}, {0.5, 0.9375, 0.4375}, {1, 1, 0}}},
        {"parabola turned, apex (1, -1)", 0.5, 1, 0, 0, -1, {{0, 0.75, -0.75}, {-0.5, 0.9375, -0.4375}}},
        {"parabola, apex (-1, -1)", 0.5, 0, -1, -1, 0, {{0, -0.75, -0.75}, {1, -1, 0}}},
        {"parabola, apex (-1, 1)", 0.5, -1, 0, 0, 1, {{0, -0.75, 0.75}, {-1, -1, 0}}},
        {"square corner", 1.0, 0, 1, 1, 0, {{-0.5, 0.5, 1}, {0, 1, 1}, {0.5, 1, 0.5}}},
        {"rho 2 is the corner", 2.0, 0, 1, 1, 0, {{0, 1, 1}}},
    };
    clsConicInterp ci;
    for (const ConicCase& c : cases) {
        SCOPED_TRACE(c.name);
        ci.initialize(c.rho, c.x1, c.y1, c.x2, c.y2);
        for (const auto& [t, x, y] : c.points) {
            double px = 0, py = 0;
            ci.interpolate(t, px, py);
            EXPECT_NEAR(px, x, 1e-12) << "t " << t;
            EXPECT_NEAR(py, y, 1e-12) << "t " << t;
        }
    }
}

TEST(ConicInterp, RhoRootTwoMinusOneGivesTheUnitCircleInAllFourQuarters) {
    const double rho = std::sqrt(2.0) - 1.0;
    const double ends[4][4] = {{0, 1, 1, 0}, {1, 0, 0, -1}, {0, -1, -1, 0}, {-1, 0, 0, 1}};
    clsConicInterp ci;
    for (const auto& e : ends) {
        ci.initialize(rho, e[0], e[1], e[2], e[3]);
        for (int i = 0; i <= 16; ++i) {
            double x = 0, y = 0;
            ci.interpolate(-1.0 + i / 8.0, x, y);
            EXPECT_NEAR(std::hypot(x, y), 1.0, 1e-9);
        }
        double x = 0, y = 0;
        ci.interpolate(0.0, x, y);
        EXPECT_NEAR(std::fabs(x), std::sqrt(0.5), 1e-9);
        EXPECT_NEAR(std::fabs(y), std::sqrt(0.5), 1e-9);
    }
}

TEST(ConicInterp, RhoOutOfRangeIsClampedToTheFlattestArc) {
    clsConicInterp flat, clamped;
    flat.initialize(0.0001, 0, 1, 1, 0);
    for (double rho : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        clamped.initialize(rho, 0, 1, 1, 0);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        flat.interpolate(0.0, x1, y1);
        clamped.interpolate(0.0, x2, y2);
        EXPECT_DOUBLE_EQ(x1, x2) << rho;
        EXPECT_DOUBLE_EQ(y1, y2) << rho;
        EXPECT_NEAR(x2, 0.5, 1e-3);   // almost the chord's midpoint
    }
}

// Without an apex the local y alone moves the point: from y1 through rho to y2.
TEST(ConicInterp, VerticalChordRunsAlongTheLine) {
    clsConicInterp ci;
    ci.initialize(0.5, 2, 1, 2, -1);
    const double want[3][2] = {{-1, 1}, {0, 0.5}, {1, -1}};
    for (const auto& [t, y] : want) {
        double px = 0, py = 0;
        ci.interpolate(t, px, py);
        EXPECT_DOUBLE_EQ(px, 2.0);
        EXPECT_NEAR(py, y, 1e-12) << t;
    }
}
