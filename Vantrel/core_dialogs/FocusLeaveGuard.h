#pragma once
// The value boxes of a dialog checked before the focus may leave them (Tab,
// Shift+Tab, or a click on another control): a box its check refuses keeps
// the focus, and the key or click that would have moved it does nothing.

#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

class QLineEdit;
class QWidget;

class FocusLeaveGuard : public QObject {
public:
    /// check answers whether the box may be left (after telling the user why not).
    using Check = std::function<bool(QLineEdit&)>;
    FocusLeaveGuard(QObject* parent, Check check);

    /// Watches these controls: the boxes to check and every control a click may move the focus to.
    void watch(QWidget* control);
    /// A control the focus may always go to unchecked (Cancel: leaving never needs a good box).
    void letThrough(QWidget* control) { m_letThrough = control; }
    /// The tick that opens or closes box: the focus may go to it from box unchecked, so that the
    /// tick can always be taken back; box is checked when the focus goes on from the tick.
    void takesBack(QWidget* tick, QLineEdit& box) { m_ticks.emplace_back(tick, &box); }
    /// The box the user is in, checked before target takes over; false keeps the focus in it.
    bool focusMayLeave(QObject* target);
    /// A new opening: no box entered yet.
    void forget() { m_entered = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Whether control is the tick of the box entered.
    bool tickOfEntered(const QObject* control) const;

    Check m_check;
    std::vector<std::pair<QPointer<QWidget>, QPointer<QLineEdit>>> m_ticks;
    QPointer<QWidget> m_letThrough;
    QPointer<QLineEdit> m_entered;   ///< the box the user is in, until its check lets him out
    bool m_swallowPress = false;     ///< the press that moved the focus out of a refused box
    bool m_checking = false;         ///< a check's message box is up: it starts no other check
};
