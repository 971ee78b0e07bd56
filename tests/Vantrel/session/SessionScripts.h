#pragma once
// What the scripted sessions of every file share: a fresh session per script, and the
// wizard's design to start from.

#include "ProgramSession.h"

#include <gtest/gtest.h>

#include <functional>

namespace session {

/// A new design from the wizard's defaults.
inline void newDesign(ProgramSession& s) { s.wizard(&ProgramSession::finishWithDefaults).run("NEWAIRPLANE"); }

/// Runs the script in a fresh session; a failure names the script and its steps.
inline void runSession(const char* name, const std::function<void(ProgramSession&)>& script) {
    try {
        ProgramSession s;
        script(s);
    } catch (const SessionFailure& f) {
        ADD_FAILURE() << name << ": " << f.what();
    }
}

}  // namespace session
