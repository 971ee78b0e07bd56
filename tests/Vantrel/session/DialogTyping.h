#pragma once
// A number typed into a dialog's box and sent with a button, as the user does it, and what
// came of it: the window kept or closed, the focus, the message shown.

#include "ProgramSession.h"

#include <string>

class QLineEdit;
class QPushButton;
class QWidget;

namespace session {

struct TypedOutcome {
    bool entered = false;      ///< the box took the focus
    bool windowOpen = false;
    bool focusKept = false;
    std::string message;       ///< the last box shown after the click; empty when none
};

/// Shows the page a box is on, as its tab or Next would.
void showPageOf(QWidget& box);
/// Focuses box (showing its page), types text over what it holds and clicks button.
TypedOutcome typeAndClick(ProgramSession& s, QLineEdit& box, const std::string& text, QPushButton& button);

}  // namespace session
