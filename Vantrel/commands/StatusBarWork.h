#pragma once
// Work the window cannot answer during, as the status bar shows it: the busy cursor, and
// words painted at once (the event loop waits for the work), at most a few times a second;
// what the bar said before comes back when the work ends, unless something else was written
// there meanwhile (the prompt of the command the work was part of).

#include <QElapsedTimer>
#include <QString>

#include <chrono>

class StatusBarWork {
public:
    StatusBarWork();
    ~StatusBarWork();
    StatusBarWork(const StatusBarWork&) = delete;
    StatusBarWork& operator=(const StatusBarWork&) = delete;

    /// complete: the text tells the end of a count, painted whenever it comes.
    void show(const QString& text, bool complete);

private:
    QString m_statusBefore;
    QString m_shown;              // the words this work put there last
    bool m_busyCursor = false;
    QElapsedTimer m_sincePaint;   // since the bar was last painted
    QString m_wordsPainted;       // the work it was painted for
};

/// Shows the program's long work (progress::Work) in the status bar, once it has run delay;
/// the time the event loop waits for the user counts for no work.
void installWorkProgressDisplay(std::chrono::milliseconds delay = std::chrono::milliseconds(500));
