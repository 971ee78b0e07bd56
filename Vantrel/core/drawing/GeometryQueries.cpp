#include "core/drawing/GeometryQueries.h"

#include "core/numerics/Functions.h"

#include <cmath>

namespace Functions {

std::int32_t findPolylineVertex(const PointList& polyline, const Point3& pt, double& min_distance) {
    std::int32_t result = -1;
    min_distance = 1e100;
    for (std::size_t idx = 0; idx < polyline.size(); ++idx) {
        const double dist = Distance(pt, polyline[idx]);
        if (dist < min_distance) {
            min_distance = dist;
            result = static_cast<std::int32_t>(idx);
        }
    }
    return result;
}

std::int32_t findPolylineSegment(const PointList& polyline, const Point3& pt, double& min_distance) {
    std::int32_t result = -1;
    min_distance = 1e100;
    for (std::size_t idx = 0; idx + 1 < polyline.size(); ++idx) {
        const Point3& v1 = polyline[idx];
        const Point3& v2 = polyline[idx + 1];
        Point3 unit, delta;
        subtract(unit, v2, v1);
        const double l = makeUnit(unit);  // a very short segment keeps its raw direction
        subtract(delta, pt, v1);
        const double s = dot(delta, unit);

        double dist = 0.0;
        if (s < 0.0) {
            dist = Distance(pt, v1);
        } else if (s > l) {
            dist = Distance(pt, v2);
        } else {
            unit.x *= s;
            unit.y *= s;
            unit.z *= s;
            subtract(delta, delta, unit);
            dist = std::sqrt(dot(delta, delta));
        }
        if (dist < min_distance) {
            min_distance = dist;
            result = static_cast<std::int32_t>(idx);
        }
    }
    return result;
}

double heightAboveGround(const Point3& pt, const GearStance& gear) {
    const double dx = pt.x - gear.ref_point.x;
    const double dy = pt.z - (gear.ref_point.z - gear.main_rradius);
    const double r = std::sqrt(dx * dx + dy * dy);
    // Rotating by minus the tail-down angle lays the contact line flat for
    // either gear kind, so both wheels' contact points come out at height 0.
    return r * std::sin(atan2(dy, dx) - gear.tailDownAngle);
}

}  // namespace Functions
