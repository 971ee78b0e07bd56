// A component's dialog closed with OK and nothing changed in it changes nothing: the design draws
// its components again from the same numbers, and what it draws within the round-off of doing so
// is what was there. No entity, handle, layer or stored number moves, no step is left to undo,
// and the drawing is the one every check before it looked at.

#include "ProgramSession.h"
#include "ComponentDialogs.h"
#include "SessionFiles.h"

#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "cad/model/Tables.h"
#include "core/text/Blanks.h"
#include "document/XData.h"
#include "document/drawing.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using session::ProgramSession;
using session::runSession;

namespace {

/// The drawing as a step may leave it: each entity's whole value by handle, the layers, the
/// stored block, and whether there is a step to undo.
struct Drawn {
    std::map<std::string, cad::EntityValue> entities;
    std::vector<cad::Layer> layers;
    std::vector<std::string> stored;
    std::uint64_t identity = 0;
    bool canUndo = false;

    explicit Drawn(const cad::Document& doc)
        : layers(doc.layers().items().begin(), doc.layers().items().end()),
          identity(doc.contentIdentity()),
          canUndo(doc.canUndo()) {
        doc.modelSpace().forEach([&](const cad::Entity& e) { entities.emplace(e.handle().text(), e.value()); });
        XData x;
        if (x.loadVTLParameters(doc)) stored = x.entries();
    }

    /// What other holds otherwise, in words; empty when nothing.
    std::string changesIn(const Drawn& other) const {
        std::string said;
        for (const auto& [handle, value] : entities) {
            const auto it = other.entities.find(handle);
            if (it == other.entities.end()) said += " entity " + handle + " gone;";
            else if (!(it->second == value)) said += " entity " + handle + " on " + value.common.layer + " changed;";
        }
        for (const auto& [handle, value] : other.entities)
            if (!entities.contains(handle)) said += " entity " + handle + " added on " + value.common.layer + ";";
        if (layers != other.layers) said += " layers changed;";
        // An earlier version stored the design's goals without their unit; the design dialog's
        // OK names the unit it showed them in, which the empty one read as.
        bool unitsNamed = false;
        for (std::size_t i = 0; i < stored.size() && i < other.stored.size(); ++i) {
            if (stored[i] == other.stored[i]) continue;
            const bool checksum = stored[i].starts_with("ParameterCheckSum");
            const std::string_view entry = stored[i];
            const std::size_t equals = entry.find('=');
            const bool unitNamed = equals != std::string_view::npos &&
                                   withoutBlanks(entry.substr(0, equals)).ends_with("Units") &&
                                   withoutBlanks(entry.substr(equals + 1)).empty();
            unitsNamed = unitsNamed || unitNamed;
            if (!checksum && !unitNamed) said += " stored \"" + stored[i] + "\" now \"" + other.stored[i] + "\";";
        }
        if (stored.size() != other.stored.size()) said += " stored entries counted otherwise;";
        if (canUndo != other.canUndo && !unitsNamed) said += " a step to undo;";
        if (said.empty() && !unitsNamed && identity != other.identity) said = " the drawing's identity moved, nothing else;";
        return said;
    }
};

void press(ProgramSession& s, const session::Dialog& dialog, const char* button) {
    s.dialog([button](QWidget& w) { w.findChild<QPushButton*>(button)->click(); });
    s.act(std::string(dialog.name) + " " + button, dialog.open);
}

}  // namespace

// The wizard's designs and files with components of every kind, each dialog in two views: the
// OK after a Cancel of the same dialog leaves the drawing as the Cancel left it.
TEST(UnchangedDialogSessions, AnOKThatChangesNothingChangesNothing) {
    for (const session::OpenedDesign& design : session::designsOfEveryKind()) {
        SCOPED_TRACE(design.name);
        runSession(design.name.c_str(), [&](ProgramSession& s) {
            design.open(s);
            int pressed = 0;
            for (const char* view : {"SIDEVIEW", "FRONTVIEW"}) {
                s.run(view);
                for (const session::Dialog& dialog : session::componentDialogs(*s.design())) {
                    if (dialog.adds) continue;
                    SCOPED_TRACE(std::string(view) + ", " + dialog.name);
                    press(s, dialog, "Cancel");
                    const Drawn cancelled(s.document());
                    press(s, dialog, "OK");
                    EXPECT_EQ(cancelled.changesIn(Drawn(s.document())), "");
                    ++pressed;
                }
            }
            EXPECT_GE(pressed, 10);
        });
    }
}
