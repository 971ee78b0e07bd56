/*
 * Checks the helpers that copy and scale points and the one that makes the x values of a polyline
 * non-decreasing. The polyline is reached through an interface that hands out its coordinates and
 * takes a complete new list back, so the test double counts the write-backs to show when a
 * correction was stored.
 */
#include "core/numerics/PointListHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Macros::checkXIncreasing;
using Macros::copyAndScalePoints;
using Macros::copyPoint;
using Macros::scalePoints;

namespace {

// coordinates() returns a copy, so changing that list has no effect until setCoordinates is
// called.
class PolylineDouble : public IPolylineCoordinates {
public:
    explicit PolylineDouble(PointList vertices) : m_vertices(std::move(vertices)) {}
    PointList coordinates() const override { return m_vertices; }
    void setCoordinates(const PointList& pts) override {
        m_vertices = pts;
        ++writes;
    }
    std::vector<double> xs() const {
        std::vector<double> r;
        for (const Point3& p : m_vertices) r.push_back(p.x);
        return r;
    }
    const PointList& vertices() const { return m_vertices; }
    int writes = 0;

private:
    PointList m_vertices;
};

PolylineDouble withXs(std::initializer_list<double> xs) {
    PointList pts;
    double y = 1;
    // Braced lists are evaluated from left to right, so z uses the already raised y: the first
    // point gets y = 1, z = -2. Every point therefore has its own y and z, and a mixed-up point
    // would show.
    for (double x : xs) pts.push_back({x, y++, -y});
    return PolylineDouble(pts);
}

}  // namespace

TEST(PointListHelpersTest, CopyAndScale) {
    Point3 p{1, 2, 3};
    // Source and target may be the same object.
    copyPoint(p, p);
    EXPECT_EQ(p, (Point3{1, 2, 3}));
    Point3 q;
    copyPoint(q, p);
    EXPECT_EQ(q, p);

    const PointList original{{1, -2, 3}, {0.5, 0, -4}};
    PointList pts = original;
    scalePoints(pts, -2);
    EXPECT_EQ(pts, (PointList{{-2, 4, -6}, {-1, 0, 8}}));
    scalePoints(pts, 0);
    // A sum of absolute values is zero only if all three parts are, and it treats -0.0 like 0.0.
    for (const Point3& pt : pts) EXPECT_EQ(std::fabs(pt.x) + std::fabs(pt.y) + std::fabs(pt.z), 0.0);

    const PointList scaled = copyAndScalePoints(original, 10);
    EXPECT_EQ(scaled, (PointList{{10, -20, 30}, {5, 0, -40}}));
    EXPECT_EQ(original, (PointList{{1, -2, 3}, {0.5, 0, -4}}));
    EXPECT_TRUE(copyAndScalePoints({}, 3).empty());
}

TEST(PointListHelpersTest, CheckXIncreasing) {
    struct Case { std::initializer_list<double> xs; std::vector<double> after; int writes; };
    const Case cases[] = {
        {{0, 2, 1, 3}, {0, 2, 2, 3}, 1},
        {{0, 1, 2, 3}, {0, 1, 2, 3}, 0},
        {{0, 1, 1, 2}, {0, 1, 1, 2}, 1},  // a run of equal x is written back unchanged
        {{5, 4, 3}, {5, 5, 5}, 1},
        {{0, 3, 1, 2, 4}, {0, 3, 3, 3, 4}, 1},
        {{7}, {7}, 0},
        {{}, {}, 0},
    };
    for (const Case& c : cases) {
        PolylineDouble pl = withXs(c.xs);
        const PointList before = pl.vertices();
        // Each x below the largest one so far is raised to it: in {0, 3, 1, 2, 4} both 1 and 2
        // become 3. All corrections go back in one write, and strictly rising input causes none.
        checkXIncreasing(pl);
        EXPECT_EQ(pl.xs(), c.after);
        EXPECT_EQ(pl.writes, c.writes);
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(pl.vertices()[i].y, before[i].y) << "y and z are never changed";
            EXPECT_EQ(pl.vertices()[i].z, before[i].z);
        }
    }
    PolylineDouble withNaN = withXs({1, std::numeric_limits<double>::quiet_NaN(), 2});
    checkXIncreasing(withNaN);
    // NaN does not compare as greater than its predecessor, so it is replaced by 1 and the
    // following 2 is kept.
    EXPECT_EQ(withNaN.xs(), (std::vector<double>{1, 1, 2}));
}
