#pragma once
// An event filter that watches the whole application, installed at most once.

#include <QApplication>
#include <QPointer>

namespace ui {

/// Installs a Filter (a QObject made with its parent) on the application; a second call changes nothing.
template <class Filter>
void installApplicationFilter() {
    static QPointer<Filter> installed;   // gone with the application that owned it
    if (installed || !qApp) return;
    installed = new Filter(qApp);
    qApp->installEventFilter(installed);
}

}  // namespace ui
