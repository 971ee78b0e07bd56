#include "document/StoredAsRead.h"

#include "core/numerics/ReadBackRoundOff.h"
#include "core/text/Blanks.h"
#include "document/DesignCheck.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace {

/// Whether the design still holds what it read, by the key's kind: a number within round-off.
bool stillAsRead(std::string_view name, const XData& form, const XData& readAs, std::int32_t version) {
    if (!readAs.isSet(name)) return false;
    if (form.getParam(name) == readAs.getParam(name)) return true;
    const StoredKey* rule = storedKeyRule(name);
    if (!rule || rule->kind != StoredKind::Number) return false;
    const double none = std::numeric_limits<double>::quiet_NaN();
    const double now = form.getDoubleParam(name, version, none), read = readAs.getDoubleParam(name, version, none);
    return std::isfinite(now) && std::isfinite(read) && ReadBackRoundOff::alike(now, read);
}

}  // namespace

StoredAsRead keepStoredWhereRead(const XData& form, const XData& block, const XData& readAs, std::int32_t version) {
    StoredAsRead kept;
    kept.stored.reserve(form.entries().size());
    kept.readAs.reserve(form.entries().size());
    for (const std::string& entry : form.entries()) {
        const std::string_view name = EntryIndex::nameOf(withoutBlanks(entry));
        const bool keep = block.isSet(name) && stillAsRead(name, form, readAs, version);
        kept.stored.addEntry(keep ? block.entryText(name) : entry);
        kept.readAs.addEntry(keep ? readAs.entryText(name) : entry);
    }
    return kept;
}
