/*
 * Checks which point findSnap gives for a cursor, then the grid and ortho adjustments, which need
 * no drawing. A question goes through the fixture: the index gathers the entities near the cursor,
 * findSnap chooses among them by the mode bits, and expectAt compares both place and mode. Modes
 * are first asked for one at a time, then joined to show which one wins. GoogleTest makes a new
 * fixture for each test, so no entity carries over.
 */
#include "cad/geom/Snap.h"
#include "cad/geom/SpatialIndex.h"

#include <gtest/gtest.h>

using namespace cad;
using namespace cad::geom;

namespace {

struct SnapFixture : ::testing::Test {
    Document doc;
    SpatialIndex index;
    // The same tol bounds the index's search and the snap itself.
    std::optional<SnapHit> snap(Point cursor, int modes, std::optional<Point> ref = {}, double tol = 0.3) {
        return findSnap(index.near(doc.modelSpace(), cursor, tol), cursor, ref, modes, tol);
    }
    // A missing hit ends only this helper, so the caller's later checks still run.
    static void expectAt(const std::optional<SnapHit>& hit, Point want, int mode, const char* what) {
        ASSERT_TRUE(hit) << what;
        EXPECT_NEAR(hit->point.x, want.x, 1e-9) << what;
        EXPECT_NEAR(hit->point.y, want.y, 1e-9) << what;
        EXPECT_EQ(hit->mode, mode) << what;
    }
};

}  // namespace

TEST_F(SnapFixture, EachModeFindsItsPoint) {
    doc.add(LineData{{0, 0, 0}, {4, 0, 0}});
    doc.add(CircleData{{5, 5, 0}, 2});
    doc.add(CircleData{{5, -10, 0}, 3});
    doc.add(LineData{{10, 0, 0}, {14, 4, 0}});
    doc.add(LineData{{10, 4, 0}, {14, 0, 0}});
    expectAt(snap({3.9, 0.1, 0}, SnapEndpoint), {4, 0, 0}, SnapEndpoint, "endpoint");
    expectAt(snap({2.1, -0.1, 0}, SnapMidpoint), {2, 0, 0}, SnapMidpoint, "midpoint");
    expectAt(snap({6.9, 5.1, 0}, SnapQuadrant), {7, 5, 0}, SnapQuadrant, "quadrant");
    expectAt(snap({5.1, 5.1, 0}, SnapCenter), {5, 5, 0}, SnapCenter, "centre");
    expectAt(snap({1.1, 0.1, 0}, SnapPerpendicular, Point{1, 3, 0}), {1, 0, 0}, SnapPerpendicular, "perpendicular");
    // From (0,-10) the centre is 5 away and the radius is 3, so the tangent is 4 long and touches
    // at x = 16/5 = 3.2, y = -10 + 12/5 = -7.6.
    expectAt(snap({3.1, -7.5, 0}, SnapTangent, Point{0, -10, 0}), {3.2, -7.6, 0}, SnapTangent, "tangent");
    expectAt(snap({12.1, 2.1, 0}, SnapIntersection), {12, 2, 0}, SnapIntersection, "intersection");
    expectAt(snap({2.5, 0.2, 0}, SnapNearest), {2.5, 0, 0}, SnapNearest, "nearest");
    EXPECT_FALSE(snap({2.5, 0.2, 0}, SnapEndpoint)) << "nothing in reach";
    // The endpoint is only 0.14 away, so it is the mode bits that rule it out.
    EXPECT_FALSE(snap({3.9, 0.1, 0}, 64 | 2048)) << "bits outside the modes";
}

TEST_F(SnapFixture, TheNearestHitWinsAndNearestOnCurveComesLast) {
    doc.add(LineData{{0, 0, 0}, {4, 0, 0}});
    doc.add(CircleData{{5, 5, 0}, 2});
    // endpoint at 0.14, midpoint far: the endpoint; nearest-on-curve never beats a point snap
    expectAt(snap({3.9, 0.1, 0}, SnapEndpoint | SnapMidpoint | SnapNearest), {4, 0, 0}, SnapEndpoint, "endpoint");
    // hovering the circle at its quadrant: the quadrant beats the centre the curve offers
    expectAt(snap({7.0, 5.05, 0}, SnapCenter | SnapQuadrant), {7, 5, 0}, SnapQuadrant, "quadrant over centre");
    // The cursor is 2.02 from the centre, far beyond tol, but only 0.02 from the curve, and that
    // is enough to offer the centre. No quadrant is within 0.3.
    expectAt(snap({6.5, 6.35, 0}, SnapCenter | SnapQuadrant), {5, 5, 0}, SnapCenter, "centre from the curve");
}

TEST_F(SnapFixture, GridAndOrtho) {
    // Each axis goes to the nearest multiple: 1.26 / 0.5 = 2.52 rounds to 3, and -0.74 / 0.5 =
    // -1.48 rounds to -1.
    const Point g = snapToGrid({1.26, -0.74, 0}, 0.5, 0.5);
    EXPECT_DOUBLE_EQ(g.x, 1.5);
    EXPECT_DOUBLE_EQ(g.y, -0.5);
    // The longer offset from the base is kept and the other axis takes the base's value: 4 across
    // against 1 up gives (5,1).
    const Point h = applyOrtho({5, 2, 0}, {1, 1, 0});
    EXPECT_DOUBLE_EQ(h.x, 5);
    EXPECT_DOUBLE_EQ(h.y, 1);
    const Point v = applyOrtho({2, 4, 0}, {1, 1, 0});
    EXPECT_DOUBLE_EQ(v.x, 1);
    EXPECT_DOUBLE_EQ(v.y, 4);
    const Point tie = applyOrtho({3, 3, 0}, {1, 1, 0});   // a tie slides vertically
    EXPECT_DOUBLE_EQ(tie.x, 1);
    EXPECT_DOUBLE_EQ(tie.y, 3);
}
