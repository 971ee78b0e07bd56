/*
 * Drives the Newton solver and its line search with small systems given as lambdas, and checks the
 * answers, the order of calls made to the system and the exact log lines. The solver sets a point,
 * asks for residuals, then for the derivative matrix, solves for a step and hands it to findStep,
 * which tries shortened steps. The system keeps the last point set, so residuals and derivatives
 * always refer to that point. Errors raised on the way are expected as a false result and a log
 * line, not as exceptions leaving the solver.
 */
#include "core/numerics/NewtonSolver.h"

#include "core/errors/VtError.h"

#include "WithLocale.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using NewtonSolver::findStep;
using NewtonSolver::solveSystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using Vec = std::vector<double>;

// Keeps every log line in order; has() matches a whole line, so the leading spaces in the expected
// texts count.
struct RecordingSink : LineSink {
    std::vector<std::string> lines;
    void writeLine(const std::string& line) override { lines.push_back(line); }
    bool has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

// A system given as F(x) = 0 with its Jacobian J, driven the way the trim
// solvers do it: residuals = -F, fjac = J. Every call is recorded.
class System : public INewtonSystem {
public:
    // F and J must be set before the solver needs them, because calling an empty std::function
    // throws. Tests that expect an early return leave J unset.
    std::function<Vec(const Vec&)> F;
    std::function<Matrix(const Vec&)> J;
    std::vector<std::string> calls;
    // points[0] is the starting point of a solve and points[1] the first trial of the line search.
    std::vector<Vec> points;  // each setX
    Vec x;

    void setX(const Vec& v) override {
        calls.push_back("setX");
        points.push_back(v);
        x = v;
    }
    double calcResiduals(Vec& residuals) override {
        calls.push_back("calcResiduals");
        const Vec f = F(x);
        double norm = 0.0;
        for (std::size_t i = 0; i < residuals.size(); ++i) {
            residuals[i] = -f[i];
            // The returned norm is the sum of absolute residuals, so F = (-1, -1, -1) gives 3.
            norm += std::fabs(f[i]);
        }
        return norm;
    }
    void calcDerivativeMatrix(Matrix& fjac) override {
        calls.push_back("calcDerivativeMatrix");
        // Assignment replaces the whole matrix, so J also decides its size.
        fjac = J(x);
    }
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

// Linear F = A x - c with the root x*, A = [[2,1,0],[1,3,1],[0,1,4]].
System linearSystem(const Vec& root) {
    // Static storage lets both lambdas use A after this function has returned, while the root is
    // captured by value for the same reason. A is nonsingular (determinant 18), so from any x the
    // full Newton step is exactly root - x.
    static const Matrix A(3, 3, {2, 1, 0, 1, 3, 1, 0, 1, 4});
    System s;
    s.F = [root](const Vec& x) {
        Vec f(3, 0.0);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) f[i] += A(i, j) * (x[j] - root[j]);
        return f;
    };
    s.J = [](const Vec&) { return A; };
    return s;
}

// Step limits wide enough that the tests using them are not meant to exercise step scaling.
const Vec kWideSteps{10, 10, 10};

}  // namespace

// Log lines show numbers in the user's locale; these tests read them in C's.
class NewtonSolverTest : public ::testing::Test {
private:
    // As a fixture member it is constructed before each test body and destroyed after it, so the
    // locale covers the whole test.
    testing_support::WithLocale m_locale{"C"};
};

TEST_F(NewtonSolverTest, SolvesSystemsWithKnownRoots) {
    struct Case {
        const char* name;
        std::function<Vec(const Vec&)> F;
        std::function<Matrix(const Vec&)> J;
        Vec start, root;
    };
    const Case cases[] = {
        {"sphere, hyperbola, plane: root (1, 1, 1)",
         [](const Vec& x) { return Vec{x[0] * x[0] + x[1] * x[1] + x[2] * x[2] - 3, x[0] * x[1] - 1, x[2] - x[0]}; },
         [](const Vec& x) { return Matrix(3, 3, {2 * x[0], 2 * x[1], 2 * x[2], x[1], x[0], 0, -1, 0, 1}); },
         {1.5, 0.8, 1.2}, {1, 1, 1}},
        {"exponential, cubic, sum: root (1, 2, 3)",
         [](const Vec& x) { return Vec{std::exp(x[0]) - std::exp(1.0), x[1] * x[1] * x[1] - 8, x[0] + x[1] + x[2] - 6}; },
         [](const Vec& x) { return Matrix(3, 3, {std::exp(x[0]), 0, 0, 0, 3 * x[1] * x[1], 0, 1, 1, 1}); },
         {0.2, 3.5, 1.0}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        System s;
        s.F = c.F;
        s.J = c.J;
        Vec X = c.start;
        RecordingSink log;
        EXPECT_TRUE(solveSystem(s, X, 3, 50, 1e-10, kWideSteps, &log)) << c.name;
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(X[j], c.root[j], 1e-9) << c.name;
        EXPECT_EQ(log.lines.back(), "    SUCCESS! Residual meets specified tolerance.");
        // The last point set must equal the returned X, so that a caller can go on using the
        // system without setting the answer again.
        EXPECT_EQ(s.points.back(), X) << "the system is left at the answer";
    }
}

TEST_F(NewtonSolverTest, InitialPointThatMeetsTheCriteriaReturnsAtOnce) {
    for (int n : {2, 3}) {
        System s;
        // With tol = 1 the threshold is 0.01 and the residual 0.001 lies below it. The derivatives
        // are not requested, and a size of 2 passes because the linear solve is not reached.
        s.F = [](const Vec& x) { return Vec(x.size(), 0.001); };  // largest residual below 0.01 * tol
        Vec X(static_cast<std::size_t>(n), 5.0);
        RecordingSink log;
        EXPECT_TRUE(solveSystem(s, X, n, 50, 1.0, Vec(3, 1.0), &log));
        EXPECT_EQ(X, Vec(static_cast<std::size_t>(n), 5.0));
        EXPECT_THAT(s.calls, ElementsAre("setX", "calcResiduals"));
        EXPECT_THAT(log.lines, ElementsAre("solveSystem", "    Initial vector meets solution criteria"));
    }
}

TEST_F(NewtonSolverTest, OnlyThreeUnknownsCanBeSolved) {
    for (int n : {2, 4}) {
        System s;
        // A residual of 1 is above the threshold of 0.01, so the solver goes on to the
        // derivatives. The 2 by 2 or 4 by 4 matrix is then refused by the linear solve, before any
        // trial point is set.
        s.F = [](const Vec& x) { return Vec(x.size(), 1.0); };
        s.J = [n](const Vec&) { return Matrix(n, n); };
        Vec X(static_cast<std::size_t>(n), 0.0);
        RecordingSink log;
        EXPECT_FALSE(solveSystem(s, X, n, 50, 1.0, Vec(4, 1.0), &log));
        EXPECT_THAT(s.calls, ElementsAre("setX", "calcResiduals", "calcDerivativeMatrix"));
        EXPECT_EQ(log.lines.back(), "Error in Function NewtonSolver!solveSystem: Input matrix dimensions invalid");
    }
}

TEST_F(NewtonSolverTest, IterationCountIsMaxIterPlusOne) {
    // Residuals that never change: the line search always falls back and the
    // progress test stops the solver in the third iteration.
    System s;
    s.F = [](const Vec&) { return Vec{-1, -1, -1}; };
    s.J = [](const Vec&) { return Matrix(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}); };
    struct Case { int max_iter; int iterations; const char* lastLine; };
    const Case cases[] = {
        {-1, 0, "    FAILURE! Did not converge."},
        {0, 1, "    FAILURE! Did not converge."},
        {50, 3, "    FAILURE! Insufficient progress on residual."},
    };
    for (const Case& c : cases) {
        s.calls.clear();
        Vec X{1, 1, 1};
        RecordingSink log;
        EXPECT_FALSE(solveSystem(s, X, 3, c.max_iter, 1e-6, kWideSteps, &log));
        // One derivative matrix is requested per iteration, so this count is the number of
        // iterations: none for -1, one for 0.
        EXPECT_EQ(s.count("calcDerivativeMatrix"), c.iterations) << "max_iter " << c.max_iter;
        EXPECT_EQ(log.lines.back(), c.lastLine);
        if (c.max_iter < 50) continue;
        // the first progress lines compare with the starting history of 1e10
        EXPECT_TRUE(log.has("    Residual change = 1.0000E+10, % change = 1.0000E+00"));
        EXPECT_TRUE(log.has("        res = 3.0000E+00, oldres_im1 = 1.0000E+10, oldres_im2 = 1.0000E+10"));
        // In the second iteration res already equals oldres_im1, but oldres_im2 still holds the
        // starting 1e10, so the change looks large. A third iteration is needed before the older
        // value is 3 as well and the change becomes 0.
        EXPECT_TRUE(log.has("        res = 3.0000E+00, oldres_im1 = 3.0000E+00, oldres_im2 = 1.0000E+10"));
        EXPECT_TRUE(log.has("    Residual change = 0.0000E+00, % change = 0.0000E+00"));
    }
}

TEST_F(NewtonSolverTest, StepLimitScalesTheWholeStep) {
    struct Case { Vec root; bool scaled; Vec firstTrial; };
    const Case cases[] = {
        // dx = (2, 0.5, 0.5) against limits of 1: halved, then 0.9 of it
        {{2, 0.5, 0.5}, true, {0.9, 0.225, 0.225}},
        // a component exactly at its limit is not scaled
        {{1, 0.5, 0.5}, false, {0.9, 0.45, 0.45}},
    };
    for (const Case& c : cases) {
        System s = linearSystem(c.root);
        Vec X{0, 0, 0};
        RecordingSink log;
        // max_iter 0 allows one iteration, enough to record the first trial. Starting from zero,
        // dx equals the root: (2, 0.5, 0.5) is scaled by 1/2 to (1, 0.25, 0.25), and lambda 0.9
        // gives (0.9, 0.225, 0.225). One factor for all components keeps the direction of the
        // step.
        solveSystem(s, X, 3, 0, 1e-12, Vec{1, 1, 1}, &log);
        ASSERT_GE(s.points.size(), 2u);
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(s.points[1][j], c.firstTrial[j], 1e-15);
        EXPECT_EQ(log.has("    Scaling dx by 0.5"), c.scaled);
        EXPECT_TRUE(log.has("        lambda = 0.9"));
    }
}

TEST_F(NewtonSolverTest, OvershootingStepIsCutBackByTheQuadraticModel) {
    // Newton on atan from 3 overshoots far past the root 0; the second trial
    // takes the minimum of the quadratic through res(0), slope and res(0.9).
    // Expected point from the textbook backtracking rule, in Python's math.
    System s;
    // The second and third unknowns start at their roots, so only the first contributes to the
    // residual and to the step.
    s.F = [](const Vec& x) { return Vec{std::atan(x[0]), x[1] - 1, x[2] - 2}; };
    s.J = [](const Vec& x) { return Matrix(3, 3, {1 / (1 + x[0] * x[0]), 0, 0, 0, 1, 0, 0, 0, 1}); };
    Vec X{3, 1, 2};
    RecordingSink log;
    EXPECT_TRUE(solveSystem(s, X, 3, 50, 1e-9, Vec{100, 100, 100}, &log));
    ASSERT_GE(s.points.size(), 3u);
    // The slope of atan at 3 is 0.1, so the full step is 10 * atan(3), about 12.49. The first
    // trial lands near -8.241, where the residual has grown from about 1.249 to 1.450, so it is
    // rejected. The second lands near -2.532, a lambda of about 0.443, with a residual of about
    // 1.195.
    EXPECT_NEAR(s.points[1][0], 3 - 0.9 * 12.490457723982544, 1e-12);
    EXPECT_NEAR(s.points[2][0], -2.5324394811648476, 1e-12);
    EXPECT_NEAR(X[0], 0.0, 1e-9);
}

TEST_F(NewtonSolverTest, FailedLineSearchStillMovesHalfTheStep) {
    // A Jacobian of the wrong sign makes every trial climb.
    System s;
    s.F = [](const Vec& x) { return Vec{x[0] - 1, x[1] - 2, x[2] - 3}; };
    s.J = [](const Vec&) { return Matrix(3, 3, {-1, 0, 0, 0, -1, 0, 0, 0, -1}); };
    Vec X{0, 0, 0};
    // findStep is called directly here, so the test first does what the solver would do: set the
    // point, then compute residuals and derivatives there.
    s.setX(X);
    Vec residuals(3);
    double res = s.calcResiduals(residuals);  // 6
    Matrix fjac(3, 3);
    s.calcDerivativeMatrix(fjac);
    Vec dx{-1, -2, -3};  // solves fjac dx = residuals
    Vec G{1, 2, 3};      // -residuals^T fjac
    RecordingSink log;
    // The slope is G times dx = -1 - 4 - 9 = -14, which promises a descent that the true F does
    // not deliver. After the failed trials X moves by dx / 2 to (-0.5, -1, -1.5), and res and
    // residuals are those of that new point: 1.5 + 3 + 4.5 = 9.
    EXPECT_FALSE(findStep(s, 3, fjac, residuals, res, X, dx, G, kWideSteps, &log));
    EXPECT_EQ(X, (Vec{-0.5, -1, -1.5}));
    EXPECT_DOUBLE_EQ(res, 9.0);
    EXPECT_EQ(residuals, (Vec{1.5, 3, 4.5}));
    EXPECT_EQ(s.points.back(), X);
    EXPECT_TRUE(log.has("    Slope = -14."));
    EXPECT_TRUE(log.has("    FindStep Iteration = 1"));
}

TEST_F(NewtonSolverTest, UphillSlopeGoesStraightToTheFallback) {
    System s = linearSystem({1, 1, 1});
    Vec X{0, 0, 0};
    Vec residuals{1, 1, 1};
    double res = 3.0;
    Vec dx{1, 1, 1};
    RecordingSink log;
    // G times dx is 1, so no trial is made and the single setX belongs to the half step. The zero
    // matrix does no harm because dx is passed in ready made.
    EXPECT_FALSE(findStep(s, 3, Matrix(3, 3), residuals, res, X, dx, Vec{1, 0, 0}, kWideSteps, &log));
    EXPECT_THAT(log.lines, ElementsAre("    Slope = 1.", "    Slope (1.) is >= 0, roundoff error"));
    EXPECT_EQ(X, (Vec{0.5, 0.5, 0.5}));
    EXPECT_EQ(s.count("setX"), 1);
}

TEST_F(NewtonSolverTest, ErrorsOfTheSystemEndInTheLog) {
    // Failing during a line search: logged there; the solver goes on from the old point.
    System s = linearSystem({1, 2, 3});
    int residualCalls = 0;
    // The original function is copied first, since the replacement assigned to s.F calls it and
    // would otherwise call itself.
    const auto F = s.F;
    s.F = [&](const Vec& x) {
        // The first call, for the starting point, succeeds and every later one throws, so the
        // failure begins inside the line search.
        if (++residualCalls > 1) throw VtError(vtErrBadArgument, "test", "no flight condition");
        return F(x);
    };
    Vec X{0.5, 0.5, 0.5};
    RecordingSink log;
    EXPECT_FALSE(solveSystem(s, X, 3, 50, 1e-6, kWideSteps, &log));
    // X must be back at its value from before the failed trial; with the residual unchanged, the
    // progress test finally ends the solve.
    EXPECT_EQ(X, (Vec{0.5, 0.5, 0.5}));
    EXPECT_TRUE(log.has("Error in Function NewtonSolver!findStep: no flight condition"));
    EXPECT_EQ(log.lines.back(), "    FAILURE! Insufficient progress on residual.");

    // Failing outside it: the solver stops.
    System broken = linearSystem({1, 2, 3});
    broken.J = [](const Vec&) -> Matrix { throw VtError(vtErrBadArgument, "test", "no derivatives"); };
    Vec Y{0.5, 0.5, 0.5};
    // Clearing the log makes the last line belong to the next solve alone.
    log.lines.clear();
    EXPECT_FALSE(solveSystem(broken, Y, 3, 50, 1e-6, kWideSteps, &log));
    EXPECT_EQ(log.lines.back(), "Error in Function NewtonSolver!solveSystem: no derivatives");

    // A singular Jacobian.
    System flat = linearSystem({1, 2, 3});
    flat.J = [](const Vec&) { return Matrix(3, 3); };
    log.lines.clear();
    EXPECT_FALSE(solveSystem(flat, Y, 3, 50, 1e-6, kWideSteps, &log));
    EXPECT_EQ(log.lines.back(), "Error in Function NewtonSolver!solveSystem: Singular Matrix 2");
}

TEST_F(NewtonSolverTest, TheSystemIsNeverGivenAnInfiniteTrialPoint) {
    System s = linearSystem({1, 2, 3});
    Vec X{1e308, 0, 0};
    Vec residuals{1, 1, 1};
    double res = 3.0;
    Vec dx{1e308, 0, 0};
    RecordingSink log;
    // The first trial would be 1e308 + 0.9 * 1e308 = 1.9e308, above the largest double. The step
    // limits are set to that largest value so that scaling does not shorten dx first. The error
    // comes before the system is called, and X and res keep their values.
    EXPECT_FALSE(findStep(s, 3, Matrix(3, 3), residuals, res, X, dx, Vec{-1, 0, 0}, Vec(3, std::numeric_limits<double>::max()), &log));
    EXPECT_EQ(log.lines.back(), "Error in Function NewtonSolver!findStep: Overflow");
    EXPECT_TRUE(s.calls.empty());
    EXPECT_EQ(X, (Vec{1e308, 0, 0}));
    EXPECT_EQ(res, 3.0);
}

TEST_F(NewtonSolverTest, LogDoesNotChangeTheSolve) {
    System logged = linearSystem({1, 2, 3});
    System silent = linearSystem({1, 2, 3});
    Vec X1{0, 0, 0}, X2{0, 0, 0};
    RecordingSink log;
    // The limit of 0.4 is well below the first step of (1, 2, 3), so both runs go through step
    // scaling as well. A null sink is allowed and must lead to the same calls and the same points,
    // compared exactly.
    const bool r1 = solveSystem(logged, X1, 3, 50, 1e-9, Vec{0.4, 0.4, 0.4}, &log);
    const bool r2 = solveSystem(silent, X2, 3, 50, 1e-9, Vec{0.4, 0.4, 0.4}, nullptr);
    EXPECT_TRUE(r1);
    EXPECT_EQ(r1, r2);
    EXPECT_EQ(X1, X2);
    EXPECT_EQ(logged.calls, silent.calls);
    EXPECT_EQ(logged.points, silent.points);
    EXPECT_EQ(log.lines.front(), "solveSystem");
    EXPECT_EQ(log.lines[1], "Iteration = 0");
    EXPECT_EQ(log.lines[2], "    x(0) = 0.0");
    EXPECT_THAT(log.lines[5], HasSubstr("    G(0) = "));
}
