#pragma once
// Which key presses type text: what the command line takes as part of a word.

#include <QKeyEvent>

#include <algorithm>

namespace ui {

/// A key that types printable text, not a blank, without ctrl, alt or meta: a letter, a digit
/// or a sign. Return, Space, Backspace, Delete, Escape and the arrows type none.
inline bool typesText(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = key.text();
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() && !c.isSpace(); });
}

}  // namespace ui
