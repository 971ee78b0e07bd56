#pragma once
// Stinton's weight fractions for light airplanes: component weights in kg.

#include "factors/WeightEstimation.h"

namespace WeightEstimationStinton {

double mainGearWeightStinton(const LandingGearView& Gear);
/// The nose wheel, or the tail wheel of a tail-dragger.
double noseGearWeightStinton(const LandingGearView& Gear);
/// One wing, canard or tail surface, both copies of a twin surface together.
double liftingSurfaceWeightStinton(const LiftingSurfaceView& ls);
double fuselageWeightStinton(const FuselageView& fus);
double avionicsWeightStinton(const DrawingView& draw);
double furnishingsWeightStinton(const DrawingView& draw);
double electricalSystemWeightStinton(const FuselageView& fus);
double flightControlsWeightStinton(const FuselageView& fus);
double fuelSystemWeightStinton(const DrawingView& draw);
/// One engine nacelle or boom.
double nacelleWeightStinton(const NacelleView& nacelle);

/// The wing-weight step factor over the ultimate load factor.
double aw(double Nz);

}  // namespace WeightEstimationStinton
