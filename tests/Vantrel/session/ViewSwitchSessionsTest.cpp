// A check is spared only where the step's records prove it changed nothing the design reads, and
// the state it began at was found sound: a switch that reads back a damaged view is still refused,
// and one that draws the damage anew is no switch that changed nothing.
// A view switch on a design draws each component again into the entities it has: none is
// erased and drawn anew under another handle, none moves to another layer, and one undo takes
// the switch back whole.

#include "ComponentDialogs.h"
#include "DialogTyping.h"
#include "ProgramSession.h"
#include "SessionScripts.h"

#include "cad/model/Document.h"
#include "cad/model/Geometry.h"
#include "commands/SelectionCommands.h"
#include "components_window/ComponentCommands.h"
#include "document/XData.h"
#include "document/drawing.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

using session::newDesign;
using session::ProgramSession;
using session::runSession;

namespace {

/// Every model-space entity by handle: its layer and kind.
std::map<std::string, std::string> entitiesByHandle(ProgramSession& s) {
    std::map<std::string, std::string> all;
    s.document().modelSpace().forEach(
        [&](cad::Entity& e) { all.emplace(e.handleText(), e.layer() + " " + e.typeName()); });
    return all;
}

}  // namespace

TEST(ViewSwitchSessions, AViewSwitchKeepsEveryEntityOfTheDesign) {
    runSession("view switches on an unedited design", [](ProgramSession& s) {
        newDesign(s);
        for (const char* view : {"SIDEVIEW", "TOPVIEW", "FRONTVIEW", "SIDEVIEW", "FRONTVIEW", "TOPVIEW"}) {
            const auto before = entitiesByHandle(s);
            const session::Snapshot was = s.snapshot();
            s.run(view);
            EXPECT_EQ(entitiesByHandle(s), before) << view;
            s.run("UNDO");
            EXPECT_EQ(s.snapshot(), was) << view << ": " << s.snapshot().differenceFrom(was);
            s.run("REDO");
            EXPECT_EQ(entitiesByHandle(s), before) << view;
        }
    });
}

namespace {

/// The entity the key names moved by dy drawing units, past the undo records and the step's check.
void moveUnrecorded(ProgramSession& s, const char* key, double dy) {
    s.act(std::string("move ") + key + " unrecorded", [&] {
        XData stored;
        ASSERT_TRUE(stored.loadVTLParameters(s.document()));
        cad::Entity* e = s.document().findEntity(stored.getParam(key));
        ASSERT_TRUE(e) << key;
        const cad::Document::UndoPause past(s.document());
        e->transform(cad::Matrix().translate(0.0, dy, 0.0));
    });
}

}  // namespace

TEST(ViewSwitchSessions, AStepSparesItsCheckOnlyWhereItsRecordsProveNothingReadChanged) {
    const struct {
        const char* what;
        const char* from;
        std::function<void(ProgramSession&)> before;   // after the view from is shown
        const char* step;
        bool nothingRead;   // what the records prove
        bool refused;
    } cases[] = {
        {"a view switch", "SIDEVIEW", [](ProgramSession&) {}, "TOPVIEW", true, false},
        {"another view switch", "SIDEVIEW", [](ProgramSession&) {}, "FRONTVIEW", true, false},
        {"a MOVE of an equipment item", "SIDEVIEW",
         [](ProgramSession& s) {
             s.act("select an item", [&] {
                 XData stored;
                 ASSERT_TRUE(stored.loadVTLParameters(s.document()));
                 Actions::selectEntity(s.document().findEntity(stored.getParam("Equipment1.sideOutline")));
             });
             s.type("0,0").type("0.05,0");
         },
         "MOVE", false, false},
        {"a switch reading back a tail moved off the centre line", "TOPVIEW",
         [](ProgramSession& s) { moveUnrecorded(s, "Wing2.topOutline", -10.0 * s.design()->drawing_scale); }, "SIDEVIEW",
         false, true},
        // the side view's read-back draws the tail's top view anew from its numbers
        {"a switch beginning at that tail, reading back another view", "SIDEVIEW",
         [](ProgramSession& s) { moveUnrecorded(s, "Wing2.topOutline", -10.0 * s.design()->drawing_scale); }, "FRONTVIEW",
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        runSession(c.what, [&](ProgramSession& s) {
            newDesign(s);
            s.run(c.from);
            c.before(s);
            const std::size_t boxes = s.boxes().size();
            s.run(c.step);
            s.run("CANCEL");
            const bool refused = s.boxes().size() > boxes;
            EXPECT_EQ(refused, c.refused) << (refused ? s.boxes().back().text : std::string());
            if (refused) {
                EXPECT_NE(s.boxes().back().text.find("was not changed"), std::string::npos) << s.boxes().back().text;
            } else {
                EXPECT_EQ(s.design()->lastStepChangedNothingRead(), c.nothingRead);
            }
        });
    }
}

// UNDO reads the design again from its stored numbers, which may stand a few units in the last
// place off what it drew. The next switch reads back the view it leaves and fits the others to
// it: that round-off moves none of their entities, so the switch changes nothing beyond the
// view it read (once, the fuselage's and the booms' top outlines were all rewritten, and the
// step's check then read back the whole design).
TEST(ViewSwitchSessions, AfterAnUndoASwitchRewritesNoOtherViewForRoundOff) {
    runSession("a switch after an undone MOVE", [](ProgramSession& s) {
        newDesign(s);
        s.click({0.0, 2.0 * s.design()->drawing_scale, 0.0}).run("INSERTBOOM");
        s.run("SIDEVIEW");
        // a design sized anew: numbers of more digits than the stored form keeps
        s.dialog([&](QWidget& w) {
            QLineEdit& range = *w.findChild<QLineEdit*>("Range");
            const std::string shown = range.text().toStdString();
            char* unit = nullptr;
            const double value = std::strtod(shown.c_str(), &unit);
            session::typeAndClick(s, range, std::to_string(value * 1.02) + unit, *w.findChild<QPushButton*>("OK"));
        });
        s.act("the design's range", [&] { Actions::editComponentProperties(*s.design(), nullptr); });
        const IComponent* wing = session::componentOf(*s.design(), "lifting surface");
        cad::Entity* e = wing ? session::entityOf(*s.design(), s.document(), wing, "SIDE-") : nullptr;
        ASSERT_TRUE(e);
        s.act("select the wing's side outline", [&] { Actions::selectEntity(e); });
        s.type("0,0").type("0.05,0").run("MOVE");
        s.run("CANCEL");
        s.run("UNDO");
        s.run("FRONTVIEW");
        std::vector<std::string> rewritten;
        for (const cad::Handle h : s.document().lastStepEntities()) {
            const cad::Entity* changed = s.document().findEntity(h);
            if (changed && (changed->layer().starts_with("TOP-") || changed->layer().starts_with("FRONT-")))
                rewritten.push_back(changed->layer() + " " + changed->handleText());
        }
        EXPECT_EQ(rewritten, std::vector<std::string>{}) << "entities of the views the switch did not read were rewritten";
    });
}
