#pragma once
// What the scripted sessions of every file share beside runSession: the wizard's design to
// start from.

#include "ProgramSession.h"

namespace session {

/// A new design from the wizard's defaults.
inline void newDesign(ProgramSession& s) { s.wizard(&ProgramSession::finishWithDefaults).run("NEWAIRPLANE"); }

}  // namespace session
