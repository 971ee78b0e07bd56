#include "cad/model/CadError.h"
#include "cad/view/ViewTransform.h"

#include <gtest/gtest.h>

using namespace cad;

TEST(ViewTransform, PixelsAndDrawingPointsMapBothWays) {
    const ViewTransform v({10, 5, 0}, 20.0, QSizeF(400, 200));   // 0.1 units a pixel
    EXPECT_DOUBLE_EQ(v.pixelSize(), 0.1);
    EXPECT_DOUBLE_EQ(v.width(), 40.0);
    EXPECT_EQ(v.toPixel(Point{10, 5, 0}), QPointF(200, 100));
    EXPECT_EQ(v.toPixel(Point{-10, 15, 0}), QPointF(0, 0));   // y grows upward in the drawing, downward on screen
    const Point back = v.toWorld(QPointF(37, 161));
    EXPECT_NEAR(v.toPixel(back).x(), 37, 1e-9);
    EXPECT_NEAR(v.toPixel(back).y(), 161, 1e-9);
    const Bounds vis = v.visible();
    EXPECT_DOUBLE_EQ(vis.min.x, -10.0);
    EXPECT_DOUBLE_EQ(vis.max.y, 15.0);
}

TEST(ViewTransform, ZoomSteps) {
    ViewTransform v({0, 0, 0}, 9.0, QSizeF(120, 90));
    v.zoom(1.5);
    EXPECT_DOUBLE_EQ(v.height(), 6.0);
    v.zoom(2.0 / 3.0);   // in then out restores the scale
    EXPECT_DOUBLE_EQ(v.height(), 9.0);
    EXPECT_THROW(v.zoom(0.0), CadError);
    EXPECT_THROW(v.setHeight(-1.0), CadError);
    EXPECT_DOUBLE_EQ(v.height(), 9.0);
}

TEST(ViewTransform, ZoomAboutKeepsThePointUnderItsPixel) {
    ViewTransform v({0, 0, 0}, 10.0, QSizeF(100, 100));
    const Point fixed{3, -2, 0};
    const QPointF before = v.toPixel(fixed);
    v.zoomAbout(fixed, 1.21);
    EXPECT_DOUBLE_EQ(v.height(), 12.1);
    EXPECT_NEAR(v.toPixel(fixed).x(), before.x(), 1e-9);
    EXPECT_NEAR(v.toPixel(fixed).y(), before.y(), 1e-9);
    v.zoomAbout(fixed, 0.9);
    v.zoomAbout(fixed, 1.1);   // a notch each way does not cancel
    EXPECT_NEAR(v.height(), 12.1 * 0.99, 1e-12);
}

TEST(ViewTransform, ZoomWindowAndExtentsShowTheWholeRectangle) {
    ViewTransform v({0, 0, 0}, 1.0, QSizeF(200, 100));   // twice as wide as high
    v.zoomWindow({10, 10, 0}, {2, 8, 0});                // corners in any order; wide window
    EXPECT_DOUBLE_EQ(v.center().x, 6.0);
    EXPECT_DOUBLE_EQ(v.center().y, 9.0);
    EXPECT_DOUBLE_EQ(v.height(), 4.0);                   // width 8 at aspect 2
    v.zoomWindow({0, 0, 0}, {1, 10, 0});                 // tall window
    EXPECT_DOUBLE_EQ(v.height(), 10.0);
    v.zoomWindow({3, 3, 0}, {3, 3, 0});                  // no size: nothing changes
    EXPECT_DOUBLE_EQ(v.height(), 10.0);

    Bounds b;
    b.add(Point{-50, 0, 0});
    b.add(Point{50, 20, 0});
    v.zoomExtents(b);
    const Bounds vis = v.visible();
    EXPECT_LT(vis.min.x, -50.0);
    EXPECT_GT(vis.max.x, 50.0);
    EXPECT_LT(vis.max.x, 55.0);   // a small border, not a loose fit
    v.zoomExtents(Bounds{});                              // empty drawing: unchanged
    EXPECT_EQ(v.visible().min.x, vis.min.x);
}
