#pragma once

#include "core/numerics/ISpline.h"

namespace SplineFunctions {

/// The parameter at which the spline reaches x, by halving the parameter range
/// to 1e-6 in x or t. x must change monotonically along the curve (rising or
/// falling); beyond either end the parameter of that end is answered.
double findSplineX(ISpline& spline, double x);

}  // namespace SplineFunctions
