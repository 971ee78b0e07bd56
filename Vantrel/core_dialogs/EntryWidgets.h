#pragma once
// The number box and unit label of an entry pair, as the entry helpers see them,
// and the dialogs' command buttons.

#include "core/text/FormMacros.h"
#include "core_dialogs/EntryNotices.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

class LineEditBox final : public FormMacros::ITextBox {
public:
    explicit LineEditBox(QLineEdit& edit) : m_edit(edit) {}
    std::string text() const override { return m_edit.text().toStdString(); }
    void setText(const std::string& text) override { m_edit.setText(QString::fromStdString(text)); }

private:
    QLineEdit& m_edit;
};

class LabelCaption final : public FormMacros::ICaption {
public:
    explicit LabelCaption(QLabel& label) : m_label(label) {}
    std::string caption() const override { return m_label.text().toStdString(); }
    void setCaption(const std::string& caption) override { m_label.setText(QString::fromStdString(caption)); }

private:
    QLabel& m_label;
};

/// The check of a pair as the focus leaves its box: the number tidied (text that is
/// no number told to the user as it becomes 0), a typed unit of unit_type's kind moved
/// into the label; false after the message for a unit of another kind.
inline bool parseEntry(QLineEdit& box, QLabel& label, const std::string& unit_type) {
    double typed = 0.0;
    std::string unit;
    if (!FormMacros::parseValueString(box.text().toStdString(), typed, unit)) noticeIfNoNumber(box);
    LineEditBox b(box);
    LabelCaption c(label);
    return FormMacros::parseEntryString(b, c, unit_type);
}

/// Pixels of a length in twips.
constexpr int twips(int t) { return t / 15; }

/// The dialogs' type at a size; the desktop's stand-in when Tahoma is not installed.
inline QFont tahoma(double points) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    return font;
}

/// A dialog's command button of the standard size, placed in twips. Enter in a box
/// never presses it behind the user's back.
inline QPushButton* dialogButton(QWidget* parent, const char* name, int left, int top) {
    auto* b = new QPushButton(QString::fromUtf8(name), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setGeometry(twips(left), twips(top), twips(1440), twips(360));
    b->setAutoDefault(false);
    return b;
}
