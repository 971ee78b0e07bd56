#pragma once
// A modal window that closes leaves the keyboard to whatever the window manager picks, which
// can be no window at all: the window it was opened from takes the keyboard back, in the
// control that had it. One application-wide watch serves every modal window however it is
// run (a dialog's exec, a message box, a file or print dialog, a window with a loop of its own).

namespace ui {

/// Installs the behaviour for the whole application; a second call changes nothing.
void installKeyboardBackAfterModal();

}  // namespace ui
