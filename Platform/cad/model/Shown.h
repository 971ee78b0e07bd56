#pragma once
// What a view of the model space draws. What it does not draw is never picked, gripped,
// snapped to, caught by a window or selected with all.

#include "cad/CadInterface.h"

CAD_INTERFACE_BEGIN

namespace cad {

class Document;
class Entity;

/// Whether an entity of doc's model space draws: not hidden, on a layer neither frozen nor off.
bool shows(const Document& doc, const Entity& e);

}  // namespace cad

CAD_INTERFACE_END
