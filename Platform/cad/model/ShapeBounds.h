#pragma once
// Where an entity draws, as far as its own bounds tell: a text's or a dimension's stored bounds
// leave out its justification, rotation and the dimension's text.

#include "cad/CadInterface.h"
#include "cad/model/Entity.h"
#include "cad/model/Geometry.h"

CAD_INTERFACE_BEGIN

namespace cad {

/// Bounds grown by their size all round: where a text or dimension may draw, whatever
/// its justification and rotation, when its stored bounds leave those out.
Bounds withTextReach(Bounds b);

/// Where an entity draws: its bounds, texts and dimensions grown by their size.
Bounds shapeBounds(const Entity& e);

}  // namespace cad

CAD_INTERFACE_END
