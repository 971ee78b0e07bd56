#include "core_dialogs/FocusLeaveGuard.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

FocusLeaveGuard::FocusLeaveGuard(QObject* parent, Check check) : QObject(parent), m_check(std::move(check)) {}

void FocusLeaveGuard::watch(QWidget* control) { control->installEventFilter(this); }

namespace {

/// The control Tab (forward) or shift+Tab moves the focus to from control, as the window's
/// focus chain gives it; null when none takes it.
QWidget* tabTarget(QWidget* control, bool forward) {
    QWidget* w = control;
    while ((w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) && w != control)
        if (w->window() == control->window() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() &&
            !w->focusProxy())
            return w;
    return nullptr;
}

}  // namespace

bool FocusLeaveGuard::tickOfEntered(const QObject* control) const {
    return control && m_entered && std::any_of(m_ticks.begin(), m_ticks.end(), [&](const auto& tick) {
               return tick.first == control && tick.second == m_entered;
           });
}

bool FocusLeaveGuard::focusMayLeave(QObject* target) {
    QLineEdit* box = m_entered;
    if (!box || box == target || !box->isEnabled() || !box->isVisible() || m_checking) return true;
    if (target && target == static_cast<QObject*>(m_letThrough.data())) return true;
    // Taking the tick back empties the box: it need not hold a good number first.
    if (tickOfEntered(target)) return true;
    m_checking = true;
    const bool good = m_check(*box);
    m_checking = false;
    if (!good) {
        box->setFocus();
        return false;
    }
    // A click on a control that takes no focus leaves the user in the box.
    if (!box->hasFocus()) m_entered = nullptr;
    return true;
}

bool FocusLeaveGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        if (auto* box = qobject_cast<QLineEdit*>(watched)) m_entered = box;
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && (watched == m_entered || tickOfEntered(watched))) {
            const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            QWidget* target = tabTarget(static_cast<QWidget*>(watched), forward);
            // Between the box and its tick the user stays in the box; anywhere else (Cancel too,
            // which Tab passes on the way to other controls) the box is checked first.
            const bool staying = target == m_entered || tickOfEntered(target);
            if (!focusMayLeave(staying ? target : nullptr)) return true;
            if (!staying) m_entered = nullptr;
        }
        break;
    }
    case QEvent::FocusOut:
        // A click gives its control the focus before the control sees the press:
        // check the box now, and on refusal let the control miss the press.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason &&
            (watched == m_entered || tickOfEntered(watched))) {
            // The control clicked has the focus already.
            if (!focusMayLeave(QApplication::focusWidget())) {
                m_swallowPress = true;
                // The press follows at once; any later one is the user's next try.
                QTimer::singleShot(0, this, [this] { m_swallowPress = false; });
                // The box has the focus again: a late focus-out would drop its selection (what
                // the user types next replaces the refused text) and stop its cursor.
                return watched == m_entered;
            } else if (!tickOfEntered(QApplication::focusWidget())) {
                m_entered = nullptr;
            }
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if (m_swallowPress) {
            m_swallowPress = false;
            return true;
        }
        // A click into an inactive window moves the focus without a focus-out from the
        // box, so the entered box is checked here as well.
        if (!focusMayLeave(watched)) return true;
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
