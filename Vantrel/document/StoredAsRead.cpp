#include "document/StoredAsRead.h"

#include "core/numerics/ReadBackRoundOff.h"
#include "core/text/Blanks.h"
#include "document/DesignCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

namespace {

/// Whether name is a number of both sets that `same` takes for one.
template <class Same>
bool numbersAlike(std::string_view name, const XData& a, const XData& b, std::int32_t version, Same same) {
    const StoredKey* rule = storedKeyRule(name);
    if (!rule || rule->kind != StoredKind::Number) return false;
    const double none = std::numeric_limits<double>::quiet_NaN();
    const double x = a.getDoubleParam(name, version, none), y = b.getDoubleParam(name, version, none);
    return std::isfinite(x) && std::isfinite(y) && same(x, y);
}

bool sameNumber(std::string_view name, const XData& a, const XData& b, std::int32_t version) {
    return numbersAlike(name, a, b, version, std::equal_to<double>());
}

/// Whether b holds a's i-th entry in the same place, each set holding each name once. Forms of
/// one design hold their keys mostly in the same order: an entry found so needs no look-up by name.
bool heldAtSamePlace(const XData& a, const XData& b, std::size_t i) {
    return i < b.entries().size() && a.entries()[i] == b.entries()[i] && a.namesEachOnce() && b.namesEachOnce();
}

/// Whether form's i-th entry, in text other than readAs's, holds readAs's number as the drawing rounds it.
bool roundedFrom(std::size_t i, const XData& form, const XData& readAs, std::int32_t version) {
    if (heldAtSamePlace(form, readAs, i)) return false;
    const std::string_view name = EntryIndex::nameOf(withoutBlanks(form.entries()[i]));
    return readAs.valueOf(name) != form.valueOf(name) &&
           numbersAlike(name, form, readAs, version, ReadBackRoundOff::sameAsDrawn);
}

}  // namespace

XData readAsOf(const XData& block, const XData& form, std::int32_t version, bool repairedNothing) {
    XData readAs;
    readAs.reserve(form.entries().size());
    for (std::size_t i = 0; i < form.entries().size(); ++i) {
        const std::string_view entry = form.entries()[i];
        const std::string_view name = EntryIndex::nameOf(withoutBlanks(entry));
        if (heldAtSamePlace(form, block, i)) {
            readAs.addEntry(entry);
            continue;
        }
        if (!block.isSet(name)) continue;
        if (repairedNothing || block.valueOf(name) == form.valueOf(name) || sameNumber(name, block, form, version))
            readAs.addEntry(entry);
    }
    return readAs;
}

XData numbersAsRead(XData form, const XData& readAs, std::int32_t version) {
    // Each entry taken in place, the rest left as they are: a form names each key once, so an
    // entry of its name put in place of another changes no other entry's answer.
    for (std::size_t i = 0; i < form.entries().size(); ++i)
        if (roundedFrom(i, form, readAs, version))
            form.replaceEntry(i, readAs.entryText(EntryIndex::nameOf(withoutBlanks(form.entries()[i]))));
    return form;
}

StoredAsRead keepStoredWhereRead(const XData& form, const XData& block, const XData& readAs) {
    StoredAsRead kept;
    kept.stored.reserve(form.entries().size());
    kept.readAs.reserve(form.entries().size());
    for (std::size_t i = 0; i < form.entries().size(); ++i) {
        const std::string_view entry = form.entries()[i];
        const std::string_view name = EntryIndex::nameOf(withoutBlanks(entry));
        const bool same = heldAtSamePlace(form, readAs, i);
        const bool asRead = same || (readAs.isSet(name) && form.valueOf(name) == readAs.valueOf(name));
        const std::string_view inBlock = asRead ? block.entryText(name) : std::string_view();
        const bool keep = !inBlock.empty();
        kept.readAs.addEntry(keep && !same ? readAs.entryText(name) : entry);
        kept.stored.addEntry(keep ? inBlock : entry);
    }
    return kept;
}
