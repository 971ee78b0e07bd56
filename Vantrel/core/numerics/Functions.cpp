#include "core/numerics/Functions.h"

#include "core/errors/CheckedArithmetic.h"

#include <cmath>

namespace Functions {

double asin(double X) {
    if (X == 1.0) return HALF_PI;
    if (X == -1.0) return -HALF_PI;
    if (std::fabs(X) >= 1.0) return 0.0;
    return std::atan(X / std::sqrt(1.0 - X * X));
}

double atan2(double Y, double X) {
    if (std::fabs(X) < 1e-8) {
        if (Y > 0.0) return HALF_PI;
        if (Y < 0.0) return -HALF_PI;
        return 0.0;
    }
    const double a = std::atan(Y / X);
    if (X < 0.0) return Y >= 0.0 ? a + PI : a - PI;
    return a;
}

double atan2_pos(double Y, double X) {
    const double a = atan2(Y, X);
    return a < 0.0 ? a + TWO_PI : a;
}

double log10(double X) {
    if (!(X > 0.0))
        throw VtError(vtErrBadArgument, "Functions.log10", "The logarithm needs a number greater than zero");
    return std::log(X) / std::log(10.0);
}

double ellipse_perimeter(double a, double b) {
    const std::string source = "Functions.ellipse_perimeter";
    const double ratio = checkedDivide(a - b, 2.0 * (a + b), source);
    const double lambda = ratio * ratio;
    return PI * (a + b) / 4.0 * (3.0 * (1.0 + lambda) + checkedDivide(1.0, 1.0 - lambda, source));
}

double Min(double X, double Y) { return X < Y ? X : Y; }
double Max(double X, double Y) { return X > Y ? X : Y; }
std::int32_t lMin(std::int32_t X, std::int32_t Y) { return X < Y ? X : Y; }

Point3 Polar(const Point3& p, double ang, double dst) {
    return {p.x + std::cos(ang) * dst, p.y + std::sin(ang) * dst, p.z};
}

double pow(double a, double b) {
    const double r = std::pow(a, b);
    return std::isfinite(r) ? r : 0.0;
}

double bound(double inval, double minval, double maxval) {
    double result = inval;
    if (inval < minval) result = minval;
    if (inval > maxval) result = maxval;
    return result;
}

double sign(double v) { return v > 0.0 ? 1.0 : -1.0; }

void subtract(Point3& res, const Point3& a, const Point3& b) {
    res.x = a.x - b.x;
    res.y = a.y - b.y;
    res.z = a.z - b.z;
}

double makeUnit(Point3& v) {
    const double mag = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (mag > 1e-8) {
        v.x /= mag;
        v.y /= mag;
        v.z /= mag;
    }
    return mag;
}

double dot(const Point3& vect1, const Point3& vect2) {
    return vect1.x * vect2.x + vect1.y * vect2.y + vect1.z * vect2.z;
}

double Distance(const Point3& v1, const Point3& v2) {
    const double dx = v2.x - v1.x, dy = v2.y - v1.y, dz = v2.z - v1.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace Functions
