// A component's outline is read by the shape drawn, whatever vertices draw it: a vertex added
// along an edge or a corner rounded leaves the design as it was, and a shape of corners the
// component does not take is taken back with one message naming the component and why.

#include "InRangeDamage.h"
#include "OutlineTrace.h"
#include "ProgramSession.h"
#include "SessionScripts.h"

#include "cad/commands/CadControl.h"
#include "cad/model/Document.h"
#include "commands/SelectionCommands.h"
#include "document/DesignCheck.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"
#include "sizing_wizard/AirplaneSizingWizard.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using session::newDesign;
using session::ProgramSession;
using session::runSession;

namespace {

/// The stored key of the first surface of the new design whose type is lsType: "Wing3.frontOutline".
std::string surfaceKey(ProgramSession& s, const std::string& lsType, const char* outline) {
    const auto& wings = s.design()->wings;
    for (std::size_t i = 0; i < wings.size(); ++i)
        if (LiftingSurfaceComponent::surfaceOf(wings[i].get())->ls_type == lsType)
            return "Wing" + std::to_string(i + 1) + "." + outline;
    s.fail("the design has no " + lsType);
}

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
                    cad::Entity* e = s.document().findEntity(s.design()->storedForm().getParam(key));
                    const cad::Point a = e->vertex(0), b = e->vertex(1);
                    // halfway along the first edge, half a pixel off it, as a click without a snap
                    const double off = 0.5 * s.window().cadForm()->cadControl().pixelSize() / std::hypot(b.x - a.x, b.y - a.y);
                    const cad::Point at{(a.x + b.x) / 2 - off * (b.y - a.y), (a.y + b.y) / 2 + off * (b.x - a.x), 0.0};
                    s.act("select the outline", [&] { Actions::selectEntity(e); });
                    std::ostringstream typed;
                    typed.precision(17);
                    typed << at.x << "," << at.y;
                    s.type(typed.str()).run("INSERTVERTEX");
                    s.run("CANCEL");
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

// FILLET of every outline of the front view of a canard pusher: each is taken back or read, and
// the properties pane (the session checks it after every step) shows no rows with nothing
// selected.
TEST(OutlineReadingSessions, FilletsOfTheFrontViewLeaveThePaneWithTheSelection) {
    runSession("fillets of the front view", [&](ProgramSession& s) {
        s.wizard([](AirplaneSizingWizard& w) {
             w.WingConfiguration->setCurrentText("Canard");
             w.EngineConfiguration->setCurrentText("Pusher");
             ProgramSession::finishWithDefaults(w);
         }).run("NEWAIRPLANE");
        std::vector<std::string> outlines;
        for (const StoredHandleEntry& e : storedHandleEntries(s.design()->storedForm()))
            if (const cad::Entity* drawn = s.document().findEntity(e.handle);
                drawn && drawn->layer().starts_with("FRONT-") && drawn->as<cad::PolylineData>() && drawn->vertexCount() > 3)
                outlines.push_back(e.key);
        ASSERT_GE(outlines.size(), 3u);
        for (const std::string& key : outlines) {
            SCOPED_TRACE(key);
            showViewOf(s, key);
            const XData before = s.design()->storedForm();
            const session::DrawnUnder drawn = session::drawnUnder(s, key);
            session::editVertices(s, key, 2);
            session::expectReadAsDrawn(s, "FILLET of " + key, key, 2, drawn, before);
            s.run("UNDO");
        }
    });
}
