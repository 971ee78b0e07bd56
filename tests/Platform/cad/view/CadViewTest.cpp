/*
 * Drives a drawing view through its settings, wheel, scroll bars, mouse drags and keys, and checks
 * both the numbers it reports and the pixels it paints. Tests fill the shared document, change the
 * shared view, then render an image and probe it at places computed from drawing points; the first
 * two use a view of their own. Many expected figures rest on a view 20 units high over 200 pixels
 * and centred on the origin, so a pixel is 0.1 unit and x = 0 falls at pixel 100. Real-time pan
 * and zoom block their caller, so their input is queued beforehand.
 */
#include "ViewFixture.h"

#include "cad/view/DrawingPrinter.h"
#include "cad/view/Render.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

using namespace cad;

using CadViewTest = ViewFixture;

// The document gives only centre and height; the width follows from the window's shape: 7 units
// over 70 pixels is 0.1 a pixel, and 140 pixels make 14 units.
TEST_F(CadViewTest, TakesItsViewFromTheDocument) {
    Document other;
    other.changeSettings().viewCenter = {3, 4, 0};
    other.changeSettings().viewHeight = 7.0;
    CadView v;
    v.resize(140, 70);
    // Without bars the viewport keeps the full 140 by 70 pixels on which the figures below depend.
    v.setScrollBars(0);
    v.show();
    v.setDocument(&other);
    EXPECT_EQ(v.viewCenter(), (Point{3, 4, 0}));
    EXPECT_DOUBLE_EQ(v.viewHeight(), 7.0);
    EXPECT_DOUBLE_EQ(v.viewWidth(), 14.0);
    EXPECT_DOUBLE_EQ(v.pixelSize(), 0.1);
}

// The inner scope ends the document's life before the view's, so everything after it runs on a
// view whose document is gone.
TEST_F(CadViewTest, ADocumentDestroyedWhileShownLeavesTheViewEmpty) {
    CadView v;
    v.resize(140, 70);
    v.show();
    {
        Document shown;
        shown.add(CircleData{{0, 0, 0}, 5.0});
        v.setDocument(&shown);
        // Asking for the printer while the document is alive makes the preview at the end check
        // that the printer, too, lets go of it.
        v.printer();
        ASSERT_EQ(v.document(), &shown);
    }
    EXPECT_EQ(v.document(), nullptr);
    const Point centre = v.viewCenter();
    v.zoomExtents();   // nothing to frame
    EXPECT_EQ(v.viewCenter(), centre);
    const QImage img = v.renderToImage();
    EXPECT_FALSE(img.isNull());
    QImage preview(100, 80, QImage::Format_ARGB32);
    QPainter p(&preview);
    v.printer().paintPreview(p, preview.rect());   // a blank sheet, not a dangling document
}

TEST_F(CadViewTest, ZoomExtentsFramesEveryEntity) {
    const Point spots[] = {{-300, 40, 0}, {500, -80, 0}, {120, 260, 0}};
    for (const Point& p : spots) doc.add(CircleData{p, 5.0});
    view.zoomExtents();
    const QImage img = render();
    for (const Point& p : spots) {
        const QPointF px = view.toPixel(p);
        ASSERT_TRUE(img.rect().contains(px.toPoint()));
        // A circle is only an outline, so ink is sought at its rightmost point, not its centre.
        // With about 810 units across the view, a radius of 5 is little more than a pixel, hence
        // the tolerance of 2.
        EXPECT_TRUE(inkNear(img, view.toPixel(p + Point{5, 0, 0}).toPoint(), 2)) << p.x;
    }
    // The drawing fills the view: the leftmost and rightmost circles sit near its sides.
    EXPECT_LT(view.toPixel({-305, 0, 0}).x(), 10.0);
    EXPECT_GT(view.toPixel({505, 0, 0}).x(), 190.0);
}

TEST_F(CadViewTest, WheelZoomsAboutTheCursorInTheChosenDirection) {
    struct Case { bool reverse; int delta; double factor; };
    // One wheel notch is a delta of 120 and changes the height by a factor of 1.1 or 0.9. Two
    // notches multiply: 1.1 * 1.1 = 1.21, so 20 becomes 24.2.
    const Case cases[] = {{false, 240, 1.21}, {true, 120, 0.9}, {true, -120, 1.1}, {false, -120, 0.9}};
    for (const Case& c : cases) {
        DisplaySettings s = view.displaySettings();
        s.reverseWheelMouseZoom = c.reverse;
        view.setDisplaySettings(s);
        view.setViewCenter({0, 0, 0});
        view.setViewHeight(20.0);
        const QPointF cursor(150, 50);
        // Taken before the wheel turns, because the zoom changes the mapping. The cursor is off
        // centre on purpose: zooming by 1.21 about the centre would shift this point from pixel
        // 150 to about 141.
        const Point under = view.toDrawing(cursor);
        QWheelEvent wheel(cursor, view.viewport()->mapToGlobal(cursor), QPoint(), QPoint(0, c.delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
        EXPECT_NEAR(view.viewHeight(), 20.0 * c.factor, 1e-9) << c.delta;
        EXPECT_NEAR(view.toPixel(under).x(), cursor.x(), 1e-6);
        EXPECT_NEAR(view.toPixel(under).y(), cursor.y(), 1e-6);
    }
    // The program may take the wheel over.
    QObject::connect(&view, &CadView::mouseWheel, [](int, Point, bool& cancel) { cancel = true; });
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    // The last case left the height at 18, and a cancelled wheel must keep it there; had the view
    // handled this notch, it would be 19.8.
    EXPECT_NEAR(view.viewHeight(), 20.0 * 0.9, 1e-9);
}

TEST_F(CadViewTest, ScrollBarsFollowTheViewAndPanIt) {
    // Two crossing lines stretch the drawing to 200 units each way, far beyond the view, so both
    // bars have a range to scroll.
    doc.add(LineData{{-100, 0, 0}, {100, 0, 0}});
    doc.add(LineData{{0, -100, 0}, {0, 100, 0}});
    struct Case { int setting; bool horizontal, vertical; };
    // The setting is a pair of bits: 1 for the horizontal bar, 2 for the vertical, 3 for both.
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
        view.setScrollBars(c.setting);
        QApplication::processEvents();
        EXPECT_EQ(view.scrollBars(), c.setting);
        EXPECT_EQ(view.horizontalScrollBar()->isVisible(), c.horizontal) << c.setting;
        EXPECT_EQ(view.verticalScrollBar()->isVisible(), c.vertical) << c.setting;
    }
    QScrollBar* h = view.horizontalScrollBar();
    EXPECT_GT(h->maximum(), 0);
    const double x = view.viewCenter().x;
    h->setValue(h->value() + h->pageStep());   // one page right
    // Scroll bars hold whole numbers, so a page matches the view's width only to within rounding;
    // one percent is allowed.
    EXPECT_NEAR(view.viewCenter().x, x + view.viewWidth(), view.viewWidth() * 0.01);
    QScrollBar* v = view.verticalScrollBar();
    const double y = view.viewCenter().y;
    v->setValue(v->value() + v->pageStep());   // down: the view shows lower parts of the drawing
    EXPECT_NEAR(view.viewCenter().y, y - view.viewHeight(), view.viewHeight() * 0.01);
}

TEST_F(CadViewTest, PaintHookDrawsAfterTheEntitiesInEveryPaint) {
    doc.add(LineData{{-5, 0, 0}, {5, 0, 0}});
    int paints = 0;
    QObject::connect(&view, &CadView::drawn, [&](Render& r) {
        ++paints;
        // A vertical reference line through x = 0.05 from the top of the view to its bottom.
        const QRect px = r.viewRect();
        // The ends come from the current view rectangle at each paint, which is why the line still
        // reaches top and bottom after the view moves to y = 50. At 0.1 unit a pixel, x = 0.05 is
        // the middle of pixel column 100.
        const Point top = r.pixelToDrawing(px.topLeft()), bottom = r.pixelToDrawing(px.bottomRight());
        r.setPen(1);
        r.line({0.05, top.y, 0}, {0.05, bottom.y, 0});
    });
    QImage img = render();
    EXPECT_EQ(paints, 1);
    const auto red = [&](QPoint at) { return qRed(img.pixel(at)) > 200 && qGreen(img.pixel(at)) < 60; };
    EXPECT_TRUE(red(pixelOf(0, 7)));
    EXPECT_TRUE(red(pixelOf(0, 0)));   // over the entity
    view.setViewCenter({0, 50, 0});    // the overlay follows the view: still across all of it
    img = render();
    EXPECT_EQ(paints, 2);
    EXPECT_TRUE(red(QPoint(100, 1)));
    EXPECT_TRUE(red(QPoint(100, 198)));
}

TEST_F(CadViewTest, GripsShowOnlyWhereTheFlagIsSet) {
    DisplaySettings s;
    s.gripColor = 3;   // green
    s.gripSize = 3;
    view.setDisplaySettings(s);
    Entity& line = doc.add(LineData{{-5, -5, 0}, {5, -5, 0}});
    Entity& other = doc.add(LineData{{-5, 5, 0}, {5, 5, 0}});
    // The arc runs from 0 to 0.5 radians at radius 30, so its x stays above 26 while the view ends
    // at 10. Choosing grips by visible outline would miss the one at its centre.
    Entity& arc = doc.add(ArcData{{0, 0, 0}, 30.0, 0.0, 0.5});   // its centre in view, its outline not
    line.setGripsShown(true);
    arc.setGripsShown(true);
    // A few show grips, then many more far off as well: the view looks its own up by area.
    for (const int farOff : {0, 300}) {
        SCOPED_TRACE(farOff);
        for (int i = 0; i < farOff; ++i) doc.add(LineData{{1000.0 + 10 * i, 1000, 0}, {1005.0 + 10 * i, 1000, 0}}).setGripsShown(true);
        const QImage img = render();
        const auto green = [&](double x, double y) {
            // Sampled two pixels off the grip's point, clear of the thin line through it but still
            // inside the grip.
            const QRgb c = img.pixel(pixelOf(x, y) + QPoint(2, 2));
            return qGreen(c) > 200 && qRed(c) < 60;
        };
        EXPECT_TRUE(green(-5, -5));
        EXPECT_TRUE(green(5, -5));
        EXPECT_TRUE(green(0, 0));
        EXPECT_FALSE(green(-5, 5));
    }
    EXPECT_FALSE(other.gripsShown());
}

TEST_F(CadViewTest, RealTimePanFollowsTheDragUntilEnded) {
    doc.add(CircleData{{-11, 0, 0}, 0.5});   // just left of the view until the drag
    EXPECT_FALSE(inkNear(render(), pixelOf(-11, 0) + QPoint(5, 0), 2));
    // Queued first, since realTimePan runs until it is ended: the lambda fires from within that
    // wait. Without the Escape at its end the test would hang.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(view.isPanning());
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), view.viewport()->mapToGlobal(QPointF(100, 100)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(130, 80), view.viewport()->mapToGlobal(QPointF(130, 80)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&view, &esc);
    });
    view.realTimePan();   // returns once Escape ends it
    EXPECT_FALSE(view.isPanning());
    // Dragged 30 pixels right and 20 up: the drawing moved with the mouse.
    EXPECT_NEAR(view.viewCenter().x, -3.0, 1e-9);
    // Pixel y grows downward and drawing y upward, so dragging up 20 pixels lifts the drawing and
    // lowers the view's centre by 2 units.
    EXPECT_NEAR(view.viewCenter().y, -2.0, 1e-9);
    EXPECT_TRUE(inkNear(render(), view.toPixel({-10.5, 0, 0}).toPoint(), 2));   // painted afresh where it now is
}

TEST_F(CadViewTest, RealTimeZoomScalesAboutWhereTheDragBegan) {
    QTimer::singleShot(0, [&] {
        const QPointF from(150, 100), to(150, 130);   // 30 pixels down: zoom out
        QMouseEvent press(QEvent::MouseButtonPress, from, view.viewport()->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &press);
        QMouseEvent move(QEvent::MouseMove, to, view.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QMouseEvent right(QEvent::MouseButtonPress, to, view.viewport()->mapToGlobal(to), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &right);   // the right button ends it
    });
    view.realTimeZoom();
    EXPECT_FALSE(view.isPanning());
    // Each pixel of downward drag multiplies the height by 1.01, so 30 pixels give about 1.348 and
    // a height near 26.96.
    EXPECT_NEAR(view.viewHeight(), 20.0 * std::pow(1.01, 30), 1e-9);
    EXPECT_NEAR(view.toPixel({5, 0, 0}).x(), 150.0, 1e-6);   // the drag's starting point stays put
}

TEST_F(CadViewTest, OnAWhiteGroundWhiteLinesTurnBlack) {
    DisplaySettings s;
    s.backgroundColor = 7;   // white ground: white entities turn black
    view.setDisplaySettings(s);
    CommonData pen;
    pen.color = 7;
    // A wide pen makes sure the pixel probed at the line's middle lies well inside the stroke.
    pen.penWidth = 3.0;
    doc.add(EntityValue{pen, LineData{{-5, 0, 0}, {5, 0, 0}}, {}});
    const QImage img = render();
    // The mask drops the alpha byte, leaving only the colour to compare; this corner pixel is far
    // from the line and shows bare ground.
    EXPECT_EQ(img.pixel(5, 5) & 0xffffff, 0xffffffu);
    EXPECT_LT(qRed(img.pixel(pixelOf(0, 0))), 60);
}
