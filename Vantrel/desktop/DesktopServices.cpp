#include "desktop/DesktopServices.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace desktop {

bool openWithDesktop(const QUrl& url) {
    return QGuiApplication::instance() && QDesktopServices::openUrl(url);
}

}  // namespace desktop
