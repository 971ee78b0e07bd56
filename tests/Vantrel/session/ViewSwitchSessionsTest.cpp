// A view switch on a design draws each component again into the entities it has: none is
// erased and drawn anew under another handle, none moves to another layer, and one undo takes
// the switch back whole.

#include "ProgramSession.h"
#include "SessionScripts.h"

#include "cad/model/Document.h"
#include "document/drawing.h"

#include <gtest/gtest.h>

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
