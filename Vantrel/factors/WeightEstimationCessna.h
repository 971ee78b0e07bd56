#pragma once
// The Cessna method (light airplanes under about 200 kt): component weights in kg.

#include "factors/WeightEstimation.h"

#include <string>

namespace WeightEstimationCessna {

double mainGearWeightCessna(const LandingGearView& Gear);
/// The nose wheel, or the tail wheel of a tail-dragger.
double noseGearWeightCessna(const LandingGearView& Gear);
/// One wing, canard or tail surface, both copies of a twin surface together.
double liftingSurfaceWeightCessna(const LiftingSurfaceView& ls);
double fuselageWeightCessna(const FuselageView& fus);
double avionicsWeightCessna(const DrawingView& draw);
double furnishingsWeightCessna(const DrawingView& draw);
double electricalSystemWeightCessna(const FuselageView& fus);
double flightControlsWeightCessna(const FuselageView& fus);
double fuelSystemWeightCessna(const DrawingView& draw);
/// One engine nacelle or boom.
double nacelleWeightCessna(const NacelleView& nacelle);

/// Installed weight of an engine from its dry weight, in the unit of dry_weight.
double engineInstalledWeightCessna(double dry_weight, double Power, const std::string& Cooling);

}  // namespace WeightEstimationCessna
