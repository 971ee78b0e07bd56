#include "desktop/DesktopServices.h"

#include "ui/MessageBox.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

namespace desktop {

namespace {

constexpr const char* kOpener = "xdg-open";

void tellNotShown(const QUrl& url) {
    const QString what = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
    ui::msgBox("No program on this computer could open\n\n" + what.toStdString() +
                   "\n\nOpen it with a web browser or another program of your choice.",
               ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel");
}

}  // namespace

bool openWithDesktop(const QUrl& url) {
    QCoreApplication* app = QGuiApplication::instance();
    if (!app) return false;
    // The opener is our child so its exit status tells whether anything showed the page, and
    // so it is reaped; it may run as long as the program it started does.
    auto* opener = new QProcess(app);
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener, [opener, url](int exitCode, QProcess::ExitStatus status) {
        opener->deleteLater();
        if (status != QProcess::NormalExit || exitCode != 0) tellNotShown(url);
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, url](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        opener->deleteLater();
        tellNotShown(url);
    });
    // Leaving the program must not end a browser the opener is still waiting on.
    QObject::connect(app, &QCoreApplication::aboutToQuit, opener, [opener] {
        opener->disconnect();
        opener->setParent(nullptr);
    });
    opener->start(kOpener, {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    return true;
}

}  // namespace desktop
