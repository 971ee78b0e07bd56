#include "factors/WeightEstimationUSAF.h"

#include "factors/SizingFactorsList.h"
#include "factors/WeightEstimationRaymerGA.h"
#include "factors/WeightEstimationTorenbeek.h"
#include "factors/WeightFormulas.h"

#include <cmath>

using namespace weight_formulas;

// The USAF relations, fitted in lb, ft, in and knots; each function converts its
// SI inputs with the constants written into it.
namespace WeightEstimationUSAF {

namespace {

const std::string module = "WeightEstimationUSAF.";

/// The whole gear by the strut length at one wheel point.
double gearWeight(const LandingGearView& Gear, PointXZ wheel) {
    const double gear_length = gearLength(Gear, wheel);
    const double load = sf().Ngear() * Gear.mydrawing().designGrossWeight();
    return (0.054 / 2.2046) * power(gear_length * 3.2808 * 12.0, 0.501) * power(load * 2.2046, 0.684);
}

/// The span over the root thickness of a tail surface, as the tail relations take it.
double spanOverRootThickness(const LiftingSurfaceView& ls, const std::string& source) {
    return divide(ls.Span(), ls.root_chord() * ls.mean_thickness(), source);
}

}  // namespace

double mainGearWeightUSAF(const LandingGearView& Gear) {
    return finiteWeight(mainGearShare(Gear) * gearWeight(Gear, Gear.ref_point()),
                        module + "mainGearWeightUSAF");
}

double noseGearWeightUSAF(const LandingGearView& Gear) {
    return finiteWeight(noseGearShare(Gear) * gearWeight(Gear, Gear.nose_pos()),
                        module + "noseGearWeightUSAF");
}

double liftingSurfaceWeightUSAF(const LiftingSurfaceView& ls) {
    const std::string source = module + "liftingSurfaceWeightUSAF";
    const DrawingView& draw = ls.mydrawing();
    const double factor = copies(ls);
    const double S1 = ls.ref_area() / factor;
    const double Nz = ultimateLoad(draw);
    const double Wn = draw.designGrossWeight() * Nz * 2.2046 / 100000.0;
    const std::string type = ls.ls_type();
    double weight_est = 0.0;
    if (type == "VERTICALTAIL") {
        weight_est = factor * (98.5 / 2.2046) *
                     power(power(Wn, 0.87) * power(S1 * 10.764 / 100.0, 1.2) * 0.289 *
                             power(spanOverRootThickness(ls, source), 0.5),
                         0.458);
    } else if (type == "HORIZTAIL") {
        const LiftingSurfaceView* ref_wing = draw.refWing();
        const double lh = ref_wing ? std::abs(ls.ref_point().x - ref_wing->ref_point().x)
                                   : 0.5 * draw.Fuselage().Length();
        weight_est = factor * (127.0 / 2.2046) *
                     power(power(Wn, 0.87) * power(S1 * 10.764 / 100.0, 1.2) * 0.289 * power(lh * 3.2808 / 10.0, 0.483) *
                             power(spanOverRootThickness(ls, source), 0.5),
                         0.458);
    } else {
        const double fw = constructionFactor(ls);
        const double cosSweep = std::cos(ls.mean_sweep());
        const double V = draw.params().CruiseSpeed();
        // aspect ratio over the square of the cosine of the quarter-chord sweep, as published
        weight_est = factor * fw * (96.948 / 2.2046) * power(Wn, 0.645) *
                     power(divide(ls.aspect_ratio(), cosSweep * cosSweep, source), 0.566) *
                     power(S1 * 10.764 / 100.0, 0.606) *
                     power(divide(1.0 + ls.taper_ratio(), 2.0 * ls.mean_thickness(), source), 0.357) *
                     power(1.0 + V * 1.9438 / 0.9 / 500.0, 0.497);   // cruise speed / 0.9 as top speed, kt
    }
    return finiteWeight(weight_est, source);
}

double fuselageWeightUSAF(const FuselageView& fus) {
    const DrawingView& draw = fus.mydrawing();
    const double Nz = ultimateLoad(draw);
    const double W = 0.0733 * power(Nz * draw.designGrossWeight(), 0.315) * power(fus.Length(), 0.943) *
                     power(fus.max_height() + fus.max_width(), 1.1) * power(draw.params().CruiseSpeed(), 0.372);
    return finiteWeight(W, module + "fuselageWeightUSAF");
}

double avionicsWeightUSAF(const DrawingView& draw) {
    return WeightEstimationRaymerGA::avionicsWeightRaymerGA(draw);
}

double furnishingsWeightUSAF(const DrawingView& draw) {
    const std::int32_t n = draw.Cabin().nPassengers();
    const std::int32_t ncrew = n > 2 ? 2 : n;
    const std::int32_t npass = n > 2 ? n - 2 : 0;
    const double q = cruiseDynamicPressure(draw);
    return finiteWeight(5.949 * ncrew * power(q, 0.25) + 14.53 * npass + 0.00077 * draw.designGrossWeight(),
                        module + "furnishingsWeightUSAF");
}

double electricalSystemWeightUSAF(const FuselageView& fus) {
    return WeightEstimationRaymerGA::electricalSystemWeightRaymerGA(fus);
}

double flightControlsWeightUSAF(const FuselageView& fus) {
    return finiteWeight(0.793 * power(fus.mydrawing().designGrossWeight(), 0.626),
                        module + "flightControlsWeightUSAF");
}

double fuelSystemWeightUSAF(const DrawingView& draw) {
    return WeightEstimationRaymerGA::fuelSystemWeightRaymerGA(draw);
}

double nacelleWeightUSAF(const NacelleView& nacelle) {
    return WeightEstimationTorenbeek::nacelleWeightTorenbeek(nacelle);
}

const WeightMethod method = {
    mainGearWeightUSAF,   noseGearWeightUSAF,         liftingSurfaceWeightUSAF,
    fuselageWeightUSAF,   avionicsWeightUSAF,         furnishingsWeightUSAF,
    electricalSystemWeightUSAF, flightControlsWeightUSAF, fuelSystemWeightUSAF,
    nacelleWeightUSAF,
};

}  // namespace WeightEstimationUSAF
