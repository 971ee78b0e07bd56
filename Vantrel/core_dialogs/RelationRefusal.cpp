#include "core_dialogs/RelationRefusal.h"

#include "core_dialogs/EntryBounds.h"

bool holdsTogether(const std::optional<std::string>& reason, QLineEdit& box, const std::string& captions) {
    if (!reason) return true;
    refuseEntry(box, captions + ": " + *reason + ".");
    return false;
}
