// What a view does not show cannot be picked: clicks on the entities of the views not shown
// (their layers frozen) and of layers turned off take nothing, so DELETE after such a click
// deletes nothing; selecting all takes only what is shown, and what a step hides is let go of.
// An entity on a locked layer is picked, and MOVE leaves it where it is.

#include "InRangeDamage.h"
#include "OwnPick.h"
#include "ProgramSession.h"
#include "SessionScripts.h"

#include "cad/commands/CadControl.h"
#include "cad/input/CadInput.h"
#include "cad/model/Document.h"
#include "cad/model/Grips.h"
#include "cad/model/Shown.h"
#include "cad/view/CadView.h"
#include "cadwindow/UserMessages.h"
#include "document/AppClass.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"
#include "commands/frmCommand.h"
#include "explorer/ExplorerTree.h"
#include "explorer/FrmDrawingExplorer.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <string>
#include <vector>

using session::ProgramSession;
using session::runSession;

namespace {

cad::SelectionSet& selection(ProgramSession& s) { return s.document().selectionSet("Grip_SET"); }

/// What the selection holds that the drawing does not show, by handle.
std::string unshownSelected(ProgramSession& s) {
    std::string found;
    for (const cad::Entity* e : selection(s).entities())
        if (!cad::shows(s.document(), *e)) found += " " + e->handle().text() + " on " + e->layer();
    return found;
}

/// A left click at a drawing point of the view, as the user clicks; false when it lies outside.
bool clickAt(ProgramSession& s, cad::Point at, const std::string& what) {
    const QPoint pixel = s.view().toPixel(at).toPoint();
    if (!s.view().viewport()->rect().adjusted(2, 2, -2, -2).contains(pixel)) return false;
    s.act("click on " + what, [&] { QTest::mouseClick(s.view().viewport(), Qt::LeftButton, {}, pixel); });
    return true;
}

}  // namespace

TEST(PickingSessions, ClicksInEveryViewTakeOnlyWhatItShows) {
    runSession("clicks in every view", [](ProgramSession& s) {
        session::newDesign(s);
        bool deletedAfterAnEmptyClick = false;
        for (const char* view : {"TOPVIEW", "SIDEVIEW", "FRONTVIEW"}) {
            s.run(view);
            s.run("ZOOMEXTENTS");
            // Every grip of what is not shown, clicked on its own.
            std::vector<std::pair<std::string, cad::Point>> hidden;
            for (const cad::Entity* e : s.document().modelSpace().entities())
                if (!cad::shows(s.document(), *e))
                    for (const cad::Point& p : cad::gripPoints(*e)) hidden.emplace_back(e->handle().text(), p);
            int clicked = 0;
            for (std::size_t i = 0; i < hidden.size() && clicked < 40; i += 1 + hidden.size() / 40) {
                s.run("CANCEL");
                if (!clickAt(s, hidden[i].second, "a grip of " + hidden[i].first)) continue;
                ++clicked;
                EXPECT_EQ(unshownSelected(s), "") << view << ", a click on a grip of " << hidden[i].first;
                if (selection(s).count() == 0 && !deletedAfterAnEmptyClick) {
                    const session::Snapshot before = s.snapshot();
                    s.run("DELETE");
                    EXPECT_EQ(s.snapshot(), before) << view << ": " << s.snapshot().differenceFrom(before);
                    deletedAfterAnEmptyClick = true;
                }
            }
            EXPECT_GT(clicked, 0) << view << ": the other views hold nothing under this one";
            s.run("SELGRIPS");
            EXPECT_GT(selection(s).count(), 0) << view;
            EXPECT_EQ(unshownSelected(s), "") << view;
            s.run("CANCEL");
        }
        EXPECT_TRUE(deletedAfterAnEmptyClick);
    });
}

// A step that hides what is selected lets go of it: the selection, the grips and the properties
// pane keep nothing the drawing no longer shows. Once an UNDO of the switch to the front view
// left the main gear selected in the side view, the pane showing its 23 rows with nothing to be
// seen selected, and a DELETE acting on it.
TEST(PickingSessions, WhatAStepHidesIsLetGo) {
    const struct {
        const char* what;
        std::function<void(ProgramSession&)> before;   // the front view shown, nothing selected
        std::function<void(ProgramSession&)> hide;
    } cases[] = {
        {"UNDO of the view switch", [](ProgramSession&) {}, [](ProgramSession& s) { s.run("UNDO"); }},
        {"REDO of a switch away",
         [](ProgramSession& s) {
             s.run("SIDEVIEW");
             s.run("UNDO");
         },
         [](ProgramSession& s) { s.run("REDO"); }},
        {"its layer frozen in the explorer", [](ProgramSession&) {},
         [](ProgramSession& s) {
             session::onExplorersLayer(s, "FRONT-GEAR", [](FrmDrawingExplorer& explorer) {
                 explorer.UpdateEntities(Msg().messageFrozen, Msg().messageTrue);
             });
         }},
    };
    for (const auto& c : cases)
        runSession(c.what, [&](ProgramSession& s) {
            SCOPED_TRACE(c.what);
            session::newDesign(s);
            s.run("FRONTVIEW");
            s.run("ZOOMEXTENTS");
            c.before(s);
            const cad::Entity* gear = s.document().findEntity(s.design()->storedForm().getParam("LandingGear.mainFrontView"));
            if (!gear) s.fail("the design draws no main gear in the front view");
            session::clickOn(s, *gear, "the main gear");
            if (!selection(s).contains(*gear)) s.fail("a click on the main gear did not select it");
            c.hide(s);
            EXPECT_EQ(unshownSelected(s), "");
        });
}

TEST(PickingSessions, AnEntityOnALockedLayerIsPickedButNotMoved) {
    runSession("locked layer", [](ProgramSession& s) {
        session::newDesign(s);
        s.run("SIDEVIEW");
        s.run("ZOOMEXTENTS");
        // A component's entity that a click on its first grip picks: nothing else lies there.
        const cad::CadInput& input = s.window().cadForm()->cadControl().input();
        const cad::Entity* target = nullptr;
        for (const cad::Entity* e : s.document().modelSpace().entities()) {
            const cad::Layer* l = s.document().layers().find(e->layer());
            const std::vector<cad::Point> grips = cad::gripPoints(*e);
            if (l && l->locked == 0 && e->layer().starts_with("SIDE-") && !grips.empty() && input.entityAt(grips.front()) == e) {
                target = e;
                break;
            }
        }
        ASSERT_TRUE(target);
        const std::string handle = target->handle().text();
        const std::string layer = target->layer();
        s.dialog([&](QWidget& w) {
             auto& explorer = dynamic_cast<FrmDrawingExplorer&>(w);
             explorer.OpenNode("layers");
             QTreeWidgetItem* node = explorer.TreeView->findKey(QString::fromStdString("L:" + layer));
             ASSERT_TRUE(node);
             explorer.TreeView->setCurrentItem(node);
             explorer.TreeView_NodeClick(node);
             explorer.UpdateEntities("Locked", "True");
         }).run("LAYER");
        ASSERT_EQ(s.document().layers().find(layer)->locked, 1);
        s.run("CANCEL");
        const std::vector<cad::Point> grips = cad::gripPoints(*target);
        ASSERT_TRUE(clickAt(s, grips.front(), "a grip of " + handle));
        bool picked = false;
        for (const cad::Entity* e : selection(s).entities()) picked = picked || e->handle().text() == handle;
        EXPECT_TRUE(picked) << s.log();
        const session::Snapshot before = s.snapshot();
        s.type("0,0").type("1,1").run("MOVE");
        EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
        EXPECT_EQ(cad::gripPoints(*target), grips);
        EXPECT_NE(theApp->fCommandForm->history().toStdString().find("Can't modify entities on locked layers."),
                  std::string::npos);
    });
}
