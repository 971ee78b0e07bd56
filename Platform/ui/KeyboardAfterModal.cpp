#include "ui/KeyboardAfterModal.h"

#include "ui/ApplicationFilter.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

/// The one plain top-level window that shows besides modal, else none.
QWidget* mainWindow(const QWidget* modal) {
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == modal || !w->isVisible() || w->windowType() != Qt::Window || w->isModal()) continue;
        if (found) return nullptr;
        found = w;
    }
    return found;
}

class KeyboardBackAfterModal final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Shown or hidden by the program; a window the user minimises or restores keeps its opener.
        if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !window->isModal()) return false;
        if (type == QEvent::Show)
            remember(window);
        else
            giveBack(window);
        return false;
    }

private:
    struct Opened {
        QPointer<QWidget> modal;
        QPointer<QWidget> opener;
        QPointer<QWidget> focus;
        QPointer<QWidget> focusAtClose;   ///< the opener's control with the focus as the window closed
    };

    // Sent before the window maps, so the window with the keyboard is still the one it is opened from.
    void remember(QWidget* modal) {
        forget(modal);
        Opened opened{modal, QApplication::activeWindow(), QApplication::focusWidget(), nullptr};
        // Nothing active: the keyboard is on its way back from a modal window that just closed
        // (this one opened by its answer), else between windows, or the program is starting.
        if (!opened.opener || opened.opener == modal) {
            opened.opener = m_returning.opener;
            opened.focus = m_returning.focus;
        }
        if (!opened.opener || opened.opener == modal) opened.opener = QApplication::activeModalWidget();
        if ((!opened.opener || opened.opener == modal) && modal->parentWidget()) opened.opener = modal->parentWidget()->window();
        if (!opened.opener || opened.opener == modal) opened.opener = mainWindow(modal);
        if (!opened.opener) return;
        if (!opened.focus || opened.focus->window() != opened.opener) opened.focus = opened.opener->focusWidget();
        m_opened.push_back(opened);
    }

    // Sent once the window is unmapped and out of the modal stack. The keyboard moves on the
    // next pass of the event loop, after whatever the window manager did with it meanwhile.
    void giveBack(QWidget* modal) {
        const auto it = std::find_if(m_opened.begin(), m_opened.end(), [&](const Opened& o) { return o.modal == modal; });
        if (it == m_opened.end()) return;
        m_returning = *it;
        m_returning.focusAtClose = it->opener ? it->opener->focusWidget() : nullptr;
        m_opened.erase(it);
        QMetaObject::invokeMethod(
            this, [this, returning = m_returning, close = ++m_closes] { activate(returning, close); }, Qt::QueuedConnection);
    }

    void activate(const Opened& opened, unsigned close) {
        if (close == m_closes) m_returning = {};
        QWidget* opener = opened.opener;
        if (!opener || !opener->isVisible()) return;
        // A modal window opened meanwhile keeps the keyboard, and gives it back in turn.
        if (QWidget* up = QApplication::activeModalWidget(); up && up != opener) return;
        opener->activateWindow();
        QWidget* focus = opened.focus;
        // A control the program gave the focus once the window had closed keeps it: a box whose
        // entry the window refused takes the user back, not the control a click was leaving for.
        if (QWidget* chosen = opener->focusWidget(); chosen && chosen != opened.focusAtClose) focus = chosen;
        if (focus && focus->window() == opener && focus->isVisible() && focus->isEnabled())
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }

    void forget(QWidget* modal) {
        std::erase_if(m_opened, [&](const Opened& o) { return !o.modal || o.modal == modal; });
    }

    std::vector<Opened> m_opened;   // one entry a modal window that shows
    Opened m_returning;             // the last closed, until its opener has the keyboard again
    unsigned m_closes = 0;          // modal windows closed so far
};

}  // namespace

void installKeyboardBackAfterModal() { installApplicationFilter<KeyboardBackAfterModal>(); }

}  // namespace ui
