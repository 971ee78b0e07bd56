#include "core/errors/TerminationSignals.h"

#include "core/errors/ProgramEnd.h"
#include "progress/Stopping.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};

int g_pipe[2] = {-1, -1};
EndRequest g_request;
std::optional<int> g_endStatus;
QPointer<QSocketNotifier> g_notifier;

void onTerminationSignal(int signal) {
    progress::requestEnd();   // a step at work stops at its next stop point, so the loop hears it
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &number, 1);
    errno = savedErrno;
}

}  // namespace

void saveRecoveryCopiesToStandardError() {
    std::string saved, failed;
    if (!writeRecoveryCopies(saved, failed)) return;
    if (!saved.empty()) std::fprintf(stderr, "Vantrel: recovery copies saved as:%s\n", saved.c_str());
    if (!failed.empty()) std::fprintf(stderr, "Vantrel: recovery copies not saved:%s\n", failed.c_str());
}

namespace {

void endWithRecoveryCopies(int signal) {
    if (g_endStatus) return;   // a second signal while the copies are written
    g_endStatus = 128 + signal;
    saveRecoveryCopiesToStandardError();
    QCoreApplication::exit(*g_endStatus);
}

void readRequests() {
    unsigned char number = 0;
    while (::read(g_pipe[0], &number, 1) == 1) g_request(number);
}

}  // namespace

std::optional<int> requestedEndStatus() { return g_endStatus; }

void installTerminationSignals(EndRequest request) {
    g_request = request ? std::move(request) : EndRequest(endWithRecoveryCopies);
    if (g_pipe[0] < 0) {
        // A write past the file-size limit (ulimit -f) fails as a full disk does, with
        // EFBIG, instead of ending the program with its edits and a half-written file.
        ::signal(SIGXFSZ, SIG_IGN);
        if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
        struct sigaction action {};
        action.sa_handler = onTerminationSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        for (int signal : kTerminationSignals) {
            // One ignored when the program started (nohup) stays ignored.
            struct sigaction inherited {};
            if (::sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
            ::sigaction(signal, &action, nullptr);
        }
    }
    // The notifier belongs to the application object and goes with it.
    if (!g_notifier && QCoreApplication::instance()) {
        g_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(g_notifier, &QSocketNotifier::activated, &readRequests);
    }
}
