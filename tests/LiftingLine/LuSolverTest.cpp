#include "LiftingLine/LuSolver.h"

#include <gtest/gtest.h>

#include <vector>

using namespace murvane;

namespace {

OneBasedMatrix matrix(const std::vector<std::vector<double>>& rows) {
    OneBasedMatrix a;
    a.resize(static_cast<int>(rows.size()), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows.size(); ++j) a(int(i) + 1, int(j) + 1) = rows[i][j];
    return a;
}

}  // namespace

TEST(LuSolverTest, SolvesSystemsThatNeedRowExchanges) {
    struct Case { const char* what; std::vector<std::vector<double>> a; std::vector<double> x; };
    const Case cases[] = {
        {"zero first pivot", {{0, 2, 1}, {1, 1, 1}, {2, 1, 0}}, {1, -2, 3}},
        {"zero leading right-hand side", {{1, 2, 0, 0}, {0, 0, 3, 1}, {4, 1, 0, 2}, {0, 5, 1, 1}}, {0, 0, 1, -1}},
        {"badly scaled rows", {{1e-12, 1}, {1, 1}}, {1, 1}},
        {"one unknown", {{4}}, {2.5}},
    };
    for (const Case& c : cases) {
        const OneBasedMatrix a = matrix(c.a);
        OneBasedVector<double> b;
        b.resize(a.rows());
        for (int i = 1; i <= a.rows(); ++i) {
            b[i] = 0.0;
            for (int j = 1; j <= a.rows(); ++j) b[i] += a(i, j) * c.x[j - 1];
        }
        OneBasedMatrix lu = a;
        OneBasedVector<int> pivots;
        ASSERT_TRUE(luDecompose(lu, pivots)) << c.what;
        luSubstitute(lu, pivots, b);
        for (int i = 1; i <= a.rows(); ++i) EXPECT_NEAR(b[i], c.x[i - 1], 1e-9) << c.what << " x" << i;
    }
}

TEST(LuSolverTest, ReportsASingularMatrix) {
    OneBasedMatrix a = matrix({{1, 2, 3}, {2, 4, 6}, {1, 0, 1}});
    OneBasedVector<int> pivots;
    EXPECT_FALSE(luDecompose(a, pivots));
    OneBasedMatrix zero = matrix({{0, 0}, {0, 0}});
    EXPECT_FALSE(luDecompose(zero, pivots));
}
