#pragma once
// Work the window cannot answer during, as the status bar shows it: the busy cursor, and
// words painted at once (the event loop waits for the work), at most a few times a second;
// what the bar said before comes back when the work ends.

#include <QElapsedTimer>
#include <QString>

#include <chrono>

class StatusBarWork {
public:
    StatusBarWork();
    ~StatusBarWork();
    StatusBarWork(const StatusBarWork&) = delete;
    StatusBarWork& operator=(const StatusBarWork&) = delete;

    void show(const QString& text);

private:
    QString m_statusBefore;
    bool m_busyCursor = false;
    QElapsedTimer m_sincePaint;   // since the bar was last painted
    QString m_wordsPainted;       // the work it was painted for
};

/// Shows the program's long work (progress::Work) in the status bar, once it has run delay.
void installWorkProgressDisplay(std::chrono::milliseconds delay = std::chrono::milliseconds(1000));
