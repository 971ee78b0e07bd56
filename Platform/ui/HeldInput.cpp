#include "ui/HeldInput.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

bool isInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: return true;
    case QEvent::Close: return event.spontaneous();   // the window system's close box, not the program's close()
    default: return false;
    }
}

bool isMove(QEvent::Type type) { return type == QEvent::MouseMove || type == QEvent::HoverMove; }

bool isEscape(const QEvent& event) {
    const QEvent::Type type = event.type();
    return (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) &&
           static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape;
}

}  // namespace

HeldInput::HeldInput(QWidget& working) : m_working(&working) { qApp->installEventFilter(this); }

HeldInput::HeldInput() : m_everyWindow(true) { qApp->installEventFilter(this); }

HeldInput::~HeldInput() {
    qApp->removeEventFilter(this);
    for (auto& [receiver, event] : m_held)
        if (receiver) QCoreApplication::postEvent(receiver, event.release());
}

bool HeldInput::passes(QObject* receiver) const {
    if (!m_working && !m_everyWindow) return true;   // the working window went: the work with it
    if (auto* window = qobject_cast<QWindow*>(receiver))
        return (m_working && window == m_working->windowHandle()) || window->modality() != Qt::NonModal ||
               window->type() == Qt::Popup || window->type() == Qt::ToolTip;
    // A shortcut goes to its action, which belongs to a window through its parents.
    QObject* owner = receiver;
    while (owner && !owner->isWidgetType()) owner = owner->parent();
    if (!owner) return true;
    const QWidget* window = static_cast<QWidget*>(owner)->window();
    return (m_working && window == m_working) || window->isModal() || window->windowType() == Qt::Popup;
}

bool HeldInput::eventFilter(QObject* watched, QEvent* event) {
    const bool escape = isEscape(*event);
    if (!(escape || isInput(*event) || isMove(event->type())) || passes(watched)) return QObject::eventFilter(watched, event);
    if (escape) {
        // Taken as a key, never as a shortcut's, and for the work's stop alone.
        if (event->type() == QEvent::KeyPress) m_escaped = true;
        event->accept();
        return true;
    }
    if (!isMove(event->type())) m_held.emplace_back(watched, std::unique_ptr<QEvent>(event->clone()));
    return true;
}

}  // namespace ui
