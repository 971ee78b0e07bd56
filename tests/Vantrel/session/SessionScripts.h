#pragma once
// What the scripted sessions share: a script run in a fresh session, and a design from
// the wizard's defaults.

#include "ProgramSession.h"

#include <gtest/gtest.h>

#include <functional>

namespace session {

/// Runs the script in a fresh session; a failure names the script and its steps.
inline void runSession(const char* name, const std::function<void(ProgramSession&)>& script) {
    try {
        ProgramSession s;
        script(s);
    } catch (const SessionFailure& f) {
        ADD_FAILURE() << name << ": " << f.what();
    }
}

/// NEWAIRPLANE, finished with the wizard's defaults.
inline void newDesign(ProgramSession& s) { s.wizard(&ProgramSession::finishWithDefaults).run("NEWAIRPLANE"); }

}  // namespace session
