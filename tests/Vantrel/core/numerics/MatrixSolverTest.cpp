/*
 * Checks the 3 by 3 linear solver on systems with known answers, on random systems put back into
 * their own equations, and on inputs it must refuse. The solver receives the matrix, the right
 * side and a result vector that already has three elements, and it reports failure by raising an
 * error whose number and text are compared exactly. Shape errors, singular matrices and overflow
 * each have their own error number.
 */
#include "core/numerics/MatrixSolver.h"

#include "ExpectVtError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using MatrixSolver::solveThree;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// The matrix is taken by value, so temporaries can be passed and the solver gets a modifiable
// object of its own. x has the right length here, which keeps the shape check from hiding the
// error under test.
bool raisesSolveError(Matrix a, const std::vector<double>& b, std::int32_t number, const std::string& text) {
    std::vector<double> x(3, 0.0);
    return raisesVtError([&] { solveThree(a, b, x); }, number, "solveThree", text);
}

}  // namespace

TEST(MatrixSolverTest, TextbookSystems) {
    struct Case { std::vector<double> a, b, x; };
    const Case cases[] = {
        // 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3: (2, 3, -1)
        {{2, 1, -1, -3, -1, 2, -2, 1, 2}, {8, -11, -3}, {2, 3, -1}},
        // zero diagonal: needs row exchanges
        {{0, 1, 1, 1, 0, 1, 1, 1, 0}, {2, 2, 2}, {1, 1, 1}},
        {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {4, -5, 6}, {4, -5, 6}},
        // all elements of one magnitude
        {{1, -1, 1, 1, 1, -1, -1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Matrix a(3, 3, c.a);
        std::vector<double> x(3);
        const std::vector<double> b = c.b;
        solveThree(a, b, x);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[i], c.x[i], 1e-14);
        // The right side must come out of the solve unchanged.
        EXPECT_EQ(b, c.b);
    }
}

TEST(MatrixSolverTest, RandomWellConditionedSystemsSatisfyTheirEquations) {
    std::mt19937 rng(20261212);
    std::uniform_real_distribution<double> coefficient(-10.0, 10.0);
    for (int trial = 0; trial < 200; ++trial) {
        Matrix original(3, 3);
        std::vector<double> b(3);
        for (int i = 0; i < 3; ++i) {
            double rowSum = 0.0;
            for (int j = 0; j < 3; ++j) {
                original(i, j) = coefficient(rng);
                rowSum += std::fabs(original(i, j));
            }
            // rowSum already includes the diagonal element, and adding it with that element's sign
            // avoids cancellation. A row (-2, 3, 1) has rowSum 6 and gets the diagonal -8, against
            // 4 for the others. Strict dominance in every row guarantees a nonsingular matrix.
            original(i, i) += (original(i, i) < 0 ? -1 : 1) * rowSum;  // diagonally dominant
            b[i] = coefficient(rng);
        }
        // The solver works on a copy, so the check below uses the untouched coefficients.
        Matrix a = original;
        std::vector<double> x(3);
        solveThree(a, b, x);
        for (int i = 0; i < 3; ++i) {
            const double lhs = original(i, 0) * x[0] + original(i, 1) * x[1] + original(i, 2) * x[2];
            EXPECT_NEAR(lhs, b[i], 1e-12) << "trial " << trial << " row " << i;
        }
    }
}

TEST(MatrixSolverTest, WrongShapesAreRefusedBeforeXIsWritten) {
    const std::string text = "Input matrix dimensions invalid";
    // The value 7 marks x, so a write made before the shape check would show in the comparison
    // below.
    std::vector<double> x(3, 7.0);
    Matrix two(2, 2), four(4, 4), wide(3, 4);
    EXPECT_TRUE(raisesVtError([&] { solveThree(two, {1, 2, 3}, x); }, vtErrBadArgument, "solveThree", text));
    EXPECT_TRUE(raisesVtError([&] { solveThree(four, {1, 2, 3}, x); }, vtErrBadArgument, "solveThree", text));
    EXPECT_TRUE(raisesVtError([&] { solveThree(wide, {1, 2, 3}, x); }, vtErrBadArgument, "solveThree", text));
    EXPECT_EQ(x, std::vector<double>(3, 7.0));

    // With a valid identity matrix, the length of b or x is the one thing left to refuse.
    Matrix ok(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    EXPECT_TRUE(raisesVtError([&] { solveThree(ok, {1, 2}, x); }, vtErrBadArgument, "solveThree", text));
    EXPECT_TRUE(raisesVtError([&] { solveThree(ok, {1, 2, 3, 4}, x); }, vtErrBadArgument, "solveThree", text));
    std::vector<double> shortX(2);
    EXPECT_TRUE(raisesVtError([&] { solveThree(ok, {1, 2, 3}, shortX); }, vtErrBadArgument, "solveThree", text));
}

TEST(MatrixSolverTest, SingularMatrices) {
    EXPECT_TRUE(raisesSolveError(Matrix(3, 3), {1, 2, 3}, vtErrSingularMatrix, "Singular Matrix 2"));
    // dependent rows whose elimination leaves an exact zero pivot
    EXPECT_TRUE(raisesSolveError(Matrix(3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}), {1, 2, 3}, vtErrSingularMatrix,
                                 "Singular Matrix 2"));
    // The second row is twice the first. With this right side the equations agree and have
    // infinitely many solutions, but the matrix alone decides, so it is still an error.
    EXPECT_TRUE(raisesSolveError(Matrix(3, 3, {1, 2, 3, 2, 4, 6, 1, 0, 1}), {1, 2, 3}, vtErrSingularMatrix,
                                 "Singular Matrix 2"));
    // A pass that finds no candidate counts the previous pivot column twice.
    EXPECT_TRUE(raisesSolveError(Matrix(3, 3, {1, NaN, NaN, 0, NaN, NaN, 0, NaN, NaN}), {1, 2, 3},
                                 vtErrSingularMatrix, "Singular Matrix 1"));
    // NaN compares false with everything, so here even the first pass finds no candidate, and the
    // message is the one a zero matrix gives.
    EXPECT_TRUE(raisesSolveError(Matrix(3, 3, {NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN}), {1, 2, 3},
                                 vtErrSingularMatrix, "Singular Matrix 2"));
}

TEST(MatrixSolverTest, OverflowingPivotIsAnError) {
    // The matrix is not singular, but 1 / 1e-310 is about 1e310, beyond the largest double of
    // about 1.8e308.
    EXPECT_TRUE(raisesSolveError(Matrix(3, 3, {1e-310, 0, 0, 0, 1, 0, 0, 0, 1}), {1, 1, 1}, vtErrOverflow, "Overflow"));
}
