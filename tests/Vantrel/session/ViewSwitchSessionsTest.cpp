// A check is spared only where the step's records prove it changed nothing the design reads, and
// the state it began at was found sound: a switch that reads back a damaged view is still refused,
// and one that draws the damage anew is no switch that changed nothing.
// A view switch on a design draws each component again into the entities it has: none is
// erased and drawn anew under another handle, none moves to another layer, and one undo takes
// the switch back whole.

#include "ProgramSession.h"
#include "SessionScripts.h"

#include "cad/model/Document.h"
#include "cad/model/Geometry.h"
#include "commands/SelectionCommands.h"
#include "document/XData.h"
#include "document/drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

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
