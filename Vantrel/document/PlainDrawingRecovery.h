#pragma once
// The recovery copy of the open drawing when it carries no design (a plain DXF, a new
// untitled drawing): a design writes its own, with its parameters; this one writes the
// drawing as it stands. Either is offered at the next start.

/// From now on, an end writes the copy of the application's open drawing while it has unsaved
/// changes and no design stands for it. Once is enough; again changes nothing.
void keepPlainDrawingRecoveryCopies();
