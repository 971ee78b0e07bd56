// A design that comes in is settled at once as its first look at each view would settle it,
// and the user is told what changed: a view switch later never turns it into another design
// without a word, and reports made before and after one agree. Only what every drawing of its
// numbers reads back alike is settled; a drawing that disagrees with its numbers is refused.

#include "document/drawing.h"

#include "cad/model/UndoGroup.h"
#include "document/DesignCheck.h"
#include "document/KeyWords.h"
#include "document/ReadBackTrial.h"
#include "document/XData.h"

#include <string>
#include <vector>

namespace {

constexpr std::size_t changesNamed = 4;   // one line: the rest are counted

}  // namespace

std::vector<std::string> drawing::viewsInLookingOrder() const {
    std::vector<std::string> views{current_view.empty() ? std::string("SIDE") : current_view};
    for (const char* view : {"TOP", "SIDE", "FRONT"})
        if (views.front() != view) views.emplace_back(view);
    return views;
}

void drawing::readBackEveryView() {
    // no step of the user's: a design opened has nothing to undo, an import or a layout is one step whole
    const cad::UndoGroup settling(*mydoc, cad::UndoGroup::Step::JoinsLast);
    for (const std::string& view : viewsInLookingOrder()) readBackView(view, nullptr);
}

bool drawing::firstLookChanges() {
    const ReadBackTrial looked = readBackTrial(viewsInLookingOrder(), ReadBackHeld::AsStored);
    return looked.read && !findDesignChanges(storedForm(), looked.readBack, ChangesCompared::All).empty();
}

bool drawing::putRootOnCentreLine(const std::string& component) {
    for (std::size_t i = 0; i < wings.size(); ++i)
        if (componentOfKey("Wing" + std::to_string(i + 1) + ".") == component) {
            // no step of the user's, as the read-back that follows
            const cad::UndoGroup settling(*mydoc, cad::UndoGroup::Step::JoinsLast);
            return wings[i]->putRootOnCentreLine();
        }
    return false;
}

std::optional<drawing::ReadBackFault> drawing::settleComingIn() {
    const XData stored = storedForm();
    // Earlier versions kept a symmetric surface's root beside the centre line, which its top and
    // front views each read back onto it in their own way: it is put there first, its shape kept.
    bool centred = false;
    std::optional<ReadBackFault> found = findReadBackFault(ReadBackHeld::AsStored);
    while (found && found->otherDesign && putRootOnCentreLine(found->fault.component)) {
        centred = true;
        found = findReadBackFault(ReadBackHeld::AsStored);
    }
    if (found && !readsBackAsDrawnAnew(*found)) return found;
    // Tried first, so that a design that holds as stored opens untouched. A look that fails is
    // the first view switch's to meet and report.
    if (!centred && !firstLookChanges()) return std::nullopt;

    readBackEveryView();
    // settled, it reads back as itself in every view
    if (std::optional<ReadBackFault> settled = findReadBackFault(ReadBackHeld::AsStored)) return settled;
    const std::vector<DesignFault> changes = findDesignChanges(stored, storedForm(), ChangesCompared::All);
    if (changes.empty()) return std::nullopt;
    std::string line = "The design was settled as its drawing holds it: ";
    for (std::size_t i = 0; i < changes.size() && i < changesNamed; ++i) {
        const DesignFault& change = changes[i];
        line += (i ? "; " : "") + componentInWords(change) + " " + entryInWords(change.entry) + ", " + change.reason;
    }
    if (changes.size() > changesNamed) line += "; and " + std::to_string(changes.size() - changesNamed) + " more";
    warn(line + ".");
    return std::nullopt;
}
