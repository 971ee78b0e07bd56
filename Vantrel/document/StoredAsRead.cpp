#include "document/StoredAsRead.h"

#include "core/text/Blanks.h"

#include <string_view>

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
