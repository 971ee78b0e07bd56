#include "document/StoredAsRead.h"

#include "core/text/Blanks.h"
#include "document/DesignCheck.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace {

bool sameNumber(std::string_view name, const XData& a, const XData& b, std::int32_t version) {
    const StoredKey* rule = storedKeyRule(name);
    if (!rule || rule->kind != StoredKind::Number) return false;
    const double none = std::numeric_limits<double>::quiet_NaN();
    const double x = a.getDoubleParam(name, version, none);
    return std::isfinite(x) && x == b.getDoubleParam(name, version, none);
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
