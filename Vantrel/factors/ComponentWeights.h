#pragma once
// The weight operations of the components, by method name: an empty name means
// the component's own choice, "User Defined" its stored weight, a name that
// matches no method the Average method. The components answer their weights
// through these, so every one dispatches the same way.

#include "factors/WeightEstimation.h"

#include <string_view>

namespace ComponentWeights {

double MainWeight(const LandingGearView& Gear, std::string_view est_type);
double NoseWeight(const LandingGearView& Gear, std::string_view est_type);
/// const_type_in, when not empty, stands for the surface's construction type in
/// every method the call reaches; the surface itself is not changed.
double Weight(const LiftingSurfaceView& ls, std::string_view est_type, std::string_view const_type_in = {});
double Weight(const FuselageView& fus, std::string_view est_type);
double Weight(const NacelleView& nacelle, std::string_view est_type = {});
double weight_avionics(const FuselageView& fus, std::string_view est_type);
double weight_furnishings(const FuselageView& fus, std::string_view est_type);
double weight_electrical(const FuselageView& fus, std::string_view est_type);
double weight_flight_controls(const FuselageView& fus, std::string_view est_type);
double weight_fuel_system(const FuselageView& fus, std::string_view est_type);

}  // namespace ComponentWeights
