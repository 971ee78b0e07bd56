// A component's outline is read by the shape drawn, whatever vertices draw it: a vertex added
// along an edge or a corner rounded leaves the design as it was, and a shape of corners the
// component does not take is taken back with one message naming the component and why.

#include "InRangeDamage.h"
#include "OutlineTrace.h"
#include "OwnPick.h"
#include "ProgramSession.h"
#include "SessionScripts.h"

#include "cad/commands/CadControl.h"
#include "cad/model/Document.h"
#include "cad/model/Shown.h"
#include "cadwindow/UserMessages.h"
#include "commands/SelectionCommands.h"
#include "commands/frmCommand.h"
#include "document/AppClass.h"
#include "document/DesignCheck.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "explorer/FrmDrawingExplorer.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"
#include "sizing_wizard/AirplaneSizingWizard.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using session::newDesign;
using session::ProgramSession;
using session::runSession;
using session::surfaceKey;

namespace {

/// The first control surface's outline.
std::string controlSurfaceKey(ProgramSession& s) {
    for (const StoredHandleEntry& e : storedHandleEntries(s.design()->storedForm()))
        if (e.key.starts_with("CS") && e.key.ends_with(".outline")) return e.key;
    s.fail("the design has no control surface");
}

/// The view that shows the entity the design stores under key, shown.
void showViewOf(ProgramSession& s, const std::string& key) {
    const cad::Entity* e = s.document().findEntity(s.design()->storedForm().getParam(key));
    if (!e) s.fail(key + " names no entity");
    s.run(e->layer().substr(0, e->layer().find('-')) + "VIEW");
    s.run("ZOOMEXTENTS");
}

/// The component as the components window names it, as a refusal names it.
std::string componentNamed(ProgramSession& s, const std::string& key) {
    return s.design()->componentInWords(DesignFault{componentOfKey(key), key, {}});
}

/// The key the design stores the entity under, else a failure.
std::string keyOf(ProgramSession& s, const cad::Entity& e) {
    for (const StoredHandleEntry& stored : storedHandleEntries(s.design()->storedForm()))
        if (stored.handle == e.handleText()) return stored.key;
    s.fail("the design stores no entity " + e.handleText());
}

/// The layers, the outline's own aside, of the inserts shown whose box holds the whole outline: a
/// pick finds them anywhere over it.
std::vector<std::string> layersOverAll(const cad::Document& doc, const cad::Entity& outline) {
    const cad::Bounds inner = outline.bounds();
    std::vector<std::string> layers;
    doc.modelSpace().forEach([&](const cad::Entity& e) {
        const cad::Bounds box = e.bounds();
        if (!e.as<cad::InsertData>() || e.layer() == outline.layer() || !cad::shows(doc, e)) return;
        if (box.min.x <= inner.min.x && box.min.y <= inner.min.y && box.max.x >= inner.max.x && box.max.y >= inner.max.y &&
            std::find(layers.begin(), layers.end(), e.layer()) == layers.end())
            layers.push_back(e.layer());
    });
    return layers;
}

/// The one box said since `boxes`, else a failure.
std::string theOneBox(ProgramSession& s, std::size_t boxes, const std::string& what) {
    if (s.boxes().size() != boxes + 1) s.fail(what + ": " + std::to_string(s.boxes().size() - boxes) + " boxes, not one");
    return s.boxes().back().text;
}

}  // namespace

// A vertex added halfway along an edge and the corners rounded leave the shape drawn: the design
// keeps every number, and the step is taken back saying the component draws the outline anew.
// Once the main wing lost a quarter of its span (and its weight with it), a fin became a
// horizontal stub 3 cm long and a control surface's chord shrank, each without a word.
TEST(OutlineReadingSessions, EditsThatKeepTheShapeKeepTheDesign) {
    const struct {
        const char* what;
        std::function<std::string(ProgramSession&)> key;
        int which;   // as session::editVertices takes it
    } cases[] = {
        {"the main wing's front outline", [](ProgramSession& s) { return surfaceKey(s, "AFTWING", "frontOutline"); }, 1},
        {"the main wing's top outline", [](ProgramSession& s) { return surfaceKey(s, "AFTWING", "topOutline"); }, 1},
        {"the main wing's front outline", [](ProgramSession& s) { return surfaceKey(s, "AFTWING", "frontOutline"); }, 2},
        {"the fin's front outline", [](ProgramSession& s) { return surfaceKey(s, "VERTICALTAIL", "frontOutline"); }, 2},
        {"the fin's side outline", [](ProgramSession& s) { return surfaceKey(s, "VERTICALTAIL", "sideOutline"); }, 1},
        {"a control surface's outline", controlSurfaceKey, 1},
        {"a control surface's outline", controlSurfaceKey, 2},
    };
    for (const auto& c : cases)
        runSession(c.what, [&](ProgramSession& s) {
            newDesign(s);
            const std::string key = c.key(s);
            const std::string what = session::vertexEditName(c.which) + " of " + c.what + " (" + key + ")";
            SCOPED_TRACE(what);
            showViewOf(s, key);
            const XData before = s.design()->storedForm();
            const session::DrawnUnder drawn = session::drawnUnder(s, key);
            const std::size_t boxes = s.boxes().size();
            session::editVertices(s, key, c.which);
            if (const auto change = findDesignChange(before, s.design()->storedForm()))
                ADD_FAILURE() << change->component << " holds " << change->entry << ", " << change->reason;
            session::expectReadAsDrawn(s, what, key, c.which, drawn, before);
            const std::string said = theOneBox(s, boxes, what);
            EXPECT_TRUE(said.starts_with("The edit was taken back: " + componentNamed(s, key) + " would draw its "))
                << said;
        });
}

// A vertex put halfway along the closing edge of each closed outline of a new design, which the
// outline draws as any other edge: the step is read or taken back as on any other edge, the design
// keeps every number. Once INSERTVERTEX said "Selected point is not on polyline." there.
TEST(OutlineReadingSessions, AVertexOnAClosingEdgeIsReadAsOnAnyOther) {
    runSession("closing edges", [&](ProgramSession& s) {
        const session::SavedFile design = session::newSavedDesign(s);
        std::size_t closed = 0;
        for (const StoredHandleEntry& stored : storedHandleEntries(s.design()->storedForm())) {
            const cad::Entity* e = s.document().findEntity(stored.handle);
            if (!e || !e->as<cad::PolylineData>() || !e->data<cad::PolylineData>().closed() || e->vertexCount() < 3 ||
                e->data<cad::PolylineData>().splineFlag != cad::SplineFlag::Straight)
                continue;
            ++closed;
            SCOPED_TRACE(stored.key);
            session::openDrawing(s, design.file);
            showViewOf(s, stored.key);
            cad::Entity* outline = s.document().findEntity(stored.handle);
            const XData before = s.design()->storedForm();
            const cad::Point a = outline->vertex(outline->vertexCount() - 1), b = outline->vertex(0);
            s.act("select the outline", [&] { Actions::selectEntity(outline); });
            theApp->fCommandForm->ClearHistory();
            std::ostringstream typed;
            typed.precision(17);
            typed << (a.x + b.x) / 2 << "," << (a.y + b.y) / 2;
            s.type(typed.str()).run("INSERTVERTEX");
            s.run("CANCEL");
            const std::string said = theApp->fCommandForm->history().toStdString();
            EXPECT_EQ(said.find("not on polyline"), std::string::npos) << said;
            if (const auto change = findDesignChange(before, s.design()->storedForm()))
                ADD_FAILURE() << change->component << " holds " << change->entry << ", " << change->reason;
        }
        EXPECT_GT(closed, 3u);
    });
}

// A corner added off an outline's edges, or one taken away, gives a shape the surface does not
// take: the step is taken back with one message naming the component and why, and the design is
// as before.
TEST(OutlineReadingSessions, AShapeOfOtherCornersIsTakenBackSayingWhy) {
    runSession("outlines of other corners", [&](ProgramSession& s) {
        for (const char* outline : {"frontOutline", "topOutline"})
            for (const bool added : {true, false}) {
                newDesign(s);
                const std::string key = surfaceKey(s, "AFTWING", outline);
                SCOPED_TRACE(key + (added ? ": a corner added" : ": a corner taken away"));
                showViewOf(s, key);
                const session::Snapshot before = s.snapshot();
                const std::size_t boxes = s.boxes().size();
                if (added) {
                    // halfway along the first edge, half a pixel off it, as a click without a snap
                    session::insertVertexBeside(s, key, 0, 0.5);
                } else {
                    session::editVertices(s, key, 0);
                }
                const std::string said = theOneBox(s, boxes, key);
                EXPECT_EQ(said, "The edit was taken back: " + componentNamed(s, key) + " cannot take its " +
                                    (std::string(outline) == "topOutline" ? "top" : "front") +
                                    " outline as drawn: it has " + (added ? "5" : "3") +
                                    " corners, where it takes 4.");
                EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
            }
    });
}

// FILLET of every outline of the front view of a canard pusher with wing-tip fins, each picked
// where a click finds it alone: the engine's, propeller's and seats' layers, whose boxes a pick
// finds anywhere over the fuselage, frozen in the explorer first, as a designer reaches a frame.
// Each FILLET is read or taken back with a word; then the three views, UNDO to the start, REDO to
// the end, SAVEAS and OPEN, and the properties pane (the session checks it after every step)
// shows the selection or nothing; the main gear's block reference is selected by a click before
// each FILLET. Once the picks of nine of the twelve outlines found the engine or the propeller,
// and their FILLET did nothing.
TEST(OutlineReadingSessions, FilletsOfTheFrontViewLeaveThePaneWithTheSelection) {
    runSession("fillets of the front view", [&](ProgramSession& s) {
        s.wizard([](AirplaneSizingWizard& w) {
             w.WingConfiguration->setCurrentText("Canard");
             w.EngineConfiguration->setCurrentText("Pusher");
             w.Empennage->setCurrentText("Wing Tip Vertical Tails");
             ProgramSession::finishWithDefaults(w);
         }).run("NEWAIRPLANE");
        const std::filesystem::path file = s.folder() / "canard.dxf";
        s.chooseFile(file).run("SAVEAS");
        s.chooseFile(file).run("OPEN");
        std::vector<std::string> outlines;
        for (const StoredHandleEntry& e : storedHandleEntries(s.design()->storedForm()))
            if (const cad::Entity* drawn = s.document().findEntity(e.handle);
                drawn && drawn->layer().starts_with("FRONT-") && drawn->as<cad::PolylineData>() && drawn->vertexCount() > 3)
                outlines.push_back(e.key);
        ASSERT_GE(outlines.size(), 12u);
        const std::string radius = std::to_string(0.1 * 0.3048 * s.design()->drawing_scale);   // 0.1 ft
        for (const std::string& key : outlines) {
            SCOPED_TRACE(key);
            const session::Snapshot start = s.snapshot();   // the history starts at the OPEN
            showViewOf(s, key);
            const cad::Entity& outline = *s.document().findEntity(s.design()->storedForm().getParam(key));
            for (const std::string& layer : layersOverAll(s.document(), outline))
                session::onExplorersLayer(s, layer, [](FrmDrawingExplorer& explorer) {
                    explorer.UpdateEntities(Msg().messageFrozen, Msg().messageTrue);
                });
            // the main gear's block reference selected first: the pane holds its rows while the FILLET is
            // read or taken back
            const std::string gearHandle = s.design()->storedForm().getParam("LandingGear.mainFrontView");
            const cad::Entity* gear = s.document().findEntity(gearHandle);
            if (!gear) s.fail("the design draws no main gear in the front view");
            session::clickOn(s, *gear, "the main gear");
            s.run("ZOOMEXTENTS");
            const std::optional<cad::Point> at = session::aimAt(s, outline);
            if (!at) s.fail("no click picks " + key + " alone");
            // a frame drawn over another of its shape (the fuselage's constant section) is picked as that one
            const std::string picked = keyOf(s, *s.window().cadForm()->cadControl().input().entityAt(*at));
            if (gear = s.document().findEntity(gearHandle); !gear || !s.document().selectionSet("Grip_SET").contains(*gear))
                s.fail("the zoom let go of the main gear");
            const XData before = s.design()->storedForm();
            const session::DrawnUnder drawn = session::drawnUnder(s, picked);
            const std::size_t boxes = s.boxes().size();
            s.click(*at).type("A").type(radius).run("FILLET");
            const bool takenBack = s.boxes().size() > boxes && s.boxes().back().text.starts_with("The edit was taken back: ");
            if (!takenBack && session::drawnUnder(s, picked).data == drawn.data) s.fail("FILLET of " + picked + " did nothing");
            session::expectReadAsDrawn(s, "FILLET of " + picked, picked, 2, drawn, before);
            for (const char* view : {"FRONTVIEW", "SIDEVIEW", "TOPVIEW"}) s.run(view);
            s.walkHistory(start);
            s.chooseFile(file).run("SAVEAS");
            s.chooseFile(file).run("OPEN");
        }
    });
}
