#pragma once
// Torenbeek's weights for light airplanes: component weights in kg.

#include "factors/WeightEstimation.h"

namespace WeightEstimationTorenbeek {

double mainGearWeightTorenbeek(const LandingGearView& Gear);
/// The nose wheel, or the tail wheel of a tail-dragger.
double noseGearWeightTorenbeek(const LandingGearView& Gear);
/// One wing, canard or tail surface, both copies of a twin surface together.
double liftingSurfaceWeightTorenbeek(const LiftingSurfaceView& ls);
double fuselageWeightTorenbeek(const FuselageView& fus);
double avionicsWeightTorenbeek(const DrawingView& draw);
double furnishingsWeightTorenbeek(const DrawingView& draw);
double electricalSystemWeightTorenbeek(const FuselageView& fus);
double flightControlsWeightTorenbeek(const FuselageView& fus);
double fuelSystemWeightTorenbeek(const DrawingView& draw);
/// One engine nacelle or boom.
double nacelleWeightTorenbeek(const NacelleView& nacelle);

}  // namespace WeightEstimationTorenbeek
