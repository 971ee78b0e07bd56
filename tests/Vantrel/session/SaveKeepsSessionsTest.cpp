// What the views and the properties pane leave in memory is what a save writes: a view switch
// that changes nothing writes nothing, a row the pane takes reopens as set, and what the design
// would take back later is refused at the step that asks it.

#include "HeldEntityValue.h"
#include "InRangeDamage.h"
#include "ProgramSession.h"
#include "SessionFiles.h"
#include "SessionScripts.h"

#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"
#include "cadwindow/UserMessages.h"
#include "commands/SelectionCommands.h"
#include "commands/frmCommand.h"
#include "core/files/Paths.h"
#include "core/text/Blanks.h"
#include "document/AppClass.h"
#include "document/DesignCheck.h"
#include "document/XData.h"
#include "document/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

using session::openDrawing;
using session::ProgramSession;
using session::runSession;

namespace {

const std::filesystem::path kFiles(SESSION_FILES);
const std::filesystem::path kUndamaged = kFiles / "damaged" / "undamaged-design.dxf";
const std::filesystem::path kOldStyleTopOutline = kFiles / "edits" / "fuselage-top-outline-old-style.dxf";
const std::filesystem::path kTwinPusherWithBooms = kFiles / "edits" / "twin-pusher-with-booms.dxf";

/// The parameter block as the drawing stores it.
XData storedSet(const cad::Document& doc) {
    XData x;
    EXPECT_TRUE(x.loadVTLParameters(doc));
    return x;
}

std::string commandHistory() { return theApp->fCommandForm->history().toStdString(); }

/// The entries of now that the block as opened does not hold as they stand, and those they
/// replace, but the view it was left in (and the checksum over it), which a view switch changes:
/// empty when no text moved.
std::string writtenAnew(const XData& opened, const XData& now) {
    const auto missing = [](const std::vector<std::string>& from, const std::vector<std::string>& in) {
        std::string said;
        for (const std::string& e : from)
            if (!withoutBlanks(e).starts_with("Drawing.currentView") && !withoutBlanks(e).starts_with("ParameterCheckSum") &&
                std::ranges::find(in, e) == in.end())
                said += "\n  " + e;
        return said;
    };
    const std::string written = missing(now.entries(), opened.entries()), lost = missing(opened.entries(), now.entries());
    return written.empty() && lost.empty() ? std::string() : "written:" + written + "\nin place of:" + lost;
}

}  // namespace

// Designs with components of every kind (shipped ones, the files, one stored with an empty
// gross-weight unit as earlier versions saved it): no view switch nor the save writes a stored
// entry anew, not even a number in its last digit nor the unit the empty one reads as.
TEST(SaveKeepsSessions, AViewSwitchThatChangesNothingWritesNothing) {
    std::vector<std::filesystem::path> files{kUndamaged, kOldStyleTopOutline, kTwinPusherWithBooms};
    for (const char* name : {"BasicLayout.dxf", "SaveNacelle.dxf", "DegenerateBiplane.dxf"})
        files.emplace_back(Paths::getFullPath("RegressionTestFiles", name));
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        runSession(file.filename().c_str(), [&](ProgramSession& s) {
            openDrawing(s, file);
            const XData opened = storedSet(s.document());
            if (file == kOldStyleTopOutline) {
                ASSERT_EQ(opened.entryText("Params.GrossWeightUnits"), "Params.GrossWeightUnits = ");
            }
            for (const char* view : {"FRONTVIEW", "TOPVIEW", "SIDEVIEW", "FRONTVIEW"}) {
                s.run(view);
                EXPECT_EQ(writtenAnew(opened, storedSet(s.document())), "") << view;
            }
            const std::filesystem::path saved = s.folder() / "saved.dxf";
            s.chooseFile(saved).run("SAVEAS");
            cad::Document reopened;
            reopened.open(saved.string());
            EXPECT_EQ(writtenAnew(opened, storedSet(reopened)), "") << "saved";
        });
    }
}

// An edit taken back by UNDO leaves the drawing the design read its numbers from. A line the
// designer draws then has the next view switch read every component back, which writes what was
// saved before the edit, to the last digit. Wizard designs and files with components of every
// kind; a dialog's OK and a MOVE of a component's entity in each view.
TEST(SaveKeepsSessions, AViewSwitchAfterAnUndoneEditWritesWhatWasSaved) {
    for (const session::OpenedDesign& design : session::designsOfEveryKind()) {
        SCOPED_TRACE(design.name);
        runSession(design.name.c_str(), [&](ProgramSession& s) {
            design.open(s);
            const std::filesystem::path file = s.folder() / "before.dxf", saved = s.folder() / "saved.dxf";
            s.chooseFile(file).run("SAVEAS");
            const XData before = storedSet(s.document());
            std::vector<std::function<bool()>> edits;   // whether the edit was taken
            std::set<std::string> dialogs;
            for (const session::DialogEdit& edit : session::dialogEdits(s))
                if (edit.what.ends_with(" at a tenth more than shown") &&
                    dialogs.insert(edit.what.substr(0, edit.what.find(": "))).second)
                    edits.push_back([&s, edit] { return edit.apply(s); });
            std::set<std::string> views;
            for (const session::CommandEdit& edit : session::commandEdits(file))
                if (edit.what.starts_with("MOVE") && views.insert(edit.view).second)
                    edits.push_back([&s, edit] {
                        s.run(edit.view);
                        edit.apply(s);
                        return true;
                    });
            std::size_t taken = 0;
            for (std::size_t i = 0; i < edits.size(); ++i) {
                SCOPED_TRACE("edit " + std::to_string(i));
                if (!edits[i]()) continue;
                ++taken;
                s.run("UNDO");
                s.type("0,0").type("1,1").run("LINE");
                s.run(s.design()->current_view == "TOP" ? "FRONTVIEW" : "TOPVIEW");
                std::filesystem::remove(saved);
                s.chooseFile(saved).run("SAVEAS");
                cad::Document reopened;
                reopened.open(saved.string());
                EXPECT_EQ(writtenAnew(before, storedSet(reopened)), "");
            }
            EXPECT_GE(taken, 4u);
        });
    }
}

// The pane's Extrusion row on a polyline with arcs, widths and a thickness, drawn by the user and
// a design's outline: the save reopens each as memory held it, every vertex, arc and width.
TEST(SaveKeepsSessions, AnOutlineSetOffItsPlaneReopensAsMemoryHeldIt) {
    runSession("extrusions saved", [](ProgramSession& s) {
        openDrawing(s, kUndamaged);
        s.run("TOPVIEW");
        cad::Entity* drawn = nullptr;
        s.act("draw a polyline with two arcs, a width and a thickness", [&] {
            const cad::UndoGroup step(s.document());
            cad::PolylineData outline{{{1, 1, 0}, {5, 1, 0}, {5, 3, 0}, {1, 3, 0}}, 1, cad::SplineFlag::Straight,
                                      {0.5, 0.0, -0.3, 0.0}, {0.1, 0.2, 0.2, 0.2, 0.2, 0.1, 0.1, 0.1}};
            drawn = &s.document().add(std::move(outline));
            drawn->setLayer(s.document().currentLayer());
            drawn->changeCommon().thickness = 0.5;
        });
        s.act("select the polyline", [&] { Actions::selectEntity(drawn); });
        session::editInPane(s, Msg().messageExtrusion, "0.6,0");
        s.run("CANCEL");
        session::paneEdit("Fuselage.topOutline", "TOPVIEW", Msg().messageExtrusion, "0.6,0").apply(s);
        const std::string outline(withoutBlanks(s.design()->storedForm().getParam("Fuselage.topOutline")));
        std::vector<std::pair<std::string, cad::EntityValue>> held;
        for (const std::string& handle : {drawn->handleText(), outline}) {
            const cad::Entity* e = s.document().findEntity(handle);
            ASSERT_NE(e, nullptr) << handle;
            EXPECT_EQ(e->common().extrusion, (cad::Point{0.6, 0, 1})) << handle << ": the row was not taken";
            held.emplace_back(handle, testing_support::heldEntityValue(*e));
        }
        session::saveAsAndReopen(s, s.folder() / "extruded.dxf");
        for (const auto& [handle, value] : held) {
            const cad::Entity* e = s.document().findEntity(handle);
            ASSERT_NE(e, nullptr) << handle;
            EXPECT_TRUE(testing_support::heldEntityValue(*e) == value) << handle << " reopened otherwise than memory held it";
        }
    });
}

// The pane's Layer row putting an entity of a component's drawing on another view's layer: the
// step is refused with a line naming the component, where a later view switch once put the
// entity back without a word.
TEST(SaveKeepsSessions, AComponentsEntityOnAnotherViewsLayerIsRefusedAtItsStep) {
    runSession("layers of another view", [&](ProgramSession& s) {
        const std::string row = Msg().messageLayer;
        std::vector<session::CommandEdit> edits;
        for (session::CommandEdit& edit : session::paneEdits(kUndamaged))
            if (edit.what.starts_with("the pane's " + row + " row") && edit.what.find("row at \"0\"") == std::string::npos)
                edits.push_back(std::move(edit));
        ASSERT_GT(edits.size(), 20u);
        for (const session::CommandEdit& edit : edits) {
            openDrawing(s, kUndamaged);
            s.run(edit.view);
            const std::string handle(withoutBlanks(s.design()->storedForm().getParam(edit.key)));
            const std::string layer = s.document().findEntity(handle)->layer();
            const XData before = s.design()->storedForm();
            theApp->fCommandForm->ClearHistory();
            edit.apply(s);
            const cad::Entity* e = s.document().findEntity(handle);
            ASSERT_NE(e, nullptr) << edit.what;
            EXPECT_EQ(e->layer(), layer) << edit.what;
            // a layer the drawing lacks is no value; one it has, the step's check refuses
            const std::string said = commandHistory();
            EXPECT_TRUE(said.find("they stay on the layers the design draws them on. The step was taken back.") != std::string::npos ||
                        said.find("Invalid value: ") != std::string::npos)
                << edit.what << ": " << said;
            EXPECT_EQ(said.find("Entity value changed."), std::string::npos) << edit.what << ": " << said;
            EXPECT_EQ(s.design()->storedForm().entries(), before.entries()) << edit.what;
        }
    });
}

// A fuselage whose top outline another program stored as an old-style polyline without the
// design's marks: its mirrored half outlives every view switch and the save.
TEST(SaveKeepsSessions, AnOldStyleTopOutlineKeepsItsMirroredHalf) {
    runSession("an old-style top outline", [](ProgramSession& s) {
        openDrawing(s, kOldStyleTopOutline);
        const auto images = [&] {
            int n = 0;
            s.document().modelSpace().forEach([&](const cad::Entity& e) { n += e.layer() == "TOP-FUSELAGE-MIRROR"; });
            return n;
        };
        ASSERT_EQ(images(), 1);
        for (const char* view : {"FRONTVIEW", "TOPVIEW", "SIDEVIEW", "TOPVIEW"}) {
            s.run(view);
            EXPECT_EQ(images(), 1) << view;
        }
        session::saveAsAndReopen(s, s.folder() / "saved.dxf");
        EXPECT_EQ(images(), 1) << "the save";
    });
}

// The Spline row on a boom's top outline that the design cannot take: refused at its own step,
// not blamed on a later view switch, and the design saves.
TEST(SaveKeepsSessions, ASplineOnABoomsOutlineIsRefusedAtItsStepAndTheDesignSaves) {
    runSession("a boom's outline made a spline", [](ProgramSession& s) {
        openDrawing(s, kTwinPusherWithBooms);
        s.run("TOPVIEW");
        session::paneEdit("Nacelle3.topStarboardOutline", "TOPVIEW", Msg().messageSplineFlag, "Cubic Spline").apply(s);
        const std::size_t boxes = s.boxes().size();
        for (const char* view : {"FRONTVIEW", "SIDEVIEW", "TOPVIEW"}) s.run(view);
        for (std::size_t i = boxes; i < s.boxes().size(); ++i) ADD_FAILURE() << "a later step said: " << s.boxes()[i].text;
        const std::filesystem::path saved = s.folder() / "saved.dxf";
        s.chooseFile(saved).run("SAVEAS");
        EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
        EXPECT_TRUE(std::filesystem::exists(saved));
    });
}

// The pane's Label, Layer and Visible rows on every entity the design draws, each in its own view:
// the command line says "Entity value changed." exactly where the entity the design keeps under its
// key holds the value once the step's check is done with it. Once it said so of a control
// surface's, a tank's and an equipment item's outline given a label or the layer 0, and of a seat's
// and the propeller's references made dotted, which the check put back as they were.
TEST(SaveKeepsSessions, ThePaneSaysAValueChangedOnlyWhereItHolds) {
    const UserMessages& m = Msg();
    const struct {
        std::string row;
        const char* text;
        std::function<bool(const cad::Entity&)> holds;
    } rows[] = {
        {m.messageLabel, "mine", [](const cad::Entity& e) { return e.common().label == "mine"; }},
        {m.messageLayer, "0", [](const cad::Entity& e) { return e.layer() == "0"; }},
        {m.messageVisible, "Dotted", [](const cad::Entity& e) { return e.common().highlight == 1; }},
    };
    runSession("rows that hold or not", [&](ProgramSession& s) {
        openDrawing(s, kUndamaged);
        std::size_t held = 0;
        for (const StoredHandleEntry& stored : storedHandleEntries(storedSet(s.document()))) {
            const cad::Entity* drawn = s.document().findEntity(stored.handle);
            if (!drawn) continue;
            const std::string view = drawn->layer().substr(0, drawn->layer().find('-')) + "VIEW";
            if (view != "TOPVIEW" && view != "SIDEVIEW" && view != "FRONTVIEW") continue;
            for (const auto& row : rows) {
                openDrawing(s, kUndamaged);
                s.run(view);
                theApp->fCommandForm->ClearHistory();
                session::paneEdit(stored.key, view, row.row, row.text).apply(s);
                const cad::Entity* now = s.document().findEntity(withoutBlanks(s.design()->storedForm().getParam(stored.key)));
                const bool holds = now && row.holds(*now);
                const bool changed = commandHistory().find("Entity value changed.") != std::string::npos;
                EXPECT_EQ(changed, holds) << "the " << row.row << " row at \"" << row.text << "\" of " << stored.key
                                          << ": " << commandHistory();
                held += holds;
            }
        }
        EXPECT_GT(held, 20u);   // the rows a design's entity takes
    });
}
