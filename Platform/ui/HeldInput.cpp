#include "ui/HeldInput.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: return true;
    default: return false;
    }
}

}  // namespace

HeldInput::HeldInput(QWidget& working) : m_working(&working) { qApp->installEventFilter(this); }

HeldInput::~HeldInput() {
    qApp->removeEventFilter(this);
    for (auto& [receiver, event] : m_held)
        if (receiver) QCoreApplication::postEvent(receiver, event.release());
}

bool HeldInput::passes(QObject* receiver) const {
    if (!m_working) return true;
    if (auto* window = qobject_cast<QWindow*>(receiver))
        return window == m_working->windowHandle() || window->modality() != Qt::NonModal ||
               window->type() == Qt::Popup || window->type() == Qt::ToolTip;
    // A shortcut goes to its action, which belongs to a window through its parents.
    QObject* owner = receiver;
    while (owner && !owner->isWidgetType()) owner = owner->parent();
    if (!owner) return true;
    const QWidget* window = static_cast<QWidget*>(owner)->window();
    return window == m_working || window->isModal() || window->windowType() == Qt::Popup;
}

bool HeldInput::eventFilter(QObject* watched, QEvent* event) {
    if (!isInput(event->type()) || passes(watched)) return QObject::eventFilter(watched, event);
    m_held.emplace_back(watched, std::unique_ptr<QEvent>(event->clone()));
    return true;
}

}  // namespace ui
