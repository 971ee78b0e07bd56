#pragma once
// Where an entity draws, as far as its own bounds tell: a text's bounds are the font's measure of
// its capitals and descenders, which accents, ascenders and slanted glyphs overreach a little.

#include "cad/CadInterface.h"
#include "cad/model/Entity.h"
#include "cad/model/Geometry.h"

CAD_INTERFACE_BEGIN

namespace cad {

/// A text's or a dimension's bounds grown by half their smaller side all round: where its glyphs
/// may draw beyond the measured box.
Bounds withTextReach(Bounds b);

/// Where an entity draws: its bounds, those of texts and dimensions with their reach.
Bounds shapeBounds(const Entity& e);

}  // namespace cad

CAD_INTERFACE_END
