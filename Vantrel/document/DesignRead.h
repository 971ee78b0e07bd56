#pragma once
// How a design is read from the drawing that carries it.

enum class DesignRead {
    /// From a file: the stored view is shown as it was saved, without a read-back, and the
    /// opening leaves nothing to undo.
    Opened,
    /// As an undo or redo left the drawing, which is read without a change: a change made
    /// then would go unrecorded, and the next step would name entities no longer there.
    Restored,
    /// From parameters imported into the drawing: read as restored, then held to the check an
    /// opened file is held to.
    Imported,
};
