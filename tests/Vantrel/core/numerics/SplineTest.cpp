/*
 * Checks a natural cubic spline and a clamped cubic B-spline, mostly through the calls they share:
 * initialize with points, ask for the parameter range, interpolate at a parameter. The cubic
 * passes through its points and is parametrised by chord length in the x-y plane; the B-spline is
 * pulled towards its control points and its parameter runs from 0 to n - 1. Expected values come
 * from independent references, closed formulas or exact end points. The search for the parameter
 * of a given x is tested on both kinds through their common interface.
 */
#include "core/numerics/SplineFunctions.h"
#include "core/numerics/clsBSpline.h"
#include "core/numerics/clsCubicSpline.h"
#include "core/errors/VariableDump.h"

#include "ExpectVtError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

void expectPoint(const Point3& got, const Point3& want, double tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

// The nonzero z at both ends shows where a point is copied whole and where z is left out: the
// cubic returns z = 0 between its ends.
const PointList kOutline{{0, 0, 7}, {1, 2, 0}, {3, 3, 0}, {4, 1, 0}, {6, 0.5, 9}};

}  // namespace

// Reference: scipy.interpolate.CubicSpline(ts, x, bc_type='natural') on the
// chord-length parameters of kOutline (scipy 1.10).
TEST(CubicSplineTest, MatchesNaturalSplineOfIndependentImplementation) {
    clsCubicSpline spline;
    spline.initialize(kOutline);
    struct Case { double t, x, y; };
    const Case cases[] = {
        {0.5, 0.14684926100667858, 0.4527014914816283}, {1.7, 0.6443349926454154, 1.528814680651963},
        {3.0, 1.6828925604182894, 2.6218584657400084},  {4.2, 2.8026839181259113, 3.0614208589257794},
        {6.5, 3.8803582046278784, 1.1703660808249894},  {7.9, 5.032388549027459, 0.5303991037181963},
    };
    // scattered order on purpose: the remembered interval must not change answers
    for (int pass = 0; pass < 2; ++pass)
        for (int i : {0, 5, 2, 3, 1, 4})
            expectPoint(spline.interpolate(cases[i].t), {cases[i].x, cases[i].y, 0.0}, 1e-12,
                        "t = " + std::to_string(cases[i].t));

    double tlow = -1, thigh = -1;
    spline.tRange(tlow, thigh);
    EXPECT_EQ(tlow, 0.0);
    // Three chords of sqrt(5) and one of sqrt(4.25); the z values 7 and 9 add nothing to the
    // length.
    EXPECT_NEAR(thigh, 8.76975675, 1e-8);  // sum of chords, from scipy's ts
}

TEST(CubicSplineTest, EndsAndKnotsGiveTheGivenPoints) {
    clsCubicSpline spline;
    spline.initialize(kOutline);
    double tlow = 0, thigh = 0;
    spline.tRange(tlow, thigh);
    EXPECT_EQ(spline.interpolate(tlow), kOutline.front()) << "copy of P0 with its z";
    EXPECT_EQ(spline.interpolate(-3.0), kOutline.front());
    // NaN is expected to take the same path as a parameter at or below the lower end.
    EXPECT_EQ(spline.interpolate(std::numeric_limits<double>::quiet_NaN()), kOutline.front());
    EXPECT_EQ(spline.interpolate(thigh), kOutline.back());
    EXPECT_EQ(spline.interpolate(thigh + 5), kOutline.back());
    // The first two chords are both sqrt(5) long, so the inner knots lie at about 2.236 and 4.472.
    const double t1 = std::sqrt(5.0), t2 = t1 + std::sqrt(5.0);
    expectPoint(spline.interpolate(t1), {1, 2, 0}, 1e-12, "knot 1");
    expectPoint(spline.interpolate(t2), {3, 3, 0}, 1e-12, "knot 2");
}

TEST(CubicSplineTest, CollinearPointsGiveTheLineParametrisedByDistance) {
    for (const PointList& pts : {PointList{{1, 1, 0}, {4, 5, 0}}, PointList{{1, 1, 0}, {1.6, 1.8, 0}, {4, 5, 0}, {7, 9, 0}}}) {
        clsCubicSpline spline;
        spline.initialize(pts);
        double tlow = 0, thigh = 0;
        spline.tRange(tlow, thigh);
        EXPECT_NEAR(thigh, std::hypot(pts.back().x - 1, pts.back().y - 1), 1e-12);
        // The direction is (3, 4) / 5, hence 0.6 and 0.8 per unit of t. The shorter line is 5
        // long, so 4.9 is still inside both.
        for (double t : {0.3, 1.0, 2.5, 4.9})
            expectPoint(spline.interpolate(t), {1 + 0.6 * t, 1 + 0.8 * t, 0}, 1e-12, "t = " + std::to_string(t));
    }
    clsCubicSpline corner;
    corner.initialize({{0, 0, 0}, {3, 4, 0}, {3, 10, 0}});
    double tlow = 0, thigh = 0;
    corner.tRange(tlow, thigh);
    // The chords are 5 and 6, both exact in doubles, so the sum can be compared exactly.
    EXPECT_EQ(thigh, 11.0);
}

TEST(CubicSplineTest, ReinitializeReplacesTheCurve) {
    clsCubicSpline spline;
    spline.initialize(kOutline);
    spline.interpolate(7.0);  // leaves a remembered interval near the end
    // The new curve has a single interval, so an index remembered from the old one would point
    // past its end.
    spline.initialize({{0, 0, 0}, {10, 0, 0}});
    expectPoint(spline.interpolate(2.5), {2.5, 0, 0}, 1e-15, "straight segment");
}

TEST(CubicSplineTest, RefusedInputs) {
    const std::string init = "clsCubicSpline.ISpline_initialize";
    clsCubicSpline spline;
    // Asking an uninitialized spline for a point or for its range is an error, not a default
    // result.
    EXPECT_TRUE(raisesVtError([&] { spline.interpolate(1.0); }, vtErrSubscriptOutOfRange, "clsCubicSpline.ISpline_interpolate",
                              "The spline has no points"));
    double a = 0, b = 0;
    EXPECT_TRUE(raisesVtError([&] { spline.tRange(a, b); }, vtErrSubscriptOutOfRange, "clsCubicSpline.ISpline_tRange",
                              "The spline has no points"));
    for (const PointList& few : {PointList{}, PointList{{1, 2, 3}}})
        EXPECT_TRUE(raisesVtError([&] { spline.initialize(few); }, vtErrSubscriptOutOfRange, init,
                                  "A cubic spline needs at least two points"));
    // a repeated point (z does not count) among three or more: a zero chord
    for (const PointList& repeated : {PointList{{0, 0, 0}, {0, 0, 5}, {1, 1, 0}}, PointList{{0, 0, 0}, {1, 1, 0}, {1, 1, 0}}})
        EXPECT_TRUE(raisesVtError([&] { spline.initialize(repeated); }, vtErrBadArgument, init, "Division by zero"));

    // two coincident points are no error: P0 up to 0, P1 beyond
    spline.initialize({{2, 2, 1}, {2, 2, 4}});
    EXPECT_EQ(spline.interpolate(0.0), (Point3{2, 2, 1}));
    // The range has zero length here, so 0.0 is at both ends at once and the lower end wins;
    // anything above gives the second point.
    EXPECT_EQ(spline.interpolate(0.1), (Point3{2, 2, 4}));
}

// Reference: scipy.interpolate.BSpline with the clamped knots 0,0,0,0,1,..,n-3
// (x3) over the control points, at the knot value s the parameter t maps to:
// s = t/2 up to t = 2, t - 1 up to n - 3, then n - 4 + (t - (n - 3))/2 (scipy 1.10).
TEST(BSplineTest, MatchesClampedUniformBSplineOfIndependentImplementation) {
    const PointList control{{0, 0, 1}, {1, 2, 1.5}, {3, 3, 0}, {4, 1, -1}, {6, 0.5, 2}, {7, 2, 1}, {9, 0, 0}};
    struct Case { std::size_t n; double t; Point3 p; };
    const Case cases[] = {
        {7, 0.5, {0.7447916666666666, 1.2330729166666667, 1.1634114583333333}},
        {7, 1.3, {1.8584583333333333, 2.2504895833333336, 0.7911197916666667}},
        {7, 2.0, {2.6666666666666665, 2.4166666666666665, 0.20833333333333334}},
        {7, 2.6, {3.6146666666666674, 1.8166666666666667, -0.44266666666666665}},
        {7, 3.0, {4.166666666666666, 1.2499999999999998, -0.3333333333333333}},
        {7, 3.5, {5.010416666666666, 0.8385416666666666, 0.48958333333333337}},
        {7, 4.4, {6.269333333333333, 1.162666666666667, 1.312}},
        {7, 5.5, {7.756510416666666, 1.0345052083333333, 0.65234375}},
        {6, 0.7, {1.0357083333333332, 1.5880520833333331, 1.1281510416666665}},
        {6, 2.5, {3.5, 1.953125, -0.359375}},
        {6, 3.2, {4.543, 1.078625, 0.11575000000000024}},
        {6, 4.6, {6.402666666666667, 1.2976666666666663, 1.3273333333333335}},
        {5, 0.8, {1.1840000000000002, 1.7280000000000002, 1.088}},
        {5, 1.5, {2.14453125, 2.28515625, 0.595703125}},
        {5, 2.7, {3.52065625, 1.76546875, -0.3406093750000001}},
        {5, 3.6, {4.966000000000001, 0.8499999999999999, 0.5930000000000002}},
    };
    for (const Case& c : cases) {
        clsBSpline spline;
        // The cases use the first n control points, so 7, 6 and 5 points cover different numbers
        // of inner spans. For n = 7, t = 3.5 maps to s = 2.5 and t = 5.5 to s = 3 + 1.5 / 2 =
        // 3.75.
        spline.initialize(PointList(control.begin(), control.begin() + static_cast<long>(c.n)));
        expectPoint(spline.interpolate(c.t), c.p, 1e-12, std::to_string(c.n) + " points, t = " + std::to_string(c.t));
    }
}

TEST(BSplineTest, ClosedFormsForFewPoints) {
    const Point3 P0{1, 2, 3}, P1{5, -2, 3}, P2{6, 4, 3}, P3{10, 0, 3};
    clsBSpline two;
    two.initialize({P0, P1});
    expectPoint(two.interpolate(0.5), {3, 0, 3}, 1e-15, "midpoint");
    // 3u^2 - 2u^3 at u = 0.25 is 0.1875 - 0.03125 = 0.15625, so two points give a straight path
    // with uneven speed.
    expectPoint(two.interpolate(0.25), {1 + 0.15625 * 4, 2 - 0.15625 * 4, 3}, 1e-15, "3u^2 - 2u^3");

    clsBSpline four;
    four.initialize({P0, P1, P2, P3});
    // Bezier at u = 1/3: (8 P0 + 12 P1 + 6 P2 + P3) / 27
    expectPoint(four.interpolate(1.0), {(8 * 1 + 12 * 5 + 6 * 6 + 10) / 27.0, (8 * 2 - 12 * 2 + 6 * 4 + 0) / 27.0, 3},
                1e-14, "four points");

    clsBSpline three;
    three.initialize({P0, P1, P2});
    // Bezier of P0, P1, P1, P2 at u = 1/2
    expectPoint(three.interpolate(1.0), {(1 + 3 * 5 + 3 * 5 + 6) / 8.0, (2 - 3 * 2 - 3 * 2 + 4) / 8.0, 3}, 1e-14,
                "three points");

    clsBSpline one;
    one.initialize({P2});
    // A single control point is returned for any parameter, including values outside the range.
    for (double t : {-1.0, 0.0, 0.5, 3.0}) EXPECT_EQ(one.interpolate(t), P2);
}

TEST(BSplineTest, InnerSpanJoinsGiveTheUniformBSplineWeights) {
    PointList pts;
    // Powers of two and squares are not linear in k, so a weight applied to the wrong neighbour
    // changes the result.
    for (int k = 0; k < 8; ++k) pts.push_back({std::pow(2.0, k), k * k * 1.0, 0});
    const auto weighted = [&](double a, int i, double b, int j, double c, int k) {
        return Point3{a * pts[i].x + b * pts[j].x + c * pts[k].x, a * pts[i].y + b * pts[j].y + c * pts[k].y, 0};
    };
    clsBSpline spline;
    spline.initialize(pts);
    // The clamped start still affects this join, so its weights are uneven: x = 0.25 * 2 + 7/12 *
    // 4 + 1/6 * 8, about 4.167.
    expectPoint(spline.interpolate(2.0), weighted(0.25, 1, 7.0 / 12.0, 2, 1.0 / 6.0, 3), 1e-12, "t = 2");
    // From here the plain uniform weights hold: x = (4 + 4 * 8 + 16) / 6, about 8.667.
    expectPoint(spline.interpolate(3.0), weighted(1.0 / 6.0, 2, 2.0 / 3.0, 3, 1.0 / 6.0, 4), 1e-12, "t = 3");
    // approached from either side
    expectPoint(spline.interpolate(std::nextafter(3.0, 0.0)), spline.interpolate(3.0), 1e-12, "left of t = 3");
}

TEST(BSplineTest, EndsRangeAndErrors) {
    const PointList pts{{0, 0, 2}, {1, 1, 2}, {2, 0, 2}, {3, 1, 2}, {4, 0, 2}};
    clsBSpline spline;
    spline.initialize(pts);
    double tlow = -1, thigh = -1;
    spline.tRange(tlow, thigh);
    EXPECT_EQ(tlow, 0.0);
    EXPECT_EQ(thigh, 4.0);
    EXPECT_EQ(spline.interpolate(0.0), pts.front());
    EXPECT_EQ(spline.interpolate(4.0), pts.back());
    // The blending weights must add up to 1, otherwise a constant z of 2 would not be kept.
    for (double t : {0.3, 1.7, 2.2, 3.9}) EXPECT_DOUBLE_EQ(spline.interpolate(t).z, 2.0) << "planar control points";

    clsBSpline empty;
    EXPECT_TRUE(raisesVtError([&] { empty.interpolate(1.0); }, vtErrSubscriptOutOfRange, "clsBSpline.ISpline_interpolate",
                              "The spline has no points"));
}

TEST(BSplineTest, AddScaledVectorsAllowsTheResultAsInput) {
    Point3 a{1, 2, 3};
    // 2 * (1, 2, 3) - (1, 1, 1) = (1, 3, 5). The target is also an input, so no component may be
    // overwritten while it is still needed.
    clsBSpline::addScaledVectors(a, 2.0, a, -1.0, Point3{1, 1, 1});
    EXPECT_EQ(a, (Point3{1, 3, 5}));
    Point3 r;
    clsBSpline::addScaledVectors4(r, 1, {1, 0, 0}, 2, {0, 1, 0}, 3, {0, 0, 1}, 4, {1, 1, 1});
    EXPECT_EQ(r, (Point3{5, 6, 7}));
}

TEST(FindSplineXTest, FindsTheParameterOfAGivenX) {
    clsCubicSpline straight;
    straight.initialize({{0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(SplineFunctions::findSplineX(straight, 2.5), 2.5);

    // x rising and x falling along the curve
    for (const PointList& pts : {kOutline, PointList(kOutline.rbegin(), kOutline.rend())}) {
        clsCubicSpline cubic;
        cubic.initialize(pts);
        clsBSpline bspline;
        bspline.initialize(pts);
        for (ISpline* spline : {static_cast<ISpline*>(&cubic), static_cast<ISpline*>(&bspline)})
            for (double x : {0.4, 2.0, 3.7, 5.5}) {
                const double t = SplineFunctions::findSplineX(*spline, x);
                // The found t differs between curves, so it is put back into the spline and the
                // resulting x is compared within the search's accuracy.
                EXPECT_NEAR(spline->interpolate(t).x, x, 1e-5) << "x = " << x;
            }
    }
}

TEST(FindSplineXTest, BeyondEitherEndGivesThatEnd) {
    clsBSpline falling;
    falling.initialize({{6, 0, 0}, {4, 1, 0}, {2, 2, 0}, {0, 0, 0}});  // x falls as t rises
    EXPECT_EQ(SplineFunctions::findSplineX(falling, -50.0), 3.0);
    // x = 5e-7 lies just inside the curve, whose x ends at 0 for t = 3, yet the end itself is
    // expected: a target this close to an end counts as being there.
    EXPECT_EQ(SplineFunctions::findSplineX(falling, 5e-7), 3.0);
    EXPECT_EQ(SplineFunctions::findSplineX(falling, 60.0), 0.0);
    EXPECT_EQ(SplineFunctions::findSplineX(falling, 6.0), 0.0);
}

TEST(SplineMemberDumpTest, ListsTheMembersInDeclarationOrder) {
    clsCubicSpline cubic;
    // Dumping before initialize must work and shows empty arrays and a last_ki of 0.
    EXPECT_EQ(cubic.memberDump(), "<pts>{Cannot dump external UDTs}</pts>" + wdrFormatVariable("ts", std::vector<double>{}) +
                                      wdrFormatVariable("xpp", std::vector<double>{}) +
                                      wdrFormatVariable("ypp", std::vector<double>{}) + wdrFormatVariable("last_ki", 0));
    cubic.initialize({{0, 0, 0}, {3, 4, 0}});
    // The points are 5 apart, so the chord-length parameters are 0 and 5.
    EXPECT_NE(cubic.memberDump().find(wdrFormatVariable("ts", std::vector<double>{0, 5})), std::string::npos);

    clsBSpline bspline;
    bspline.initialize({{0, 0, 0}});
    EXPECT_EQ(bspline.memberDump(), "<pts>{Cannot dump external UDTs}</pts>");
}
