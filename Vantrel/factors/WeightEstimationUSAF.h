#pragma once
// The USAF method for light and utility airplanes: component weights in kg.

#include "factors/WeightEstimation.h"

namespace WeightEstimationUSAF {

double mainGearWeightUSAF(const LandingGearView& Gear);
/// The nose wheel, or the tail wheel of a tail-dragger.
double noseGearWeightUSAF(const LandingGearView& Gear);
/// One wing, canard or tail surface, both copies of a twin surface together.
double liftingSurfaceWeightUSAF(const LiftingSurfaceView& ls);
double fuselageWeightUSAF(const FuselageView& fus);
double avionicsWeightUSAF(const DrawingView& draw);
double furnishingsWeightUSAF(const DrawingView& draw);
double electricalSystemWeightUSAF(const FuselageView& fus);
double flightControlsWeightUSAF(const FuselageView& fus);
double fuelSystemWeightUSAF(const DrawingView& draw);
/// One engine nacelle or boom.
double nacelleWeightUSAF(const NacelleView& nacelle);

}  // namespace WeightEstimationUSAF
