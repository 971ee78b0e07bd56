#include "core_dialogs/RelationRefusal.h"

#include "ui/MessageBox.h"

#include <QLineEdit>

bool holdsTogether(const std::optional<std::string>& reason, QLineEdit& box, const std::string& captions) {
    if (!reason) return true;
    ui::msgBox(captions + ": " + *reason + ".", ui::Buttons::OK, ui::Icon::Exclamation);
    box.setFocus();
    box.selectAll();
    return false;
}
