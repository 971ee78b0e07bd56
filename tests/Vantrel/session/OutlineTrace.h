#pragma once
// How far the outline a design draws after a vertex edit lies from the one drawn before it: an
// edit that keeps the drawn shape (a vertex added on an edge) must leave the design's outline
// where it was, and one that rounds its corners may move it no more than the rounding does.

#include "InRangeDamage.h"

#include "cad/model/Entity.h"

#include <string>

namespace session {

/// The largest distance from a point of either polyline to the other, their vertices joined by
/// straight segments (drawing units).
double farthestApart(const cad::PolylineData& a, const cad::PolylineData& b);

/// The farthest a fillet of radius takes the outline from its drawn shape: at its sharpest corner.
double filletReach(const cad::PolylineData& outline, double radius);

/// After editVertices(s, key, which) on the outline drawn as `was` when the design stored
/// `before`: an INSERTVERTEX or FILLET taken leaves the design's outline within reach of the
/// shape drawn, a reading that moved it further fails s, naming the design's first change.
void expectReadAsDrawn(ProgramSession& s, const std::string& what, const std::string& key, int which,
                       const DrawnUnder& was, const XData& before);

}  // namespace session
