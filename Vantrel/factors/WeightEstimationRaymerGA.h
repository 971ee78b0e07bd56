#pragma once
// Raymer's statistical weights for general-aviation airplanes: component weights in kg.

#include "factors/WeightEstimation.h"

namespace WeightEstimationRaymerGA {

double mainGearWeightRaymerGA(const LandingGearView& Gear);
/// The nose wheel, or the tail wheel of a tail-dragger.
double noseGearWeightRaymerGA(const LandingGearView& Gear);
/// One wing, canard or tail surface, both copies of a twin surface together.
double liftingSurfaceWeightRaymerGA(const LiftingSurfaceView& ls);
double fuselageWeightRaymerGA(const FuselageView& fus);
double avionicsWeightRaymerGA(const DrawingView& draw);
double furnishingsWeightRaymerGA(const DrawingView& draw);
double electricalSystemWeightRaymerGA(const FuselageView& fus);
double flightControlsWeightRaymerGA(const FuselageView& fus);
double fuelSystemWeightRaymerGA(const DrawingView& draw);
/// One engine nacelle or boom.
double nacelleWeightRaymerGA(const NacelleView& nacelle);

}  // namespace WeightEstimationRaymerGA
