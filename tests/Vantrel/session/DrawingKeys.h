#pragma once
// Keys on the drawing as a user presses them, each one step of the session: a word typed
// and entered, an arrow, and Escape once a real-time pan or zoom follows the mouse.

#include "ProgramSession.h"

#include <Qt>

#include <string>

namespace session {

/// Types text into the drawing and presses Return. A real-time pan or zoom the word starts
/// is ended by Escape once it runs.
void enterWord(ProgramSession& s, const std::string& text);
/// Runs word as its menu item or tool button does; a real-time pan or zoom it starts is
/// ended by Escape once it runs.
void runThenEscape(ProgramSession& s, const std::string& word);
/// Presses key on the drawing.
void pressKey(ProgramSession& s, Qt::Key key);

}  // namespace session
