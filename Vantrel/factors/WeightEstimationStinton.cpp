/*
 * Estimates component weights mostly as fixed shares of the gross weight, with the fuselage,
 * controls, seats and fuel system taken from the design's own measures. The gear is weighed whole
 * and then split, and lifting surfaces are scaled from the weight of the reference wing.
 */
#include "factors/WeightEstimationStinton.h"

#include "factors/WeightFormulas.h"

using namespace weight_formulas;

// Stinton's fractions of the gross weight and direct measures of the design, all SI.
namespace WeightEstimationStinton {

namespace {

const std::string module = "WeightEstimationStinton.";

/// The whole gear: a tail-dragger's is lighter.
double gearWeight(const LandingGearView& Gear) {
    // At 1000 kg this is 45 kg for a tail-dragger and 55 kg otherwise, before the main and nose
    // functions take their shares.
    return (Gear.tail_dragger() ? 0.045 : 0.055) * Gear.mydrawing().designGrossWeight();
}

}  // namespace

double mainGearWeightStinton(const LandingGearView& Gear) {
    return mainGearShare(Gear) * gearWeight(Gear);
}

double noseGearWeightStinton(const LandingGearView& Gear) {
    return noseGearShare(Gear) * gearWeight(Gear);
}

double aw(double Nz) {
    // The tests run upward and each limit belongs to the next step: exactly 6.0 gives 0.88.
    if (Nz < 6.0) return 1.0;
    if (Nz < 7.0) return 0.88;
    if (Nz < 8.0) return 0.78;
    if (Nz < 9.0) return 0.71;
    if (Nz < 10.0) return 0.65;
    if (Nz < 11.0) return 0.61;
    if (Nz < 12.0) return 0.56;
    return 0.53;
}

double liftingSurfaceWeightStinton(const LiftingSurfaceView& ls) {
    const std::string source = module + "liftingSurfaceWeightStinton";
    const DrawingView& draw = ls.mydrawing();
    const LiftingSurfaceView* refWing = draw.refWing();
    // Without a reference wing the surface is its own reference, with an area ratio of 1.
    const LiftingSurfaceView& ref = refWing ? *refWing : ls;
    const double Nz = ultimateLoad(draw);
    // For 1000 kg, a load of 5.7 and a span of 10 m this is 115.1 kg. A tail with a fifth of the
    // wing's area then weighs 0.6 * 115.1 * 0.2, about 13.8 kg.
    const double wing_weight = draw.designGrossWeight() * aw(Nz) * Nz * (8.2 * ref.Span() + 120.0) / 10000.0;
    const double areaRatio = divide(ls.ref_area(), ref.ref_area(), source);
    const std::string type = ls.ls_type();
    double weight = 0.0;
    if (type == "VERTICALTAIL" || type == "HORIZTAIL") {
        weight = 0.6 * wing_weight * areaRatio;
    } else {
        const double fw = constructionFactor(ls);
        weight = fw * wing_weight * areaRatio;
    }
    return finiteWeight(weight, source);
}

double fuselageWeightStinton(const FuselageView& fus) {
    const bool retractable = fus.mydrawing().landing_gear().Retractable();
    // Comes to 6.63 kg per m^2 of wetted area with retractable gear and 5.95 with fixed gear.
    return 6.2 * fus.wetted_area() * (retractable ? 1.07 : 0.96);
}

double avionicsWeightStinton(const DrawingView& draw) { return 0.045 * draw.designGrossWeight(); }

double furnishingsWeightStinton(const DrawingView& draw) {
    return 9.0 * draw.Cabin().nPassengers();   // 9 kg a seat
}

double electricalSystemWeightStinton(const FuselageView& fus) {
    return 0.03 * fus.mydrawing().designGrossWeight();
}

double flightControlsWeightStinton(const FuselageView& fus) {
    const DrawingView& draw = fus.mydrawing();
    const LiftingSurfaceView* refWing = draw.refWing();
    if (!refWing) return 0.0;
    const double b = refWing->Span();
    // A span of 10 m gives 17.9 kg, or 26.3 kg once there is more than one passenger.
    double weight = 0.08073 * b * b + 0.98424 * b;
    if (draw.Cabin().nPassengers() > 1) weight *= 1.47;   // dual controls
    return weight;
}

double fuelSystemWeightStinton(const DrawingView& draw) {
    const double wfp = 0.0000304 * draw.powerRating(0.0);
    // The constant 3.2 kg remains even when the capacity is zero.
    const double wft = 39.94 * draw.fuel_capacity() + 3.2;
    return finiteWeight(wfp + wft, module + "fuelSystemWeightStinton");
}

double nacelleWeightStinton(const NacelleView& nacelle) {
    return 0.03 * nacelle.mydrawing().designGrossWeight();
}

// The entries are matched to the fields of WeightMethod by position alone.
const WeightMethod method = {
    mainGearWeightStinton,   noseGearWeightStinton,         liftingSurfaceWeightStinton,
    fuselageWeightStinton,   avionicsWeightStinton,         furnishingsWeightStinton,
    electricalSystemWeightStinton, flightControlsWeightStinton, fuelSystemWeightStinton,
    nacelleWeightStinton,
};

}  // namespace WeightEstimationStinton
