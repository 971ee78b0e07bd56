#include "core_dialogs/FocusLeaveGuard.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

FocusLeaveGuard::FocusLeaveGuard(QObject* parent, Check check) : QObject(parent), m_check(std::move(check)) {}

void FocusLeaveGuard::watch(QWidget* control) { control->installEventFilter(this); }

bool FocusLeaveGuard::focusMayLeave(QObject* target) {
    QLineEdit* box = m_entered;
    if (!box || box == target || !box->isEnabled() || !box->isVisible() || m_checking) return true;
    if (target && target == static_cast<QObject*>(m_letThrough.data())) return true;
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
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && watched == m_entered) {
            if (!focusMayLeave(nullptr)) return true;
            m_entered = nullptr;
        }
        break;
    }
    case QEvent::FocusOut:
        // A click gives its control the focus before the control sees the press:
        // check the box now, and on refusal let the control miss the press.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason && watched == m_entered) {
            // The control clicked has the focus already.
            if (!focusMayLeave(QApplication::focusWidget())) {
                m_swallowPress = true;
                // The press follows at once; any later one is the user's next try.
                QTimer::singleShot(0, this, [this] { m_swallowPress = false; });
            } else {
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
