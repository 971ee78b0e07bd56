#pragma once
// The mean of the five published methods: component weights in kg.

#include "factors/WeightEstimation.h"

namespace WeightEstimationAverage {

double mainGearWeightAverage(const LandingGearView& Gear);
/// The nose wheel, or the tail wheel of a tail-dragger.
double noseGearWeightAverage(const LandingGearView& Gear);
/// One wing, canard or tail surface, both copies of a twin surface together.
double liftingSurfaceWeightAverage(const LiftingSurfaceView& ls);
double fuselageWeightAverage(const FuselageView& fus);
double avionicsWeightAverage(const DrawingView& draw);
double furnishingsWeightAverage(const DrawingView& draw);
double electricalSystemWeightAverage(const FuselageView& fus);
double flightControlsWeightAverage(const FuselageView& fus);
double fuelSystemWeightAverage(const DrawingView& draw);
/// One engine nacelle or boom.
double nacelleWeightAverage(const NacelleView& nacelle);

}  // namespace WeightEstimationAverage
