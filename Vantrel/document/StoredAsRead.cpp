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

/// Whether form's entry, in text other than readAs's, holds readAs's number as the drawing rounds it.
bool roundedFrom(const std::string& entry, const XData& form, const XData& readAs, std::int32_t version) {
    const std::string_view name = EntryIndex::nameOf(withoutBlanks(entry));
    return readAs.getParam(name) != form.getParam(name) &&
           numbersAlike(name, form, readAs, version, ReadBackRoundOff::sameAsDrawn);
}

}  // namespace

XData readAsOf(const XData& block, const XData& form, std::int32_t version, bool repairedNothing) {
    XData readAs;
    readAs.reserve(form.entries().size());
    for (const std::string& entry : form.entries()) {
        const std::string_view name = EntryIndex::nameOf(withoutBlanks(entry));
        if (!block.isSet(name)) continue;
        if (repairedNothing || block.getParam(name) == form.getParam(name) || sameNumber(name, block, form, version))
            readAs.addEntry(entry);
    }
    return readAs;
}

XData numbersAsRead(XData form, const XData& readAs, std::int32_t version) {
    const std::vector<std::string>& entries = form.entries();
    const auto rounded = [&](const std::string& entry) { return roundedFrom(entry, form, readAs, version); };
    const auto first = std::ranges::find_if(entries, rounded);
    if (first == entries.end()) return form;
    XData kept;
    kept.reserve(entries.size());
    for (auto it = entries.begin(); it != entries.end(); ++it)
        kept.addEntry(it >= first && rounded(*it) ? readAs.entryText(EntryIndex::nameOf(withoutBlanks(*it))) : *it);
    return kept;
}

StoredAsRead keepStoredWhereRead(const XData& form, const XData& block, const XData& readAs) {
    StoredAsRead kept;
    kept.stored.reserve(form.entries().size());
    kept.readAs.reserve(form.entries().size());
    for (const std::string& entry : form.entries()) {
        const std::string_view name = EntryIndex::nameOf(withoutBlanks(entry));
        const bool keep = block.isSet(name) && readAs.isSet(name) && form.getParam(name) == readAs.getParam(name);
        kept.stored.addEntry(keep ? block.entryText(name) : entry);
        kept.readAs.addEntry(keep ? readAs.entryText(name) : entry);
    }
    return kept;
}
