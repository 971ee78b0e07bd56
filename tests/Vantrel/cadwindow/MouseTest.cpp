#include "SinkFixture.h"

#include "cad/model/EntityData.h"
#include "core/text/NumberText.h"
#include "core/text/PropertyTexts.h"

#include <QImage>
#include <QLabel>
#include <QMenu>

#include <cmath>

namespace {

class Mouse : public SinkFixture {
protected:
    cad::Entity& line() {
        cad::Entity& e = doc().add(cad::LineData{{0, 0, 0}, {10, 0, 0}});
        doc().clearUndo();
        return e;
    }
    cad::Entity& polyline(std::vector<cad::Point> vertices, bool closed = false) {
        cad::PolylineData d;
        d.vertices = std::move(vertices);
        d.flag = closed ? 1 : 0;
        cad::Entity& e = doc().add(d);
        doc().clearUndo();
        return e;
    }
    // Clicks p's pixel shifted by (dx, dy) pixels.
    void click(cad::Point p, int dx = 0, int dy = 0, Qt::MouseButton b = Qt::LeftButton) {
        press(b, pixel(p) + QPoint(dx, dy));
    }
    // A grip move of e's grip at p to `to` (as the pixel there converts back).
    cad::Point moveGrip(cad::Point p, cad::Point to) {
        const QPoint target = pixel(to);
        whenWaiting([this, target] { press(Qt::LeftButton, target); });
        click(p, 2, 1);
        return view().toDrawing(QPointF(target));
    }
};

}  // namespace

TEST_F(Mouse, TheCursorPanelFollowsTheMouse) {
    const QPoint at = pixel({3, 2, 0});
    moveTo(at);
    const cad::Point p = view().toDrawing(QPointF(at));
    EXPECT_EQ(window->statusPanel("Cursor")->text().toStdString(),
              Functions::real2String(p.x) + ", " + Functions::real2String(p.y));
}

TEST_F(Mouse, ClicksOnAnEntitySelectThenDeselect) {
    cad::Entity& e = line();
    click({5, 0, 0});
    EXPECT_TRUE(e.gripsShown());
    EXPECT_TRUE(grips().contains(e));
    EXPECT_TRUE(grips().highlight);
    click({3, 0, 0});
    EXPECT_FALSE(e.gripsShown());
    EXPECT_FALSE(grips().contains(e));
    EXPECT_EQ(e.common().highlight, 0);
    EXPECT_FALSE(doc().canUndo());   // selecting changes no drawing
}

// What comes while a command is at work (a large drawing's first edit) is queued, and the
// window system hands it over in one batch: LINE takes its second pick before Escape ends
// it, and a click after Escape goes to the view, which selects what it hits.
TEST_F(Mouse, PicksAndEscapeInOneBatchAreTakenInTheOrderGiven) {
    const QPoint first = pixel({1, 1, 0}), second = pixel({7, 1, 0});
    const cad::Point start = view().toDrawing(QPointF(first)), end = view().toDrawing(QPointF(second));
    const QPoint onSegment = pixel((start + end) * 0.5);
    whenWaiting([&] {
        auto post = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QCoreApplication::postEvent(view().viewport(), new QMouseEvent(type, QPointF(at), view().viewport()->mapToGlobal(QPointF(at)),
                                                                           Qt::LeftButton, buttons, Qt::NoModifier));
        };
        auto click = [&](QPoint at) {
            post(QEvent::MouseButtonPress, at, Qt::LeftButton);
            post(QEvent::MouseButtonRelease, at, Qt::NoButton);
        };
        click(first);
        click(second);
        QCoreApplication::postEvent(&view(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QCoreApplication::postEvent(&view(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
        click(onSegment);
    });
    // A click or key lost leaves LINE, or a selection window the last click began, waiting:
    // past the deadline whatever waits is cancelled, again and again, rather than hang.
    QTimer deadline;
    QObject::connect(&deadline, &QTimer::timeout, [this] { control().input().cancel(); });
    deadline.start(5000);
    ParseCommands::runCommand("LINE", "", false);
    QCoreApplication::processEvents();
    ASSERT_EQ(doc().modelSpace().count(), 1);
    cad::Entity& segment = *doc().modelSpace().entityAt(0);
    EXPECT_EQ(segment.data<cad::LineData>().start, start);
    EXPECT_EQ(segment.data<cad::LineData>().end, end);
    EXPECT_TRUE(grips().contains(segment));
    EXPECT_EQ(control().input().runningCount(), 0);
}

TEST_F(Mouse, ALineEndLandsExactlyOnTheNewPointInOneUndoStep) {
    cad::Entity& e = line();
    click({5, 0, 0});   // select: the grips show
    commandLine().showPrompt();
    const cad::Point to = moveGrip({10, 0, 0}, {12, 5, 0});
    const cad::LineData& d = e.data<cad::LineData>();
    EXPECT_DOUBLE_EQ(d.end.x, to.x);
    EXPECT_DOUBLE_EQ(d.end.y, to.y);
    EXPECT_EQ(d.start, (cad::Point{0, 0, 0}));
    EXPECT_FALSE(sink->isOnMoveGrip());
    EXPECT_NE(history().find("\r\nNew Point : ("), std::string::npos);   // the click echoed after the prompt
    EXPECT_EQ(history().substr(history().size() - 4), "\r\n: ");
    ASSERT_TRUE(doc().undo());
    EXPECT_EQ(e.data<cad::LineData>().end, (cad::Point{10, 0, 0}));
    EXPECT_FALSE(doc().undo());
}

TEST_F(Mouse, AGripSharedBySelectedEntitiesMovesEveryEndOnIt) {
    // Two segments of a chain, a third line that starts near the corner and a fourth
    // from the corner that is not selected.
    cad::Entity& a = doc().add(cad::LineData{{0, 0, 0}, {10, 0, 0}});
    cad::Entity& b = doc().add(cad::LineData{{10, 0, 0}, {10, 8, 0}});
    cad::Entity& near = doc().add(cad::LineData{{10.5, 0, 0}, {20, 0, 0}});
    cad::Entity& unselected = doc().add(cad::LineData{{10, 0, 0}, {10, -8, 0}});
    doc().clearUndo();
    for (cad::Entity* e : {&a, &b, &near}) {
        e->setGripsShown(true);
        grips().add(*e);
    }
    const cad::Point to = moveGrip({10, 0, 0}, {12, 5, 0});
    EXPECT_DOUBLE_EQ(a.data<cad::LineData>().end.x, to.x);
    EXPECT_DOUBLE_EQ(a.data<cad::LineData>().end.y, to.y);
    EXPECT_EQ(b.data<cad::LineData>().start, a.data<cad::LineData>().end);
    EXPECT_EQ(b.data<cad::LineData>().end, (cad::Point{10, 8, 0}));
    EXPECT_EQ(near.data<cad::LineData>().start, (cad::Point{10.5, 0, 0}));
    EXPECT_EQ(unselected.data<cad::LineData>().start, (cad::Point{10, 0, 0}));
    ASSERT_TRUE(doc().undo());   // one step takes the corner back whole
    EXPECT_EQ(a.data<cad::LineData>().end, (cad::Point{10, 0, 0}));
    EXPECT_EQ(b.data<cad::LineData>().start, (cad::Point{10, 0, 0}));
    EXPECT_FALSE(doc().canUndo());
}

TEST_F(Mouse, ACancelledMoveChangesNothing) {
    cad::Entity& e = line();
    click({5, 0, 0});
    whenWaiting([this] { key(Qt::Key_Escape); });
    click({0, 0, 0}, 1, 1);
    EXPECT_EQ(e.data<cad::LineData>().start, (cad::Point{0, 0, 0}));
    EXPECT_FALSE(doc().canUndo());
    EXPECT_EQ(history().substr(history().size() - 4), "\r\n: ");   // the prompt renewed
}

TEST_F(Mouse, AGripOnALockedLayerDoesNotMove) {
    cad::Entity& e = line();
    doc().layers().add("Locked");
    doc().layers().change("Locked").locked = 1;
    e.setLayer("Locked");
    doc().clearUndo();
    e.setGripsShown(true);
    grips().add(e);
    const std::string before = history();
    click({10, 0, 0}, 1, 0);   // no wait starts: the click returns at once
    EXPECT_EQ(history(), before);
    EXPECT_EQ(e.data<cad::LineData>().end, (cad::Point{10, 0, 0}));
    EXPECT_FALSE(sink->isOnMoveGrip());
}

TEST_F(Mouse, AVertexMoveShowsABandFromItsNeighbours) {
    struct Case {
        const char* what;
        std::vector<cad::Point> vertices;
        bool closed;
        int vertex;
        std::vector<cad::Point> from;   // the band's fixed ends
    };
    const Case cases[] = {
        {"first vertex", {{0, 0, 0}, {4, 0, 0}, {8, 4, 0}}, false, 0, {{4, 0, 0}}},
        {"last vertex", {{0, 0, 0}, {4, 0, 0}, {8, 4, 0}}, false, 2, {{4, 0, 0}}},
        {"middle vertex", {{0, 0, 0}, {4, 0, 0}, {8, 4, 0}}, false, 1, {{0, 0, 0}, {8, 4, 0}}},
        {"two vertices", {{0, 0, 0}, {4, 0, 0}}, false, 1, {{0, 0, 0}}},
        {"closed, first vertex", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, true, 0, {{4, 0, 0}}},
    };
    for (const Case& c : cases) {
        if (cad::Entity* old = doc().modelSpace().entityAt(0)) doc().deleteEntity(*old);
        cad::Entity& e = polyline(c.vertices, c.closed);
        e.setGripsShown(true);
        const cad::Point grip = c.vertices[c.vertex];
        std::vector<std::pair<cad::Point, cad::Point>> band;
        cad::Point cursor;
        whenWaiting([&] {
            EXPECT_TRUE(sink->pointMoveActive()) << c.what;
            const QPoint at = pixel({6, -3, 0});
            cursor = view().toDrawing(QPointF(at));
            moveTo(at);
            band = sink->bandLines();
            key(Qt::Key_Escape);
        });
        click(grip, 1, 1);
        ASSERT_EQ(band.size(), c.from.size()) << c.what;
        for (std::size_t i = 0; i < band.size(); ++i) {
            EXPECT_EQ(band[i].first, c.from[i]) << c.what;
            EXPECT_DOUBLE_EQ(band[i].second.x, cursor.x) << c.what;
        }
        EXPECT_TRUE(sink->bandLines().empty()) << c.what;   // Escape took the band away
        EXPECT_EQ(e.data<cad::PolylineData>().vertices, c.vertices) << c.what;
    }
}

TEST_F(Mouse, TheBandIsPaintedWithoutADesignOrItsReferenceLines) {
    // the overlay's lines need a design; the band of a vertex move does not
    cad::Entity& e = polyline({{0, 0, 0}, {4, 0, 0}, {8, 4, 0}});
    e.setGripsShown(true);
    auto lit = [&](const QImage& image, cad::Point p) {
        const QPoint at = pixel(p);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (image.pixelColor(at + QPoint(dx, dy)).lightness() > 100) return true;
        return false;
    };
    bool during = false, after = true;
    whenWaiting([&] {
        moveTo(pixel({4, -6, 0}));   // the band runs from (0, 0) and (8, 4) down to here
        during = lit(view().renderToImage(), {2, -3, 0});
        key(Qt::Key_Escape);
    });
    ASSERT_EQ(app->current_drawing(), nullptr);
    click({4, 0, 0}, 1, 1);
    after = lit(view().renderToImage(), {2, -3, 0});
    EXPECT_TRUE(during);
    EXPECT_FALSE(after);
}

TEST_F(Mouse, OrthoSlidesAVertexFromItsOldPlaceVerticallyOnATie) {
    cad::Entity& e = polyline({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
    e.setGripsShown(true);
    doc().changeSettings().orthoMode = true;
    doc().clearUndo();
    // a point as far across as up from (4, 0): the tie keeps x
    whenWaiting([&] {
        commandLine().showCADPrompt("New Point : ");
        type("5,1");
        key(Qt::Key_Return, Qt::NoModifier, "\r");
    });
    click({4, 0, 0}, 1, 1);
    EXPECT_EQ(e.data<cad::PolylineData>().vertices[1], (cad::Point{4, 1, 0}));
    EXPECT_EQ(e.data<cad::PolylineData>().vertices[0], (cad::Point{0, 0, 0}));
}

TEST_F(Mouse, AtTheEndOfAVertexMoveOrthoComesFirstAndASnapWinsOverIt) {
    cad::Entity& e = polyline({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
    doc().add(cad::LineData{{4.05, 3.0, 0}, {9, 9, 0}});
    e.setGripsShown(true);
    doc().changeSettings().orthoMode = true;
    doc().changeSettings().entitySnap = 1;   // endpoints
    doc().clearUndo();
    whenWaiting([&] {
        type("5,3.02");   // ortho about (4, 0) takes it to (4, 3.02), beside the other line's end
        key(Qt::Key_Return, Qt::NoModifier, "\r");
    });
    click({4, 0, 0}, 1, 1);
    EXPECT_EQ(e.data<cad::PolylineData>().vertices[1], (cad::Point{4.05, 3.0, 0}));
    EXPECT_EQ(e.data<cad::PolylineData>().vertices[2], (cad::Point{8, 0, 0}));
    ASSERT_TRUE(doc().undo());
    EXPECT_EQ(e.data<cad::PolylineData>().vertices[1], (cad::Point{4, 0, 0}));
    EXPECT_FALSE(doc().canUndo());
}

TEST_F(Mouse, EmptySpaceStartsAWindowSelectionWithPickSizeZero) {
    cad::Entity& a = line();
    cad::Entity& b = doc().add(cad::LineData{{0, 5, 0}, {2, 5, 0}});
    const int pickSize = control().input().pickSize();
    int pickWhileDragged = -1;
    whenWaiting([&] {
        pickWhileDragged = control().input().pickSize();
        click({12, 6, 0});
    });
    click({-2, -3, 0});
    EXPECT_EQ(pickWhileDragged, 0);
    EXPECT_EQ(control().input().pickSize(), pickSize);
    EXPECT_TRUE(a.gripsShown());
    EXPECT_TRUE(b.gripsShown());
    EXPECT_EQ(grips().count(), 2);
}

TEST_F(Mouse, ACommandWordTypedAfterAClickInEmptySpaceRunsAsACommand) {
    line();
    const double height = view().viewHeight();
    whenWaiting([this] {
        type("zoomin");
        key(Qt::Key_Return, Qt::NoModifier, "\r");
    });
    click({-2, -3, 0});   // opens a selection window
    EXPECT_FALSE(control().runningCommands());
    EXPECT_NEAR(view().viewHeight(), height / 1.5, 1e-9 * height);
    EXPECT_EQ(history().find("Error"), std::string::npos) << history();
    EXPECT_TRUE(history().ends_with(": zoomin\r\n: ")) << history();
    EXPECT_EQ(grips().count(), 0);

    // A point typed instead still closes the window.
    whenWaiting([this] {
        type("12,6");
        key(Qt::Key_Return, Qt::NoModifier, "\r");
    });
    click({-2, -3, 0});
    EXPECT_EQ(grips().count(), 1);
}

TEST_F(Mouse, WhileACommandRunsAClickOnlyEchoesItsPoint) {
    cad::Entity& e = line();
    commandLine().showCADPrompt("First point : ");
    std::string echoed;
    whenWaiting([&] {
        const std::string before = history();
        click({5, 0, 0});
        echoed = history().substr(before.size());
    });
    const auto p = control().input().getPoint();
    ASSERT_TRUE(p);
    EXPECT_EQ(echoed, Functions::FormatPoint(Point3{p->x, p->y, 0}));
    EXPECT_FALSE(e.gripsShown());

    // the right button ends the command's input; it shows no menu
    bool menuShown = false;
    whenWaiting([&] {
        QTimer::singleShot(0, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menuShown = true;
                popup->close();
            }
        });
        click({5, 0, 0}, 0, 0, Qt::RightButton);
    });
    EXPECT_FALSE(control().input().getPoint());
    QApplication::processEvents();
    EXPECT_FALSE(menuShown);
}

TEST_F(Mouse, ARightClickWithNothingRunningPopsUpTheModifyMenu) {
    QString shown;
    QTimer::singleShot(50, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown = popup->objectName();
            popup->close();
        }
    });
    click({5, 5, 0}, 0, 0, Qt::RightButton);
    EXPECT_EQ(shown, "mnuModify");
}

TEST_F(Mouse, TheWheelZoomsAboutTheCursor) {
    struct Case {
        bool reverse;
        std::vector<int> deltas;
        double factor;
    };
    const Case cases[] = {
        {false, {240}, 1.21}, {true, {120}, 0.9}, {true, {-120}, 1.1}, {false, {-120, 120}, 0.99}, {false, {0}, 1.0},
        {false, {60}, std::sqrt(1.1)},
    };
    for (const Case& c : cases) {
        cad::DisplaySettings s = view().displaySettings();
        s.reverseWheelMouseZoom = c.reverse;
        view().setDisplaySettings(s);
        view().setViewHeight(20.0);
        const QPoint cursor = pixel({2, 3, 0});
        moveTo(cursor);
        const cad::Point under = view().toDrawing(QPointF(cursor));
        int redraws = 0;
        const auto counting = QObject::connect(&view(), &cad::CadView::pictureDiscarded, [&] { ++redraws; });
        for (int delta : c.deltas) {
            // the event's own position is elsewhere: the cursor's counts
            QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view().viewport(), &wheel);
        }
        QObject::disconnect(counting);
        EXPECT_GE(redraws, static_cast<int>(c.deltas.size())) << c.deltas.front();   // a delta of 0 redraws too
        EXPECT_NEAR(view().viewHeight(), 20.0 * c.factor, 1e-9) << c.deltas.front();
        EXPECT_NEAR(view().toPixel(under).x(), cursor.x(), 1.0);
        EXPECT_NEAR(view().toPixel(under).y(), cursor.y(), 1.0);
    }
}
