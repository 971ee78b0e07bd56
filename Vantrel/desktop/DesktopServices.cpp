#include "desktop/DesktopServices.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace desktop {

void openWithDesktop(const QUrl& url) {
    if (QGuiApplication::instance()) QDesktopServices::openUrl(url);
}

}  // namespace desktop
