// On the bare design, made by the wizard or opened from its file, in each of its views: every
// kind's dialog OK and Cancel, a MOVE of one of the component's entities, its UNDO and REDO, and
// the view switches build no grid, and what each leaves shown, its changes painted where told
// (a trial reading of the design taken back paints nothing), is what a whole paint shows.

#include "ComponentDialogs.h"
#include "ProgramSession.h"
#include "SessionScripts.h"

#include "cad/geom/SpatialIndex.h"
#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "commands/SelectionCommands.h"
#include "document/Components.h"
#include "document/drawing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using session::ProgramSession;

namespace {

void settle(ProgramSession& s) {
    QElapsedTimer waited;
    waited.start();
    while (!s.view().spatialIndex().holds(s.document().modelSpace()) && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

/// The grid builds a step brings about, its paint included, and what it leaves shown held to a
/// whole paint of the drawing as it stands.
void expectShownAsChanged(ProgramSession& s, const std::string& step, const std::function<void()>& body) {
    s.view().renderToImage();   // what the step before left to paint
    const int builds = s.view().spatialIndex().builds();
    body();
    const QImage shown = s.view().renderToImage();
    EXPECT_EQ(s.view().spatialIndex().builds(), builds) << step << " had the view's grid built anew";
    s.view().redraw();
    EXPECT_TRUE(s.view().renderToImage() == shown) << step << " shows other than a whole paint";
}

void openDialog(ProgramSession& s, const std::string& name) {
    for (const session::Dialog& d : session::componentDialogs(*s.design()))
        if (d.name == name) return d.open();
    throw std::runtime_error("the design has no " + name + " dialog");
}

std::vector<std::string> editDialogs(ProgramSession& s) {
    std::vector<std::string> names;
    for (const session::Dialog& d : session::componentDialogs(*s.design()))
        if (!d.adds) names.emplace_back(d.name);
    return names;
}

IComponent* componentOf(ProgramSession& s, const std::string& name) {
    drawing& d = *s.design();
    if (name == "engine") return d.engines.empty() ? nullptr : d.engines.front().get();
    if (name == "propeller") return d.propellers.empty() ? nullptr : d.propellers.front().get();
    if (name == "fuselage") return d.Fuselage.get();
    if (name == "landing gear") return d.landing_gear.get();
    if (name == "lifting surface") return d.wings.empty() ? nullptr : d.wings.front().get();
    if (name == "equipment") return d.equipment.empty() ? nullptr : dynamic_cast<IComponent*>(d.equipment.back().get());
    return nullptr;   // the design, and what is drawn with its wing
}

/// The first entity of component on a layer of the view named (SIDE, TOP, FRONT).
cad::Entity* entityOf(ProgramSession& s, const IComponent* component, const std::string& view) {
    cad::Entity* found = nullptr;
    s.document().modelSpace().forEach([&](cad::Entity& e) {
        if (!found && e.layer().starts_with(view + "-") && s.design()->hitTest(e.handle().text()) == component) found = &e;
    });
    return found;
}

/// Every kind's steps in the view named, the design as it stands.
void everyKindsSteps(ProgramSession& s, const std::string& view) {
    for (const std::string& kind : editDialogs(s)) {
        for (const char* button : {"OK", "Cancel"}) {
            const std::string step = view + ": " + kind + " dialog " + button;
            expectShownAsChanged(s, step, [&] {
                s.dialog([button](QWidget& w) { w.findChild<QPushButton*>(button)->click(); });
                s.act(step, [&] { openDialog(s, kind); });
            });
        }
        const IComponent* component = componentOf(s, kind);
        cad::Entity* e = component ? entityOf(s, component, view) : nullptr;
        if (!e) continue;
        const std::string what = view + ": the " + kind + "'s MOVE";
        s.act("select an entity of the " + kind, [&] { Actions::selectEntity(e); });
        expectShownAsChanged(s, what, [&] { s.type("0,0").type("0.05,0").run("MOVE"); });
        s.run("CANCEL");
        expectShownAsChanged(s, "UNDO of " + what, [&] { s.run("UNDO"); });
        expectShownAsChanged(s, "REDO of " + what, [&] { s.run("REDO"); });
    }
}

void everyViewsSteps(ProgramSession& s) {
    settle(s);
    for (const std::string view : {"SIDE", "TOP", "FRONT"}) {
        s.run(view + "VIEW");
        settle(s);
        everyKindsSteps(s, view);
    }
    for (const std::string view : {"SIDE", "TOP", "FRONT"}) expectShownAsChanged(s, view + "VIEW", [&] { s.run(view + "VIEW"); });
}

}  // namespace

TEST(DesignStepPaintsSessions, TheWizardsDesignShowsEachStepAsItChangedItsGridKept) {
    session::runSession("the wizard's design, every kind's steps in every view", [](ProgramSession& s) {
        session::newDesign(s);
        everyViewsSteps(s);
    });
}

TEST(DesignStepPaintsSessions, TheOpenedDesignShowsEachStepAsItChangedItsGridKept) {
    session::runSession("the design opened, every kind's steps in every view", [](ProgramSession& s) {
        session::newDesign(s);
        session::saveAsAndReopen(s, s.folder() / "bare.dxf");
        everyViewsSteps(s);
    });
}
