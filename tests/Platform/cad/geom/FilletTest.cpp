#include "cad/geom/Fillet.h"
#include "cad/geom/Pieces.h"
#include "cad/model/Document.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace cad;
using namespace cad::geom;

namespace {
constexpr double pi = std::numbers::pi;
}

TEST(CadGeomFillet, TwoLinesAlongTheAxesGetTheQuarterCircleOfTheRadius) {
    for (double r : {0.5, 1.0, 2.5}) {
        // +x and +y from the origin, each picked on its far part
        const auto f = filletLines(LineData{{0, 0, 0}, {10, 0, 0}}, {8, 0, 0}, LineData{{0, 10, 0}, {0, 0, 0}}, {0, 8, 0}, r);
        ASSERT_TRUE(f && f->arc) << r;
        EXPECT_NEAR(f->arc->center.x, r, 1e-12);
        EXPECT_NEAR(f->arc->center.y, r, 1e-12);
        EXPECT_NEAR(f->arc->radius, r, 1e-12);
        EXPECT_NEAR(f->first.end.x, r, 1e-12);    // tangent (r, 0)
        EXPECT_NEAR(f->first.start.x, 10.0, 1e-12);
        EXPECT_NEAR(f->second.end.y, r, 1e-12);   // tangent (0, r)
        EXPECT_NEAR(sweep(f->arc->startAngle, f->arc->endAngle), pi / 2, 1e-12);
        EXPECT_NEAR(f->arc->startAngle, pi, 1e-12);   // from (0, r) round to (r, 0)
    }
}

TEST(CadGeomFillet, RadiusZeroJoinsTheCornerAndParallelLinesRefuse) {
    // lines that stop short of their corner at (5,5) are brought to it
    const auto joined = filletLines(LineData{{0, 5, 0}, {3, 5, 0}}, {1, 5, 0}, LineData{{5, 0, 0}, {5, 2, 0}}, {5, 1, 0}, 0.0);
    ASSERT_TRUE(joined);
    EXPECT_FALSE(joined->arc);
    EXPECT_NEAR(distance(joined->first.end, {5, 5, 0}), 0.0, 1e-12);
    EXPECT_NEAR(distance(joined->second.end, {5, 5, 0}), 0.0, 1e-12);
    EXPECT_NEAR(distance(joined->first.start, {0, 5, 0}), 0.0, 1e-12);
    EXPECT_FALSE(filletLines(LineData{{0, 0, 0}, {4, 0, 0}}, {1, 0, 0}, LineData{{0, 1, 0}, {4, 1, 0}}, {1, 1, 0}, 1.0));
    // a radius whose tangent points fall beyond the lines
    EXPECT_FALSE(filletLines(LineData{{0, 0, 0}, {1, 0, 0}}, {1, 0, 0}, LineData{{0, 0, 0}, {0, 1, 0}}, {0, 1, 0}, 5.0));
}

TEST(CadGeomFillet, PolylineCornersBecomeBulgedArcs) {
    // a closed 4 x 4 square, every corner rounded with radius 1
    PolylineData square{{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, 1, SplineFlag::Straight};
    EXPECT_EQ(filletAllVertices(square, 1.0), 4);
    ASSERT_EQ(square.vertices.size(), 8u);
    int bulged = 0;
    for (double b : square.bulges)
        if (b != 0.0) {
            EXPECT_NEAR(b, std::tan(pi / 8), 1e-12);   // a quarter turn, counter-clockwise
            ++bulged;
        }
    EXPECT_EQ(bulged, 4);
    Document doc;
    const Entity& e = doc.add(square);
    EXPECT_NEAR(e.length(), 8.0 + 2.0 * pi, 1e-9);
    EXPECT_NEAR(e.area(), 12.0 + pi, 1e-9);

    // one vertex of an open polyline turning right gets a clockwise (negative) bulge
    PolylineData open{{{0, 0, 0}, {0, 4, 0}, {4, 4, 0}}, 0, SplineFlag::Straight};
    EXPECT_FALSE(filletVertex(open, 0, 1.0));   // an end has no corner
    EXPECT_FALSE(filletVertex(open, 1, 5.0));   // the radius does not fit
    ASSERT_TRUE(filletVertex(open, 1, 1.0));
    ASSERT_EQ(open.vertices.size(), 4u);
    EXPECT_NEAR(open.bulges[1], -std::tan(pi / 8), 1e-12);
    EXPECT_NEAR(distance(open.vertices[1], {0, 3, 0}), 0.0, 1e-12);
    EXPECT_NEAR(distance(open.vertices[2], {1, 4, 0}), 0.0, 1e-12);
}
