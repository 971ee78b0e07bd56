// The body tools on their command words in the loaded main window: the boom's point
// and a new frame's station are picked through the drawing window's control, typed on
// the command line as a user would; the body is the first one the selection holds.

#include "AnswerWindow.h"
#include "CommandsFixture.h"

#include "bodies/clsBody.h"
#include "body_dialogs/BodyCommandWords.h"
#include "body_dialogs/BodyCommands.h"
#include "body_dialogs/frmAddBoom.h"
#include "body_dialogs/frmAddFrame.h"
#include "body_dialogs/frmFairBody.h"
#include "body_dialogs/frmFrameSelector.h"
#include "cad/model/Entity.h"
#include "commands/CommandFramework.h"
#include "commands/SelectionCommands.h"
#include "core/settings/UnitSystems.h"
#include "document/drawing.h"
#include "fuselage/FuselageComponents.h"
#include "fuselage/NacelleClass.h"
#include "ui/MessageBoxRecorder.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <set>

using ParseCommands::runCommand;

class BodyCommandWords : public CommandsFixture {
protected:
    void SetUp() override {
        CommandsFixture::SetUp();
        installFuselageAndNacelles();   // the program's own boom maker
        installBodyCommands();
        UnitSystems::SetMetricUnits();
        app->newDrawing(doc());
        draw = app->current_drawing().get();
    }
    void TearDown() override {
        BodyCommands::closeForms();
        CommandsFixture::TearDown();
        componentFactories() = m_saved;
    }

    /// INSERTBOOM with these sizes in metres, the reference point typed at the prompt.
    void insertBoom(const QString& point, const char* forward = "0.2", const char* aft = "0.1",
                    const char* length = "3") {
        testing_support::whenModalUp<frmAddBoom>([=](frmAddBoom& form) {
            form.ForwardDiameter->setText(forward);
            form.AftDiameter->setText(aft);
            form.Length->setText(length);
            form.OK->click();
        });
        withAnswers({point}, [] { runCommand("INSERTBOOM", "", true); });
    }
    NacelleClass& boom(std::size_t i) { return dynamic_cast<NacelleClass&>(*draw->nacelles.at(i)); }
    clsBody& body() { return boom(0).getBody(); }

    ComponentFactories m_saved = componentFactories();
    drawing* draw = nullptr;
};

TEST_F(BodyCommandWords, InsertBoomPicksItsPointThroughTheDrawingWindowAsOneUndoStep) {
    draw->showSideView();
    const double s = draw->drawing_scale;
    doc().clearUndo();
    insertBoom(QString("%1,%2").arg(2 * s).arg(0.5 * s));
    EXPECT_NE(history().find("Please select reference point for boom: "), std::string::npos) << history();
    ASSERT_EQ(draw->nacelles.size(), 1u);
    EXPECT_EQ(boom(0).myengine(), nullptr);
    EXPECT_NEAR(boom(0).ref_point().x, 2.0, 1e-9);   // the side view's second coordinate is z
    EXPECT_NEAR(boom(0).ref_point().y, 0.0, 1e-9);
    EXPECT_NEAR(boom(0).ref_point().z, 0.5, 1e-9);

    runCommand("UNDO", "", true);   // the whole insertion is one step
    EXPECT_TRUE(app->current_drawing()->nacelles.empty());

    // Esc at the prompt adds nothing
    draw = app->current_drawing().get();
    testing_support::whenModalUp<frmAddBoom>([](frmAddBoom& form) { form.OK->click(); });
    withAnswers({kEscape}, [] { runCommand("INSERTBOOM", "", true); });
    EXPECT_TRUE(draw->nacelles.empty());
}

TEST_F(BodyCommandWords, FrameWordsWorkOnTheSelectedBoom) {
    draw->showSideView();
    const double s = draw->drawing_scale;
    insertBoom(QString("%1,0").arg(2 * s));
    ASSERT_EQ(draw->nacelles.size(), 1u);
    const std::int32_t frames = body().getNFrontStations();

    // a station picked in the side view, the boom chosen from the selection
    boom(0).selectEntities("SIDE");
    ASSERT_GT(Actions::getMainSelectionSet().count(), 0);
    withAnswers({QString("%1,0").arg(3.3 * s)}, [] { runCommand("INSERTFRAME", "", true); });
    EXPECT_NE(history().find("Please select position for new frame: "), std::string::npos) << history();
    ASSERT_EQ(body().getNFrontStations(), frames + 1);
    bool atStation = false;
    for (std::int32_t i = 0; i < body().getNFrontStations(); ++i)
        atStation = atStation || std::abs(body().getFrontStation(i) - 3.3) < 1e-9;
    EXPECT_TRUE(atStation);
    // a cancelled pick adds nothing
    boom(0).selectEntities("SIDE");
    withAnswers({kEscape}, [] { runCommand("INSERTFRAME", "", true); });
    EXPECT_EQ(body().getNFrontStations(), frames + 1);

    // the fairing window names the kind of body it works on
    boom(0).selectEntities("SIDE");
    QString caption;
    testing_support::answering<QWidget>(
        [&caption](QWidget& modal) {
            caption = modal.windowTitle();
            modal.close();
        },
        [] { runCommand("FAIRBODY", "", true); });
    EXPECT_EQ(caption, "Fair Nacelle");

    // the frame selector lists the boom's frames, in the front view, the selection cleared
    boom(0).selectEntities("SIDE");
    runCommand("FRAMES", "", true);
    EXPECT_EQ(draw->current_view, "FRONT");
    EXPECT_EQ(Actions::getMainSelectionSet().count(), 0);
    frmFrameSelector& selector = BodyCommands::frameSelectorForm();
    EXPECT_TRUE(selector.isVisible());
    EXPECT_EQ(selector.FrameList->count(), body().getNFrontStations());
    selector.CloseBtn->click();
}

// The fairing window's caption tells which body the word chose; nothing opens without a design.
TEST_F(BodyCommandWords, WithoutABodyInTheSelectionTheFuselageIsChosen) {
    const auto fairingCaption = [] {
        QString opened;
        testing_support::WindowAnswer fairing("the fairing window", testing_support::modalUp<QWidget>, [&opened](QWidget& modal) {
            opened = modal.windowTitle();
            modal.close();
        });
        runCommand("FAIRBODY", "", true);
        return opened;
    };
    ASSERT_NE(draw->Fuselage, nullptr);
    EXPECT_EQ(fairingCaption(), "Fair Fuselage");   // nothing selected
    Actions::selectEntity(&doc().add(cad::LineData{{0, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(fairingCaption(), "Fair Fuselage");   // an entity of no component

    app->closeDrawing();
    for (const char* word : {"FAIRBODY", "INSERTBOOM", "INSERTFRAME", "FRAMES"}) {
        EXPECT_EQ(fairingCaption(), "") << word;
        runCommand(word, "", true);
        EXPECT_EQ(history().find("not built yet"), std::string::npos) << word;
    }
}

// Each frame tool is one undo step of drawing and design, none when the body refused or
// the dialog was cancelled: one UNDO gives the frames and entities as they were.
class BodyUndoSteps : public BodyCommandWords {
protected:
    void SetUp() override {
        BodyCommandWords::SetUp();
        draw->showSideView();
        draw->rescaleDrawing(2.0);   // 2 drawing units a metre
        insertBoom("4,0", "0.2", "0.1", "4");   // from 2 m to 6 m
        draw = app->current_drawing().get();
        ASSERT_EQ(draw->nacelles.size(), 1u);
    }
    std::vector<double> stations() {
        draw = app->current_drawing().get();
        std::vector<double> out;
        for (std::int32_t i = 0; i < body().getNFrontStations(); ++i) out.push_back(body().getFrontStation(i));
        return out;
    }
    std::set<std::string> handles() const {
        std::set<std::string> out;
        for (const cad::Entity* e : doc().modelSpace().entities()) out.insert(e->handle().text());
        return out;
    }
    void undo() {
        runCommand("UNDO", "", true);
        draw = app->current_drawing().get();
    }
    /// The boom's insertion is the next step to undo.
    void expectTheBoomNextToUndo() {
        undo();
        EXPECT_TRUE(draw->nacelles.empty());
    }
    ui::MessageBoxRecorder boxes;
};

TEST_F(BodyUndoSteps, AFramePickedInTheSideViewIsOneStep) {
    const std::vector<double> before = stations();
    const std::set<std::string> entities = handles();
    boom(0).selectEntities("SIDE");
    withAnswers({"10,0"}, [] { runCommand("INSERTFRAME", "", true); });
    std::vector<double> added = stations();
    ASSERT_EQ(added.size(), before.size() + 1);
    EXPECT_NE(std::find(added.begin(), added.end(), 5.0), added.end()) << "x 10 at 2 du/m is 5 m";

    undo();
    EXPECT_EQ(stations(), before);
    EXPECT_EQ(handles(), entities) << "no outline left behind";
    runCommand("REDO", "", true);
    EXPECT_EQ(stations(), added);
    undo();

    // a station on a frame is refused by the body: no step
    boom(0).selectEntities("SIDE");
    withAnswers({QString::number(2 * before.front(), 'g', 17) + ",0"}, [] { runCommand("INSERTFRAME", "", true); });
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().front().text, "Sorry there is already a frame at that station");
    EXPECT_EQ(stations(), before);
    expectTheBoomNextToUndo();
}

TEST_F(BodyUndoSteps, TheFrameSelectorsAddAndTheFairingsAppliesAreOneStepEach) {
    const std::vector<double> before = stations();
    boom(0).selectEntities("SIDE");
    runCommand("FRAMES", "", true);   // a step: the front view
    frmFrameSelector& selector = BodyCommands::frameSelectorForm();
    testing_support::whenModalUp<frmAddFrame>([](frmAddFrame& form) {
        form.FrameLocation->setText("3.5");
        form.OK->click();
    });
    selector.AddBtn->click();
    EXPECT_EQ(stations().size(), before.size() + 1);
    EXPECT_EQ(selector.FrameList->count(), static_cast<int>(before.size()) + 1);
    testing_support::whenModalUp<frmAddFrame>([](frmAddFrame& form) { form.Cancel->click(); });
    selector.AddBtn->click();   // cancelled: no step
    selector.FrameList->item(0)->setCheckState(Qt::Unchecked);   // an outline and its mirror image hidden: a step
    selector.CloseBtn->click();                                  // all shown again: a step
    undo();
    undo();
    EXPECT_EQ(stations().size(), before.size() + 1);
    undo();
    EXPECT_EQ(stations(), before);
    EXPECT_EQ(draw->current_view, "FRONT");
    undo();
    EXPECT_EQ(draw->current_view, "SIDE");

    // two Applies and OK: one step with the view switch the first Apply makes
    boom(0).selectEntities("SIDE");
    testing_support::whenModalUp<frmFairBody>([](frmFairBody& form) {
        form.btnApply->click();
        form.btnApply->click();
        form.OK->click();
    });
    runCommand("FAIRBODY", "", true);
    EXPECT_EQ(app->current_drawing()->current_view, "FRONT");
    undo();
    EXPECT_EQ(draw->current_view, "SIDE");
    EXPECT_EQ(stations(), before);
    expectTheBoomNextToUndo();
}
