#pragma once
// Enter and Return press the push button that has the keyboard focus, in every window, as
// Space does: a dialog that names no default button still keeps Enter in a box from
// pressing anything, but a button the user tabbed to answers Enter as on every desktop.

namespace ui {

/// Installs the behaviour for the whole application; a second call changes nothing.
void installEnterOnFocusedButton();

}  // namespace ui
