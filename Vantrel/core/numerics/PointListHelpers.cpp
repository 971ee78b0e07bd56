#include "core/numerics/PointListHelpers.h"

namespace Macros {

void copyPoint(Point3& dest, const Point3& src) { dest = src; }

void scalePoints(PointList& pts, double dscale) {
    for (Point3& pt : pts) {
        pt.x *= dscale;
        pt.y *= dscale;
        pt.z *= dscale;
    }
}

PointList copyAndScalePoints(const PointList& pts, double dscale) {
    PointList new_pts = pts;
    scalePoints(new_pts, dscale);
    return new_pts;
}

void checkXIncreasing(IPolylineCoordinates& pl) {
    PointList pts = pl.coordinates();
    if (pts.empty()) return;
    bool changed = false;
    double oldx = pts[0].x;
    for (std::size_t idx = 1; idx < pts.size(); ++idx) {
        // A run of equal x counts as a correction too (NaN as well).
        if (!(pts[idx].x > oldx)) {
            pts[idx].x = oldx;
            changed = true;
        }
        oldx = pts[idx].x;
    }
    if (changed) pl.setCoordinates(pts);
}

}  // namespace Macros
