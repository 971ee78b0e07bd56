#include "core/numerics/Functions.h"

#include "ExpectVtError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Functions;

TEST(FunctionsTest, PiIsTheProgramsTruncatedConstant) {
    EXPECT_EQ(PI, 3.14159265358979);
    EXPECT_LT(PI, std::numbers::pi);
    EXPECT_EQ(HALF_PI, 1.570796326794895);
    EXPECT_EQ(TWO_PI, 6.28318530717958);
}

TEST(FunctionsTest, AsinGuardsTheEndsOfItsRange) {
    EXPECT_EQ(Functions::asin(1.0), 1.570796326794895);
    EXPECT_EQ(Functions::asin(-1.0), -1.570796326794895);
    EXPECT_EQ(Functions::asin(1.0000001), 0.0);
    EXPECT_EQ(Functions::asin(-2.0), 0.0);
    EXPECT_NEAR(Functions::asin(0.5), std::numbers::pi / 6, 1e-15);
    EXPECT_NEAR(Functions::asin(-0.3), std::asin(-0.3), 1e-15);
}

TEST(FunctionsTest, Atan2QuadrantsAndNearVerticalGuard) {
    struct Case { double y, x, expected; };
    const Case cases[] = {
        {1, 0, HALF_PI}, {-1, 0, -HALF_PI}, {0, 0, 0}, {0, -1, PI},
        {0, -1e-9, 0},  // |x| < 1e-8 counts as vertical, the origin gives 0, not pi
        {1, 1, std::numbers::pi / 4}, {1, -1, 3 * std::numbers::pi / 4}, {-1, -1, -3 * std::numbers::pi / 4},
        {5e-9, 1e-9, HALF_PI},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Functions::atan2(c.y, c.x), c.expected, 1e-14) << c.y << ", " << c.x;
    EXPECT_LT(Functions::atan2(-0.5, -1.0), 0.0);
}

TEST(FunctionsTest, Atan2PosFoldsIntoOneTurn) {
    EXPECT_NEAR(atan2_pos(-1, 0), 4.712388980384685, 1e-14);
    EXPECT_EQ(atan2_pos(0, -1), PI);
    EXPECT_NEAR(atan2_pos(-1, 1), 7 * std::numbers::pi / 4, 1e-14);
}

TEST(FunctionsTest, Log10AndItsDomainError) {
    EXPECT_NEAR(Functions::log10(1000.0), 3.0, 1e-14);
    EXPECT_NEAR(Functions::log10(0.01), -2.0, 1e-14);
    for (double bad : {0.0, -1.0, std::nan("")})
        EXPECT_TRUE(raisesVtError([&] { Functions::log10(bad); }, vtErrBadArgument, "Functions.log10",
                                  "The logarithm needs a number greater than zero"));
}

// Exact perimeter 4 a E(1 - b^2/a^2), scipy.special.ellipe (scipy 1.10).
TEST(FunctionsTest, EllipsePerimeterAgainstEllipticIntegral) {
    struct Case { double a, b, exact, relTol; };
    const Case cases[] = {
        {1, 1, 6.283185307179586, 1e-14},
        {2, 1, 9.688448220547675, 1e-7},
        {3, 1, 13.364893220555258, 3e-6},
        {10, 1, 40.63974180100896, 3e-4},
        {1, 0, 4.0, 2e-3},  // the approximation is worst for a flat ellipse: 3.99244
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ellipse_perimeter(c.a, c.b), c.exact, c.exact * c.relTol) << c.a << " x " << c.b;
        EXPECT_DOUBLE_EQ(ellipse_perimeter(c.b, c.a), ellipse_perimeter(c.a, c.b));
    }
    EXPECT_NEAR(ellipse_perimeter(1, 0), 3.99244, 1e-5);
    EXPECT_TRUE(raisesVtError([] { ellipse_perimeter(1, -1); }, vtErrBadArgument, "Functions.ellipse_perimeter",
                              "Division by zero"));
}

TEST(FunctionsTest, MinMaxBoundSignPow) {
    EXPECT_EQ(Functions::Min(1, 2), 1);
    EXPECT_EQ(Functions::Max(1, 2), 2);
    EXPECT_EQ(lMin(-3, 5), -3);
    // Of equals the second is answered; -0 and +0 show which.
    EXPECT_TRUE(std::signbit(Functions::Min(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(Functions::Max(0.0, -0.0)));

    EXPECT_EQ(bound(5, 0, 10), 5);
    EXPECT_EQ(bound(-1, 0, 10), 0);
    EXPECT_EQ(bound(11, 0, 10), 10);
    EXPECT_EQ(bound(5, 10, 0), 0);  // upper limit applied last

    EXPECT_EQ(sign(0.0), -1.0);
    EXPECT_EQ(sign(1e-300), 1.0);
    EXPECT_EQ(sign(-4.0), -1.0);

    EXPECT_DOUBLE_EQ(Functions::pow(2, 0.5), std::sqrt(2.0));
    EXPECT_EQ(Functions::pow(-8, 1.0 / 3.0), 0.0);
    EXPECT_EQ(Functions::pow(10, 400), 0.0);
    EXPECT_EQ(Functions::pow(0, -1), 0.0);
    EXPECT_EQ(Functions::pow(-2, 3), -8.0);
}

TEST(FunctionsTest, VectorArithmetic) {
    Point3 v{3, 4, 0};
    EXPECT_EQ(makeUnit(v), 5.0);
    EXPECT_EQ(v, (Point3{0.6, 0.8, 0}));
    Point3 tiny{0, 0, 1e-9};
    EXPECT_EQ(makeUnit(tiny), 1e-9);
    EXPECT_EQ(tiny, (Point3{0, 0, 1e-9}));

    Point3 res{9, 9, 9};
    subtract(res, {5, 7, 9}, {1, 2, 3});
    EXPECT_EQ(res, (Point3{4, 5, 6}));
    subtract(res, res, {4, 5, 6});  // in place
    EXPECT_EQ(res, (Point3{0, 0, 0}));

    EXPECT_EQ(dot({1, 2, 3}, {4, -5, 6}), 12.0);
    EXPECT_EQ(Distance({0, 0, 0}, {1, 2, 2}), 3.0);

    const Point3 p{1, 2, 3};
    const Point3 r = Polar(p, HALF_PI, 2);
    EXPECT_NEAR(r.x, 1, 1e-14);
    EXPECT_NEAR(r.y, 4, 1e-14);
    EXPECT_EQ(r.z, 3);
    EXPECT_EQ(p, (Point3{1, 2, 3}));
}
