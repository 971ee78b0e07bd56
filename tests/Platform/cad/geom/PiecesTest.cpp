/*
 * Holds intersections, bulge arcs and polyline measures against results worked out by hand. Calls
 * that need an Entity (intersect, length, area, bounds) get theirs from a Document, while piecesOf
 * takes bare PolylineData. The intersection cases form one table run by one loop; the tests after
 * it follow a bulge from a single arc piece up to the measures of a closed outline.
 */
#include "cad/geom/Pieces.h"
#include "cad/model/Document.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace cad;
using namespace cad::geom;

namespace {

constexpr double pi = std::numbers::pi;

// An empty expected list is a claim too: the two must not meet.
struct CrossCase {
    const char* name;
    EntityVariant a, b;
    std::vector<Point> expected;   // in any order
};

}  // namespace

TEST(CadGeomIntersect, EveryPairOfOutlineKindsMeetsWhereItShould) {
    // Two worked rows: circles of radius 5 with centres 8 apart meet halfway, at x = 4 and y =
    // +-sqrt(25 - 16) = +-3. The line from (2,-1) to (5,2) is y = x - 3, so it meets the
    // polyline's first segment at (3,0) and its second at (4,1).
    const std::vector<CrossCase> cases{
        {"crossing lines", LineData{{0, 0, 0}, {4, 4, 0}}, LineData{{0, 4, 0}, {4, 0, 0}}, {{2, 2, 0}}},
        {"lines that would cross if longer", LineData{{0, 0, 0}, {1, 1, 0}}, LineData{{0, 4, 0}, {4, 0, 0}}, {}},
        {"parallel lines", LineData{{0, 0, 0}, {4, 0, 0}}, LineData{{0, 1, 0}, {4, 1, 0}}, {}},
        {"line through a circle", LineData{{-5, 0, 0}, {5, 0, 0}}, CircleData{{0, 0, 0}, 3}, {{-3, 0, 0}, {3, 0, 0}}},
        {"line touching a circle", LineData{{-5, 3, 0}, {5, 3, 0}}, CircleData{{0, 0, 0}, 3}, {{0, 3, 0}}},
        {"line through the drawn half of an arc", LineData{{-5, 0.5, 0}, {5, 0.5, 0}}, ArcData{{0, 0, 0}, 1, 0, pi},
         {{-std::sqrt(0.75), 0.5, 0}, {std::sqrt(0.75), 0.5, 0}}},
        {"line past the missing half of an arc", LineData{{-5, -0.5, 0}, {5, -0.5, 0}}, ArcData{{0, 0, 0}, 1, 0, pi}, {}},
        {"two circles", CircleData{{0, 0, 0}, 5}, CircleData{{8, 0, 0}, 5}, {{4, 3, 0}, {4, -3, 0}}},
        {"circles apart", CircleData{{0, 0, 0}, 1}, CircleData{{8, 0, 0}, 1}, {}},
        {"polyline segments", PolylineData{{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, 0, SplineFlag::Straight},
         LineData{{2, -1, 0}, {5, 2, 0}}, {{3, 0, 0}, {4, 1, 0}}},
        {"rectangle edges", RectData{{0, 0, 0}, 4, 2, 0}, LineData{{2, -1, 0}, {2, 5, 0}}, {{2, 0, 0}, {2, 2, 0}}},
    };
    for (const CrossCase& c : cases) {
        Document doc;
        const Entity& a = doc.add(c.a);
        const Entity& b = doc.add(c.b);
        const std::vector<Point> got = intersect(a, b);
        // The count goes first: with it equal, finding each expected point below also rules out
        // extra ones, such as a touching point given twice.
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (const Point& want : c.expected) {
            bool found = false;
            for (const Point& p : got) found = found || distance(p, want) < 1e-9;
            EXPECT_TRUE(found) << c.name << ": missing " << want.x << "," << want.y;
        }
    }
}

TEST(CadGeomPieces, ABulgedSegmentIsTheArcItsBulgeSays) {
    // bulge tan(pi/8) from (1,0) to (0,1): the quarter of the unit circle, counter-clockwise
    PolylineData p{{{1, 0, 0}, {0, 1, 0}}, 0, SplineFlag::Straight, {std::tan(pi / 8)}};
    const auto pieces = piecesOf(p);
    ASSERT_EQ(pieces.size(), 1u);
    // std::get throws if the segment came out as another kind of piece, which fails the test.
    const auto& arc = std::get<ArcPiece>(pieces.front());
    EXPECT_NEAR(arc.center.x, 0.0, 1e-12);
    EXPECT_NEAR(arc.center.y, 0.0, 1e-12);
    EXPECT_NEAR(arc.radius, 1.0, 1e-12);
    // A bulge is the tangent of a quarter of the sweep: 4 * atan(tan(pi/8)) = pi/2.
    EXPECT_NEAR(arc.sweep, pi / 2, 1e-12);
    // the same bulge negated runs clockwise: the centre moves to (1,1)
    p.bulges[0] = -p.bulges[0];
    const ArcPiece cw = std::get<ArcPiece>(piecesOf(p).front());
    EXPECT_NEAR(cw.center.x, 1.0, 1e-12);
    EXPECT_NEAR(cw.center.y, 1.0, 1e-12);
}

TEST(CadGeomPieces, BulgedPolylineLengthAndAreaCountTheArcs) {
    // a 4 x 4 square whose right side swells into a half circle of radius 2 (bulge 1)
    Document doc;
    // The second bulge belongs to the segment leaving the second vertex, (4,0) to (4,4).
    const Entity& e = doc.add(PolylineData{{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, 1, SplineFlag::Straight, {0, 1, 0, 0}});
    // Three straight sides of 4 and half a circumference, pi * 2.
    EXPECT_NEAR(e.length(), 12.0 + 2.0 * pi, 1e-9);
    // The half disc adds pi * 2 * 2 / 2 to the square.
    EXPECT_NEAR(e.area(), 16.0 + 2.0 * pi, 1e-9);
    const Bounds b = e.bounds();
    // The arc's centre is (4,2), so it reaches x = 4 + 2; the vertices alone would stop at 4.
    EXPECT_NEAR(b.max.x, 6.0, 1e-3);   // the arc's far point shows in the bounds
}
