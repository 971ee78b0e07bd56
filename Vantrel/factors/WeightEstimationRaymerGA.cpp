#include "factors/WeightEstimationRaymerGA.h"

#include "factors/SizingFactorsList.h"
#include "factors/WeightEstimationTorenbeek.h"
#include "factors/WeightFormulas.h"

#include <algorithm>
#include <cmath>

using namespace weight_formulas;

// Raymer's general-aviation relations, with coefficients set for kg, m, m^2, m^3
// and Pa except in the fuselage, which converts to lb, ft and lb/ft^2 itself.
namespace WeightEstimationRaymerGA {

namespace {

const std::string module = "WeightEstimationRaymerGA.";

// Bases that a sound design may have at zero, floored so that a tiny power of them
// cannot wipe out the whole surface: a pointed tip (taper 0) counts as a taper of
// 0.01, and an empty wing tank as 1 kg of fuel (which makes its factor 1, as for
// a wing without a tank).
constexpr double minTaper = 0.01;
constexpr double minWingFuelKg = 1.0;

}  // namespace

double mainGearWeightRaymerGA(const LandingGearView& Gear) {
    return WeightEstimationTorenbeek::mainGearWeightTorenbeek(Gear);
}

double noseGearWeightRaymerGA(const LandingGearView& Gear) {
    return WeightEstimationTorenbeek::noseGearWeightTorenbeek(Gear);
}

double liftingSurfaceWeightRaymerGA(const LiftingSurfaceView& ls) {
    const std::string source = module + "liftingSurfaceWeightRaymerGA";
    const DrawingView& draw = ls.mydrawing();
    const double factor = copies(ls);
    const double q = cruiseDynamicPressure(draw);
    const double Nz = ultimateLoad(draw);
    const double S = ls.ref_area() / factor;
    const double cosSweep = std::cos(ls.mean_sweep());
    const double C = divide(ls.aspect_ratio(), cosSweep * cosSweep, source);
    const double T = divide(100.0 * ls.mean_thickness(), cosSweep, source);
    const double N = Nz * draw.designGrossWeight();
    const double taper = std::max(ls.taper_ratio(), minTaper);
    const std::string type = ls.ls_type();
    double weight_est = 0.0;
    if (type == "VERTICALTAIL") {
        weight_est = factor * 0.22 * power(S, 0.873) * power(C, 0.357) * power(q, 0.122) * power(taper, 0.039) *
                     power(T, -0.49) * power(N, 0.376);
        if (draw.params().Empennage() == "T Tail") weight_est *= 1.2;
    } else if (type == "HORIZTAIL") {
        weight_est = factor * 0.044 * power(S, 0.896) * power(C, 0.043) * power(q, 0.168) * power(taper, -0.02) *
                     power(T, -0.12) * power(N, 0.414);
    } else {
        double fuel_weight_factor = 1.0;
        if (const FuelTankView* tank = ls.fuel_tank())
            fuel_weight_factor =
                power(std::max(tank->fuel_volume() * draw.fuel_density(), minWingFuelKg), 0.0035);
        const double fw = constructionFactor(ls);
        weight_est = factor * fw * 0.143 * power(S, 0.758) * fuel_weight_factor * power(C, 0.6) *
                     power(q, 0.006) * power(taper, 0.04) * power(T, -0.3) * power(N, 0.49);
    }
    return finiteWeight(weight_est, source);
}

double fuselageWeightRaymerGA(const FuselageView& fus) {
    const std::string source = module + "fuselageWeightRaymerGA";
    const DrawingView& draw = fus.mydrawing();
    const double Nz = ultimateLoad(draw);
    const double q = cruiseDynamicPressure(draw);
    const double L = fus.Length();
    const double lt = 0.66 * L;   // tail arm
    const double Weight = (0.052 / 2.2046) * power(10.764 * fus.wetted_area(), 1.086) *
                          power(2.2046 * Nz * draw.designGrossWeight(), 0.177) * power(3.2808 * lt, -0.051) *
                          power(divide(L, fus.max_height(), source), -0.072) * power(0.020885 * q, 0.241);
    return finiteWeight(Weight, source);
}

double avionicsWeightRaymerGA(const DrawingView&) {
    return 2.01 * power(32.7 * 0.45359, 0.933);   // installed weight of 32.7 lb of instruments
}

double furnishingsWeightRaymerGA(const DrawingView& draw) {
    return std::max(0.0582 * draw.designGrossWeight() - 29.5, 0.0);
}

double electricalSystemWeightRaymerGA(const FuselageView& fus) {
    // the fuselage's own choice of method gives the two system weights
    return finiteWeight(8.53 * power(fus.weight_fuel_system("") + fus.weight_avionics(""), 0.51),
                        module + "electricalSystemWeightRaymerGA");
}

double flightControlsWeightRaymerGA(const FuselageView& fus) {
    const DrawingView& draw = fus.mydrawing();
    const double Nz = ultimateLoad(draw);
    double Span = 0.0;
    for (const LiftingSurfaceView* wing : draw.wings())
        if (wing->Span() > Span) Span = wing->Span();
    const double Weight = 0.44 * power(fus.Length(), 1.536) * power(Span, 0.371) *
                          power(Nz * draw.designGrossWeight() * 0.0001, 0.8);
    return finiteWeight(Weight, module + "flightControlsWeightRaymerGA");
}

double fuelSystemWeightRaymerGA(const DrawingView& draw) {
    return finiteWeight(64.74 * power(draw.fuel_capacity(), 0.726) * power(draw.fuelTankCount(), 0.242) *
                            power(draw.engineCount(), 0.157),
                        module + "fuelSystemWeightRaymerGA");
}

double nacelleWeightRaymerGA(const NacelleView& nacelle) {
    return WeightEstimationTorenbeek::nacelleWeightTorenbeek(nacelle);
}

const WeightMethod method = {
    mainGearWeightRaymerGA,   noseGearWeightRaymerGA,         liftingSurfaceWeightRaymerGA,
    fuselageWeightRaymerGA,   avionicsWeightRaymerGA,         furnishingsWeightRaymerGA,
    electricalSystemWeightRaymerGA, flightControlsWeightRaymerGA, fuelSystemWeightRaymerGA,
    nacelleWeightRaymerGA,
};

}  // namespace WeightEstimationRaymerGA
