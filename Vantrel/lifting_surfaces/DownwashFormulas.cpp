#include "lifting_surfaces/DownwashFormulas.h"

#include "core/errors/CheckedArithmetic.h"
#include "core/numerics/Functions.h"

#include <cmath>

namespace downwash {

double Ka(double AR) {
    if (AR <= 1e-8) return 0.0;
    return 1.0 / AR - 1.0 / (1.0 + std::pow(AR, 1.7));
}

double Kl(double l) {
    if (l >= 0.0 && l < 3.3) return (10.0 - 3.0 * l) / 7.0;
    return 0.0;
}

double Kh(double hh, double lh, double b) {
    if (!(lh > 0.0 && b > 1e-8)) return 0.0;
    const double k = (1.0 - std::abs(hh) / b) * std::pow(2.0 * lh / b, -0.3333);
    return k < 0.0 ? 0.0 : k;
}

double gradient(double AR, double taper, double hh, double lh, double b, double sweep) {
    return 4.44 * Functions::pow(Ka(AR) * Kl(taper) * Kh(hh, lh, b) * std::sqrt(std::cos(sweep)), 1.19);
}

}  // namespace downwash

double groundEffectFactor(double height, double span) {
    const double x = 16.0 * checkedDivide(height, span, "LiftingSurfaceClass.groundEffect");
    return x * x / (1.0 + x * x);
}
