#include "core/numerics/SplineFunctions.h"

#include <cmath>
#include <utility>

namespace SplineFunctions {

double findSplineX(ISpline& spline, double x) {
    constexpr double tol = 1e-6;
    double t_low = 0.0, t_high = 0.0;
    spline.tRange(t_low, t_high);
    double x_low = spline.interpolate(t_low).x;
    double x_high = spline.interpolate(t_high).x;
    if (x_high < x_low) {
        std::swap(t_low, t_high);
        std::swap(x_low, x_high);
    }
    if (x_low + tol >= x) return t_low;
    if (x_high - tol <= x) return t_high;

    while (true) {
        const double t_mid = (t_low + t_high) * 0.5;
        const double x_mid = spline.interpolate(t_mid).x;
        if (std::fabs(x_mid - x) < tol) return t_mid;
        if (x_mid > x) {
            t_high = t_mid;
            x_high = x_mid;
        } else {
            t_low = t_mid;
            x_low = x_mid;
        }
        if (std::fabs(t_high - t_low) <= tol) return t_mid;
    }
}

}  // namespace SplineFunctions
