/*
 * Runs the fairing dialog on a fuselage and a nacelle body and checks what it shows and what it
 * writes back to the frames. Each test first queues a script with whenShown and then calls
 * fairBody, which blocks until the script has closed the dialog; what the script saw is kept in
 * locals and checked afterwards. The script edits the series behind the charts or types into the
 * boxes, and the result is read from the body's shape parameters and outline vertices. The dialog
 * keeps some state from one use to the next, so the order of openings within a test matters.
 */
#include "DialogFixture.h"

#include "body_dialogs/DragChartView.h"
#include "body_dialogs/frmFairBody.h"
#include "core/text/ProgramServices.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QUrl>
#include <QValueAxis>

class FairBodyDialog : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        shapedBody(fuselage.body, true);
        shapedBody(nacelle.body, false, 2.0);
    }
    // Collects one shape parameter over all frames: 0 is the upper curvature, 1 the lower, and 2
    // the height of the greatest width as a fraction from the bottom (0) to the top (1).
    std::vector<double> shapes(const clsBody& b, int which) {
        std::vector<double> out;
        for (std::int32_t i = 0; i < b.getNFrontStations(); ++i) {
            double s[3] = {};
            b.getShapeParams(i, s[0], s[1], s[2]);
            out.push_back(s[which]);
        }
        return out;
    }
    bodytest::FakeBodyComponent fuselage{true};
    bodytest::FakeBodyComponent nacelle{false};
};

// No script is queued here, so a dialog that did open would have nobody to close it.
TEST_F(FairBodyDialog, OtherObjectsShowNothing) {
    bodytest::FakeOtherComponent other;
    BodyCommands::fairBody(&other);   // would wait for the user if it showed
    BodyCommands::fairBody(nullptr);
    EXPECT_FALSE(BodyCommands::fairBodyForm().isVisible());
}

TEST_F(FairBodyDialog, ShowsTheBodyAndItsPointCount) {
    // Frame 2 gets values unlike its neighbours', so the charts must show them at the right index:
    // 0.3 among the upper shapes, and a quarter of the way up among the heights.
    fuselage.body.reshapeFrame(2, 0.3, 0.7, 0.25, 32);
    std::string caption, count;
    std::vector<double> upper, heights;
    whenShown([&](QWidget& w) {
        auto& f = static_cast<frmFairBody&>(w);
        caption = f.windowTitle().toStdString();
        count = f.NPoints->text().toStdString();
        for (const QPointF& p : frmFairBody::editedSeries(f.UpperShape)->points()) upper.push_back(p.y());
        for (const QPointF& p : frmFairBody::editedSeries(f.HeightMaxWidth)->points()) heights.push_back(p.y());
        f.Cancel->click();
    });
    BodyCommands::fairBody(&fuselage);
    EXPECT_EQ(caption, "Fair Fuselage");
    EXPECT_EQ(count, "32");   // 17 vertices of a half frame
    EXPECT_EQ(upper, (std::vector<double>{0.5, 0.5, 0.3, 0.5}));
    // drawn at scale 2: the frame at x = 3 is widest a quarter up from -0.3 to 0.5
    ASSERT_EQ(heights.size(), 4u);
    // The bottom is at -0.3 and the height 0.8, so the widest place is -0.3 + 0.25 * 0.8 = -0.1 m,
    // drawn at -0.2.
    EXPECT_NEAR(heights[2], 2 * (-0.3 + 0.25 * 0.8), 1e-12);

    nacelle.body.reshapeFrame(0, 0.5, 0.5, 0.5, 16);
    whenShown([&](QWidget& w) {
        auto& f = static_cast<frmFairBody&>(w);
        caption = f.windowTitle().toStdString();
        count = f.NPoints->text().toStdString();
        f.Cancel->click();
    });
    BodyCommands::fairBody(&nacelle);
    EXPECT_EQ(caption, "Fair Nacelle");
    EXPECT_EQ(count, "32");
}

// An accepted count n gives a half frame n / 2 + 1 vertices, so 10000 gives 5001. Counts below
// zero or above 10000 end up as 32 points, thus 17 vertices, and 3.5 is taken as 4, thus 3
// vertices. Zero, 2.5 and 30 are refused with a message.
TEST_F(FairBodyDialog, PointCountsTypedAreCheckedBeforeAnythingIsApplied) {
    struct Case {
        const char* typed;
        std::size_t vertices;   // of a half frame; 0: refused
    };
    // abc is no number: refused by the box's own reading, before the count check.
    const std::vector<Case> cases{{"10000", 5001}, {"10001", 17}, {"-1", 17}, {"20000", 17}, {"3.5", 3},
                                  {"2.5", 0},      {"30", 0},     {"0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Eight points make 8 / 2 + 1 = 5 vertices, a number no accepted case yields, so a refusal
        // shows as an outline still at 5.
        fuselage.body.reshapeFrame(0, 0.5, 0.5, 0.5, 8);   // 5 vertices before
        boxes.clear();
        bool applied = false;
        whenShown([&](QWidget& w) {
            auto& f = static_cast<frmFairBody&>(w);
            f.NPoints->setText(c.typed);
            // Called directly rather than through a button, to get at the result that tells
            // acceptance from refusal; the Cancel after it does not take back what was applied.
            applied = f.applyChanges();
            f.Cancel->click();
        });
        BodyCommands::fairBody(&fuselage);
        EXPECT_EQ(applied, c.vertices > 0);
        if (c.vertices > 0) {
            EXPECT_TRUE(boxes.shown().empty());
            EXPECT_EQ(fuselage.body.getFrontStationPoints(0)->size(), c.vertices);
        } else {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, frmFairBody::countMessage);
            EXPECT_EQ(fuselage.body.getFrontStationPoints(0)->size(), 5u);
        }
    }
}

TEST_F(FairBodyDialog, ApplySwitchesToTheFrontViewAndOkDoesNot) {
    struct Case {
        bool apply;
        const char* viewAfter;
    };
    for (const Case& c : std::vector<Case>{{true, "FRONT"}, {false, "SIDE"}}) {
        design().showSideView();
        whenShown([&](QWidget& w) {
            auto& f = static_cast<frmFairBody&>(w);
            // Keeps the point's x, which places it at its frame, and changes the curvature alone.
            frmFairBody::editedSeries(f.UpperShape)->replace(1, QPointF(frmFairBody::editedSeries(f.UpperShape)->at(1).x(), 0.8));
            if (c.apply) {
                f.btnApply->click();
                f.Cancel->click();   // what Apply did stays
            } else {
                f.OK->click();
            }
        });
        BodyCommands::fairBody(&nacelle);
        EXPECT_EQ(design().current_view, c.viewAfter);
        EXPECT_DOUBLE_EQ(shapes(nacelle.body, 0)[1], 0.8);
    }
}

// The chart holds heights in drawing units at scale 2, while the body stores a fraction of the
// frame's height. On OK, values outside the outline are held to 1 at the top and 0 at the bottom;
// 0.2 drawing units are 0.1 m, and (0.1 + 0.3) / 0.8 = 0.5.
TEST_F(FairBodyDialog, HeightsBeyondTheOutlinesAreLimited) {
    whenShown([&](QWidget& w) {
        auto& f = static_cast<frmFairBody&>(w);
        QLineSeries* h = frmFairBody::editedSeries(f.HeightMaxWidth);
        h->replace(0, QPointF(h->at(0).x(), 100.0));    // above the top
        h->replace(1, QPointF(h->at(1).x(), -100.0));   // below the bottom
        h->replace(2, QPointF(h->at(2).x(), 2 * 0.1));  // at 0.1 m: (0.1 + 0.3) / 0.8
        f.OK->click();
    });
    BodyCommands::fairBody(&nacelle);
    const std::vector<double> h = shapes(nacelle.body, 2);
    EXPECT_EQ(h[0], 1.0);
    EXPECT_EQ(h[1], 0.0);
    EXPECT_NEAR(h[2], 0.5, 1e-12);
    expectFramesFit(nacelle.body);
}

// Three openings in a row: OK keeps the mirror setting for the second one, and closing by the
// window's close box resets it for the third. While mirroring is on, the lower chart is hidden and
// OK gives the lower half the upper curvatures.
TEST_F(FairBodyDialog, MirroredCurvatureAndTheStateKeptBetweenUses) {
    whenShown([&](QWidget& w) {
        auto& f = static_cast<frmFairBody&>(w);
        QLineSeries* upper = frmFairBody::editedSeries(f.UpperShape);
        upper->replace(0, QPointF(upper->at(0).x(), 0.9));
        f.mirrorUpperLower->click();
        EXPECT_FALSE(f.LowerShape->isVisibleTo(&f));
        f.OK->click();
    });
    BodyCommands::fairBody(&nacelle);
    EXPECT_EQ(shapes(nacelle.body, 1), shapes(nacelle.body, 0));
    EXPECT_DOUBLE_EQ(shapes(nacelle.body, 1)[0], 0.9);

    whenShown([&](QWidget& w) {
        auto& f = static_cast<frmFairBody&>(w);
        EXPECT_TRUE(f.mirrorUpperLower->isChecked());   // kept from the last use
        EXPECT_FALSE(f.LowerShape->isVisibleTo(&f));
        f.mirrorUpperLower->click();                    // cleared: the lower chart copies the upper
        EXPECT_TRUE(f.LowerShape->isVisibleTo(&f));
        EXPECT_DOUBLE_EQ(frmFairBody::editedSeries(f.LowerShape)->at(0).y(), 0.9);
        // Checked again before closing, so that finding it cleared at the next opening shows the
        // state was dropped and not merely left cleared.
        f.mirrorUpperLower->click();
        f.close();                                      // the close box drops the dialog's state
    });
    BodyCommands::fairBody(&nacelle);
    whenShown([&](QWidget& w) {
        auto& f = static_cast<frmFairBody&>(w);
        EXPECT_FALSE(f.mirrorUpperLower->isChecked());
        EXPECT_EQ(f.currentFocus(), nullptr);
        f.Cancel->click();
    });
    BodyCommands::fairBody(&nacelle);
}

// The keys go to the point count box; the dialog sees them first.
TEST_F(FairBodyDialog, ArrowKeysNudgeTheChartUnderTheMouse) {
    std::vector<double> upper;
    whenShown([&](QWidget& w) {
        auto& f = static_cast<frmFairBody&>(w);
        QLineSeries* s = frmFairBody::editedSeries(f.UpperShape);
        auto sendKey = [&](int key) {
            // The event lives on the stack, which is fine because sendEvent delivers it before
            // returning and does not take ownership.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(f.NPoints, &press);
        };
        f.NPoints->setFocus();
        sendKey(Qt::Key_Up);   // the mouse has not been over a chart yet
        const QPoint over = f.UpperShape->chart()->mapToPosition(s->at(1), s).toPoint();
        f.UpperShapeHandler.TheChart_OnMouseMove(Qt::NoModifier, over.x(), over.y());
        EXPECT_EQ(f.currentFocus(), &f.UpperShapeHandler);
        sendKey(Qt::Key_Up);
        for (const QPointF& p : s->points()) upper.push_back(p.y());
        f.Cancel->click();
    });
    BodyCommands::fairBody(&nacelle);
    ASSERT_EQ(upper.size(), 4u);
    // One nudge of 0.04 from 0.5. The key sent before the mouse reached the chart must not count,
    // or this would be 0.58.
    EXPECT_NEAR(upper[1], 0.54, 1e-12);
    EXPECT_EQ(upper[0], 0.5);
}

TEST_F(FairBodyDialog, HelpShowsTheFairingPage) {
    std::string opened;
    // The replaced opener records the address instead of launching a viewer. It refers to a local
    // string, so the previous one must be put back before the test ends.
    const Macros::DocumentOpener previous = Macros::setDocumentOpener([&](const QUrl& url) {
        opened = url.toString().toStdString();
        return true;
    });
    whenShown([](QWidget& w) {
        auto& f = static_cast<frmFairBody&>(w);
        f.Help->click();
        f.Cancel->click();
    });
    BodyCommands::fairBody(&nacelle);
    Macros::setDocumentOpener(previous);
    EXPECT_TRUE(opened.ends_with("help/Fairing.htm")) << opened;
}
