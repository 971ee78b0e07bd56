#include "ui/StepInput.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QThread>

#include <algorithm>

namespace ui {

StepInput::StepInput() {
    // The event loop waits for the user (a prompt the step asks, a dialog it shows): what the
    // user did meanwhile answers it, in order.
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, [this] { release(); });
}

StepInput::~StepInput() {
    progress::installInputWatch(nullptr);
    release();
}

bool StepInput::escapeTyped() {
    if (!m_held) m_held.emplace();
    qApp->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    qApp->removeEventFilter(this);
    return m_held->takeEscape();
}

void StepInput::release() {
    if (!m_held) return;
    m_held.reset();   // the input, posted back in order
    for (const QPointer<QObject>& window : std::exchange(m_repaints, {}))
        if (window) QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

int StepInput::loopDepth() const { return QThread::currentThread()->loopLevel(); }

bool StepInput::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Timer:
    case QEvent::SockAct:
    case QEvent::SockClose: return true;   // not taken: each comes again
    case QEvent::UpdateRequest:
        if (std::find(m_repaints.begin(), m_repaints.end(), watched) == m_repaints.end()) m_repaints.emplace_back(watched);
        return true;
    default: return false;
    }
}

void installStepInput() {
    static QPointer<StepInput> watch;
    if (watch) return;
    watch = new StepInput;
    watch->setParent(QCoreApplication::instance());   // goes with it
    progress::installInputWatch(watch);
}

}  // namespace ui
