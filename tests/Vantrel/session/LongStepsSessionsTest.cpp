// A step the user waits for on a large drawing says what it does in the status bar while it
// works, under the busy cursor, and gives the bar and the cursor back when it ends: edits,
// their UNDO and REDO, selections, saves and opens, view switches. Nothing is timed: the words
// are shown at once here, so what is checked is that the step's own loops reach the display
// while it works.

#include "ProgramSession.h"
#include "StatusBarPaints.h"

#include "cad/commands/CadControl.h"
#include "cad/input/CadInput.h"
#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "cadwindow/frmProperties.h"
#include "commands/SelectionCommands.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"
#include "sizing_wizard/AirplaneSizingWizard.h"
#include "ui/PropertyGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

using session::ProgramSession;

namespace {

constexpr int kAdded = 4000;   // many times the pulses between two looks at the clock

/// Lines, and as many polylines for EXPLODE, to the right of the design, kept as if opened.
struct AddedEntities {
    std::vector<cad::Handle> lines, polylines;
};

AddedEntities addEntities(ProgramSession& s) {
    cad::Document& doc = s.document();
    const double left = doc.extents().max.x + 10.0;
    AddedEntities added;
    {
        const cad::Document::UndoPause filling(doc);
        for (int i = 0; i < kAdded; ++i) {
            const double x = left + i % 100 * 2.0, y = i / 100 * 2.0;
            added.lines.push_back(doc.add(cad::LineData{{x, y, 0}, {x + 1.5, y + 0.5, 0}}).handle());
            added.polylines.push_back(doc.add(cad::PolylineData{{{x, y + 1, 0}, {x + 0.75, y + 1.5, 0}, {x + 1.5, y + 1, 0}}}).handle());
        }
    }
    doc.clearUndo();
    return added;
}

void select(ProgramSession& s, const std::vector<cad::Handle>& handles) {
    s.run("CANCEL");
    s.act("select the added entities", [&] {
        for (const cad::Handle h : handles) Actions::selectEntity(s.document().findEntity(h));
    });
}

struct LongStep {
    const char* words;   // what the status bar says while the step works
    std::function<void(ProgramSession&, const AddedEntities&)> take;
};

}  // namespace

TEST(LongStepsSessions, EveryLongStepSaysSoWhileItWorksAndGivesTheBarBack) {
    try {
        ProgramSession s;
        s.wizard(&ProgramSession::finishWithDefaults);
        s.run("NEWAIRPLANE");   // view switches read the design back
        const AddedEntities added = addEntities(s);
        s.document().layers().add("Edits");
        s.run("ZOOMEXTENTS");
        QLabel* panel = s.window().statusPanel("Status");
        ASSERT_TRUE(panel);
        const std::string saved = (s.folder() / "large.dxf").string();
        const std::vector<LongStep> steps = {
            {"SELGRIPS: working", [](ProgramSession& s, const AddedEntities&) { s.run("SELGRIPS"); }},
            {"Selecting",
             [](ProgramSession& s, const AddedEntities&) {
                 s.run("CANCEL");
                 cad::CadView& view = s.view();
                 const QPoint first(2, 2), last(view.viewport()->width() - 3, view.viewport()->height() - 3);
                 const cad::CadInput& input = s.window().cadForm()->cadControl().input();
                 if (input.entityAt(view.toDrawing(first))) throw std::runtime_error("the window's corner is on an entity");
                 s.click(view.toDrawing(last));
                 s.act("window around everything", [&] { QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, first); });
             }},
            {"MOVE: working",
             [](ProgramSession& s, const AddedEntities& a) {
                 select(s, a.lines);
                 s.type("0,0").type("1,0").run("MOVE");
             }},
            {"UNDO: working", [](ProgramSession& s, const AddedEntities&) { s.run("UNDO"); }},
            {"REDO: working", [](ProgramSession& s, const AddedEntities&) { s.run("REDO"); }},
            {"COPY: working", [](ProgramSession& s, const AddedEntities&) { s.type("0,0").type("0,500").run("COPY"); }},
            {"ROTATE: working", [](ProgramSession& s, const AddedEntities&) { s.type("0,0").type("5").run("ROTATE"); }},
            {"SCALE: working", [](ProgramSession& s, const AddedEntities&) { s.type("0,0").type("1.1").run("SCALE"); }},
            {"MIRROR: working", [](ProgramSession& s, const AddedEntities&) { s.type("0,0").type("0,10").type("N").run("MIRROR"); }},
            {"Editing the drawing",
             [](ProgramSession& s, const AddedEntities&) {
                 // a change of layer in the properties pane: no command word
                 frmProperties* pane = s.window().findChild<frmProperties*>();
                 s.act("set the layer of the selection", [&] {
                     pane->RefreshProps(nullptr);
                     ui::PropertyGrid* grid = pane->EntityProperties();
                     ui::PropertyRow* row = grid->find("Layer");
                     if (!row) throw std::runtime_error("the properties pane shows no Layer row");
                     grid->commitEdit(row, "Edits");
                 });
             }},
            {"DELETE: working", [](ProgramSession& s, const AddedEntities&) { s.run("DELETE"); }},
            {"EXPLODE: working",
             [](ProgramSession& s, const AddedEntities& a) {
                 select(s, a.polylines);
                 s.run("EXPLODE");
             }},
            {"SAVEAS: working",
             [&saved](ProgramSession& s, const AddedEntities&) {
                 s.run("CANCEL");
                 s.chooseFile(saved).run("SAVEAS");
             }},
            {"SAVE: working", [](ProgramSession& s, const AddedEntities&) { s.run("SAVE"); }},
            // after a line drawn: on the drawing as the save left it, a view switch reads nothing back
            {"SIDEVIEW: working",
             [](ProgramSession& s, const AddedEntities&) {
                 s.type("0,0").type("1,1").run("LINE");
                 s.run("SIDEVIEW");
             }},
            {"TOPVIEW: working", [](ProgramSession& s, const AddedEntities&) { s.run("TOPVIEW"); }},
            {"OPEN: working", [&saved](ProgramSession& s, const AddedEntities&) { s.chooseFile(saved).run("OPEN"); }},
        };
        for (const LongStep& step : steps) {
            session::StatusBarPaints painted(*panel);
            step.take(s, added);
            EXPECT_GE(painted.shown(step.words), 1) << step.words << " was not painted; the bar showed: "
                                                    << ::testing::PrintToString(painted.texts);
            EXPECT_TRUE(painted.busyWhile(step.words)) << step.words;
            EXPECT_NE(panel->text().toStdString().rfind(step.words, 0), 0u) << step.words << " stayed";
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "after " << step.words;
        }
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << f.what();
    }
}
