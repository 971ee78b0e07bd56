#include "BodyFixture.h"

#include "core/numerics/Functions.h"

#include <numbers>

class BodyQueries : public BodyFixture {};

TEST_F(BodyQueries, PolylineOutlinesInterpolateLinearlyAndAnswerZeroOutside) {
    clsBody b;
    b.initialize(design(), Point3{}, 1, 1, 3, false);
    // a vertical step at x = 2: its first vertex answers
    b.setSideView(PointList{{0, 0, 0}, {1, 1, 0}, {2, 1.2, 0}, {2, 0.8, 0}, {3, 0.4, 0}}, PointList{{5, -1, 0}});
    struct Case {
        double x, top;
    };
    // A rounding error past an end still answers that end; one past the step still its first vertex.
    for (const Case& c : std::vector<Case>{{1, 1}, {0.5, 0.5}, {2, 1.2}, {2 + 4e-15, 1.2}, {2 + 1e-9, 0.8 - 4e-10},
                                           {2.5, 0.6}, {-0.1, 0}, {3.1, 0}, {3 + 1e-14, 0.4}, {3 + 1e-9, 0}}) {
        EXPECT_DOUBLE_EQ(b.getTop(c.x), c.top) << c.x;
    }
    EXPECT_EQ(b.getBottom(5), 0.0);   // a single vertex answers nothing, not even at its own x
    EXPECT_DOUBLE_EQ(b.getMiddle(1), 0.5);
    // A tail closed by a vertical step answers its first vertex there, also a rounding error past it.
    b.setSideView(PointList{{0, 0, 0}, {1, 0.3, 0}, {3, 0.3, 0}, {3, 0, 0}}, std::nullopt);
    for (const Case& c : std::vector<Case>{{3, 0.3}, {3 + 4e-15, 0.3}, {3 - 4e-15, 0.3}, {3 + 1e-9, 0}, {-1e-14, 0}})
        EXPECT_DOUBLE_EQ(b.getTop(c.x), c.top) << c.x;
}

TEST_F(BodyQueries, WidthIsStarboardMinusPortAndZeroOutsideTheHeight) {
    clsBody wingPod;   // a nacelle 3 m out on the wing, 0.85 m wide
    wingPod.initialize(design(), Point3{0, 3, 0}, 0.85, 1, 2, false);
    wingPod.setSideView(PointList{{0, 0.5, 0}, {2, 0.5, 0}}, PointList{{0, -0.5, 0}, {2, -0.5, 0}});
    wingPod.setTopView(PointList{{0, 3.425, 0}, {2, 3.425, 0}}, PointList{{0, 2.575, 0}, {2, 2.575, 0}});
    EXPECT_NEAR(wingPod.getWidth(1, 0), 0.85, 1e-12);
    EXPECT_NEAR(wingPod.getWidth(1, 0.5), 0.85, 1e-12);   // at the top counts as inside
    EXPECT_NEAR(wingPod.getWidth(1, std::nextafter(-0.5, -1.0)), 0.85, 1e-12);   // a rounding error below
    EXPECT_EQ(wingPod.getWidth(1, 0.5 + 1e-9), 0.0);
    EXPECT_EQ(wingPod.getWidth(1, -0.5 - 1e-9), 0.0);

    clsBody fuselage;
    cylinder(fuselage, true, 0.6, 5);
    EXPECT_NEAR(fuselage.getWidth(2, 0), 1.2, 1e-12);
    const BodyExtent e = fuselage.getExtent(2);
    EXPECT_DOUBLE_EQ(e.port, -e.stbd);
}

TEST_F(BodyQueries, TailPointAreasAndFrameAccessors) {
    clsBody b;
    shapedBody(b, false, 0.3, 0.2);
    const Point3 tail = b.tail_pos();
    EXPECT_DOUBLE_EQ(tail.x, 4);
    EXPECT_DOUBLE_EQ(tail.y, 0.3);
    EXPECT_DOUBLE_EQ(tail.z, 0.1);
    EXPECT_NEAR(b.frontal_area(), 0.25 * Functions::PI * 1.1 * 1.0, 1e-12);
    EXPECT_NEAR(b.refArea(), 1.1, 1e-12);
    EXPECT_EQ(b.getFrontStation(-1), 0.0);
    EXPECT_EQ(b.getFrontStation(4), 0.0);
    EXPECT_EQ(b.getFrontStationOutline(4), nullptr);
    EXPECT_EQ(b.getFrontStationPoints(-1), nullptr);
    const PointList drawn = b.getFrontStationOutline(1)->coordinates();
    b.setFrontStation(1, 2.5);
    EXPECT_EQ(b.getFrontStation(1), 2.5);
    EXPECT_EQ(b.getFrontStationOutline(1)->coordinates(), drawn);
}

// Against the circle: an inscribed polygon of 32 vertices falls short of the
// perimeter by 0.16 % and of the area by 0.64 %.
TEST_F(BodyQueries, CylinderWettedAreaAndVolumeMatchTheCircle) {
    const double R = 0.7, L = 3.0;
    const double rho = std::numbers::sqrt2 - 1.0;
    const double polygonPerimeter = 32 * std::sin(std::numbers::pi / 32) / std::numbers::pi;   // ratio to 2 pi R
    const double polygonArea = 32 * std::sin(2 * std::numbers::pi / 32) / (2 * std::numbers::pi);
    for (bool symmetric : {true, false}) {
        SCOPED_TRACE(symmetric);
        clsBody b;
        cylinder(b, symmetric, R, L);
        for (std::int32_t i = 0; i < 2; ++i) b.reshapeFrame(i, rho, rho, 0.5, 32);
        const double wetted = 2 * std::numbers::pi * R * L, vol = std::numbers::pi * R * R * L;
        EXPECT_LT(std::fabs(b.wetted_area() / wetted - 1), 0.01);
        EXPECT_LT(std::fabs(b.volume() / vol - 1), 0.01);
        EXPECT_NEAR(b.wetted_area() / wetted, polygonPerimeter, 5e-4);
        EXPECT_NEAR(b.volume() / vol, polygonArea, 2e-3);
    }
}

TEST_F(BodyQueries, ConeTakesTheTrapezoidAlongXNotTheSlantSurface) {
    const double R = 1.0, L = 1.0;
    const double rho = std::numbers::sqrt2 - 1.0;
    clsBody b;
    cylinder(b, false, R, L);
    b.reshapeFrame(1, rho, rho, 0.5, 32);
    const PointList circle = *b.getFrontStationPoints(1);
    b.setNFrames(2);
    b.setFrame(0, 0.0, std::nullopt);   // the tip: no outline, no perimeter
    b.setFrame(1, L, circle);
    EXPECT_NEAR(b.wetted_area(), std::numbers::pi * R * L, 0.01 * std::numbers::pi * R * L);
    EXPECT_NEAR(b.volume(), 0.5 * std::numbers::pi * R * R * L, 0.01 * std::numbers::pi * R * R * L);
}

TEST_F(BodyQueries, BodiesWithoutFramesAnswerZero) {
    clsBody b;
    EXPECT_EQ(b.getNFrontStations(), 0);
    b.initialize(design(), Point3{}, 1, 1, 1, true);
    EXPECT_EQ(b.wetted_area(), 0.0);
    EXPECT_EQ(b.volume(), 0.0);
    EXPECT_FALSE(b.hitTest("1F"));
    b.selectEntities("FRONT");
    b.resyncFrontView();
    b.DeleteFrame(0.5);
    double t = -1;
    b.getShapeParams(0, t, t, t);
    EXPECT_EQ(t, -1);
}
