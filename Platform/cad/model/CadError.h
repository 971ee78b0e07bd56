#pragma once
// The error the CAD engine raises. It sits below the program's own error type,
// so callers translate it at their boundary; the text is written for the user.

#include "cad/CadInterface.h"

#include <stdexcept>
#include <string>

CAD_INTERFACE_BEGIN

namespace cad {

class CadError : public std::runtime_error {
public:
    explicit CadError(const std::string& description) : std::runtime_error(description) {}
};

/// A drawing file whose structure is damaged (a section out of place, a missing end):
/// opening it again in recovery mode may read what is left.
class DamagedDrawingError : public CadError {
public:
    using CadError::CadError;
};

/// Nothing to insert: no block of the name, no drawing file at the path, or no
/// reader for drawing files. Unlike a drawing that is there but damaged.
class MissingBlockError : public CadError {
public:
    using CadError::CadError;
};

/// An undo or redo step names an entity the drawing no longer holds (changed outside the
/// history): the step is not taken, the drawing stays as it was, and the steps beyond it on
/// that side are dropped, since none can be reached past it.
class StaleUndoStep : public CadError {
public:
    using CadError::CadError;
};

}  // namespace cad

CAD_INTERFACE_END
