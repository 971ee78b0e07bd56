#pragma once
// Components drawn as one block per view keep their position as a reference point
// in metres. After the user drags one of the blocks, these take the two coordinates
// that view shows from it, keep the third, move the other two blocks to agree and
// store the new reference point. The views show (x, y) top, (x, z) side, (-y, z) front. A
// reference the step scaled, mirrored or turned (where the view reads no turn of it) is not read:
// the design draws it at its own size and angle, and the step is taken back saying so.

#include "core/numerics/Point3.h"
#include "document/vtlBlockInsert.h"

class drawing;

namespace Views {

/// ref_point in metres, changed in place; any block may be absent; design the drawing they are in.
void resyncBlockTopView(Point3* ref_point, vtlBlockInsert* top_outline, vtlBlockInsert* side_outline,
                        vtlBlockInsert* front_outline, drawing& design);
void resyncBlockSideView(Point3* ref_point, vtlBlockInsert* top_outline, vtlBlockInsert* side_outline,
                         vtlBlockInsert* front_outline, drawing& design);
/// turn: whether the component reads the side block's turn (an engine's pitch).
void resyncBlockSideView(Point3* ref_point, vtlBlockInsert* top_outline, vtlBlockInsert* side_outline,
                         vtlBlockInsert* front_outline, drawing& design, vtlBlockInsert::Turn turn);
void resyncBlockFrontView(Point3* ref_point, vtlBlockInsert* top_outline, vtlBlockInsert* side_outline,
                          vtlBlockInsert* front_outline, drawing& design);

}  // namespace Views
