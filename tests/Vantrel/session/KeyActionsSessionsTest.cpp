// A key that stands for a word leaves the program as the word does: what it deleted or let go
// of shows neither grips nor rows in the properties pane (the session checks both after every
// step).

#include "DrawingKeys.h"
#include "OwnPick.h"
#include "ProgramSession.h"

#include "cad/model/Document.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "sizing_wizard/AirplaneSizingWizard.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <optional>
#include <string>
#include <vector>

using session::ProgramSession;
using session::runSession;

namespace {

void twin(AirplaneSizingWizard& w) {
    w.EngineType->setCurrentText("Piston");
    w.EngineConfiguration->setCurrentText("Side-by-Side Twin - Tractor");
    ProgramSession::finishWithDefaults(w);
}

void pusher(AirplaneSizingWizard& w) {
    w.WingConfiguration->setCurrentText("Canard");
    w.EngineConfiguration->setCurrentText("Pusher");
    ProgramSession::finishWithDefaults(w);
}

/// What a step left: the drawing and design, and the boxes it showed.
struct Outcome {
    session::Snapshot drawn;
    std::vector<std::string> said;
};

}  // namespace

// The entity a component draws in the front view, clicked, then the Delete key or the word
// DELETE: the same drawing, design and words either way. Once the Delete key left the pane
// showing a deleted propeller's 23 rows, and a propeller the design keeps (its only one) with
// its grips, each with nothing selected.
TEST(KeyActionsSessions, TheDeleteKeyDeletesAsDeleteDoes) {
    const struct {
        const char* what;
        ProgramSession::WizardDriver design;
        const char* key;
    } cases[] = {
        {"a twin's second propeller", twin, "Prop2.frontOutline"},
        {"a pusher's only propeller, which the design keeps", pusher, "Prop1.frontOutline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<Outcome> outcomes[2];   // a session that failed says so and leaves none
        for (const bool byKey : {false, true})
            runSession(c.what, [&](ProgramSession& s) {
                s.wizard(c.design).run("NEWAIRPLANE");
                s.run("FRONTVIEW");
                s.run("ZOOMEXTENTS");
                const cad::Entity* drawn = s.document().findEntity(s.design()->storedForm().getParam(c.key));
                if (!drawn) s.fail(std::string(c.key) + " names no entity");
                session::clickOn(s, *drawn, c.key);
                const std::size_t boxes = s.boxes().size();
                if (byKey) session::pressKey(s, Qt::Key_Delete);
                else s.run("DELETE");
                Outcome& outcome = outcomes[byKey].emplace();
                outcome.drawn = s.snapshot();
                for (std::size_t i = boxes; i < s.boxes().size(); ++i) outcome.said.push_back(s.boxes()[i].text);
            });
        if (!outcomes[0] || !outcomes[1]) continue;
        EXPECT_TRUE(outcomes[1]->drawn == outcomes[0]->drawn) << outcomes[1]->drawn.differenceFrom(outcomes[0]->drawn);
        EXPECT_EQ(outcomes[1]->said, outcomes[0]->said);
    }
}
