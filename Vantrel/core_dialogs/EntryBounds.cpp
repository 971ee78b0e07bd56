#include "core_dialogs/EntryBounds.h"

#include "core/text/NumberText.h"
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

void EntryBounds::emptyMeansNotGiven(const QLineEdit& box) {
    for (Bound& b : m_bounds)
        if (b.box == &box) b.emptyNotGiven = true;
}

std::optional<std::string> EntryBounds::refusal(const QLineEdit& box) const { return refusal(box, true); }

std::optional<std::string> EntryBounds::refusal(const QLineEdit& box, bool emptyTaken) const {
    const auto b = std::find_if(m_bounds.begin(), m_bounds.end(), [&](const Bound& each) { return each.box == &box; });
    if (b == m_bounds.end()) return std::nullopt;
    if (emptyTaken && b->emptyNotGiven && box.text().trimmed().isEmpty()) return std::nullopt;
    const std::string unit = b->units ? b->units->text().toStdString() : std::string();
    return boundsRefusal(box.text().toStdString(), unit, b->caption(), b->range(), b->scale);
}

bool EntryBounds::holds(QLineEdit& box) const { return holds(box, true); }

bool EntryBounds::holdsGiven(QLineEdit& box) const { return holds(box, false); }

bool EntryBounds::holds(QLineEdit& box, bool emptyTaken) const {
    const std::optional<std::string> message = refusal(box, emptyTaken);
    if (!message) return true;
    ui::msgBox(*message, ui::Buttons::OK, ui::Icon::Exclamation);
    box.selectAll();
    return false;
}

std::vector<std::string> EntryBounds::texts() const {
    std::vector<std::string> texts;
    for (const Bound& b : m_bounds) texts.push_back(b.box->text().toStdString());
    return texts;
}

std::optional<std::string> EntryBounds::oneChange(const std::vector<std::string>& before) const {
    if (before.size() != m_bounds.size()) return std::nullopt;
    std::optional<std::string> change;
    for (std::size_t i = 0; i < m_bounds.size(); ++i) {
        const Bound& b = m_bounds[i];
        std::string text = b.box->text().toStdString();
        if (text == before[i]) continue;
        if (change) return std::nullopt;
        // A tidied box shows "-5." for -5: mid-sentence the point would read as a full stop.
        if (!text.empty() && (text.back() == '.' || text.back() == ',')) text.pop_back();
        const std::string unit = b.units ? b.units->text().toStdString() : std::string();
        const bool unitTyped = !Functions::readTypedNumber(text).unit.empty();
        change = b.caption() + " = " + text + (unit.empty() || unitTyped ? "" : " " + unit);
    }
    return change;
}
