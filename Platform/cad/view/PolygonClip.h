#pragma once
// The part of an outline inside a rectangle, what a fill hands the painter: the painter's
// fill of points far outside the device takes as long as the area it would cover.

#include "cad/CadInterface.h"

#include <QPolygonF>
#include <QRectF>

CAD_INTERFACE_BEGIN

namespace cad {

/// The outline (convex or not, taken as closed) cut to the part inside clip; empty when none
/// is. Points no number can place are left out. What it adds runs along clip's sides, so a
/// fill of it covers what a fill of the outline covers inside clip.
QPolygonF clippedTo(const QPolygonF& outline, const QRectF& clip);

}  // namespace cad

CAD_INTERFACE_END
