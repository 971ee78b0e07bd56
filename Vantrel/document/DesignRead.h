#pragma once
// How a design is read from the drawing that carries it.

enum class DesignRead {
    /// From a file: its view is shown anew, the components reading back their entities.
    Opened,
    /// As an undo or redo left the drawing, which is read without a change: a change made
    /// then would go unrecorded, and the next step would name entities no longer there.
    Restored,
};
