#pragma once
// Answers a window that a piece of work opens and then waits on in the window's own event
// loop (a modal dialog, a popup menu, a message box, a file dialog), as the user would.
//
// The window is looked for again every few milliseconds until it is up: on a loaded machine
// it can come up well after the work began, and a single look would miss it and leave the
// work waiting for ever. If it is not up within the deadline, the test fails saying so, and
// the modal window or popup that is up instead is closed, so the work returns.
//
//   testing_support::whenModalUp<frmColors>([](frmColors& d) { d.accept(); });   // then:
//   runCommand("COLOR", "", true);
//
//   testing_support::answering<QMenu>([&](QMenu& m) { shown = m.objectName(); m.close(); }, [&] { rightClick(); });
//
//   testing_support::WindowAnswer watch("a menu", testing_support::popupUp<QWidget>, close);
//   work();
//   EXPECT_FALSE(watch.answered());   // nothing may open

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>

namespace testing_support {

/// How long a window may take to come up before the test fails.
inline constexpr std::chrono::milliseconds kWindowDeadline{20000};

/// The modal window of class W that is up, else null.
template <class W>
W* modalUp() {
    return qobject_cast<W*>(QApplication::activeModalWidget());
}
/// The popup of class W that is up, else null.
template <class W>
W* popupUp() {
    return qobject_cast<W*>(QApplication::activePopupWidget());
}

/// While it lives, looks for the window that find gives every 5 ms and hands it to act once.
class WindowAnswer {
public:
    using Find = std::function<QWidget*()>;
    using Act = std::function<void(QWidget&)>;

    WindowAnswer(std::string what, Find find, Act act, std::chrono::milliseconds deadline = kWindowDeadline)
        : m_what(std::move(what)), m_find(std::move(find)), m_act(std::move(act)), m_deadline(deadline) {
        m_clock.start();
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start();
    }
    WindowAnswer(const WindowAnswer&) = delete;
    WindowAnswer& operator=(const WindowAnswer&) = delete;
    virtual ~WindowAnswer() = default;

    bool answered() const { return m_answered; }
    /// Stops looking; the test fails unless the window was answered.
    void expectAnswered() {
        m_timer.stop();
        if (!m_answered) ADD_FAILURE() << m_what << " did not come up";
    }

protected:
    /// Looking has ended, answered or not.
    virtual void ended() {}
    const std::string& what() const { return m_what; }
    /// Stops looking, unanswered.
    void stop() {
        m_timer.stop();
        ended();
    }

private:
    void look() {
        QWidget* window = m_find();
        if (!m_timer.isActive()) return;   // find stopped it
        if (window) {
            m_timer.stop();   // act may run event loops of its own
            m_answered = true;
            m_act(*window);
            ended();
        } else if (m_clock.elapsed() > m_deadline.count()) {
            m_timer.stop();
            ADD_FAILURE() << m_what << " did not come up within " << m_deadline.count() << " ms";
            closeWhatIsUp();
            ended();
        }
    }
    static void closeWhatIsUp() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        } else if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            else modal->close();
        }
    }

    std::string m_what;
    Find m_find;
    Act m_act;
    std::chrono::milliseconds m_deadline;
    QElapsedTimer m_clock;
    QTimer m_timer;
    bool m_answered = false;
};

namespace detail {

// A WindowAnswer that outlives the caller's scope and deletes itself once it has ended. Should
// its test end first (the window never came up), it stops rather than answer the next test's.
class DetachedAnswer final : public WindowAnswer {
public:
    DetachedAnswer(std::string what, Find find, Act act, std::chrono::milliseconds deadline)
        : WindowAnswer(std::move(what), [this, find = std::move(find)]() -> QWidget* { return inItsTest() ? find() : nullptr; },
                       std::move(act), deadline) {}

private:
    bool inItsTest() {
        if (::testing::UnitTest::GetInstance()->current_test_info() == m_test) return true;
        ADD_FAILURE() << what() << ", awaited by " << m_test->test_suite_name() << "." << m_test->name()
                      << ", did not come up before that test ended";
        stop();
        return false;
    }
    void ended() override { QTimer::singleShot(0, [this] { delete this; }); }

    const ::testing::TestInfo* m_test = ::testing::UnitTest::GetInstance()->current_test_info();
};

template <class W>
std::string windowName(const char* kind) {
    return std::string(kind) + " " + W::staticMetaObject.className();
}

}  // namespace detail

/// Hands the modal window of class W to act as soon as it is up; call it, then start the work
/// that opens the window. The test fails if none comes up within the deadline.
template <class W>
void whenModalUp(std::function<void(W&)> act, std::chrono::milliseconds deadline = kWindowDeadline) {
    new detail::DetachedAnswer(
        detail::windowName<W>("the modal"), [] { return modalUp<W>(); },
        [act = std::move(act)](QWidget& w) { act(static_cast<W&>(w)); }, deadline);
}

/// Runs work while answering the modal window or popup of class W that it opens; the test
/// fails if none came up while work ran.
template <class W>
void answering(const std::function<void(W&)>& answer, const std::function<void()>& work) {
    WindowAnswer watch(
        detail::windowName<W>("the window"),
        []() -> QWidget* {
            if (W* popup = popupUp<W>()) return popup;
            return modalUp<W>();
        },
        [&answer](QWidget& w) { answer(static_cast<W&>(w)); });
    work();
    watch.expectAnswered();
}

}  // namespace testing_support
