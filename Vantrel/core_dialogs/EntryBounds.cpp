#include "core_dialogs/EntryBounds.h"

#include "ui/MessageBox.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

void refuseEntry(QLineEdit& box, const std::string& message) {
    ui::msgBox(message, ui::Buttons::OK, ui::Icon::Exclamation);
    box.setFocus();
    box.selectAll();
}

void EntryBounds::bound(QLineEdit& box, QLabel* units, Caption caption, Range range, double scale) {
    m_bounds.push_back({&box, units, std::move(caption), std::move(range), scale});
}

std::optional<std::string> EntryBounds::refusal(const QLineEdit& box) const {
    const auto b = std::find_if(m_bounds.begin(), m_bounds.end(), [&](const Bound& each) { return each.box == &box; });
    if (b == m_bounds.end()) return std::nullopt;
    const std::string unit = b->units ? b->units->text().toStdString() : std::string();
    return boundsRefusal(box.text().toStdString(), unit, b->caption(), b->range(), b->scale);
}

bool EntryBounds::holds(QLineEdit& box) const {
    const std::optional<std::string> message = refusal(box);
    if (!message) return true;
    ui::msgBox(*message, ui::Buttons::OK, ui::Icon::Exclamation);
    box.selectAll();
    return false;
}
