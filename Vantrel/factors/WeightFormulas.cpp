#include "factors/WeightFormulas.h"

#include "core/units/Ostrand.h"
#include "factors/SizingFactorsList.h"

namespace weight_formulas {

double cruiseDynamicPressure(const DrawingView& draw) {
    const double V = draw.params().CruiseSpeed();
    return 0.5 * Ostrand::calcDensity(0.0) * V * V;
}

double gearLength(const LandingGearView& Gear, PointXZ wheel) {
    const double gear_length = Gear.mydrawing().Fuselage().getBottom(wheel.x) - wheel.z;
    return gear_length >= 0.0 ? gear_length : 0.0;
}

double constructionFactor(const LiftingSurfaceView& ls) {
    const std::string type = ls.const_type();
    if (type == "Braced Monoplane") return sf().braced_monoplane_weight_factor();
    if (type == "Braced Biplane") return sf().braced_biplane_weight_factor();
    return 1.0;
}

}  // namespace weight_formulas
