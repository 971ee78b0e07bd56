#pragma once
// The program's top-level windows in the order they were first shown, so the
// main window can close the others newest first when it closes.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

class LoadedWindows : public QObject {
public:
    /// Starts watching the application's windows (once; later calls do nothing).
    static LoadedWindows& instance();
    /// Asks every open window but keep to close, newest first; each is asked once.
    void closeAllBut(const QWidget* keep);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LoadedWindows();
    std::vector<QPointer<QWidget>> m_windows;
};
