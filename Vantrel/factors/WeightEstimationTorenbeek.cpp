#include "factors/WeightEstimationTorenbeek.h"

#include "factors/SizingFactorsList.h"
#include "factors/WeightEstimationRaymerGA.h"
#include "factors/WeightEstimationStinton.h"
#include "factors/WeightFormulas.h"

#include <cmath>

using namespace weight_formulas;

// Torenbeek's light-airplane relations. The gear divides a length in m by 12 as
// its coefficients expect; the surfaces convert to lb and ft where written.
namespace WeightEstimationTorenbeek {

namespace {

const std::string module = "WeightEstimationTorenbeek.";

double gearLoad(const LandingGearView& Gear) {
    return sf().Ngear() * Gear.mydrawing().designGrossWeight();
}

/// One tail surface's share, by area, of the whole empennage's weight.
double tailWeight(const LiftingSurfaceView& ls, const char* otherType, const std::string& source) {
    const DrawingView& draw = ls.mydrawing();
    const double factor = copies(ls);
    const LiftingSurfaceView* other = draw.findWing(otherType);
    const double S1 = ls.ref_area() / factor;
    const double So = other ? other->ref_area() : 0.0;
    const double both = (S1 + So) * 10.764;
    const double Wt = (0.04 / 2.2046) * power(both * both * ultimateLoad(draw), 0.75);
    return factor * Wt * divide(S1, S1 + So, source);
}

}  // namespace

double mainGearWeightTorenbeek(const LandingGearView& Gear) {
    const double gear_length = gearLength(Gear, Gear.ref_point());
    return finiteWeight(0.36 * power(gearLoad(Gear), 0.768) * power(gear_length / 12.0, 0.409),
                        module + "mainGearWeightTorenbeek");
}

double noseGearWeightTorenbeek(const LandingGearView& Gear) {
    const double gear_length = gearLength(Gear, Gear.nose_pos());
    double W = 1.98 * power(gearLoad(Gear), 0.566) * power(gear_length / 12.0, 0.845);
    if (Gear.tail_dragger()) W *= 0.5;
    return finiteWeight(W, module + "noseGearWeightTorenbeek");
}

double liftingSurfaceWeightTorenbeek(const LiftingSurfaceView& ls) {
    const std::string source = module + "liftingSurfaceWeightTorenbeek";
    const std::string type = ls.ls_type();
    if (type == "VERTICALTAIL") return finiteWeight(tailWeight(ls, "HORIZTAIL", source), source);
    if (type == "HORIZTAIL") return finiteWeight(tailWeight(ls, "VERTICALTAIL", source), source);

    const DrawingView& draw = ls.mydrawing();
    const double factor = copies(ls);
    const double Nz = ultimateLoad(draw);
    const double Wdg = draw.designGrossWeight();
    const double fw = constructionFactor(ls);
    // sweep of the half-chord line from the quarter-chord sweep
    const double Sweep = std::atan(std::tan(ls.mean_sweep()) +
                                   0.25 * divide(ls.root_chord(), ls.semi_span(), source) *
                                       (ls.taper_ratio() - 1.0));
    const double b = ls.Span() * 3.2808;
    const double c = std::cos(Sweep);
    const double t_root = ls.root_chord() * ls.mean_thickness() * 3.2808;
    const double S = ls.ref_area() / factor * 10.764;
    const double weight_est = factor * fw * 0.00125 * Wdg * power(divide(b, c, source), 0.75) *
                              (1.0 + power(divide(6.3 * c, b, source), 0.5)) * power(Nz, 0.55) *
                              power(divide(b * S, t_root * Wdg * 2.2046 * c, source), 0.3);
    return finiteWeight(weight_est, source);
}

double fuselageWeightTorenbeek(const FuselageView& fus) {
    return WeightEstimationRaymerGA::fuselageWeightRaymerGA(fus);
}

double avionicsWeightTorenbeek(const DrawingView& draw) {
    return 15.0 * draw.Cabin().nPassengers();   // 15 kg a seat
}

double furnishingsWeightTorenbeek(const DrawingView& draw) {
    const CabinView& cabin = draw.Cabin();
    // pounds: 13 a seat, 25 a row and 5 more
    return 0.454 * (13 * cabin.nPassengers() + 5 + 25 * cabin.nRows());
}

double electricalSystemWeightTorenbeek(const FuselageView& fus) {
    return finiteWeight(0.00913 * power(fus.mydrawing().designGrossWeight(), 1.2),
                        module + "electricalSystemWeightTorenbeek");
}

double flightControlsWeightTorenbeek(const FuselageView& fus) {
    return finiteWeight(0.253 * power(fus.mydrawing().designGrossWeight(), 0.667),
                        module + "flightControlsWeightTorenbeek");
}

double fuelSystemWeightTorenbeek(const DrawingView& draw) {
    return finiteWeight(37.42 * power(draw.fuel_capacity(), 0.667), module + "fuelSystemWeightTorenbeek");
}

double nacelleWeightTorenbeek(const NacelleView& nacelle) {
    const EngineView* engine = nacelle.myengine();
    if (!engine) return WeightEstimationStinton::nacelleWeightStinton(nacelle);
    const double P = engine->powerRating(0.0);
    const std::string type = engine->engine_type();
    double W = 0.0;
    if (type == "piston" || type == "diesel") W = 0.000195 * P;
    else if (type == "turboprop") W = 0.0000852 * P;
    else if (type == "turbojet") W = 0.00561 * P;
    return finiteWeight(W, module + "nacelleWeightTorenbeek");
}

const WeightMethod method = {
    mainGearWeightTorenbeek,   noseGearWeightTorenbeek,         liftingSurfaceWeightTorenbeek,
    fuselageWeightTorenbeek,   avionicsWeightTorenbeek,         furnishingsWeightTorenbeek,
    electricalSystemWeightTorenbeek, flightControlsWeightTorenbeek, fuelSystemWeightTorenbeek,
    nacelleWeightTorenbeek,
};

}  // namespace WeightEstimationTorenbeek
