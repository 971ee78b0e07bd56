#pragma once
// Nearest vertex or segment of a polyline to a picked point, and the height of
// a side-view point above the ground the airplane stands on.

#include "core/numerics/Point3.h"

#include <cstdint>

/// What the ground line needs of the landing gear, in the points' units.
struct GearStance {
    Point3 ref_point;            ///< main gear reference: x the wheels' station, z their axle height
    double main_rradius = 0.0;   ///< main wheels' rolling radius
    double tailDownAngle = 0.0;  ///< inclination of the line through both wheel contacts, rad
};

namespace Functions {

/// Index of the nearest vertex (the lowest of equals), -1 for no vertex; min_distance
/// gets that distance, 1e100 when there is none.
std::int32_t findPolylineVertex(const PointList& polyline, const Point3& pt, double& min_distance);
/// Index of the first vertex of the nearest segment j..j+1 (no closing segment),
/// -1 for fewer than two vertices; min_distance gets that distance, else 1e100.
std::int32_t findPolylineSegment(const PointList& polyline, const Point3& pt, double& min_distance);
/// Height of pt (x station, z height) above the line through both wheel contacts,
/// negative below it.
double heightAboveGround(const Point3& pt, const GearStance& gear);

}  // namespace Functions
