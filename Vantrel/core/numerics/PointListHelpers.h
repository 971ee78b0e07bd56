#pragma once
// Copying and scaling points and point lists, and straightening an outline
// whose x steps backwards.

#include "core/numerics/Point3.h"

/// The vertices of a polyline in the drawing: read as a copy, written back whole.
class IPolylineCoordinates {
public:
    virtual ~IPolylineCoordinates() = default;
    virtual PointList coordinates() const = 0;
    /// Replaces the vertices and redraws the polyline.
    virtual void setCoordinates(const PointList& pts) = 0;
};

namespace Macros {

/// dest takes the coordinates of src.
void copyPoint(Point3& dest, const Point3& src);
/// Multiplies every coordinate of every point by dscale, in place.
void scalePoints(PointList& pts, double dscale);
/// A new list of the points scaled by dscale; pts is left alone.
PointList copyAndScalePoints(const PointList& pts, double dscale);
/// Raises each vertex x that falls behind to the largest x before it; the
/// polyline is written back only when some x was not above its predecessor.
void checkXIncreasing(IPolylineCoordinates& pl);

}  // namespace Macros
