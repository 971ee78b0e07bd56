#include "cad/model/CadError.h"
#include "cad/view/ViewTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace cad;

namespace {

/// Whether v stands where it can show: every pixel a normal size, and the pixels a unit spans,
/// the view's edges and a point mapped to a pixel and back, finite.
void expectShowable(const ViewTransform& v, const char* what) {
    EXPECT_TRUE(std::isnormal(v.pixelSize())) << what << ": pixel " << v.pixelSize();
    EXPECT_TRUE(std::isfinite(1.0 / v.pixelSize())) << what;
    const Bounds b = v.visible();
    for (double c : {b.min.x, b.min.y, b.max.x, b.max.y}) EXPECT_TRUE(std::isfinite(c)) << what;
    const QPointF corner = v.toPixel(v.toWorld(QPointF(0, 0)));
    EXPECT_TRUE(std::isfinite(corner.x()) && std::isfinite(corner.y())) << what;
}

}  // namespace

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
    EXPECT_THROW(v.setHeight(std::nan("")), CadError);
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

// However far a zoom asks, the view stops where its pixels are still of finite, normal size:
// out at the largest height, in at the smallest, wherever it looks.
TEST(ViewTransform, EveryZoomAndPanStopsWhereTheViewStillShows) {
    const QSizeF viewport(1200, 900);
    struct Case {
        const char* what;
        Point centre;
        double height;
        double factor;   // the size factor of each step, many times over
    };
    const Case cases[] = {
        {"out from a drawing across the reach", {0, 0, 0}, 2.1e300, 1.1},
        {"out about a point at the reach's corner", {1e300, -1e300, 0}, 1e299, 1.1},
        {"in on a drawing 1e-300 across", {0, 0, 0}, 1.05e-300, 0.9},
        {"in near the origin", {1e-300, -2e-300, 0}, 1.0, 0.5},
        {"in far out", {3e12, 4e12, 0}, 1e6, 0.5},
        {"in at the reach", {1e300, 1e300, 0}, 1e301, 0.5},
    };
    for (const Case& c : cases) {
        ViewTransform v(c.centre, c.height, viewport);
        const Point fixed = v.toWorld(QPointF(300, 200));   // off centre, as a cursor
        double last = v.height();
        int steps = 0;
        for (; steps < 5000; ++steps) {
            v.zoomAbout(fixed, c.factor);
            expectShowable(v, c.what);
            if (v.height() == last) break;
            last = v.height();
        }
        EXPECT_LT(steps, 5000) << c.what << ": never stopped";
        EXPECT_EQ(v.height(), c.factor > 1 ? ViewTransform::largestHeight : ViewTransform::smallestHeight) << c.what;
    }
}

TEST(ViewTransform, EveryWayOfSettingTheViewIsHeld) {
    ViewTransform v({0, 0, 0}, 10.0, QSizeF(800, 600));
    v.setCenter({1e308, -std::numeric_limits<double>::infinity(), 0});
    EXPECT_EQ(v.center().x, drawingReach);
    EXPECT_EQ(v.center().y, -drawingReach);
    v.setCenter({0, 0, 0});
    for (double h : {0.0, -5.0, 4e-317, std::numeric_limits<double>::denorm_min()}) {
        v.setHeight(h);
        EXPECT_EQ(v.height(), 1e-300) << h;
    }
    for (double h : {1e308, std::numeric_limits<double>::infinity()}) {
        v.setHeight(h);
        EXPECT_EQ(v.height(), ViewTransform::largestHeight) << h;
    }
    EXPECT_THROW(v.setCenter({std::nan(""), 0, 0}), CadError);
    // a window from one end of the doubles to the other: its middle, not an overflow
    v.zoomWindow({-1e308, -1e308, 0}, {1e308, 1e308, 0});
    EXPECT_EQ(v.center().x, 0.0);
    EXPECT_EQ(v.height(), ViewTransform::largestHeight);
    v.zoomWindow({0, 0, 0}, {1e-310, 1e-310, 0});   // narrower than any view shows
    expectShowable(v, "a window of 1e-310");
    EXPECT_EQ(v.height(), ViewTransform::smallestHeight);
    for (int i = 0; i < 3; ++i) v.zoom(1e-300);   // ZOOMOUT by factors past any height
    EXPECT_EQ(v.height(), ViewTransform::largestHeight);
    Bounds reach;
    reach.add(Point{-1e300, -1e300, 0});
    reach.add(Point{1e300, 1e300, 0});
    v.zoomExtents(reach);
    expectShowable(v, "extents of the reach");
    EXPECT_LE(v.visible().min.x, -1e300);
    // a print at 1200 dots an inch on a large sheet: the same hold
    const ViewTransform print({0, 0, 0}, 1e-320, QSizeF(20000, 14000));
    expectShowable(print, "a print of a speck");
}
