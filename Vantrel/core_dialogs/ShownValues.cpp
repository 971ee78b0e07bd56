#include "core_dialogs/ShownValues.h"

#include "core/errors/CheckedArithmetic.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "core_dialogs/EntryNotices.h"
#include "core_dialogs/EntryWidgets.h"

#include <QComboBox>

#include <algorithm>

void ShownValues::show(QLineEdit& box, QLabel& label, double si, const std::string& si_unit, const std::string& unit) {
    LineEditBox b(box);
    LabelCaption c(label);
    FormMacros::setEntry(b, c, si, si_unit, unit);
    m_shown[&box] = si;
}

void ShownValues::showWeight(QLineEdit& box, QLabel& label, const std::function<double()>& estimate) {
    if (const std::optional<double> kg = unlessRaised(estimate)) {
        show(box, label, *kg, "kg", UnitSystems::user_weight);
        return;
    }
    box.setText("n/a");
    label.setText(QString::fromStdString(UnitSystems::user_weight));
    forget(box);
}

double ShownValues::value(QLineEdit& box, QLabel& label, const std::string& si_unit) const {
    const LineEditBox b(box);
    const LabelCaption c(label);
    if (!untouched(box, label, si_unit)) noticeTyped(box);
    const auto shown = m_shown.find(&box);
    if (shown != m_shown.end()) return FormMacros::getEntry(b, c, shown->second, si_unit);
    return Ostrand::ConvertUnits(Functions::getNumber(b.text()), c.caption(), si_unit);
}

void ShownValues::showPlain(QLineEdit& box, double value, double scale) {
    box.setText(QString::fromStdString(Macros::formatNumber(value * scale)));
    m_shown[&box] = value;
}

double ShownValues::plainValue(const QLineEdit& box, double scale) const {
    if (untouchedPlain(box, scale)) return m_shown.at(&box);
    noticeTyped(box);
    return Functions::getNumber(box.text().toStdString()) / scale;
}

std::function<QuantityBounds()> ShownValues::keptOr(QLineEdit& box, QLabel& label, const std::string& si_unit,
                                                    const QuantityBounds& stored, const QuantityBounds& entered) const {
    return [this, &box, &label, si_unit, stored, entered] { return untouched(box, label, si_unit) ? stored : entered; };
}

bool ShownValues::untouchedPlain(const QLineEdit& box, double scale) const {
    const auto shown = m_shown.find(&box);
    return shown != m_shown.end() && box.text().toStdString() == Macros::formatNumber(shown->second * scale);
}

ShownValues::Accepting::Accepting(const ShownValues& shown) : m_values(shown) { m_values.m_accepting = true; }

ShownValues::Accepting::~Accepting() {
    m_values.m_accepting = false;
    m_values.m_noticed.clear();
}

void ShownValues::noticeTyped(const QLineEdit& box) const {
    if (m_accepting && m_noticed.insert(&box).second) noticeIfNoNumber(box);
}

bool ShownValues::untouched(QLineEdit& box, QLabel& label, const std::string& si_unit) const {
    const auto shown = m_shown.find(&box);
    if (shown == m_shown.end()) return false;
    const std::string unit = label.text().toStdString();
    return box.text().toStdString() == Macros::formatNumber(Ostrand::ConvertUnits(shown->second, si_unit, unit));
}

double ShownValues::remembered(const QLineEdit& box) const {
    const auto shown = m_shown.find(&box);
    return shown == m_shown.end() ? 0.0 : shown->second;
}

void showChoice(QComboBox& list, int fixed_entries, const QString& text) {
    while (list.count() > fixed_entries) list.removeItem(list.count() - 1);
    int i = list.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) {
        list.addItem(text);
        i = list.count() - 1;
    }
    list.setCurrentIndex(i);
}

QString ShownCells::show(int row, int col, double si, const std::string& si_unit, const std::string& unit) {
    if (row >= static_cast<int>(m_rows.size())) m_rows.resize(row + 1);
    m_rows[row][col] = si;
    return QString::fromStdString(Macros::formatNumber(Ostrand::ConvertUnits(si, si_unit, unit)));
}

double ShownCells::value(int row, int col, const QString& text, const std::string& si_unit,
                         const std::string& unit) const {
    const std::string t = text.toStdString();
    if (row < static_cast<int>(m_rows.size())) {
        const auto shown = m_rows[row].find(col);
        if (shown != m_rows[row].end() &&
            t == Macros::formatNumber(Ostrand::ConvertUnits(shown->second, si_unit, unit)))
            return shown->second;
    }
    return Ostrand::ConvertUnits(Functions::getNumber(t), unit, si_unit);
}

void ShownCells::rowCopied(int row, int source) {
    const int last = std::max(row, source);
    if (last >= static_cast<int>(m_rows.size())) m_rows.resize(last + 1);
    const std::map<int, double> copy = m_rows[source];
    m_rows.insert(m_rows.begin() + row, copy);
}

void ShownCells::rowDeleted(int row) {
    if (row < static_cast<int>(m_rows.size())) m_rows.erase(m_rows.begin() + row);
}
