// A step the designer takes that changes nothing says why, or says nothing and changes nothing:
// EXPLODE of an array of block references, a rescale to the unit the drawing has, the wizard's
// drag area left empty. And a pane edit the design cannot take is refused naming the component
// and its part as the components window and the designer know them, not handles and keys.

#include "ProgramSession.h"
#include "SessionScripts.h"

#include "cad/model/Document.h"
#include "commands/SelectionCommands.h"
#include "commands/frmCommand.h"
#include "cadwindow/frmProperties.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "document/XData.h"
#include "sizing_wizard/AirplaneSizingWizard.h"
#include "ui/PropertyGrid.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <string>

using session::newDesign;
using session::ProgramSession;
using session::runSession;

namespace {

// The whole command window text so far, as a copy. A test notes its length before a step and reads
// only what follows, so words left by an earlier step cannot satisfy a check. This holds as long
// as the history only grows.
std::string commandHistory() { return theApp->fCommandForm->history().toStdString(); }

}  // namespace

TEST(StepsThatSayWhySessions, ExplodeOfABlockReferenceArraySaysWhyItStaysWhole) {
    runSession("EXPLODE of an array", [](ProgramSession& s) {
        newDesign(s);
        cad::Entity* array = nullptr;
        s.act("an array of a block of two lines, three by two", [&] {
            cad::Document& doc = s.document();
            cad::Block& block = doc.addBlock("TWOLINES", {0.0, 0.0, 0.0});
            block.add(cad::EntityValue{cad::CommonData{}, cad::LineData{{0, 0, 0}, {1, 0, 0}}, {}});
            block.add(cad::EntityValue{cad::CommonData{}, cad::LineData{{0, 0, 0}, {0, 1, 0}}, {}});
            // Three columns and two rows at a spacing of 2 put the cells at x 500, 502, 504 and y
            // 500, 502. The block's lines are 1 long, so no cell touches its neighbour.
            cad::InsertData cells{"TWOLINES", {500, 500, 0}};
            cells.columns = 3;
            cells.rows = 2;
            cells.columnSpacing = cells.rowSpacing = 2.0;
            array = &doc.add(cells);
        });
        s.act("select the array", [&] { Actions::selectEntity(array); });
        // Taken after the selection, so that the comparison below sees only what EXPLODE did.
        const session::Snapshot before = s.snapshot();
        const std::string history = commandHistory();
        s.run("EXPLODE");
        const std::string said = commandHistory().substr(history.size());
        // The count is of arrays, not of cells: six cells in one array are reported as 1.
        EXPECT_NE(said.find("1 array of block references stayed whole: an array's cells are no entities of their own"),
                  std::string::npos)
            << said;
        EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
    });
}

TEST(StepsThatSayWhySessions, ARescaleToTheUnitTheDrawingHasChangesNothing) {
    runSession("DRAWINGSCALE to its own unit", [](ProgramSession& s) {
        newDesign(s);
        // The first rescale of each pass sets the unit, so the second is to the same unit whatever
        // the drawing had before.
        for (const char* unit : {"ft", "in", "m"}) {
            SCOPED_TRACE(unit);
            // The answer to the dialog is handed over before the command that opens it runs.
            s.dialog([&](QWidget& w) {
                auto* to = w.findChild<QComboBox*>();
                ASSERT_TRUE(to);
                to->setEditText(unit);
                QTest::mouseClick(w.findChild<QPushButton*>("OK"), Qt::LeftButton);
            });
            s.run("DRAWINGSCALE");   // to the unit, then again to the same
            const session::Snapshot before = s.snapshot();
            // Counted after the first rescale, so a message from that one is not held against the
            // second.
            const std::size_t boxes = s.boxes().size();
            // This time no target is set: OK takes what the dialog offers, and its line edit must
            // show the unit the first rescale left.
            s.dialog([&](QWidget& w) {
                auto* from = w.findChild<QLineEdit*>();
                ASSERT_TRUE(from);
                EXPECT_EQ(from->text().toStdString(), unit);
                QTest::mouseClick(w.findChild<QPushButton*>("OK"), Qt::LeftButton);
            });
            s.run("DRAWINGSCALE");
            // The message is evaluated only on failure, so back() is not called on an empty list
            // when no box was ever shown.
            EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
            EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
        }
    });
}

TEST(StepsThatSayWhySessions, TheWizardsEmptyDragAreaStaysEmptyAndIsSaidToBeEstimated) {
    runSession("the wizard's drag area left empty", [](ProgramSession& s) {
        // A mark no empty field gives: if the wizard's driver never runs, the check for an empty
        // text fails instead of passing unnoticed.
        std::string leftAs = "?";
        const std::string history = commandHistory();
        s.wizard([&](AirplaneSizingWizard& w) {
            // The page is found by which one contains the field, not by a fixed number, and is
            // brought to the front so the field can take the focus.
            for (int page = 0; page < w.WizardTabs->count(); ++page)
                if (w.Pages->widget(page)->isAncestorOf(w.DragArea)) w.WizardTabs->setCurrentIndex(page);
            w.DragArea->setFocus();
            QTest::keyClick(w.DragArea, Qt::Key_Tab);   // in and out again, as a designer tabs past it
            // Read before the wizard is finished, so it is what tabbing out left in the field.
            leftAs = w.DragArea->text().toStdString();
            ProgramSession::finishWithDefaults(w);
        });
        s.run("NEWAIRPLANE");
        EXPECT_EQ(leftAs, "");
        ASSERT_TRUE(s.design());
        EXPECT_EQ(s.design()->params.DragArea, 0.0);
        const std::string said = commandHistory().substr(history.size());
        EXPECT_NE(said.find("Aircraft Equivalent Drag Area: none entered, so the sizing estimated the drag"),
                  std::string::npos)
            << said;
        // The design holds 0.0 for the empty field, but the user must not be told that an entry
        // was read as 0.
        EXPECT_EQ(said.find("read as 0"), std::string::npos) << said;
    });
}

TEST(StepsThatSayWhySessions, APaneEditTheDesignCannotReadIsRefusedInTheDesignersWords) {
    runSession("the fuselage's top outline moved to layer 0 in the pane", [](ProgramSession& s) {
        newDesign(s);
        s.run("TOPVIEW");
        // The design stores the outline's handle under this key, and the document finds the entity
        // by it.
        cad::Entity* outline = s.document().findEntity(s.design()->storedForm().getParam("Fuselage.topOutline"));
        ASSERT_TRUE(outline);
        s.act("select the fuselage's top outline", [&] { Actions::selectEntity(outline); });
        auto* pane = dynamic_cast<frmProperties*>(theApp->fPropertiesForm);
        ASSERT_TRUE(pane);
        ui::PropertyGrid& grid = *pane->EntityProperties();
        // The grid is filled from the selection first, since the Layer row is looked up in it
        // next.
        s.act("show the selection's properties", [&] { pane->RefreshProps(nullptr); });
        ui::PropertyRow* layer = grid.find("Layer");
        ASSERT_TRUE(layer);
        const session::Snapshot before = s.snapshot();
        const std::size_t boxes = s.boxes().size();
        s.act("the pane's Layer row at 0", [&] { grid.commitEdit(layer, QString("0")); });
        // An assertion that stops here, because without a new box the text read next would be an
        // older message or none at all.
        ASSERT_GT(s.boxes().size(), boxes) << "the edit was taken without a word";
        const std::string& said = s.boxes().back().text;
        EXPECT_NE(said.find("Fuselage's top outline would be an entity on the layer \"0\""), std::string::npos) << said;
        // The message may hold neither the word handle, nor the stored key, nor the phrase that
        // would introduce a key.
        for (const char* internal : {"handle", "Fuselage.topOutline", "under \""})
            EXPECT_EQ(said.find(internal), std::string::npos) << internal << "\n" << said;
        // Being refused is not enough: the entity must be back on its layer and the design as it
        // was before the edit.
        EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
    });
}
