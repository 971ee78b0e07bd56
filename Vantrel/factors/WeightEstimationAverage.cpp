/*
 * Gives each component weight as the plain average of what the five methods return for that
 * component. Every public function passes its own WeightMethod member to mean, which calls that
 * member in each table entry with the same component.
 */
#include "factors/WeightEstimationAverage.h"

// Each function is the mean of the five published methods for the same component.
namespace WeightEstimationAverage {

namespace {

// Holds addresses only, so it does not depend on the order in which the method objects are set up.
// Average must not be listed, or it would call itself without end.
const WeightMethod* const published[] = {
    &WeightEstimationCessna::method,    &WeightEstimationRaymerGA::method, &WeightEstimationStinton::method,
    &WeightEstimationTorenbeek::method, &WeightEstimationUSAF::method,
};

template <class Component>
double mean(double (*WeightMethod::*stem)(const Component&), const Component& component) {
    double sum = 0.0;
    for (const WeightMethod* m : published) sum += (m->*stem)(component);
    // 0.2 is one over the number of entries in published and must change with it: 10, 12, 14, 16
    // and 18 add to 70 and give 14.
    return sum * 0.2;
}

}  // namespace

double mainGearWeightAverage(const LandingGearView& Gear) { return mean(&WeightMethod::mainGearWeight, Gear); }
double noseGearWeightAverage(const LandingGearView& Gear) { return mean(&WeightMethod::noseGearWeight, Gear); }
double liftingSurfaceWeightAverage(const LiftingSurfaceView& ls) {
    return mean(&WeightMethod::liftingSurfaceWeight, ls);
}
double fuselageWeightAverage(const FuselageView& fus) { return mean(&WeightMethod::fuselageWeight, fus); }
double avionicsWeightAverage(const DrawingView& draw) { return mean(&WeightMethod::avionicsWeight, draw); }
double furnishingsWeightAverage(const DrawingView& draw) { return mean(&WeightMethod::furnishingsWeight, draw); }
double electricalSystemWeightAverage(const FuselageView& fus) {
    return mean(&WeightMethod::electricalSystemWeight, fus);
}
double flightControlsWeightAverage(const FuselageView& fus) {
    return mean(&WeightMethod::flightControlsWeight, fus);
}
double fuelSystemWeightAverage(const DrawingView& draw) { return mean(&WeightMethod::fuelSystemWeight, draw); }
double nacelleWeightAverage(const NacelleView& nacelle) { return mean(&WeightMethod::nacelleWeight, nacelle); }

// Filled by position. Functions with the same parameter type, such as the two gears, can be
// swapped without a compile error.
const WeightMethod method = {
    mainGearWeightAverage,   noseGearWeightAverage,         liftingSurfaceWeightAverage,
    fuselageWeightAverage,   avionicsWeightAverage,         furnishingsWeightAverage,
    electricalSystemWeightAverage, flightControlsWeightAverage, fuelSystemWeightAverage,
    nacelleWeightAverage,
};

}  // namespace WeightEstimationAverage
