#pragma once
// The command words "3D" and "3DVIEW": the 3-D model of the current design (or a copy
// of a drawing that holds none) shown in the 3-D window.

namespace CreateThreeD {

/// Builds the model of the current design, or copies the plain drawing, and shows the
/// window; returns when the user has closed it.
void create3DView();
/// Copies every entity of the main window's drawing into the 3-D window and shows it.
void copyTo3D();

}  // namespace CreateThreeD

/// Gives "3D" and "3DVIEW" their action and lets the window go with the application.
void installThreeDCommand();
