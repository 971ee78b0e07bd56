#include "core/drawing/GeometryQueries.h"

#include "core/numerics/Functions.h"

#include <gtest/gtest.h>

#include <cmath>

using Functions::findPolylineSegment;
using Functions::findPolylineVertex;
using Functions::heightAboveGround;

TEST(GeometryQueriesTest, NearestVertexAndSegment) {
    const PointList corner{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    struct Case { Point3 pt; int segment; double segmentDistance; int vertex; double vertexDistance; };
    const Case cases[] = {
        {{5, 1, 0}, 0, 1, 0, std::sqrt(26.0)},  // vertices 0 and 1 equally far: the lower index
        {{12, 5, 0}, 1, 2, 1, std::sqrt(29.0)},
        {{-3, 4, 0}, 0, 5, 0, 5},               // before the first vertex
        {{10, 14, 0}, 1, 4, 2, 4},              // beyond the last vertex along the last segment
        {{5, 0, 2}, 0, 2, 0, std::sqrt(29.0)},  // z counts
    };
    for (const Case& c : cases) {
        double d = 0;
        EXPECT_EQ(findPolylineSegment(corner, c.pt, d), c.segment);
        EXPECT_DOUBLE_EQ(d, c.segmentDistance);
        EXPECT_EQ(findPolylineVertex(corner, c.pt, d), c.vertex);
        EXPECT_DOUBLE_EQ(d, c.vertexDistance);
    }
    // no closing segment from the last vertex back to the first
    double d = 0;
    EXPECT_EQ(findPolylineSegment(corner, {4, 5, 0}, d), 0);
    EXPECT_DOUBLE_EQ(d, 5);
}

TEST(GeometryQueriesTest, TooFewVerticesAnswerMinusOne) {
    double d = 0;
    EXPECT_EQ(findPolylineVertex({}, {1, 1, 1}, d), -1);
    EXPECT_EQ(d, 1e100);
    EXPECT_EQ(findPolylineSegment({{1, 2, 3}}, {1, 1, 1}, d), -1);
    EXPECT_EQ(d, 1e100);
    EXPECT_EQ(findPolylineVertex({{1, 2, 3}}, {1, 2, 4}, d), 0);
    EXPECT_EQ(d, 1);
}

namespace {

// The landing gear's tail-down angle: inclination of the line through both
// wheel contacts, rise first, for either gear kind.
double tailDownAngle(double xm, double zm, double xn, double zn) {
    return xn > xm ? Functions::atan2(zn - zm, xn - xm) : Functions::atan2(zm - zn, xm - xn);
}

}  // namespace

TEST(GeometryQueriesTest, BothWheelContactsLieOnTheGround) {
    struct Case { const char* gear; double xm, zm, rm, xn, zn, rn; };
    const Case cases[] = {
        {"nose wheel, higher than the main wheels", 2.0, 0.5, 0.2, 0.0, 0.55, 0.15},  // tau about -0.049958
        {"nose wheel, lower", 2.5, 0.6, 0.25, 0.3, 0.3, 0.1},
        {"tail wheel", 1.0, 0.7, 0.3, 6.0, 0.2, 0.1},
        {"tail wheel, level", 1.0, 0.4, 0.3, 5.0, 0.2, 0.1},
    };
    for (const Case& c : cases) {
        const double contactMain = c.zm - c.rm, contactOther = c.zn - c.rn;
        const GearStance gear{{c.xm, 0.0, c.zm}, c.rm, tailDownAngle(c.xm, contactMain, c.xn, contactOther)};
        EXPECT_NEAR(heightAboveGround({c.xm, 9.0, contactMain}, gear), 0.0, 1e-14) << c.gear << ": main wheels";
        EXPECT_NEAR(heightAboveGround({c.xn, 9.0, contactOther}, gear), 0.0, 1e-14) << c.gear << ": other wheel";
        // straight above the main contact at h: h cos(tau)
        EXPECT_NEAR(heightAboveGround({c.xm, 0.0, contactMain + 1.5}, gear), 1.5 * std::cos(gear.tailDownAngle), 1e-14)
            << c.gear;
    }
    const GearStance level{{1.0, 0.0, 0.5}, 0.25, 0.0};
    EXPECT_NEAR(heightAboveGround({7.0, 0.0, 2.0}, level), 1.75, 1e-14);
    EXPECT_NEAR(heightAboveGround({-3.0, 0.0, 0.0}, level), -0.25, 1e-13) << "below the ground line; the program's pi is short by 3e-15";
}
