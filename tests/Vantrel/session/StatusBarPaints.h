#pragma once
// What the status bar's "Status" panel paints while one lives, with whether the busy cursor
// was up at each paint; and what a user does on seeing words there. The program's long work is shown at once meanwhile (where it waits
// half a second first), so the words show on any machine without timing anything.

#include "commands/StatusBarWork.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace session {

class StatusBarPaints : public QObject {
public:
    explicit StatusBarPaints(QLabel& panel) : m_panel(panel) {
        installWorkProgressDisplay(std::chrono::milliseconds(0));
        m_panel.installEventFilter(this);
    }
    ~StatusBarPaints() override {
        m_panel.removeEventFilter(this);
        installWorkProgressDisplay();
    }
    StatusBarPaints(const StatusBarPaints&) = delete;
    StatusBarPaints& operator=(const StatusBarPaints&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            texts.push_back(static_cast<QLabel*>(watched)->text().toStdString());
            busy.push_back(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        }
        return false;
    }

    /// How many paints showed words that start with start.
    long shown(const std::string& start) const {
        return std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; });
    }
    /// Whether each paint of such words had the busy cursor up.
    bool busyWhile(const std::string& start) const {
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (texts[i].rfind(start, 0) == 0 && !busy[i]) return false;
        return true;
    }
    void clear() {
        texts.clear();
        busy.clear();
    }

    std::vector<std::string> texts;
    std::vector<bool> busy;

private:
    QLabel& m_panel;
};

/// Once the status bar paints words that start with words while when() holds (the step is past
/// its prompts, say), does what a user does on seeing them (presses Escape, or the session ends
/// with a signal), once.
class OnWords : public QObject {
public:
    OnWords(QLabel& panel, std::string words, std::function<void()> act, std::function<bool()> when = [] { return true; })
        : m_panel(panel), m_words(std::move(words)), m_act(std::move(act)), m_when(std::move(when)) {
        m_panel.installEventFilter(this);
    }
    ~OnWords() override { m_panel.removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_done && event->type() == QEvent::Paint && static_cast<QLabel*>(watched)->text().toStdString().rfind(m_words, 0) == 0 &&
            m_when()) {
            m_done = true;
            m_act();
        }
        return false;
    }
    bool done() const { return m_done; }

private:
    QLabel& m_panel;
    std::string m_words;
    std::function<void()> m_act;
    std::function<bool()> m_when;
    bool m_done = false;
};

}  // namespace session
