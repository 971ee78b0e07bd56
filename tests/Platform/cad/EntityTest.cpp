/*
 * Checks the shapes of a cad Document against values worked out by hand. The tests pass shape data
 * to doc.add, keep the Entity reference it returns, then read or change the shape by property
 * name, by typed data or by matrix. Some references are used again after later adds, so adding
 * must not move entities already there. The curve and angle helpers are called directly on plain
 * data.
 */
#include "cad/model/CadError.h"
#include "cad/model/Document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace cad;

TEST(CadEntity, TypeNamesAreTheOnesCallersCompare) {
    Document doc;
    const std::pair<EntityVariant, const char*> cases[] = {
        {LineData{}, "CADLINE"},         {CircleData{}, "CADCIRCLE"},   {ArcData{}, "CADARC"},
        {EllipseData{}, "CADELLIPSE"},   {PolylineData{}, "CADPOLYLINE"}, {RectData{}, "CADRECT"},
        {TextData{}, "CADTEXT"},         {AttribData{}, "CADATTRIB"},   {DimensionData{}, "CADDIMENSION"},
        {ImageData{}, "CADIMAGE"},       {PointData{}, "CADPOINT"},     {PolyfaceData{}, "CADPOLYFACEMESH"}};
    // The names are C strings, so EXPECT_STREQ compares their characters; comparing the pointers
    // would prove nothing.
    for (const auto& [data, name] : cases) EXPECT_STREQ(doc.add(data).typeName(), name);
}

TEST(CadEntity, PropertiesByNameReadAndSet) {
    Document doc;
    Entity& arc = doc.add(ArcData{{1, 2, 0}, 2.5, 0.0, std::numbers::pi / 2});
    EXPECT_DOUBLE_EQ(std::get<double>(arc.property("radius")), 2.5);
    EXPECT_DOUBLE_EQ(std::get<double>(arc.property("EndAngle")), std::numbers::pi / 2);
    EXPECT_EQ(std::get<Point>(arc.property("CenterPoint")), (Point{1, 2, 0}));
    // Read as "radius" and set as "Radius": the case of a property name does not matter.
    arc.setProperty("Radius", 4.0);
    EXPECT_DOUBLE_EQ(arc.data<ArcData>().radius, 4.0);
    EXPECT_THROW(arc.property("TextString"), CadError);
    EXPECT_THROW(arc.setProperty("radius", std::string("abc")), CadError);
    EXPECT_DOUBLE_EQ(arc.data<ArcData>().radius, 4.0);   // a bad value changes nothing

    Entity& ellipse = doc.add(EllipseData{{0, 0, 0}, 4, 2, 0});
    ellipse.setProperty("MajorLength", std::string("6.5"));   // a text the model converts
    EXPECT_DOUBLE_EQ(ellipse.data<EllipseData>().majorLength, 6.5);

    Entity& poly = doc.add(PolylineData{{{0, 0, 0}, {1, 0, 0}}});
    // The flag arrives as a double and becomes the enum value; 3 matches no spline kind and is
    // refused.
    poly.setProperty("splineFlag", 2.0);
    EXPECT_EQ(poly.data<PolylineData>().splineFlag, SplineFlag::BSpline);
    EXPECT_THROW(poly.setProperty("splineFlag", 3.0), CadError);

    // Size is the picture's own measure times the scale: 200 * 0.01 = 2 wide. At 0.02 the height
    // is 100 * 0.02 = 2. Setting the height to 3 makes the scale 0.03, hence a width of 6.
    Entity& image = doc.add(ImageData{"a.png", {}, 200, 100, 0.01});
    EXPECT_DOUBLE_EQ(std::get<double>(image.property("Width")), 2.0);
    image.setProperty("ImageScale", 0.02);
    EXPECT_DOUBLE_EQ(std::get<double>(image.property("Height")), 2.0);
    image.setProperty("Height", 3.0);   // the width follows the picture's proportions
    EXPECT_DOUBLE_EQ(std::get<double>(image.property("Width")), 6.0);

    Entity& dim = doc.add(DimensionData{});
    // DimStyle and StyleName reach the same value.
    dim.setProperty("DimStyle", std::string("TEST"));
    EXPECT_EQ(std::get<std::string>(dim.property("StyleName")), "TEST");
}

TEST(CadEntity, LengthAndArea) {
    Document doc;
    struct Case { EntityVariant data; double length, area; };
    // The open polyline loses its closing side in length (5, not 6) but keeps the area of the
    // closed outline, while an arc has none. The rectangle's turn of 0.7 changes neither figure.
    // The ellipse's 4 and 2 are whole axes, so its area is pi * 2 * 1.
    const Case cases[] = {
        {LineData{{0, 0, 0}, {3, 4, 0}}, 5.0, 0.0},
        {CircleData{{0, 0, 0}, 1.0}, 2 * std::numbers::pi, std::numbers::pi},
        {ArcData{{0, 0, 0}, 2.0, 0.0, std::numbers::pi}, 2 * std::numbers::pi, 0.0},
        {ArcData{{0, 0, 0}, 1.0, 3 * std::numbers::pi / 2, std::numbers::pi / 2}, std::numbers::pi, 0.0},   // across 0
        {PolylineData{{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, 1}, 6.0, 2.0},
        {PolylineData{{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, 0}, 5.0, 2.0},
        {RectData{{1, 1, 0}, 3.0, 2.0, 0.7}, 10.0, 6.0},
        {EllipseData{{0, 0, 0}, 4.0, 2.0, 0.3}, 9.6884482205, 2 * std::numbers::pi},
    };
    for (const auto& c : cases) {
        Entity& e = doc.add(c.data);
        // An ellipse's perimeter has no elementary closed form, so the tolerance leaves room for
        // an approximation.
        EXPECT_NEAR(e.length(), c.length, 1e-3) << e.typeName();
        EXPECT_NEAR(e.area(), c.area, 2e-3) << e.typeName();
    }
}

TEST(CadEntity, SplinePolylinesRunFromFirstToLastPoint) {
    const std::vector<Point> pts{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    for (SplineFlag f : {SplineFlag::CubicSpline, SplineFlag::BSpline}) {
        const auto curve = displayedPoints(PolylineData{pts, 0, f});
        ASSERT_GT(curve.size(), pts.size());
        EXPECT_EQ(curve.front(), pts.front());
        EXPECT_EQ(curve.back(), pts.back());
    }
    // the cubic spline passes through every point (equal chords put each on a sample),
    // the B-spline only near the inner ones
    const std::vector<Point> even{{0, 0, 0}, {3, 4, 0}, {6, 0, 0}, {9, 4, 0}};
    const auto cubic = displayedPoints(PolylineData{even, 0, SplineFlag::CubicSpline});
    auto nearest = [&](Point p) {
        double best = 1e9;
        for (Point q : cubic) best = std::min(best, distance(p, q));
        return best;
    };
    for (Point p : even) EXPECT_LT(nearest(p), 1e-9);
    const auto b = displayedPoints(PolylineData{pts, 0, SplineFlag::BSpline});
    // Both inner points lie at y = 2; straight segments would give exactly 2 here, a curve only
    // drawn towards them stays lower.
    EXPECT_LT(b[b.size() / 2].y, 2.0);
}

// A bulge b = tan(sweep/4): 1 is a half circle, counter-clockwise from one vertex to the next.
TEST(CadEntity, BulgedSegmentsShowAsArcsAndMirrorWithTheirSense) {
    const PolylineData half{{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}}, 0, SplineFlag::Straight, {1.0, 0.0}};
    const auto curve = displayedPoints(half);
    ASSERT_GT(curve.size(), 4u);
    EXPECT_EQ(curve.back(), (Point{2, 1, 0}));
    // The last point is left out: it ends the straight second segment and lies off the circle.
    for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
        EXPECT_NEAR(distance(curve[i], {1, 0, 0}), 1.0, 1e-12) << i;   // on the circle through both ends
        EXPECT_LE(curve[i].y, 1e-12) << i;                            // below the chord when counter-clockwise
    }

    Document doc;
    Entity& e = doc.add(half);
    EXPECT_NEAR(e.length(), std::numbers::pi + 1.0, 1e-2);
    Matrix m;
    m.scale(-1, 1, 1);
    e.transform(m);
    // Mirroring reverses the sense of turning, so each bulge changes sign. Since -0.0 equals 0.0,
    // the sign of the zero is not tested.
    EXPECT_EQ(e.data<PolylineData>().bulges, (std::vector<double>{-1.0, -0.0}));
    EXPECT_TRUE(hasBulges(e.data<PolylineData>()));
    EXPECT_FALSE(hasBulges(PolylineData{{{0, 0, 0}, {1, 0, 0}}, 0, SplineFlag::Straight, {0.0, 0.0}}));
}

// Two vertices, closed, each bulge a half circle: the marker drawings draw circles so.
TEST(CadEntity, AClosedPairOfHalfCirclesIsAWholeCircle) {
    Document doc;
    // A bulge belongs to the segment leaving its vertex, so the second one shapes the closing
    // segment back to the first vertex.
    const Entity& circle = doc.add(PolylineData{{{1, 0, 0}, {-1, 0, 0}}, 1, SplineFlag::Straight, {1.0, 1.0}});
    const Bounds b = circle.bounds();
    // Both vertices lie at y = 0, so this extent can come only from the arcs.
    EXPECT_NEAR(b.min.y, -1.0, 1e-9);
    EXPECT_NEAR(b.max.y, 1.0, 1e-9);
    EXPECT_NEAR(circle.length(), 2 * std::numbers::pi, 1e-9);
    // The two chords run out and back along one line and enclose nothing; the whole area comes
    // from the arcs.
    EXPECT_NEAR(circle.area(), std::numbers::pi, 1e-9);
    const auto curve = displayedPoints(circle.data<PolylineData>());
    EXPECT_TRUE(std::any_of(curve.begin(), curve.end(), [](Point p) { return p.y < -0.99; }));
    // open, the same pair is one half circle
    const Entity& half = doc.add(PolylineData{{{1, 0, 0}, {-1, 0, 0}}, 0, SplineFlag::Straight, {1.0, 1.0}});
    // Without a closing segment the second bulge has nothing to shape, leaving only the upper
    // half.
    EXPECT_NEAR(half.length(), std::numbers::pi, 1e-9);
    EXPECT_NEAR(half.bounds().min.y, 0.0, 1e-9);
}

TEST(CadEntity, TransformsByMatrix) {
    Document doc;
    Entity& arc = doc.add(ArcData{{1, 0, 0}, 1.0, 0.0, std::numbers::pi / 2});
    Matrix m;
    // The steps apply in the order written: the centre goes from (1, 0) to (2, 0), turns to (0,
    // 2), then moves to (1, 2). Moving first would end elsewhere.
    m.scale(2, 2, 2).rotateZ(std::numbers::pi / 2).translate(1, 0, 0);
    arc.transform(m);
    const auto& a = arc.data<ArcData>();
    EXPECT_NEAR(a.center.x, 1.0, 1e-12);
    EXPECT_NEAR(a.center.y, 2.0, 1e-12);
    EXPECT_NEAR(a.radius, 2.0, 1e-12);
    EXPECT_NEAR(a.startAngle, std::numbers::pi / 2, 1e-12);

    Entity& poly = doc.add(PolylineData{{{0, 0, 0}, {1, 0, 0}}});
    poly.scale({1, 0, 0}, 3.0);
    // Scaled about (1, 0), not the origin: 1 + (0 - 1) * 3 = -2.
    EXPECT_NEAR(poly.vertex(0).x, -2.0, 1e-12);
    EXPECT_THROW(poly.vertex(2), CadError);
    EXPECT_THROW(arc.change<LineData>(), CadError);

    Matrix identity;
    EXPECT_TRUE(identity.isIdentity());
}

// The counter-clockwise turn from one angle to another, whichever turns they are given in.
TEST(CadEntity, ASweepRunsCounterClockwiseAndEqualAnglesMakeAWholeTurn) {
    constexpr double pi = std::numbers::pi;
    // Results lie above 0 and reach at most 2 pi, so equal angles give a whole turn, not zero.
    // Extra turns drop out: from -7 pi to 0 is 7 pi, which leaves pi.
    const struct {
        double start, end, sweep;
    } cases[] = {
        {0.0, pi / 2, pi / 2},         {pi / 2, 0.0, 3 * pi / 2},     {1.0, 1.0, 2 * pi},   {0.0, 2 * pi, 2 * pi},
        {3 * pi / 2, pi / 2, pi},      {0.5, -0.5, 2 * pi - 1.0},     {-7 * pi, 0.0, pi},   {0.0, 9 * pi, pi},
        {100.0, 100.5, 0.5},           {-0.0, 0.0, 2 * pi},
    };
    for (const auto& c : cases) EXPECT_NEAR(sweep(c.start, c.end), c.sweep, 1e-12) << c.start << " to " << c.end;
}

TEST(CadEntity, ArcBoundsReachTheQuadrantPointsItsSweepPasses) {
    Document doc;
    struct Case { double start, end; Point min, max; };
    const double deg = std::numbers::pi / 180;
    // End points alone are not enough: 350 to 10 degrees passes 0, so x reaches 1 though both ends
    // stop at cos 10. From 45 to 315 degrees it passes 90, 180 and 270 but not 0, so the largest x
    // stays cos 45.
    const Case cases[] = {
        {0 * deg, 90 * deg, {0, 0, 0}, {1, 1, 0}},
        {350 * deg, 10 * deg, {std::cos(10 * deg), -std::sin(10 * deg), 0}, {1, std::sin(10 * deg), 0}},   // across 0
        {45 * deg, 315 * deg, {-1, -1, 0}, {std::cos(45 * deg), 1, 0}},
    };
    for (const auto& c : cases) {
        const Bounds b = doc.add(ArcData{{0, 0, 0}, 1.0, c.start, c.end}).bounds();
        EXPECT_NEAR(b.min.x, c.min.x, 1e-12) << c.start;
        EXPECT_NEAR(b.min.y, c.min.y, 1e-12) << c.start;
        EXPECT_NEAR(b.max.x, c.max.x, 1e-12) << c.start;
        EXPECT_NEAR(b.max.y, c.max.y, 1e-12) << c.start;
    }
}
