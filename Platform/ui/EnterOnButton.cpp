#include "ui/EnterOnButton.h"

#include "ui/ApplicationFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace ui {

namespace {

class EnterOnButton final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->hasFocus() || !button->isVisible()) return false;
        // A held key does not press the button again and again.
        if (!key->isAutoRepeat() && button->isEnabled()) button->click();
        return true;
    }
};

}  // namespace

void installEnterOnFocusedButton() { installApplicationFilter<EnterOnButton>(); }

}  // namespace ui
