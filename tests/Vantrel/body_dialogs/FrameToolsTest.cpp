/*
 * Tests the windows that list, show, hide, add and delete a body's frames, on a fuselage with
 * frames at 1, 2, 2.5, 3 and 4 m. The selector stays open while the test clicks its buttons,
 * whereas the add and delete dialogs are modal and need a script queued with whenShown before the
 * call that opens them. Frames are addressed by index in station order, so adding or deleting one
 * moves those behind it, and the list must follow the body.
 */
#include "DialogFixture.h"

#include "body_dialogs/frmAddFrame.h"
#include "body_dialogs/frmDeleteFrame.h"
#include "body_dialogs/frmFrameSelector.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "document/Mirroring.h"
#include "document/XData.h"

#include "cad/model/Entity.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

class FrameTools : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        fuselage = std::make_shared<bodytest::FakeBodyComponent>(true);
        shapedBody(fuselage->body, true);
        fuselage->body.AddFrame(2.5);   // five frames, with their mirror images
    }
    clsBody& body() { return fuselage->body; }
    /// Whether the frame's outline and its mirror image are shown.
    std::pair<bool, bool> shown(std::int32_t i) {
        vtlPolyline* p = body().getFrontStationOutline(i);
        XData x;
        x.readXData(*p->entity());
        cad::Entity* image = Functions::findEntityFromHandle(doc, x.getParam("MObject"));
        return {p->entity()->common().highlight == 0, image && image->common().highlight == 0};
    }
    // Appends " x" to the text of a checked entry, so one string tells both label and check state.
    std::vector<std::string> listed(QListWidget* list) {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->item(i)->text().toStdString() + (list->item(i)->checkState() == Qt::Checked ? " x" : ""));
        return out;
    }
    std::shared_ptr<bodytest::FakeBodyComponent> fuselage;
};

TEST_F(FrameTools, SelectorUnitSuffixFollowsTheDrawingScale) {
    // 1 / 0.3048 is about 3.28084: 3.2808 differs by 0.00004 and matches, 3.27 differs by about
    // 0.011 and does not. Zero against 1e-9 matches, which a purely relative comparison would
    // reject.
    EXPECT_TRUE(frmFrameSelector::isClose(3.2808, 1 / 0.3048));
    EXPECT_FALSE(frmFrameSelector::isClose(3.27, 1 / 0.3048));
    EXPECT_TRUE(frmFrameSelector::isClose(0.0, 1e-9));
    struct Case {
        double scale;
        std::string first;
    };
    const auto n = [](double v) { return Macros::formatNumber(v); };
    // The first frame is at 1 m, so its label shows the scale itself, and a scale that fits no
    // known unit, such as 7, leaves the number bare.
    for (const Case& c : std::vector<Case>{{3.2808, n(3.2808) + " ft"}, {1.0, n(1) + " m"}, {7.0, n(7)}, {100.0, n(100) + " cm"}}) {
        design().drawing_scale = c.scale;
        frmFrameSelector& s = BodyCommands::frameSelectorForm();
        s.runForm(fuselage);
        EXPECT_EQ(s.FrameList->item(0)->text().toStdString(), c.first) << c.scale;
    }
    design().drawing_scale = 2.0;
}

TEST_F(FrameTools, SelectorShowsAndHidesOutlinesWithTheirImages) {
    design().showSideView();
    BodyCommands::showFrameSelector(design(), fuselage);
    EXPECT_EQ(design().current_view, "FRONT");
    frmFrameSelector& s = BodyCommands::frameSelectorForm();
    EXPECT_TRUE(s.isVisible());
    ASSERT_EQ(s.FrameList->count(), 5);
    s.ClearBtn->click();
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ(shown(i), std::make_pair(false, false)) << i;
    EXPECT_FALSE(logged({"regen"}).empty());
    s.SetBtn->click();
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ(shown(i), std::make_pair(true, true)) << i;
    s.FrameList->item(3)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(shown(3), std::make_pair(false, false));
    EXPECT_EQ(shown(2), std::make_pair(true, true));

    // a frame added through the selector is listed checked; the hidden one stays hidden
    whenShown([](QWidget& w) {
        auto& f = static_cast<frmAddFrame&>(w);
        EXPECT_EQ(f.FrameLocationUnits->text().toStdString(), "ft");
        // Read as metres, 1.5 falls between the frames at 1 and 2 and lands at index 1, which
        // moves the hidden frame from index 3 to 4. In feet it would be about 0.46 m and come
        // first.
        f.FrameLocationUnits->setText("m");
        f.FrameLocation->setText("1.5");
        f.OK->click();
    });
    s.AddBtn->click();
    ASSERT_EQ(s.FrameList->count(), 6);
    EXPECT_EQ(s.FrameList->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(s.FrameList->item(4)->checkState(), Qt::Unchecked);
    EXPECT_EQ(shown(4), std::make_pair(false, false));   // its new image is hidden again too

    // Everything is hidden again first, so the outlines seen below were brought back by closing.
    s.ClearBtn->click();
    s.CloseBtn->click();
    for (std::int32_t i = 0; i < 6; ++i) EXPECT_EQ(shown(i), std::make_pair(true, true)) << i;
    EXPECT_FALSE(s.isVisible());
}

// The selector must cope both with a body deleted while its component lives on and with a
// component that is gone. It notices at the next button click, empties the list and, for the
// deleted body, disables the buttons.
TEST_F(FrameTools, SelectorLetsGoOfADeletedBody) {
    frmFrameSelector& s = BodyCommands::frameSelectorForm();
    s.runForm(fuselage);
    body().Delete();
    s.SetBtn->click();
    EXPECT_EQ(s.FrameList->count(), 0);
    EXPECT_FALSE(s.SetBtn->isEnabled());
    EXPECT_FALSE(s.AddBtn->isEnabled());

    auto other = std::make_shared<bodytest::FakeBodyComponent>(false);
    shapedBody(other->body, false);
    s.runForm(other);
    ASSERT_EQ(s.FrameList->count(), 4);
    // This was the test's only reference; the list empties afterwards because the selector does
    // not keep the component alive.
    other.reset();
    s.ClearBtn->click();
    EXPECT_EQ(s.FrameList->count(), 0);
}

TEST_F(FrameTools, DeletingTheSecondAndFourthOfFiveFrames) {
    const std::vector<double> before{1, 2, 2.5, 3, 4};
    std::vector<std::string> after;
    whenShown([&](QWidget& w) {
        auto& f = static_cast<frmDeleteFrame&>(w);
        // A failed ASSERT leaves just this script; whenShown then closes the dialog, so the test
        // does not hang.
        ASSERT_EQ(f.FrameList->count(), 5);
        EXPECT_EQ(f.FrameList->item(0)->text().toStdString(), Macros::formatNumber(Ostrand::ConvertUnits(1, "m", "ft")) + " ft");
        f.FrameList->item(1)->setCheckState(Qt::Checked);
        // Checks two entries at once: removing index 1 moves the later frames down, so index 3
        // must still mean the frame at 3 m. Deleting by stale index would take the one at 4 m
        // instead.
        f.FrameList->item(3)->setCheckState(Qt::Checked);
        f.DeleteBtn->click();
        after = listed(f.FrameList);
        f.CloseBtn->click();
    });
    BodyCommands::deleteFrameForm().runForm(nullptr, fuselage.get());
    EXPECT_EQ(after.size(), 3u);
    // A checked entry would end in " x", so this also shows that no check mark is left over.
    for (const std::string& e : after) EXPECT_EQ(e.substr(e.size() - 2), "ft");
    ASSERT_EQ(body().getNFrontStations(), 3);
    EXPECT_EQ(body().getFrontStation(0), 1.0);
    EXPECT_EQ(body().getFrontStation(1), 2.5);
    EXPECT_EQ(body().getFrontStation(2), 4.0);
}

TEST_F(FrameTools, AddFrameTakesTheStationInTheLabelsUnit) {
    struct Case {
        const char* typed;
        std::int32_t frames;
    };
    // The cases build on each other: a blank entry leaves the five frames, then the typed station
    // makes six.
    for (const Case& c : std::vector<Case>{{"", 5}, {"39.37 in", 6}}) {
        whenShown([&](QWidget& w) {
            auto& f = static_cast<frmAddFrame&>(w);
            f.FrameLocation->setText(c.typed);
            if (*c.typed) {
                QFocusEvent out(QEvent::FocusOut);   // leaving the entry moves a typed unit into the label
                QCoreApplication::sendEvent(f.FrameLocation, &out);
                EXPECT_EQ(f.FrameLocationUnits->text().toStdString(), "in");
            }
            f.OK->click();
        });
        design().showFrontView();
        BodyCommands::insertFrame(design(), fuselage.get());
        EXPECT_EQ(body().getNFrontStations(), c.frames) << c.typed;
    }
    // 39.37 in is 0.999998 m, just short of the frame at 1 m, so the new frame is a separate one
    // and comes first.
    EXPECT_NEAR(body().getFrontStation(0), 39.37 * 0.0254, 1e-12);

    design().showSideView();
    BodyCommands::insertFrame(design(), fuselage.get());   // the front view only: would wait if shown
    bodytest::FakeOtherComponent other;
    design().showFrontView();
    // A component without a body is passed over even in the front view; no script is queued, so a
    // dialog here would wait.
    BodyCommands::insertFrame(design(), &other);
}
