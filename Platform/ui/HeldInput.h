#pragma once
// While a window works in a loop that lets events through (a sweep showing its
// progress), the clicks and keys aimed at the program's other windows wait, in the
// order given, and are handed back when the work ends: a command typed in the main
// window then runs after the work, never inside it, and is not lost.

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
    /// Hands what was held back, in order, at the event loop's next turn.
    ~HeldInput() override;
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;

    /// The clicks and keys waiting.
    std::size_t waiting() const { return m_held.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool passes(QObject* receiver) const;

    QPointer<QWidget> m_working;
    std::deque<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_held;
};

}  // namespace ui
