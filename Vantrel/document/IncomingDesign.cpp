// A design that comes in is settled at once as its first look at each view would settle it,
// and the user is told what changed: a view switch later never turns it into another design
// without a word, and reports made before and after one agree. Only what every drawing of its
// numbers reads back alike is settled; a drawing that disagrees with its numbers is refused.

#include "document/drawing.h"

#include "cad/model/UndoGroup.h"
#include "core/settings/UnitSystems.h"
#include "core/text/LetterCase.h"
#include "core/text/WordList.h"
#include "core/units/QuantityBounds.h"
#include "document/DesignCheck.h"
#include "document/KeyWords.h"
#include "document/ReadBackTrial.h"
#include "document/XData.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t changesNamed = 4;   // one line: the rest are counted

/// What an earlier version's reading takes otherwise than the file stores, as the designer
/// knows the rule: the key names which rule took it.
std::vector<std::string> earlierRules(std::int32_t version, const std::vector<DesignFault>& readOtherwise) {
    std::vector<std::string> rules;
    const auto takes = [&](const char* prefix) {
        return std::ranges::any_of(readOtherwise, [&](const DesignFault& f) { return f.entry.starts_with(prefix); });
    };
    if (version == 0)
        rules.emplace_back("such a file weighs its parts by the Average Method, with the default drag "
                           "factors and the passengers and cargo of the design requirements");
    if (version <= drawing::lastFileWithSeatRows && takes("Cabin.seats "))
        rules.emplace_back("a file of its version lists the cabin's seats by rows, and this one lists none, so the "
                           "cabin was read without its seats");
    return rules;
}

}  // namespace

void drawing::noteSettledOnReading(const std::string& key, std::string what) {
    m_settledOnReading.push_back(DesignFault{componentOfKey(key), key, std::move(what)});
}

std::string drawing::settledInWords(const std::vector<NumberChange>& changes, const std::vector<DesignFault>& onReading,
                                    const std::string& cause) const {
    std::string words;
    std::vector<std::string> outlined;
    bool cabin = false, grossWeight = false, other = false;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const NumberChange& change = changes[i];
        const std::string component = componentInWords(DesignFault{componentOfKey(change.key), change.key, {}});
        if (change.outline) {
            if (std::ranges::find(outlined, component) == outlined.end()) outlined.push_back(component);
        } else if (change.key.starts_with("Cabin.")) {
            cabin = true;
        } else if (change.key == "Params.GrossWeight") {
            grossWeight = true;
        } else {
            other = true;
        }
        if (i >= changesNamed) continue;
        const auto [drawn, stored] =
            spokenApart(change.drawn, change.stored, change.si_unit, UnitSystems::userUnitOf(change.si_unit));
        words += (i ? "; " : "") + component + " " + keyInWords(change.key) + " = " + drawn +
                 ", where the design stores " + stored;
    }
    if (changes.size() > changesNamed) words += "; and " + std::to_string(changes.size() - changesNamed) + " more";
    for (const DesignFault& settled : onReading)
        words += (words.empty() ? "" : "; ") + componentInWords(settled) + " " + settled.reason;
    std::string text = (changes.empty() ? "The design was settled as it was read: "
                                        : "The design was settled as its drawing holds it: ") + words + ".";
    // why, as the designer knows the drawing
    if (!outlined.empty())
        text += " The outline" + std::string(outlined.size() > 1 ? "s" : "") + " of " + wordList(outlined) +
                " in the drawing give" + (outlined.size() > 1 ? "" : "s") +
                " these numbers, and every look at a view reads the design from its drawing.";
    if (cabin) text += " The cabin is laid out anew around its seats at every look at a view.";
    if (grossWeight) text += " The gross weight is what the parts weigh as the drawing holds them.";
    if (other) text += " The other numbers follow from the drawing as a look at a view reads it.";
    text += cause;
    text += " Save the design to keep it so, or close it without saving to leave the file as it was";
    text += changes.empty() ? "." : "; numbers typed in a component's dialog draw it anew from them.";
    if (grossWeight) text += " Design Properties keeps a gross weight of the design's own when it is fixed there.";
    return text;
}

std::string drawing::changesInWords(const std::vector<DesignFault>& changes) const {
    std::string words;
    for (std::size_t i = 0; i < changes.size() && i < changesNamed; ++i) {
        const DesignFault& change = changes[i];
        words += (i ? "; " : "") + componentInWords(change) + " " + entryInWords(change.entry) + ", " + change.reason;
    }
    if (changes.size() > changesNamed) words += "; and " + std::to_string(changes.size() - changesNamed) + " more";
    return words;
}

std::string drawing::settlingCause(const std::vector<std::string>& centred, bool grossWeightMoved) const {
    std::string cause;
    for (const std::string& surface : centred)
        cause += " The root of " + surface + ", which earlier versions kept beside the centre line, was put on it.";
    if (m_versionRead == fileVersion) return cause;
    cause += m_versionRead == 0 ? std::string(" The file was saved by the first version of Vantrel, which wrote no file version")
                                : " The file was saved by an earlier version of Vantrel (file version " +
                                      std::to_string(m_versionRead) + ")";
    const std::vector<std::string> rules = earlierRules(m_versionRead, m_readOtherwise);
    for (std::size_t i = 0; i < rules.size(); ++i) cause += (i ? "; " : ": ") + rules[i];
    if (!m_readOtherwise.empty()) return cause + "; read so, it holds " + changesInWords(m_readOtherwise) + ".";
    // all read as stored: what moved is this version's own weighing of the parts
    if (grossWeightMoved) return cause + ", and this version weighs its parts by its own rule to the gross weight.";
    return cause + ".";
}

std::vector<std::string> drawing::viewsInLookingOrder() const {
    std::vector<std::string> views{current_view.empty() ? std::string("SIDE") : current_view};
    for (const char* view : {"TOP", "SIDE", "FRONT"})
        if (views.front() != view) views.emplace_back(view);
    return views;
}

void drawing::readBackEveryView(const std::string& first) {
    // no step of the user's: a design opened has nothing to undo, an import or a layout is one step whole
    const cad::UndoGroup settling(*mydoc, cad::UndoGroup::Step::JoinsLast);
    if (!first.empty()) readBackView(first, nullptr);
    for (const std::string& view : viewsInLookingOrder())
        if (view != first) readBackView(view, nullptr);
}

bool drawing::drawnOtherwiseAlone(const ReadBackFault& found) {
    if (!found.otherDesign) return false;
    const std::string& component = found.fault.component;
    const ReadBackTrial drawnAnew = readBackTrial({"TOP", "SIDE", "FRONT"}, ReadBackHeld::AsStored, nullptr, component);
    if (drawnAnew.read)
        return !drawnAnew.invalid && !drawnAnew.changed && !drawnAnew.erased && !drawnAnew.exchanged;
    // A body is not drawn from its numbers: its outlines are its design. Each view reads back
    // otherwise only in its numbers and in what the airplane weighs with it.
    const XData stored = storedForm();
    for (const char* view : {"TOP", "SIDE", "FRONT"}) {
        const ReadBackTrial asDrawn = readBackTrial({view}, ReadBackHeld::AsStored);
        if (!asDrawn.read || asDrawn.invalid || asDrawn.erased || asDrawn.exchanged) return false;
        for (const NumberChange& change : findNumberChanges(stored, *asDrawn.readBack, ChangesCompared::All))
            if (change.key != "Params.GrossWeight" && componentOfKey(change.key) != component) return false;
    }
    return true;
}

bool drawing::firstLookChanges(const XData& asItStands) {
    // taken on by the check's trial of the same drawing, where one did
    if (m_firstLook.readBack && m_firstLook.identity == mydoc->contentIdentity())
        return !findDesignChanges(asItStands, *m_firstLook.readBack, ChangesCompared::All).empty();
    const ReadBackTrial looked = readBackTrial(viewsInLookingOrder(), ReadBackHeld::AsStored);
    return looked.read && !findDesignChanges(asItStands, *looked.readBack, ChangesCompared::All).empty();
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

std::optional<drawing::ReadBackFault> drawing::settleComingIn(DesignRead how) {
    const XData stored = storedForm();
    // Earlier versions kept a symmetric surface's root beside the centre line, which its top and
    // front views each read back onto it in their own way: it is put there first, its shape kept.
    std::vector<std::string> centred;
    m_firstLook = {true, 0, nullptr};
    std::optional<ReadBackFault> found = findReadBackFaultAsStored();
    m_firstLook.wanted = false;
    while (found && found->otherDesign && putRootOnCentreLine(found->fault.component)) {
        centred.push_back(componentInWords(found->fault));
        found = findReadBackFaultAsStored();
    }
    // A file whose one component is drawn otherwise than its numbers was edited elsewhere: the
    // view found first is read first, as the same edit made here is. Any other such drawing, and
    // numbers imported against a drawing, are refused.
    std::string drawnOtherwise;
    if (found && !readsBackAsDrawnAnew(*found)) {
        if (how != DesignRead::Opened || !drawnOtherwiseAlone(*found)) {
            m_firstLook = {};
            return found;
        }
        drawnOtherwise = upperCase(found->view);
    }
    // Tried first, so that a design that holds as stored opens untouched. A look that fails is
    // the first view switch's to meet and report.
    const bool looksAsStored = centred.empty() && drawnOtherwise.empty() && !firstLookChanges(stored);
    m_firstLook = {};
    const std::vector<DesignFault> onReading = std::exchange(m_settledOnReading, {});
    std::vector<NumberChange> changes;
    if (!looksAsStored) {
        readBackEveryView(drawnOtherwise);
        // read as its drawing gives it, it is still a design: a body drawn ten times the length it
        // stores reads its stations ten times as far
        if (std::optional<DesignFault> invalid = findDesignFault(storedForm())) {
            const std::string view = found ? found->view : lowerCase(viewsInLookingOrder().front());
            return ReadBackFault{view, std::move(*invalid), false};
        }
        // settled, it reads back as itself in every view
        if (std::optional<ReadBackFault> settled = findReadBackFaultAsStored()) return settled;
        changes = findNumberChanges(stored, storedForm(), ChangesCompared::All);
    }
    if (changes.empty() && onReading.empty()) {
        if (looksAsStored) noteReadsBackAsHeld(stored.entries());
        return std::nullopt;
    }
    const bool grossWeightMoved =
        std::ranges::any_of(changes, [](const NumberChange& change) { return change.key == "Params.GrossWeight"; });
    std::string cause = settlingCause(centred, grossWeightMoved);
    if (!drawnOtherwise.empty())
        cause = " The " + found->view + " view of " + componentInWords(found->fault) +
                " is drawn otherwise than the numbers the design stores, as an edit in another program leaves it, and "
                "was read as the same edit made here would be." + cause;
    warn(settledInWords(changes, onReading, cause));
    return std::nullopt;
}
