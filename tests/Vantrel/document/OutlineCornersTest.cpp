#include "document/OutlineCorners.h"

#include "cad/geom/Fillet.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A wing's front outline: long and thin, its tip raised; and a planform open along its root.
const PointList kThin{{0, -0.08, 0}, {-4.5, 0.1, 0}, {-4.5, 0.16, 0}, {0, 0.08, 0}};
const PointList kPlanform{{1.6, 0, 0}, {1.8, 5, 0}, {2.6, 5, 0}, {3.2, 0, 0}};

void expectCorners(const OutlineCorners& read, const PointList& corners) {
    ASSERT_EQ(read.fault, "");
    ASSERT_EQ(read.corners.size(), corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(read.corners[i].x, corners[i].x, 1e-12) << i;
        EXPECT_NEAR(read.corners[i].y, corners[i].y, 1e-12) << i;
    }
}

Point3 halfway(const Point3& a, const Point3& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, 0}; }

}  // namespace

// Vertices added along straight edges and corners rounded by the CAD fillet leave the corners the
// outline was drawn with, in its order, wherever the edits fall.
TEST(OutlineCorners, AddedVerticesAndFilletsLeaveTheCorners) {
    const struct {
        const char* what;
        PointList corners;
        bool closed;
        double radius;   // 0: a vertex added halfway along each edge instead
    } cases[] = {
        {"thin closed outline, vertices added", kThin, true, 0.0},
        {"thin closed outline, filleted", kThin, true, 0.01},
        {"open planform, vertices added", kPlanform, false, 0.0},
        {"open planform, filleted", kPlanform, false, 0.1},
        {"closed planform, filleted", kPlanform, true, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cad::PolylineData line;
        line.vertices = c.corners;
        line.flag = c.closed ? 1 : 0;
        if (c.radius > 0.0) {
            const int rounded = cad::geom::filletAllVertices(line, c.radius);
            EXPECT_EQ(rounded, c.closed ? 4 : 2);
        } else {
            const std::size_t n = c.corners.size();
            line.vertices.clear();
            for (std::size_t i = 0; i < n; ++i) {
                line.vertices.push_back(c.corners[i]);
                if (c.closed || i + 1 < n) line.vertices.push_back(halfway(c.corners[i], c.corners[(i + 1) % n]));
            }
        }
        expectCorners(outlineCorners(line.vertices, line.bulges, c.closed), c.corners);
    }
}

// A shape of other corners is read as drawn; an arc that rounds no corner is not read.
TEST(OutlineCorners, OtherShapesAreReadAsDrawnOrRefused) {
    PointList bent = kThin;
    bent.insert(bent.begin() + 1, Point3{-2.0, 0.2, 0});   // a real corner on the lower edge
    expectCorners(outlineCorners(bent, {}, true), bent);

    // A vertex that runs out and back along an edge is a spike, not a point on the edge.
    PointList spike = kPlanform;
    spike.insert(spike.begin() + 1, Point3{1.5, -2.5, 0});
    expectCorners(outlineCorners(spike, {}, false), spike);

    // An edge made an arc, and an arc at an open outline's end, are no fillets.
    for (const auto& [bulges, closed] : {std::pair{std::vector<double>{0, 0.3, 0, 0}, true},
                                         std::pair{std::vector<double>{0.2, 0, 0, 0}, false}}) {
        const OutlineCorners read = outlineCorners(kPlanform, bulges, closed);
        EXPECT_TRUE(read.corners.empty());
        EXPECT_EQ(read.fault, "it has an arc that rounds no corner between two straight edges");
    }
}

// Corners found from another start or the other way round are renumbered as drawn; an open
// outline is only turned end for end.
TEST(OutlineCorners, MatchedToTheCornersAsDrawn) {
    const PointList moved{{0.1, -0.08, 0}, {-4.4, 0.1, 0}, {-4.4, 0.16, 0}, {0.1, 0.08, 0}};
    const PointList shifted{moved[2], moved[3], moved[0], moved[1]};
    const PointList reversed{moved[1], moved[0], moved[3], moved[2]};
    for (const PointList& found : {moved, shifted, reversed}) {
        const PointList matched = matchedToDrawn(found, kThin, true);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(matched[i], moved[i]) << i;
    }
    const PointList backwards{kPlanform[3], kPlanform[2], kPlanform[1], kPlanform[0]};
    EXPECT_EQ(matchedToDrawn(backwards, kPlanform, false), kPlanform);
    // open: a start within the outline is no reading of it
    const PointList rotated{kPlanform[1], kPlanform[2], kPlanform[3], kPlanform[0]};
    EXPECT_EQ(matchedToDrawn(rotated, kPlanform, false), rotated);
}
