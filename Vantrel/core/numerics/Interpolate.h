#pragma once
// The point of a body cross-section at a polar angle about a centre. Section
// points are a front view: lateral u = -x, vertical w = y. Polar angle 0 is
// straight up, positive towards +u.

#include "core/numerics/Point3.h"

namespace Interpolate {

/// polarInterpolate2 about the mean of the points (u = 0 for a mirrored half section).
Point3 polarInterpolate(double Angle, const PointList& pts, bool mirror);
/// The section point at Angle as (0, lateral, vertical); the centre when no pair of
/// consecutive points brackets the angle. A closed section's last point pairs
/// with its first; a mirrored one holds one half and is searched at +-Angle.
Point3 polarInterpolate2(double Angle, const PointList& pts, bool mirror, double center_y, double center_z);
/// angle1 - angle2 folded once into [-pi, pi].
double angleDiff(double angle1, double angle2);

}  // namespace Interpolate
