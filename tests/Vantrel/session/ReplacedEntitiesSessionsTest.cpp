// A command that replaces entities (EXPLODE, BLOCK, as TRIM and BREAK do) on an entity of a component's
// drawing is refused on one line naming the component: drawing and design stay as they were,
// no view switch after it finds anything lost, and UNDO goes on through the steps before it.

#include "ProgramSession.h"
#include "SessionFiles.h"
#include "SessionScripts.h"

#include "cad/model/Document.h"
#include "commands/CommandFramework.h"
#include "commands/SelectionCommands.h"
#include "commands/frmCommand.h"
#include "components_window/ComponentNodes.h"
#include "document/AppClass.h"
#include "document/Components.h"
#include "document/DesignCheck.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "sizing_wizard/AirplaneSizingWizard.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using session::ProgramSession;
using session::runSession;

namespace {

std::string commandHistory() { return theApp->fCommandForm->history().toStdString(); }

/// Eight passengers and the pilot behind a turboprop, from the wizard.
void nineSeatTurboprop(ProgramSession& s) {
    s.wizard([](AirplaneSizingWizard& w) {
        w.WizardTabs->setCurrentIndex(1);
        w.NumberPassengers->setFocus();
        w.NumberPassengers->selectAll();
        QTest::keyClicks(w.NumberPassengers, "8");
        QTest::keyClick(w.NumberPassengers, Qt::Key_Tab);
        w.EngineType->setCurrentIndex(w.EngineType->findText("TurboProp"));
        ProgramSession::finishWithDefaults(w);
    });
    s.run("NEWAIRPLANE");
}

/// A component of the design and one of its entities: the first in the view, of the kind when named.
struct Target {
    const char* name;
    std::function<const IComponent*(const drawing&)> component;
    const char* view;
    std::optional<cad::EntityKind> kind;
    const char* caption;   // as the refusal names it
};

cad::Entity* entityOf(ProgramSession& s, const Target& t) {
    const IComponent* owner = s.design() ? t.component(*s.design()) : nullptr;
    if (!owner) s.fail(std::string("the design has no ") + t.name);
    cad::Entity* found = nullptr;
    s.document().modelSpace().forEach([&](cad::Entity& e) {
        if (!found && e.layer().starts_with(std::string(t.view) + "-") && (!t.kind || e.kind() == *t.kind) &&
            s.design()->hitTest(e.handle().text()) == owner)
            found = &e;
    });
    if (!found) s.fail(std::string("the ") + t.name + " has no such entity in the " + t.view + " view");
    return found;
}

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"engine's top outline", [](const drawing& d) -> const IComponent* { return d.engines.empty() ? nullptr : d.engines[0].get(); },
         "TOP", std::nullopt, "Engine #1"},
        {"propeller", [](const drawing& d) -> const IComponent* { return d.propellers.empty() ? nullptr : d.propellers[0].get(); },
         "TOP", std::nullopt, "Propeller #1"},
        {"fuselage's front outline", [](const drawing& d) -> const IComponent* { return d.Fuselage.get(); }, "FRONT",
         std::nullopt, "Fuselage"},
        {"cabin seat", [](const drawing& d) -> const IComponent* { return d.Cabin.get(); }, "TOP", cad::EntityKind::Insert,
         "Cabin"},
        {"wing tank's outline", [](const drawing& d) -> const IComponent* { return d.fuel_tanks.empty() ? nullptr : d.fuel_tanks[0].get(); },
         "TOP", std::nullopt, "Fuel Tank #1"},
        {"flap", [](const drawing& d) -> const IComponent* { return d.wings.empty() ? nullptr : d.wings[0]->inboardControl(); },
         "TOP", std::nullopt, "Flaps"},
        {"main wing's outline", [](const drawing& d) -> const IComponent* { return d.wings.empty() ? nullptr : d.wings[0].get(); },
         "TOP", cad::EntityKind::Polyline, "Main Wing"},
    };
    return all;
}

/// After a refused step: the line naming the component, nothing else changed, then every view
/// and two UNDOs without a box, the second taking back the step before the refused one.
void expectRefusedThenViewsAndUndo(ProgramSession& s, const session::Snapshot& before, const std::string& caption,
                                   const std::string& historyBefore) {
    const std::string said = commandHistory().substr(historyBefore.size());
    if (said.find("The entities of " + caption + " are its drawing") == std::string::npos)
        s.fail("no line names " + caption + ": " + said);
    if (const session::Snapshot now = s.snapshot(); now != before)
        s.fail("the refused step changed the drawing: " + now.differenceFrom(before));
    const std::size_t boxes = s.boxes().size();
    for (const char* view : {"FRONTVIEW", "SIDEVIEW", "TOPVIEW"}) s.run(view);
    s.run("UNDO");
    s.run("UNDO");
    if (s.boxes().size() != boxes) s.fail("a box after the refused step: " + s.boxes().back().text);
}

}  // namespace

TEST(ReplacedEntitiesSessions, ExplodeOfAComponentsEntityIsRefusedNamingIt) {
    for (const Target& t : targets()) {
        runSession(t.name, [&](ProgramSession& s) {
            nineSeatTurboprop(s);
            s.run(std::string(t.view) + "VIEW");   // what a view does not show is not selected
            cad::Entity* e = entityOf(s, t);
            s.act(std::string("select the ") + t.name, [&] { Actions::selectEntity(e); });
            const cad::Handle selected = e->handle();
            const session::Snapshot before = s.snapshot();
            const std::string history = commandHistory();
            s.run("EXPLODE");
            // Refused whole, the entity stays selected.
            const std::vector<cad::Entity*> now = Actions::getMainSelectionSet().entities();
            if (now.size() != 1 || now.front()->handle() != selected) s.fail("the selection did not stay");
            expectRefusedThenViewsAndUndo(s, before, t.caption, history);
        });
    }
}

TEST(ReplacedEntitiesSessions, ExplodeOfTheWholeCabinIsRefused) {
    runSession("whole cabin", [](ProgramSession& s) {
        nineSeatTurboprop(s);
        s.run("TOPVIEW");
        s.act("select the cabin", [&] { components_window::selectComponentEntities(*s.design()->Cabin, "TOP"); });
        const session::Snapshot before = s.snapshot();
        const std::string history = commandHistory();
        s.run("EXPLODE");
        expectRefusedThenViewsAndUndo(s, before, "Cabin", history);
    });
}

// The refusal is the step's, whatever word made it: BLOCK puts the selection in a block and
// deletes it, as TRIM and BREAK delete the entity they cut.
TEST(ReplacedEntitiesSessions, ABlockOfAComponentsEntityIsTakenBack) {
    runSession("BLOCK", [](ProgramSession& s) {
        session::newDesign(s);
        s.run("SIDEVIEW");
        const Target fuselage{"fuselage's side outline", [](const drawing& d) -> const IComponent* { return d.Fuselage.get(); },
                              "SIDE", cad::EntityKind::Polyline, "Fuselage"};
        cad::Entity* outline = entityOf(s, fuselage);
        s.act("select the fuselage's outline", [&] { Actions::selectEntity(outline); });
        const session::Snapshot before = s.snapshot();
        const std::string history = commandHistory();
        s.type("OUTLINE").type("0,0").run("BLOCK");
        expectRefusedThenViewsAndUndo(s, before, "Fuselage", history);
        if (s.document().findBlock("OUTLINE")) s.fail("the block was made");
    });
}

// Seed 9028 of the random session: on an imported aircraft, a click in the top view picked the
// main wing's side block (Wing1.sideBlock1), which the wing did not hold, and DELETE took it
// alone. The UNDO after drew the wing anew outside the history ("had lost its drawing"), and
// UNDO to the start left one block reference more and the wing's top block under a new handle.
// The wing holds its side block: DELETE takes the wing whole, as on the wizard's design, and
// the history walks true.
TEST(ReplacedEntitiesSessions, AnEntityTheStoredParametersNameIsNotDeletedAlone) {
    runSession("DELETE of the imported wing's side block", [](ProgramSession& s) {
        const auto aircraft = session::xplaneAircraft(s.folder());
        if (aircraft.empty()) s.fail("no aircraft file");
        s.chooseFile(aircraft).run("IMPORTACF");
        if (!s.design() || s.document().canUndo()) s.fail("the import left no design, or an undo step");
        const session::Snapshot start = s.snapshot();
        s.run("LINE");   // a step to undo
        XData stored;
        if (!stored.loadVTLParameters(s.document())) s.fail("the drawing stores no parameters");
        cad::Entity* block = s.document().findEntity(stored.getParam("Wing1.sideBlock1"));
        if (!block) s.fail("the wing stores no side block");
        s.act("select the wing's side block", [&] { Actions::selectEntity(block); });
        const std::size_t boxes = s.boxes().size();
        const std::size_t wings = s.design()->wings.size();
        s.run("DELETE");
        if (s.design()->wings.size() != wings - 1) s.fail("DELETE did not take the wing whole");
        for (const StoredHandleEntry& h : storedHandleEntries(stored))
            if (h.key.starts_with("Wing1.") && s.document().findEntity(h.handle))
                s.fail("the wing's " + h.key + " was left behind");
        s.run("UNDO");
        if (s.boxes().size() != boxes) s.fail("a box after DELETE and UNDO: " + s.boxes().back().text);
        s.walkHistory(start);
    });
}

// An imported aircraft's drawing stored entities its design did not hold: the check of how the
// design reads back ran its trial inside the import's paused history, so rolling the trial back
// left the trial's drawing and parameters in place of the design's. A click picked the main
// wing's side block as no component's entity (seed 9028). The design holds each entity its
// drawing stores, and a MOVE of the side block moves the wing, as on the wizard's design.
TEST(ReplacedEntitiesSessions, AnImportedDesignHoldsEveryEntityItsDrawingStores) {
    const struct {
        const char* what;
        std::function<void(ProgramSession&)> make;
    } designs[] = {
        {"the wizard's design", session::newDesign},
        {"an imported aircraft",
         [](ProgramSession& s) {
             const auto aircraft = session::xplaneAircraft(s.folder());
             if (aircraft.empty()) s.fail("no aircraft file");
             s.chooseFile(aircraft).run("IMPORTACF");
         }},
    };
    const auto handles = [](const XData& x) {
        std::vector<std::string> named;
        for (const StoredHandleEntry& h : storedHandleEntries(x)) named.push_back(h.key + " = " + h.handle);
        return named;
    };
    for (const auto& d : designs)
        runSession(d.what, [&](ProgramSession& s) {
            SCOPED_TRACE(d.what);
            d.make(s);
            if (!s.design()) s.fail("no design");
            const session::Snapshot start = s.snapshot();
            XData stored;
            if (!stored.loadVTLParameters(s.document())) s.fail("the drawing stores no parameters");
            EXPECT_EQ(handles(stored), handles(s.design()->storedForm()));

            const IComponent* wing = s.design()->wings.front().get();
            const std::string block = stored.getParam("Wing1.sideBlock1");
            cad::Entity* e = s.document().findEntity(block);
            if (!e) s.fail("the wing stores no side block");
            EXPECT_EQ(s.design()->hitTest(block), wing);
            s.run("SIDEVIEW");
            const double z = LiftingSurfaceComponent::surfaceOf(s.design()->wings.front().get())->ref_point.z;
            const double step = 0.1 * s.design()->drawing_scale;
            s.act("select the wing's side block", [&] { Actions::selectEntity(e); });
            const std::size_t boxes = s.boxes().size();
            std::ostringstream to;
            to.precision(17);
            to << "0," << step;
            s.type("0,0").type(to.str()).run("MOVE");
            s.run("CANCEL");
            EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
            EXPECT_NEAR(LiftingSurfaceComponent::surfaceOf(s.design()->wings.front().get())->ref_point.z, z + 0.1, 1e-9);
            s.walkHistory(start);
        });
}
