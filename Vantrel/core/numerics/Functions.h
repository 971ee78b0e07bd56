#pragma once
// Small numeric routines shared by the whole program: angles with their own
// guards, limits, a power that never fails, the ellipse perimeter and vector
// arithmetic on coordinate triples. Angles are radians.

#include "core/numerics/Point3.h"

#include <cstdint>

namespace Functions {

/// The program's pi, slightly below the exact value; pi/2 and 2 pi are formed from it.
inline constexpr double PI = 3.14159265358979;
inline constexpr double HALF_PI = PI / 2.0;
inline constexpr double TWO_PI = 2.0 * PI;

/// Arcsine; exactly +-1 give +-pi/2, any other |X| >= 1 gives 0.
double asin(double X);
/// Angle of (X, Y), rise first; |X| < 1e-8 counts as vertical, the origin gives 0. In (-pi, pi].
double atan2(double Y, double X);
/// atan2 folded into [0, 2 pi).
double atan2_pos(double Y, double X);
/// Base-10 logarithm; X <= 0 is an error.
double log10(double X);
/// Perimeter of the ellipse with semi-axes a and b: exact for a circle, within 0.2 % for any flatness.
double ellipse_perimeter(double a, double b);
/// X when X < Y, otherwise Y.
double Min(double X, double Y);
/// X when X > Y, otherwise Y.
double Max(double X, double Y);
std::int32_t lMin(std::int32_t X, std::int32_t Y);
/// p moved by dst along the direction ang in its x-y plane; z is kept.
Point3 Polar(const Point3& p, double ang, double dst);
/// a to the power b; 0 wherever the power is not a finite number.
double pow(double a, double b);
/// inval limited to [minval, maxval], the upper limit applied last.
double bound(double inval, double minval, double maxval);
/// 1 when v > 0, otherwise -1.
double sign(double v);
void subtract(Point3& res, const Point3& a, const Point3& b);
/// Normalises v in place when its magnitude exceeds 1e-8; answers the magnitude.
double makeUnit(Point3& v);
double dot(const Point3& vect1, const Point3& vect2);
/// Distance in three dimensions.
double Distance(const Point3& v1, const Point3& v2);

}  // namespace Functions
