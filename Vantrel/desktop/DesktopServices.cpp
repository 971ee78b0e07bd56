#include "desktop/DesktopServices.h"

#include "ui/MessageBox.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QUrl>

namespace desktop {

namespace {

constexpr const char* kOpener = "xdg-open";
// An opener that finds no program may take seconds to give up; one that found a browser
// may wait on it for good. The busy cursor shows the wait, but no longer than this.
constexpr int kBusyAtMostMs = 5000;

/// The busy cursor while the opener looks for a program; ends once, at the first of its
/// ends (the opener finished, could not start, or the time is up).
class BusyWhileOpening : public QObject {
public:
    explicit BusyWhileOpening(QObject* opener) : QObject(opener) {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        m_busy = true;
        QTimer::singleShot(kBusyAtMostMs, this, [this] { end(); });
    }
    ~BusyWhileOpening() override { end(); }
    void end() {
        if (!m_busy) return;
        m_busy = false;
        QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_busy = false;
};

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
    QPointer<BusyWhileOpening> busy = new BusyWhileOpening(opener);
    auto notBusy = [busy] {
        if (busy) busy->end();
    };
    QObject::connect(opener, &QProcess::finished, opener, [opener, url, notBusy](int exitCode, QProcess::ExitStatus status) {
        notBusy();
        opener->deleteLater();
        if (status != QProcess::NormalExit || exitCode != 0) tellNotShown(url);
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, url, notBusy](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        notBusy();
        opener->deleteLater();
        tellNotShown(url);
    });
    // Leaving the program must not end a browser the opener is still waiting on.
    QObject::connect(app, &QCoreApplication::aboutToQuit, opener, [opener, notBusy] {
        notBusy();
        opener->disconnect();
        opener->setParent(nullptr);
    });
    opener->start(kOpener, {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    return true;
}

}  // namespace desktop
