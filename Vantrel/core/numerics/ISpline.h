#pragma once
// A parametric curve through or near an ordered list of points.

#include "core/numerics/Point3.h"

class ISpline {
public:
    virtual ~ISpline() = default;
    /// Builds the curve on a copy of pts; may be called again to replace it.
    virtual void initialize(const PointList& pts) = 0;
    /// The curve's point at parameter t; below or above the range, a copy of the end point.
    virtual Point3 interpolate(double t) = 0;
    /// The first and the last parameter value of the curve.
    virtual void tRange(double& tlow, double& thigh) const = 0;
};
