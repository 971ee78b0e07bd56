#include "mainwindow/LoadedWindows.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>

LoadedWindows& LoadedWindows::instance() {
    static LoadedWindows* windows = new LoadedWindows;   // lives as long as the application
    return *windows;
}

LoadedWindows::LoadedWindows() : QObject(QCoreApplication::instance()) {
    qApp->installEventFilter(this);
}

bool LoadedWindows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && std::find(m_windows.begin(), m_windows.end(), w) == m_windows.end())
            m_windows.emplace_back(w);
    }
    return false;
}

void LoadedWindows::closeAllBut(const QWidget* keep) {
    const std::vector<QPointer<QWidget>> windows = m_windows;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        QWidget* w = *it;
        if (w && w != keep && w->isVisible()) w->close();
    }
    std::erase_if(m_windows, [](const QPointer<QWidget>& w) { return w.isNull(); });
}
