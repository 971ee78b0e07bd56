#pragma once
// What the scripted sessions of every file share beside runSession: the wizard's design to
// start from, and the end a termination signal asks for.

#include "ProgramSession.h"

#include "core/errors/TerminationSignals.h"

#include <QCoreApplication>

#include <csignal>

namespace session {

/// A new design from the wizard's defaults.
inline void newDesign(ProgramSession& s) { s.wizard(&ProgramSession::finishWithDefaults).run("NEWAIRPLANE"); }

/// SIGTERM (a shutdown, a logout, kill) as the program takes it, short of leaving its event
/// loop: through its own handler, the recovery copies written as its end writes them.
inline void signalTermination(ProgramSession& s) {
    s.act("SIGTERM", [] {
        installTerminationSignals([](int) { saveRecoveryCopiesToStandardError(); });
        ::raise(SIGTERM);
        QCoreApplication::processEvents();
        installTerminationSignals();
    });
}

}  // namespace session
