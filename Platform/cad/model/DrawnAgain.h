#pragma once
// A design draws its entities again from the numbers it read back from them, often through a
// unit conversion there and back: what comes out within the round-off of that trip is what was
// drawn, and stays as it was, so the drawing neither changes nor repaints.

#include "cad/CadInterface.h"
#include "cad/model/Entity.h"
#include "cad/model/Geometry.h"

#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

/// Whether b holds a's points, each within a few ulps of the points' size.
bool sameButRoundOff(const std::vector<Point>& a, const std::vector<Point>& b);

/// Whether b is a's shape: alike but for its numbers (points, lengths, angles, scales), each
/// within a few ulps of the largest of them. Kinds the design does not draw compare exactly.
bool sameButRoundOff(const EntityVariant& a, const EntityVariant& b);

/// Whether value is was drawn again: equal, or alike but for a shape within round-off.
bool drawnAsItWas(const EntityValue& was, const EntityValue& value);

/// Whether value draws as was does: drawn as it was, but for data of its own, which shows nowhere.
bool drawsAsItDid(const EntityValue& was, const EntityValue& value);

}  // namespace cad

CAD_INTERFACE_END
