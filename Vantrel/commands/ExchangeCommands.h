#pragma once
// The design to and from other files: the X-Plane aircraft export and the
// design's parameter set as a text file.

namespace Actions {

/// EXPORTACF: the current design as an X-Plane aircraft file of version 7, 6 or 5,
/// by the file type chosen in the save dialog.
void saveACF();
/// EXPORTPARAMS: the current design's parameter set as text, one entry a line.
void exportParameters();
/// IMPORTPARAMS: builds the current drawing's design from such a text, as opening
/// a drawing builds it, in one undo step; the drawing keeps its name and entities.
/// A text that cannot be read, or a set the design refuses, changes nothing.
void importParameters();

}  // namespace Actions
