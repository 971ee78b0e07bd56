#pragma once
// While a window works in a loop that lets events through (a sweep showing its
// progress), the clicks and keys aimed at the program's other windows wait, in the
// order given, and are handed back when the work ends: a command typed in the main
// window then runs after the work, never inside it, and is not lost. The window
// system's close box waits too, and the mouse's moves over those windows are let go.
// Escape typed into them is the user's stop of the work: taken, not held.

#include <QObject>
#include <QPointer>

#include <deque>
#include <memory>
#include <utility>

class QWidget;

namespace ui {

class HeldInput final : public QObject {
public:
    /// Holds input for every window but working and the modal and popup windows over it.
    explicit HeldInput(QWidget& working);
    /// Holds input for every window but modal and popup ones: a step of the whole program works.
    HeldInput();
    /// Hands what was held back, in order, at the event loop's next turn.
    ~HeldInput() override;
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;

    /// The clicks and keys waiting.
    std::size_t waiting() const { return m_held.size(); }
    /// Whether Escape was typed into a window whose input waits since the last call.
    bool takeEscape() { return std::exchange(m_escaped, false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool passes(QObject* receiver) const;

    QPointer<QWidget> m_working;
    bool m_everyWindow = false;
    bool m_escaped = false;
    std::deque<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_held;
};

}  // namespace ui
