// Sessions of everyday use, each a short script run in the real program from a fresh start:
// the sequences that once froze it or ended it, a design from the wizard to its reopening,
// drafting on a design and on a plain drawing, and foreign, cut and garbage files in every
// order with NEW and the wizard.

#include "ProgramSession.h"
#include "SessionFiles.h"
#include "SessionScripts.h"

#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "cad/model/Grips.h"
#include "cad/view/CadView.h"
#include "commands/SelectionCommands.h"
#include "core/files/Paths.h"
#include "components_window/ComponentNodes.h"
#include "body_dialogs/frmAddBoom.h"
#include "component_dialogs/EquipmentProps.h"
#include "component_dialogs/FuelTankProps.h"
#include "component_dialogs/FuselageProps.h"
#include "component_dialogs/NacelleProps.h"
#include "components_window/ComponentEditors.h"
#include "fuselage/FuselageClass.h"
#include "fuselage/NacelleClass.h"
#include "gear_cabin/CabinClass.h"
#include "gear_cabin/EquipmentClass.h"
#include "gear_cabin/FuelTankClass.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "document/drawing.h"
#include "performance/PerformanceChart.h"
#include "performance/PerformanceCharts.h"
#include "gear_cabin/LandingGearClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "propulsion/EngineClass.h"
#include "propulsion/PropellerClass.h"
#include "sizing_wizard/AirplaneSizingWizard.h"
#include "mainwindow/frmMain.h"
#include "wing_dialogs/ControlSurfaceProps.h"
#include "wing_dialogs/LandingGearProps.h"
#include "wing_dialogs/LiftingSurfaceProps.h"
#include "wing_dialogs/frmAddLiftingSurface.h"
#include "explorer/ExplorerTree.h"
#include "explorer/FrmDrawingExplorer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineSeries>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

using session::newDesign;
using session::ProgramSession;
using session::runSession;
using ui::Answer;

namespace {

// The path is lined up before the command runs, because SAVEAS asks for it while it is running.
void saveAs(ProgramSession& s, const std::filesystem::path& file) { s.chooseFile(file).run("SAVEAS"); }

/// OPEN of file, answering any save question with No and any recovery question with recover.
void open(ProgramSession& s, const std::filesystem::path& file, Answer recover = Answer::No) {
    // The save question comes before the recovery question, so its answer has to stand first in
    // line. It is lined up for a modified drawing alone: with nothing to save, the No would be
    // left to meet the recovery question, where a caller may have wanted Yes.
    if (s.document().isModified()) s.answerBox(Answer::No);
    // The recovery answer is lined up whether or not the question comes, so callers opening an
    // undamaged file can leave the default as it is.
    s.answerBox(recover).chooseFile(file).run("OPEN");
}

/// SAVEAS under name, NEW, then OPEN of the file: the drawing comes back as it was saved.
void saveAndReopen(ProgramSession& s, const char* name) {
    // The file goes into the session's own folder, which keeps one session's drawings apart from
    // the files the program ships.
    const auto file = s.folder() / name;
    saveAs(s, file);
    // The snapshot is taken after SAVEAS, so what is compared is the state once saved against the
    // state read back, and nothing the save itself does can count as a difference.
    const session::Snapshot saved = s.snapshot();
    // NEW comes between so that an OPEN that quietly failed would leave an empty drawing and not
    // the old one, which would pass for a good reopening. No answer is lined up for it, as a
    // drawing just saved counts as unmodified.
    s.run("NEW");
    open(s, file);
    EXPECT_EQ(s.snapshot(), saved) << s.snapshot().differenceFrom(saved);
}

// Counts what stands in the model space itself; an inserted block counts as one entity, whatever
// it holds.
int entityCount(const ProgramSession& s) { return s.document().modelSpace().count(); }

}  // namespace

// A design has to go completely when NEW or another drawing takes its place, and to stay
// completely when the file named turns out to hold no readable design. Each of the three sessions
// starts from the wizard's design and checks the design, the entities or the file name that tell
// the two outcomes apart.
TEST(ScriptedSessions, NewAndOpenAfterADesignLeaveTheDrawingTheyName) {
    runSession("NEW after the wizard", [](ProgramSession& s) {
        newDesign(s);
        ASSERT_TRUE(s.design());
        s.answerBox(Answer::No).run("NEW");
        EXPECT_FALSE(s.design());
        EXPECT_EQ(entityCount(s), 0);
        // The undo history has to start anew with the drawing, or UNDO would bring back steps of
        // the design that was given up.
        EXPECT_FALSE(s.document().canUndo());
    });
    runSession("OPEN of a foreign drawing over a design", [](ProgramSession& s) {
        newDesign(s);
        open(s, session::foreignDrawing(s.folder()));
        EXPECT_FALSE(s.design());
        // The foreign drawing holds two entities, so exactly 2 shows both that it was read and
        // that nothing of the design's views was left among them.
        EXPECT_EQ(entityCount(s), 2);
        s.run("ZOOMEXTENTS");
        s.answerBox(Answer::No).run("NEW");
        EXPECT_EQ(entityCount(s), 0);
    });
    runSession("OPEN of a cut design, recovered, over a design", [](ProgramSession& s) {
        newDesign(s);
        const auto saved = s.folder() / "trainer.dxf";
        saveAs(s, saved);
        const int entities = entityCount(s);
        // The address is kept to tell the same design from an equal one: a design thrown away and
        // built again with the same contents would fail the comparison after the OPEN.
        const drawing* design = s.design();
        // What is recovered holds too little of the design to read it: the open one stays.
        open(s, session::firstHalfOf(saved, s.folder()), Answer::Yes);
        EXPECT_EQ(s.design(), design);
        EXPECT_EQ(entityCount(s), entities);
        // The whole file's name has to stay as well, so that a later SAVE goes there and not into
        // the cut file.
        EXPECT_EQ(s.document().fileName(), saved.string());
        s.run("ZOOMEXTENTS");
        s.answerBox(Answer::No).run("NEW");
        EXPECT_EQ(entityCount(s), 0);
    });
}

TEST(ScriptedSessions, ADesignNamedOnTheCommandLineGivesWayToNew) {
    // The folder belongs to the test and not to a session, because the file has to be there for
    // both: the first session writes it and ends before the second program starts with it.
    testing_support::TempFolder folder;
    const auto saved = folder.path() / "saved.dxf";
    runSession("save", [&](ProgramSession& s) {
        newDesign(s);
        saveAs(s, saved);
    });
    // This session is built directly, to hand it the file name as its argument, so a
    // SessionFailure has to be caught here and turned into a failed check.
    try {
        // named as from a shell in its folder: the caption and later saves know the file
        const std::filesystem::path started = std::filesystem::current_path();
        // The working directory is changed just for the start, when the relative name is resolved,
        // and set back straight after. The steps that follow therefore show whether the program
        // kept a full path.
        std::filesystem::current_path(folder.path());
        ProgramSession s("saved.dxf");
        std::filesystem::current_path(started);
        ASSERT_TRUE(s.design());
        EXPECT_EQ(s.window().windowTitle().toStdString(), "Vantrel - [saved.dxf]");
        // The full path is expected although the argument was the bare "saved.dxf" and the working
        // directory has been set back by now. Had the bare name been kept, a SAVE would write to a
        // file of that name in the wrong folder.
        EXPECT_EQ(s.document().fileName(), saved.string());
        // Opened and looked at: nothing to save, nothing to undo.
        for (const char* word : {"ZOOMEXTENTS", "ZOOMIN", "UNDO", "REDRAW"}) s.run(word);
        // No answer is lined up, because NEW must not ask: zooming and an UNDO with nothing to
        // undo leave the drawing unmodified. The loop that follows looks through the boxes shown
        // so far for the question.
        s.run("NEW");
        for (const auto& box : s.boxes()) EXPECT_NE(box.title, "Save existing file?") << s.log();
        EXPECT_FALSE(s.design());
        EXPECT_EQ(entityCount(s), 0);
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << f.what();
    }
}

TEST(ScriptedSessions, UndoAndRedoOfViewSwitchesWalkBackAndForth) {
    // The wizard leaves the design in its side view, so the lists cover three cases: a single
    // step, where UNDO lands on the start; a list that passes through the side view; and one that
    // ends in the side view it began with, so that equal views stand at different places in the
    // history.
    const std::vector<std::vector<const char*>> switches = {
        {"TOPVIEW"}, {"TOPVIEW", "SIDEVIEW", "FRONTVIEW"}, {"FRONTVIEW", "SIDEVIEW", "TOPVIEW", "SIDEVIEW"}};
    for (const auto& words : switches) {
        // The last word names the session in a failure. The three lists end in different words, so
        // the names tell them apart.
        runSession(words.back(), [&](ProgramSession& s) {
            newDesign(s);
            const session::Snapshot start = s.snapshot();
            for (const char* word : words) s.run(word);
            const session::Snapshot end = s.snapshot();
            // One step back and forth is checked on its own before the whole walk, so a fault in
            // the latest step alone shows up here.
            s.run("UNDO");
            s.run("REDO");
            EXPECT_EQ(s.snapshot(), end) << s.snapshot().differenceFrom(end);
            // The walk goes back to the start and ends on the last state again, so it can be
            // repeated. Three rounds find damage that one replay leaves behind and the next one
            // meets, such as an entity restored in another form.
            for (int round = 0; round < 3; ++round) s.walkHistory(start);
        });
    }
}



// Saving marks the drawing unmodified but must not enter the history: UNDO after a save takes back
// the last edit, and REDO leads to the very state that was saved.
TEST(ScriptedSessions, ASaveIsNoStepOfItsOwn) {
    runSession("save after the wizard", [](ProgramSession& s) {
        newDesign(s);
        saveAs(s, s.folder() / "trainer.dxf");
        EXPECT_FALSE(s.document().isModified());
        // Nothing to undo here shows two things at once: the wizard's design is the start of a
        // history and not a step in it, and SAVEAS has added none.
        EXPECT_FALSE(s.document().canUndo());
        s.run("TOPVIEW");
        s.run("SAVE");
        EXPECT_FALSE(s.document().isModified());
        // The first UNDO after the save takes back the view switch.
        s.run("UNDO");
        ASSERT_TRUE(s.design());
        EXPECT_EQ(s.design()->current_view, "SIDE");
        // One UNDO has emptied the history, so TOPVIEW was one step and the SAVE after it none.
        EXPECT_FALSE(s.document().canUndo());
        // The file now holds the top view while the drawing is back in the side view. The drawing
        // is therefore modified although its history stands at the very beginning; the flag goes
        // by what was saved, not by whether anything can be undone.
        EXPECT_TRUE(s.document().isModified());
    });
    runSession("save after drafting", [](ProgramSession& s) {
        newDesign(s);
        const auto file = s.folder() / "trainer.dxf";
        saveAs(s, file);
        // Two points give one line, and the empty entry ends the command, which would otherwise go
        // on asking for a next point.
        s.type("0,0").type("3,4").type("").run("LINE");
        s.run("SAVE");
        const session::Snapshot saved = s.snapshot();
        s.run("UNDO");
        // The snapshot was taken with the line in place, so after UNDO the model space holds one
        // entity fewer. A larger gap would mean that UNDO took back more than the line.
        EXPECT_EQ(s.document().modelSpace().count() + 1, static_cast<int>(saved.entities.size()));
        s.run("REDO");
        EXPECT_EQ(s.snapshot(), saved) << s.snapshot().differenceFrom(saved);
        // Opened again, the drawing is as saved: nothing redrawn, nothing to undo, not modified.
        open(s, file);
        EXPECT_EQ(s.snapshot(), saved) << s.snapshot().differenceFrom(saved);
        EXPECT_FALSE(s.document().canUndo());
        EXPECT_FALSE(s.document().isModified());
    });
}



// A save after an UNDO is no edit either: it draws nothing anew (a biplane's upper wing once came
// back under a new handle), so UNDO to the start gives the drawing opened and REDO the last
// state; the file reopens as the drawing saved.
TEST(ScriptedSessions, ASaveAfterAnUndoLeavesTheHistoryAsItWas) {
    runSession("a biplane saved after an undo", [](ProgramSession& s) {
        s.wizard([](AirplaneSizingWizard& w) {
             // The entry is found by its text, so its place in the list does not matter. If the
             // text were gone, findText would give -1 and leave the box without a choice instead
             // of picking a wrong wing.
             w.WingConfiguration->setCurrentIndex(w.WingConfiguration->findText("Biplane"));
             ProgramSession::finishWithDefaults(w);
         }).run("NEWAIRPLANE");
        const auto file = s.folder() / "biplane.dxf";
        saveAs(s, file);
        // Opening the saved file gives a history without steps, so the three view switches that
        // follow are the whole of it: TOPVIEW is step one, FRONTVIEW step two, SIDEVIEW step
        // three.
        open(s, file);
        const session::Snapshot start = s.snapshot();
        for (const char* view : {"TOPVIEW", "FRONTVIEW", "SIDEVIEW"}) s.run(view);
        const session::Snapshot end = s.snapshot();
        s.run("UNDO");
        // One UNDO from three steps leaves two: this is the front view, with the side view still
        // waiting for REDO. The saves that follow must not cost that REDO.
        const session::Snapshot undone = s.snapshot();
        const auto again = s.folder() / "undone.dxf";
        saveAs(s, again);
        EXPECT_EQ(s.snapshot(), undone) << s.snapshot().differenceFrom(undone);
        // Back to one step, the top view, and saved there under the name undone.dxf. The two REDOs
        // then have to find step two as it was and step three after it, which they could not if
        // SAVE had redrawn the design or cut the history off.
        s.run("UNDO");
        s.run("SAVE");
        s.run("REDO");
        EXPECT_EQ(s.snapshot(), undone) << s.snapshot().differenceFrom(undone);
        s.run("REDO");
        EXPECT_EQ(s.snapshot(), end) << s.snapshot().differenceFrom(end);
        s.walkHistory(start);
        // The earlier SAVE left the top view in undone.dxf. The walk ended on step three, so this
        // UNDO goes to step two and the SAVE puts that state in the file, which is why the
        // reopened drawing is compared with the snapshot of step two.
        s.run("UNDO");
        s.run("SAVE");
        open(s, again);
        EXPECT_EQ(s.snapshot(), undone) << s.snapshot().differenceFrom(undone);
    });
}


namespace {

/// The first entity of the model space on a layer of that name, if any.
cad::Entity* firstOn(ProgramSession& s, std::string_view layer) {
    // Stays null when no entity lies on the layer, and the callers have to reckon with that.
    cad::Entity* found = nullptr;
    s.document().modelSpace().forEach([&](const cad::Entity& e) {
        // The walk hands out constant entities, so the one to change is looked up again in the
        // document by its handle. The walk itself runs on to the end; the test on found is what
        // keeps the first match from being replaced by a later one.
        if (!found && e.layer() == layer) found = s.document().findEntity(e.handle());
    });
    return found;
}

void select(ProgramSession& s, cad::Entity* e) {
    // A failed ASSERT returns from this helper alone. The failure is recorded, but the calling
    // script goes on with nothing selected.
    ASSERT_TRUE(e);
    // Selecting is run as a named step of the session, as the command words are, and the handle in
    // its name tells which entity a failing script had picked.
    s.act("select " + e->handle().text(), [&] { Actions::selectEntity(e); });
}

void rescale(ProgramSession& s, const char* units) {
    // The dialog is worked through the object names of its widgets, so the script does not depend
    // on its class. In a list that cannot be edited, a unit that is not among the entries leaves
    // the choice as it was.
    s.dialog([units](QWidget& w) {
        if (auto* list = w.findChild<QComboBox*>("NewUnits")) list->setCurrentText(units);
        if (auto* ok = w.findChild<QPushButton*>("OK")) ok->click();
    });
    s.run("DRAWINGSCALE");
}

void addBoom(ProgramSession& s, cad::Point at) {
    // The script and the pick are both lined up before INSERTBOOM starts: the dialog comes first
    // and the point is asked for after its OK. The cast is to a reference, so another window
    // opening here throws at once instead of being filled in by mistake.
    s.dialog([](QWidget& w) {
        auto& boom = dynamic_cast<frmAddBoom&>(w);
        boom.ForwardDiameter->setText("0.3");
        boom.AftDiameter->setText("0.1");
        boom.Length->setText("3");
        boom.OK->click();
    });
    s.click(at).run("INSERTBOOM");
}

/// Whether closing the drawing asks to save it first, as EXIT would; NEW asks the same
/// question and keeps the session going. Cancel keeps a drawing it asks for.
bool newAsksToSave(ProgramSession& s) {
    // The session keeps its boxes from the start, and this is called several times in one session.
    // The question is therefore counted before and after NEW; merely finding it in the list could
    // be an answer from an earlier turn.
    const auto asked = [&s] {
        return std::count_if(s.boxes().begin(), s.boxes().end(),
                             [](const ui::MessageBoxRequest& box) { return box.title == "Save existing file?"; });
    };
    const auto before = asked();
    // When nothing is asked, NEW goes through and the design is gone. The loops that use this open
    // their file again at the start of each turn for that reason.
    s.answerBox(Answer::Cancel).run("NEW");
    return asked() > before;
}

}  // namespace

TEST(ScriptedSessions, WhatReadsAJustOpenedDesignBackIsNoEdit) {
    // Each reads the design back from its views first; its window goes by its close box.
    using Look = std::function<void(ProgramSession&)>;
    // Apart from the last two, an entry is just its command word. No dialog script is lined up for
    // the windows, and the component has to be selected before EDITCOMPONENT, which works on the
    // selection. The layer SIDE-FUSELAGE goes with the side view, in which the design was saved.
    const std::vector<std::pair<const char*, Look>> looks = {
        {"3D", [](ProgramSession& s) { s.run("3D"); }},
        {"a report", [](ProgramSession& s) { s.run("DESIGNSUMMARY"); }},
        {"the trim report", [](ProgramSession& s) { s.run("TRIMREPORT"); }},
        {"the performance charts", [](ProgramSession& s) { s.run("PERFORMANCECHARTS"); }},
        {"an export", [](ProgramSession& s) { s.chooseFile(s.folder() / "design.txt").run("EXPORTPARAMS"); }},
        {"a component dialog", [](ProgramSession& s) {
             select(s, firstOn(s, "SIDE-FUSELAGE"));
             s.run("EDITCOMPONENT");
         }},
    };
    // One saved file serves all the looks of a session, since each turn opens it afresh and none
    // of the looks writes to it.
    const auto saved = [](ProgramSession& s) {
        newDesign(s);
        const auto file = s.folder() / "opened.dxf";
        saveAs(s, file);
        return file;
    };
    runSession("a look at a just-opened design", [&](ProgramSession& s) {
        const auto file = saved(s);
        for (const auto& [what, look] : looks) {
            // Names the look in the message of a failed check, which would otherwise read the same
            // for all turns of the loop.
            SCOPED_TRACE(what);
            open(s, file);
            look(s);
            EXPECT_FALSE(s.document().isModified());
            EXPECT_FALSE(s.document().canUndo());
            // Taken after the look and not before it, because reading the design back may redraw
            // it. What is checked is that UNDO, with nothing in the history, leaves the drawing
            // where the look left it.
            const session::Snapshot looked = s.snapshot();
            s.run("UNDO");
            EXPECT_EQ(s.snapshot(), looked) << s.snapshot().differenceFrom(looked);
            EXPECT_FALSE(newAsksToSave(s));
        }
    });
    runSession("a look after an edit", [&](ProgramSession& s) {
        const auto file = saved(s);
        for (const auto& [what, look] : looks) {
            SCOPED_TRACE(what);
            open(s, file);
            const session::Snapshot opened = s.snapshot();
            // The line makes the drawing modified before the look comes. The look must then
            // neither clear that state nor add a step of its own to the history.
            s.type("0,0").type("3,4").type("").run("LINE");
            look(s);
            EXPECT_TRUE(s.document().isModified());
            s.walkHistory(opened);   // one UNDO takes back the line with the look's redraw
            // The Cancel given to the question keeps the modified drawing open, so the next turn's
            // OPEN meets a save question of its own and answers it with No.
            EXPECT_TRUE(newAsksToSave(s));
        }
    });
}

// Steps of different kinds are mixed in one history: view switches, two changes of units, a boom,
// a mirrored entity and a plain line. Walking back over them shows whether each restores its own
// part without disturbing what the others left.
TEST(ScriptedSessions, EveryDesignStepWalksBackAndForth) {
    runSession("design steps", [](ProgramSession& s) {
        newDesign(s);
        const session::Snapshot start = s.snapshot();
        s.run("TOPVIEW");
        rescale(s, "m");
        addBoom(s, {2, 3, 0});
        EXPECT_EQ(s.design()->nacelles.size(), 1u);
        s.run("SIDEVIEW");
        // The units change a second time in another view and with the boom in place, so that
        // undoing has to give back the views and the components at both scales.
        rescale(s, "in");
        // A component's entity mirrored with its source to go: the design keeps its entity.
        cad::Entity* seat = firstOn(s, "SIDE-CABIN");
        // The handle is kept and not the pointer: the command is told to remove its source, and if
        // it did, the pointer would no longer be good to ask.
        const cad::Handle seatHandle = seat->handle();
        select(s, seat);
        // The first two entries are the ends of the mirror line, and Y answers the question
        // whether the source is to be deleted.
        s.type("0,0").type("10,3").type("Y").run("MIRROR");
        EXPECT_TRUE(s.document().findEntity(seatHandle));
        s.run("FRONTVIEW");
        s.type("0,0").type("5,5").type("").run("LINE");
        for (int round = 0; round < 3; ++round) s.walkHistory(start);
        // The boom deleted through the components' delete, then both undone.
        s.run("TOPVIEW");
        select(s, firstOn(s, "TOP-PROPULSION"));
        s.run("DELETE");
        // The same start as before: the deletion comes on top of the earlier steps, so this walk
        // covers the whole history from the first TOPVIEW on.
        s.walkHistory(start);
    });
}

TEST(ScriptedSessions, FromTheWizardThroughEveryViewAReportASaveAndAReopening) {
    runSession("everyday", [](ProgramSession& s) {
        newDesign(s);
        for (const char* word : {"TOPVIEW", "SIDEVIEW", "FRONTVIEW", "ZOOMEXTENTS", "TRIMREPORT"}) s.run(word);
        // Every report on the design; without a design they do nothing.
        const std::vector<std::string> reports = {"DESIGNCHECKREPORT", "DRAGREPORT", "GEOMETRYREPORT", "DESIGNSUMMARY",
                                                  "WEIGHTANDBALANCEREPORT", "CGLIMITSREPORT", "WEIGHTCOMPARISONREPORT",
                                                  "AEROREPORT"};
        for (const std::string& word : reports) s.run(word);
        // The performance charts of the design, drawn and looked at on every tab.
        int plotted = 0;
        s.dialog([&](QWidget& w) {
             auto& charts = dynamic_cast<PerformanceCharts&>(w);
             charts.UpdateCharts->click();
             for (int tab = 0; tab < charts.ChartSelector->count(); ++tab) charts.ChartSelector->setCurrentIndex(tab);
             // Adds up the points of the curves and not the number of curves, so a chart with
             // empty lines does not pass for a drawn one.
             for (QLineSeries* line : charts.LoDChart->lineSeries()) plotted += line->count();
         }).run("PERFORMANCECHARTS");
        EXPECT_GT(plotted, 0);
        const auto file = s.folder() / "everyday.dxf";
        saveAs(s, file);
        const session::Snapshot saved = s.snapshot();
        // NEW leaves no design, and the same report words are run once more on the empty drawing,
        // where they have to return without one.
        s.run("NEW");
        EXPECT_FALSE(s.design());
        for (const std::string& word : reports) s.run(word);
        open(s, file);
        EXPECT_EQ(s.snapshot(), saved) << s.snapshot().differenceFrom(saved);
        // FRONTVIEW was the last view word before the save, and the reports and charts after it
        // must not have changed the current view.
        EXPECT_EQ(s.design()->current_view, "FRONT");
        // On a drawing just opened there is nothing to undo or redo, so neither word may change
        // it. SIDEVIEW is then the first real step, and one UNDO has to lead back to the saved
        // state.
        s.run("UNDO");
        s.run("REDO");
        s.run("SIDEVIEW");
        s.run("UNDO");
        EXPECT_EQ(s.snapshot(), saved) << s.snapshot().differenceFrom(saved);
        s.run("REDO");
        EXPECT_EQ(s.design()->current_view, "SIDE");
    });
}

// The same drafting is done with and without a design beneath it, so counts are taken relative to
// what stood there before and the design's own entities do not matter.
TEST(ScriptedSessions, DraftingOnADesignAndOnAPlainDrawing) {
    for (const bool onDesign : {true, false}) {
        runSession(onDesign ? "drafting on a design" : "drafting on a plain drawing", [&](ProgramSession& s) {
            if (onDesign) newDesign(s);
            s.run("ZOOMEXTENTS");
            // Taken after ZOOMEXTENTS, so that the walk goes back to the drawing as it is shown
            // when drafting begins.
            const session::Snapshot start = s.snapshot();
            const int before = entityCount(s);
            s.type("0,0").type("4,0").type("4,3").type("").run("LINE");
            s.type("2,2").type("1.5").run("CIRCLE");
            // Three points make two lines, from 0,0 to 4,0 and on to 4,3, and the circle is the
            // third new entity.
            EXPECT_EQ(entityCount(s), before + 3);
            // New entities are added at the end, so the last index is the circle; the check of its
            // kind guards the access to its circle data further on.
            cad::Entity& circle = *s.document().modelSpace().entityAt(entityCount(s) - 1);
            ASSERT_EQ(circle.kind(), cad::EntityKind::Circle);
            select(s, &circle);
            s.type("0,0").type("1,1").run("MOVE");
            // The centre goes from 2,2 by the way from 0,0 to 1,1, which is 3,3. These values are
            // exact in floating point, so plain equality will do.
            EXPECT_EQ(circle.data<cad::CircleData>().center, (cad::Point{3, 3, 0}));
            // COPY has no selection of its own here and takes the circle that MOVE left selected.
            // The copy is put at 3,8, and the original stays at 3,3 for the grip that follows.
            s.type("0,0").type("0,5").run("COPY");
            EXPECT_EQ(entityCount(s), before + 4);
            // The circle's centre grip dragged by two clicks, as a designer moves it.
            s.run("CANCEL");
            select(s, &circle);
            const std::vector<cad::Point> grips = cad::gripPoints(circle);
            ASSERT_FALSE(grips.empty());
            // A click on the grip starts the move; the point it asks for is the second click.
            s.click({grips.front().x + 1, grips.front().y, 0});
            s.act("move the centre grip", [&] {
                // A real mouse click at the grip's place in the view, so the search for a grip
                // under the pointer is tried along with the move.
                QTest::mouseClick(s.view().viewport(), Qt::LeftButton, {}, s.view().toPixel(grips.front()).toPoint());
            });
            // Where the click's pixel is: within a pixel of the point aimed at.
            const double pixel = s.view().viewHeight() / s.view().viewport()->height();
            EXPECT_NEAR(circle.data<cad::CircleData>().center.x, 4.0, pixel);
            EXPECT_NEAR(circle.data<cad::CircleData>().center.y, 3.0, pixel);
            // The circle is still selected after the move and goes, leaving the two lines and the
            // copy, three more than before. The reference to the circle must not be used from here
            // on.
            s.run("DELETE");
            EXPECT_EQ(entityCount(s), before + 3);
            for (int round = 0; round < 2; ++round) s.walkHistory(start);
        });
    }
}

// What is changed while the explorer is open becomes one step of the history when it closes,
// however many changes there were; a value that cannot be read is refused with a message.
TEST(ScriptedSessions, TheDrawingExplorerOnADesignIsOneStepPerShowing) {
    runSession("drawing explorer", [&](ProgramSession& s) {
        newDesign(s);
        const session::Snapshot start = s.snapshot();
        for (const char* word : {"SETTINGS", "LAYER", "EXPBLOCKS", "DDIM", "STYLE", "V"}) s.run(word);   // closed at once
        const double snapBefore = s.document().settings().snapX;
        s.dialog([](QWidget& w) {
            auto& explorer = dynamic_cast<FrmDrawingExplorer&>(w);
            // The kind of thing MenuNew_Click adds goes by the current node, so the layers' node
            // is chosen first. The new layer gets the name LAYER_1.
            explorer.TreeView->setCurrentItem(explorer.TreeView->findKey("R:LAYERS"));
            explorer.MenuNew_Click();
            explorer.OpenNode("document");
            // The return value tells whether the text was taken: 0.25 is, while abc is no number
            // and has to leave the grid setting alone.
            EXPECT_TRUE(explorer.UpdateEntities("Snap Space X", "0.25"));
            EXPECT_FALSE(explorer.UpdateEntities("Grid Space X", "abc"));
        });
        s.run("LAYER");
        EXPECT_EQ(s.boxes().back().text, "Invalid value: abc");
        EXPECT_NE(s.document().layers().find("LAYER_1"), nullptr);
        // One UNDO has to take back both the new layer and the snap spacing, as they were changed
        // in the same showing.
        s.run("UNDO");
        EXPECT_EQ(s.document().layers().find("LAYER_1"), nullptr);
        EXPECT_EQ(s.document().settings().snapX, snapBefore);
        s.run("REDO");
        EXPECT_EQ(s.document().settings().snapX, 0.25);
        s.walkHistory(start);
    });
}

TEST(ScriptedSessions, ForeignCutAndGarbageFilesInEveryOrderWithNewAndTheWizard) {
    using Step = std::function<void(ProgramSession&)>;
    // The steps are run in changing order, so each has to cope with whatever the one before it
    // left: no design, a whole one, a foreign drawing or one that was refused. Those that need a
    // file make it themselves.
    const std::vector<std::pair<const char*, Step>> steps = {
        {"foreign", [](ProgramSession& s) { open(s, session::foreignDrawing(s.folder())); }},
        {"cut", [](ProgramSession& s) {
             const auto saved = s.folder() / "whole.dxf";
             if (!std::filesystem::exists(saved)) {
                 newDesign(s);
                 saveAs(s, saved);
             }
             open(s, session::firstHalfOf(saved, s.folder()), Answer::Yes);
         }},
        {"garbage", [](ProgramSession& s) {
             // refused, even when asked to recover, and the drawing stays as it was
             const session::Snapshot before = s.snapshot();
             // Two kinds of bad file: the first cannot be read as a drawing, the second can be
             // read but has blocks that insert each other without end. Answering Yes to recovery
             // must not let the second one in.
             open(s, session::garbageFile(s.folder()));
             open(s, session::cyclicBlocksDrawing(s.folder()), Answer::Yes);
             ASSERT_FALSE(s.boxes().empty());
             // The message has to name both blocks, so that whoever drew them knows where the
             // circle lies.
             EXPECT_NE(s.boxes().back().text.find("its blocks \"LOOP_A\", \"LOOP_B\" insert each other."), std::string::npos)
                 << s.boxes().back().text;
             EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
         }},
        {"NEW", [](ProgramSession& s) { s.answerBox(Answer::No).run("NEW"); }},
        {"wizard", [](ProgramSession& s) {
             if (s.document().isModified()) s.answerBox(Answer::No);
             newDesign(s);
         }},
    };
    std::vector<int> order(steps.size());
    // Filled in rising order, because next_permutation gives every order only when it starts from
    // the sorted one; from another start it would stop early.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    int sessions = 0;
    do {
        std::string name;
        // The session's name spells out its order, as in "foreign cut garbage NEW wizard ", so a
        // failure tells which sequence to repeat.
        for (int i : order) name += std::string(steps[static_cast<std::size_t>(i)].first) + " ";
        runSession(name.c_str(), [&](ProgramSession& s) {
            for (int i : order) {
                steps[static_cast<std::size_t>(i)].second(s);
                // A zoom, an UNDO and a REDO follow each step, because a view or a history left
                // over from the drawing before would be met here first.
                s.run("ZOOMEXTENTS");
                s.run("UNDO");
                s.run("REDO");
            }
        });
        ++sessions;
    } while (std::next_permutation(order.begin(), order.end()));
    // Five steps have 5 x 4 x 3 x 2 x 1 = 120 orders. The do loop runs the sorted order before
    // asking for the next, so it is counted too.
    EXPECT_EQ(sessions, 120);
}

// Forty turns of a line and a view switch make 80 steps, with saves in between, to show that
// neither the length of the history nor the saves within it harm the way back.
TEST(ScriptedSessions, UndoAfterASaveLateInALongSession) {
    runSession("long session", [](ProgramSession& s) {
        newDesign(s);
        const auto file = s.folder() / "long.dxf";
        saveAs(s, file);
        const session::Snapshot start = s.snapshot();
        for (int i = 0; i < 40; ++i) {
            // Turn i draws an upright line from i,0 to i,5, so no two lines coincide and one lost
            // or restored twice shows in the snapshot.
            const std::string a = std::to_string(i) + ",0", b = std::to_string(i) + ",5";
            s.type(a).type(b).type("").run("LINE");
            // The views take turns as top, side, front. The wizard ends in the side view, so even
            // the first word is a real switch, and no turn asks for the view that is already
            // shown.
            s.run(i % 3 == 0 ? "TOPVIEW" : i % 3 == 1 ? "SIDEVIEW" : "FRONTVIEW");
            // Saves after turns 9, 19, 29 and 39, the last of them directly before the SAVE after
            // the loop, which then has nothing new to write.
            if (i % 10 == 9) s.run("SAVE");
        }
        s.run("SAVE");
        // The two UNDOs take back the last turn, first its TOPVIEW and then its line, so step 78
        // is what SAVE writes. UNDO and REDO go to 77 and back across that save.
        s.run("UNDO");
        s.run("UNDO");
        s.run("SAVE");
        s.run("UNDO");
        s.run("REDO");
        s.walkHistory(start);
    });
}

TEST(ScriptedSessions, AReopenedDesignShowsTheViewItWasSavedIn) {
    runSession("saved view", [](ProgramSession& s) {
        newDesign(s);
        // The zoom and the pan move the view away from where the wizard left it; without them a
        // reopening that merely showed the default view could pass.
        s.run("ZOOMIN");
        s.run("PANLEFT");
        const cad::Point center = s.view().viewCenter();
        const double height = s.view().viewHeight();
        const auto file = s.folder() / "zoomed.dxf";
        saveAs(s, file);
        s.run("NEW");
        open(s, file);
        // Compared to within a few units in the last place, so the file has to carry the view with
        // nearly the full precision of a double; coordinates rounded to a few decimals would fail.
        EXPECT_DOUBLE_EQ(s.view().viewCenter().x, center.x);
        EXPECT_DOUBLE_EQ(s.view().viewCenter().y, center.y);
        EXPECT_DOUBLE_EQ(s.view().viewHeight(), height);
        EXPECT_FALSE(s.document().isModified());   // looking is no edit
    });
}

TEST(ScriptedSessions, AnAircraftFileAndTheParameterTextOfADesign) {
    runSession("exports", [](ProgramSession& s) {
        for (const char* word : {"EXPORTACF", "EXPORTPARAMS"}) s.run(word);   // no design: nothing asked
        newDesign(s);
        const auto acf = s.folder() / "design.acf";
        s.chooseFile(acf).run("EXPORTACF");
        // The file has the same length whatever the design, so the exact size catches a field left
        // out or written twice.
        EXPECT_EQ(std::filesystem::file_size(acf), 647101u);
        // The folder "missing" is not created, so the file cannot be opened for writing, and the
        // command has to say so instead of ending as if it had written.
        s.chooseFile(s.folder() / "missing" / "design.acf").run("EXPORTACF");
        EXPECT_EQ(s.boxes().back().title, "X-Plane File Export Error");
        s.chooseFile(s.folder() / "missing" / "design.txt").run("EXPORTPARAMS");
        EXPECT_EQ(s.boxes().back().title, "Vantrel File Save Error");
        const auto text = s.folder() / "design.txt";
        s.chooseFile(text).run("EXPORTPARAMS");
        const session::Snapshot designed = s.snapshot();   // as the text holds it, the views read back
        if (s.document().isModified()) s.answerBox(Answer::No);
        // The text alone has to bring back the drawing as it stood after the export, views
        // included, since the whole snapshot is compared.
        s.chooseFile(text).run("IMPORTPARAMS");
        EXPECT_EQ(s.snapshot(), designed) << s.snapshot().differenceFrom(designed);
        // a text without entries changes nothing
        std::ofstream(s.folder() / "empty.txt") << "\r\n";
        if (s.document().isModified()) s.answerBox(Answer::No);
        s.chooseFile(s.folder() / "empty.txt").run("IMPORTPARAMS");
        EXPECT_EQ(s.boxes().back().title, "Vantrel File Open Error");
        EXPECT_EQ(s.snapshot(), designed) << s.snapshot().differenceFrom(designed);
        // Whatever the history holds after the import and the refused text, a step back and forth
        // has to end on the same design.
        s.run("UNDO");
        s.run("REDO");
        EXPECT_EQ(s.snapshot(), designed) << s.snapshot().differenceFrom(designed);
    });
}

TEST(ScriptedSessions, XPlaneAircraftImportedOverADesignAndACutOneRefused) {
    runSession("IMPORTACF over a design, through the views, undo, save and reopen", [](ProgramSession& s) {
        newDesign(s);
        const auto aircraft = session::xplaneAircraft(s.folder());
        ASSERT_FALSE(aircraft.empty());
        // The wizard's design has not been saved, so the answer to the save question is lined up
        // ahead of the file.
        s.answerBox(Answer::No).chooseFile(aircraft).run("IMPORTACF");
        ASSERT_TRUE(s.design());
        EXPECT_EQ(s.design()->params.AircraftName, "N700VT");
        EXPECT_EQ(s.design()->wings.size(), 3u);
        // The aircraft file does not give the drawing its name. Its design is new and unsaved,
        // which is also why it counts as modified.
        EXPECT_TRUE(s.document().fileName().empty());
        EXPECT_TRUE(s.document().isModified());
        EXPECT_FALSE(s.document().canUndo());   // the history starts after the import
        const auto start = s.snapshot();
        for (const char* view : {"TOPVIEW", "FRONTVIEW", "SIDEVIEW", "UPDATEVIEW"}) s.run(view);
        s.walkHistory(start);
        const auto file = s.folder() / "imported.dxf";
        saveAs(s, file);
        // The three wings now have to come back from the drawing file, without the aircraft file
        // they were first read from.
        open(s, file);
        EXPECT_EQ(s.design()->wings.size(), 3u);
    });
    runSession("IMPORTACF of a cut aircraft, and a cancelled one, over a design", [](ProgramSession& s) {
        newDesign(s);
        const drawing* design = s.design();
        const int entities = entityCount(s);
        // Kept as it is found and compared later, since what matters is that the refused and the
        // cancelled import leave it alone.
        const bool undo = s.document().canUndo();
        const auto cut = session::firstHalfOf(session::xplaneAircraft(s.folder()), s.folder());
        // The boxes are answered in the order they come: No to the save question, then OK to the
        // error about the cut file.
        s.answerBox(Answer::No).answerBox(Answer::OK).chooseFile(cut).run("IMPORTACF");
        ASSERT_FALSE(s.boxes().empty());
        EXPECT_EQ(s.boxes().back().title, "X-Plane File Import Error");
        s.answerBox(Answer::No).cancelFile().run("IMPORTACF");
        // The same object and not just an equal one: both imports have to give up before they
        // touch the open design.
        EXPECT_EQ(s.design(), design);
        EXPECT_EQ(entityCount(s), entities);
        EXPECT_EQ(s.document().canUndo(), undo);
    });
}

// The wing and gear dialogs through EDITCOMPONENT, the components window and INSERTWING on
// the wizard's design: one step each, walked back and forth; the edits survive a save and a
// reopening.
TEST(ScriptedSessions, TheWingAndGearDialogsThroughTheirWords) {
    runSession("wing and gear dialogs", [](ProgramSession& s) {
        newDesign(s);
        const session::Snapshot start = s.snapshot();
        drawing& d = *s.design();
        auto* gear = dynamic_cast<LandingGearClass*>(d.landing_gear.get());
        // The wings are held as components; surfaceOf gives the lifting surface behind one, or
        // null, which the check that follows rules out.
        LiftingSurfaceClass* wing = LiftingSurfaceComponent::surfaceOf(d.wings.front().get());
        ASSERT_TRUE(gear && wing);
        // Within this test the name stands for a component and not for a single entity: the
        // component's entities in the current view are selected together, as EDITCOMPONENT finds
        // it through them. The old selection is cleared first so that it does not mix two
        // components.
        const auto select = [&s](IComponent& c) {
            s.act("select a component", [&] {
                Actions::ClearGripSet(false);
                components_window::selectComponentEntities(c, s.design()->current_view);
            });
        };
        select(*gear);
        s.dialog([](QWidget& w) {
            auto& f = dynamic_cast<LandingGearProps&>(w);
            f.NWheels->setCurrentText("4");
            f.Retractable->setChecked(true);
            f.OK->click();
        });
        s.run("EDITCOMPONENT");
        // Taken from the design again, so that the checks look at the gear it holds after the
        // dialog, whether or not that is the object from before.
        gear = dynamic_cast<LandingGearClass*>(s.design()->landing_gear.get());
        EXPECT_EQ(gear->n_wheels, 4);
        // With four wheels the nose wheels are a pair as well and stand half the track from the
        // centre line: a track of 2 puts them at 1.
        EXPECT_EQ(gear->nose_pos.y, gear->Track / 2);
        const double semi_span = wing->segment(0)->semi_span;
        select(*s.design()->wings.front());
        s.dialog([](QWidget& w) {
            auto& f = dynamic_cast<LiftingSurfaceProps&>(w);
            // The tabs are shown one after another because filling them must not alter the wing.
            // Its semi-span, which the script leaves alone, is compared exactly afterwards to
            // catch a value that drifts by being shown and read back.
            for (int tab = 1; tab < 4; ++tab) f.PropTabs->setCurrentIndex(tab);
            f.Twist->setText("-2");
            f.EstimationType->setCurrentText("Cessna Method");
            f.OK->click();
        });
        s.run("EDITCOMPONENT");
        EXPECT_EQ(wing->segment(0)->semi_span, semi_span);
        EXPECT_EQ(wing->weight_est_type, "Cessna Method");
        // the inboard control surface from the components window, its node double-clicked
        s.dialog([](QWidget& w) {
            auto& f = dynamic_cast<ControlSurfaceProps&>(w);
            f.ControlType->setCurrentText("Flaps");
            f.FlapType->setCurrentText("Fowler Flap");
            f.OK->click();
        });
        s.act("double click the inboard control surface", [&] {
            auto* tree = s.window().findChild<QTreeWidget*>("Components");
            QTreeWidgetItem* node = tree->findItems(QString::fromStdString(wing->ls_name), Qt::MatchExactly | Qt::MatchRecursive).front();
            // The parent has to be unfolded before the wing's node, and the row scrolled into
            // view, because a hidden or folded item has an empty rectangle and the clicks would
            // miss it.
            tree->expandItem(node->parent());
            tree->expandItem(node);
            tree->scrollToItem(node->child(0));
            const QPoint at = tree->visualItemRect(node->child(0)).center();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        });
        ASSERT_TRUE(wing->inboard_cs);
        EXPECT_EQ(wing->inboard_cs->cs_type(), 4);
        const std::size_t wings = d.wings.size();
        s.run("TOPVIEW");
        s.dialog([](QWidget& w) {
            auto& f = dynamic_cast<frmAddLiftingSurface&>(w);
            f.LSType->setCurrentText("FORWARDWING");
            f.LSName->setText("Canard");
            f.OK->click();
        });
        s.click({2, 0, 0}).run("INSERTWING");
        EXPECT_EQ(d.wings.size(), wings + 1);
        s.dialog([](QWidget& w) { dynamic_cast<frmAddLiftingSurface&>(w).OK->click(); }).run("INSERTWING");   // Esc at the pick
        s.dialog([](QWidget& w) { dynamic_cast<frmAddLiftingSurface&>(w).Cancel->click(); }).run("INSERTWING");
        // Still one wing more: neither the OK without a point after it nor the Cancel has added
        // another.
        EXPECT_EQ(s.design()->wings.size(), wings + 1);
        s.walkHistory(start);
        saveAndReopen(s, "dialogs.dxf");
        // The design is asked for anew, because the one the reference d stood for was given up by
        // the NEW before the reopening.
        EXPECT_EQ(s.design()->wings.size(), wings + 1);
    });
}

// The design, engine, propeller and add-engine dialogs, opened through the table of component
// editors on the wizard's design (no command word opens them yet), each ended by OK, Cancel and
// its close box; what OK wrote survives a save and a reopening.
TEST(ScriptedSessions, TheEngineDialogsOnTheWizardsDesign) {
    runSession("engine dialogs", [](ProgramSession& s) {
        newDesign(s);
        drawing& d = *s.design();
        const components_window::ComponentEditors& editors = components_window::componentEditors();
        EngineClass* engine = engineOf(d.engines.front().get());
        auto* prop = dynamic_cast<PropellerClass*>(d.propellers.front().get());
        ASSERT_TRUE(engine && prop);
        // Makes a dialog script that presses the named button and changes nothing, for the endings
        // where the values do not matter.
        const auto press = [](const char* button) {
            return [button](QWidget& w) { w.findChild<QPushButton*>(button)->click(); };
        };
        // The order matters, as the OK rounds further down pick the dialogs by index: 0 is the
        // design, 1 the engine, 2 the propeller and 3 the added engine.
        const std::pair<const char*, std::function<void()>> dialogs[] = {
            {"design", [&] { editors.design(); }},
            {"engine", [&] { editors.engine(engine); }},
            {"propeller", [&] { editors.propeller(prop); }},
            {"add engine", [&] { editors.addEngine(); }},
        };
        for (const auto& [name, open] : dialogs) {
            s.dialog(press("Cancel")).act(std::string(name) + ", Cancel", open);
            // Without a script lined up, the session ends the dialog by its close box, so this is
            // the second ending and not a repeat of the first.
            s.act(std::string(name) + ", close box", open);
        }
        const std::size_t engines = d.engines.size();
        s.dialog([](QWidget& w) {
            w.findChild<QLineEdit*>("AircraftName")->setText("Session Trainer");
            w.findChild<QPushButton*>("OK")->click();
        });
        s.act("design, OK", dialogs[0].second);
        s.dialog([](QWidget& w) {
            w.findChild<QLineEdit*>("PitchAngle")->setText("2");
            w.findChild<QPushButton*>("OK")->click();
        });
        s.act("engine, OK", dialogs[1].second);
        s.dialog([](QWidget& w) {
            w.findChild<QLineEdit*>("NBlades")->setText("3");
            w.findChild<QPushButton*>("OK")->click();
        });
        s.act("propeller, OK", dialogs[2].second);
        s.run("TOPVIEW");
        // The dialog's OK comes first and the point second; the click is lined up here because the
        // new engine is placed in the top view.
        s.dialog(press("OK")).click({3, 4, 0}).act("add engine, OK", dialogs[3].second);
        EXPECT_EQ(d.params.AircraftName, "Session Trainer");
        // The dialog takes degrees and the engine keeps radians, so 2 becomes about 0.0349.
        EXPECT_NEAR(engine->pitch_angle, 2 * 3.14159265358979323846 / 180, 1e-12);
        EXPECT_EQ(prop->number_blades, 3);
        EXPECT_EQ(d.engines.size(), engines + 1);
        saveAndReopen(s, "engines.dxf");
        EXPECT_EQ(s.design()->engines.size(), engines + 1);
        EXPECT_EQ(s.design()->params.AircraftName, "Session Trainer");
    });
}

// The fuselage, nacelle, fuel-tank and equipment dialogs, opened through the components
// window's table as the edit and insert commands will open them, on the wizard's design with a
// boom: each closed by Cancel, its close box and OK; what OK stored survives a reopening.
TEST(ScriptedSessions, TheBodyTankAndEquipmentDialogsThroughTheEditorsTable) {
    runSession("body, tank and equipment dialogs", [](ProgramSession& s) {
        newDesign(s);
        s.run("TOPVIEW");
        addBoom(s, {2, 3, 0});
        drawing& d = *s.design();
        const components_window::ComponentEditors& editors = components_window::componentEditors();
        auto* fus = dynamic_cast<FuselageClass*>(d.Fuselage.get());
        auto* cabin = dynamic_cast<CabinClass*>(d.Cabin.get());
        auto* boom = dynamic_cast<NacelleClass*>(d.nacelles.front().get());
        LiftingSurfaceClass* wing = LiftingSurfaceComponent::surfaceOf(d.wings.front().get());
        auto* tank = dynamic_cast<FuelTankClass*>(wing->fuel_tank);
        auto* cargo = dynamic_cast<EquipmentClass*>(d.equipment.back().get());
        ASSERT_TRUE(fus && cabin && boom && tank && cargo);
        const std::size_t items = d.equipment.size();
        enum class End { Cancel, CloseBox, OK };
        // The two endings that must store nothing come before OK. In the other order the values
        // would already be in place, and a Cancel that stored them could not be told from one that
        // did not.
        for (End end : {End::Cancel, End::CloseBox, End::OK}) {
            // Each script edits one box, then ends as this round says (no script: the close box).
            auto ending = [&s, end](std::function<QPushButton*(QWidget&)> edit) {
                // The script types its value before it presses Cancel too, so that round shows the
                // typed value being dropped and not merely an untouched dialog.
                if (end != End::CloseBox) s.dialog([edit](QWidget& w) { edit(w)->click(); });
            };
            auto pick = [end](QPushButton* ok, QPushButton* cancel) { return end == End::OK ? ok : cancel; };
            ending([&](QWidget& w) {
                auto& f = dynamic_cast<FuselageProps&>(w);
                f.drag->LaminarFlowPercentage->setText("9");
                return pick(f.OK, f.Cancel);
            });
            s.act("fuselage dialog", [&] { editors.fuselage(fus, cabin); });
            ending([&](QWidget& w) {
                auto& f = dynamic_cast<NacelleProps&>(w);
                f.drag->CoolingDrag->setText("0.3");
                return pick(f.OK, f.Cancel);
            });
            s.act("nacelle dialog", [&] { editors.nacelle(boom); });
            ending([&](QWidget& w) {
                auto& f = dynamic_cast<FuelTankProps&>(w);
                f.Chord->setText("27");
                return pick(f.OK, f.Cancel);
            });
            s.act("fuel tank dialog", [&] { editors.fuelTank(tank, wing); });
            ending([&](QWidget& w) {
                auto& f = dynamic_cast<EquipmentProps&>(w);
                f.EqName->setText("Bags");
                return pick(f.OK, f.Cancel);
            });
            s.act("equipment dialog", [&] { editors.equipment(*cargo); });
            ending([&](QWidget& w) {
                auto& f = dynamic_cast<EquipmentProps&>(w);
                f.EqName->setText("Radio");
                f.Weight->setText("5");
                return pick(f.OK, f.Cancel);
            });
            // The point is asked for after OK alone. Lined up for the other endings, the click
            // would be left over for a later command.
            if (end == End::OK) s.click({1, 0.5, 0});
            s.act("add equipment", [&] { editors.addEquipment(); });
            const bool ok = end == End::OK;
            // Each comparison holds in both directions: the new value has to be there after OK and
            // must not be there after the other two. Percentages are stored as fractions, so the 9
            // typed in becomes 0.09.
            EXPECT_EQ(fus->laminar_percentage() == 0.09, ok);
            EXPECT_EQ(boom->cooling_drag_factor() == 0.3, ok);
            EXPECT_EQ(std::abs(tank->chord_extent - 0.27) < 1e-9, ok);   // read back from its outline
            EXPECT_EQ(cargo->Name == "Bags", ok);
            // The count is taken from before the loop, so an item added by Cancel or the close box
            // would show in its own round and in the rounds after it.
            EXPECT_EQ(d.equipment.size(), items + (ok ? 1 : 0));
        }
        saveAndReopen(s, "components.dxf");
        EXPECT_EQ(s.design()->equipment.size(), items + 1);
    });
}

TEST(ScriptedSessions, TheThreeDViewOfADesignAndOfAPlainDrawingAddsNoBlock) {
    // Every view, shading and zoom tool, then the close box; the drawing gains no section block.
    const auto everyTool = [](QWidget& w) {
        // The tools are found by the start of their object names, so a new view or zoom tool named
        // in the same way is tried without a change here, and other actions of the window are left
        // alone.
        for (QAction* a : w.findChildren<QAction*>())
            if (a->objectName().startsWith("miView3D_") || a->objectName().startsWith("miZoom") ||
                a->objectName() == "miExtends")
                a->trigger();
    };
    runSession("3-D view", [&](ProgramSession& s) {
        newDesign(s);
        const std::size_t blocks = s.document().blocks().size();
        s.dialog(everyTool).run("3D");
        // A second command word with the same script: the blocks must not have grown after both
        // showings, so one left behind by either is noticed.
        s.dialog(everyTool).run("3DVIEW");
        EXPECT_EQ(s.document().blocks().size(), blocks);
        s.answerBox(ui::Answer::No).run("NEW");
        s.run("3D");   // a copy of the plain drawing
    });
}


TEST(ScriptedSessions, TheSelfTestsAroundADesignLeaveUnnamedCopies) {
    // Cancel at the save question keeps the design; No lets each test replace it with an
    // unnamed copy, which SAVEAS names and OPEN reads back; the shipped drawings stay.
    runSession("self-tests", [&](ProgramSession& s) {
        const auto shipped = Paths::getFullPath("RegressionTestFiles", "DegenerateBiplane.dxf");
        // The time of last writing is the witness that no SAVE reached the shipped drawing.
        const auto shippedTime = std::filesystem::last_write_time(shipped);
        newDesign(s);
        const session::Snapshot design = s.snapshot();
        // Cancel has to stop the command before it replaces anything, so the whole snapshot is
        // compared and not just the presence of a design.
        s.answerBox(Answer::Cancel).run("RUNREGRESSIONTESTS");
        EXPECT_EQ(s.snapshot(), design);
        s.answerBox(Answer::No).run("RUNUNITTESTS");
        // The drawing is an unnamed copy, so a SAVE asks for a name instead of writing over the
        // file the copy was made from.
        EXPECT_EQ(s.document().fileName(), "");
        s.run("UNDO");
        s.answerBox(Answer::No).run("RUNREGRESSIONTESTS");
        EXPECT_EQ(s.document().fileName(), "");
        ASSERT_NE(s.design(), nullptr);
        saveAndReopen(s, "biplane.dxf");
        // No answer is lined up, as the reopened drawing is unmodified and there is nothing to
        // ask.
        s.run("RUNUNITTESTS");
        s.run("SAVE");   // asks for a name, and is cancelled
        EXPECT_EQ(std::filesystem::last_write_time(shipped), shippedTime);
    });
}
