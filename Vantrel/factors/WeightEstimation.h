#pragma once
// The weight-estimation methods and the names by which components choose them.
// Every function reads its component at the call and returns a mass in kg.

#include "factors/WeightViews.h"

#include <string_view>

/// The ten component-weight functions of one method.
struct WeightMethod {
    double (*mainGearWeight)(const LandingGearView& Gear);
    double (*noseGearWeight)(const LandingGearView& Gear);
    double (*liftingSurfaceWeight)(const LiftingSurfaceView& ls);
    double (*fuselageWeight)(const FuselageView& fus);
    double (*avionicsWeight)(const DrawingView& draw);
    double (*furnishingsWeight)(const DrawingView& draw);
    double (*electricalSystemWeight)(const FuselageView& fus);
    double (*flightControlsWeight)(const FuselageView& fus);
    double (*fuelSystemWeight)(const DrawingView& draw);
    double (*nacelleWeight)(const NacelleView& nacelle);
};

// The names stored in design files: compared whole and exactly.
inline constexpr std::string_view cessnaMethod = "Cessna Method";
inline constexpr std::string_view raymerGAMethod = "Raymer GA Method";
inline constexpr std::string_view stintonMethod = "Stinton Method";
inline constexpr std::string_view torenbeekMethod = "Torenbeek Method";
inline constexpr std::string_view usafMethod = "USAF Method";
inline constexpr std::string_view averageMethod = "Average Method";
inline constexpr std::string_view userDefinedMethod = "User Defined";

namespace WeightEstimationCessna { extern const WeightMethod method; }
namespace WeightEstimationRaymerGA { extern const WeightMethod method; }
namespace WeightEstimationStinton { extern const WeightMethod method; }
namespace WeightEstimationTorenbeek { extern const WeightMethod method; }
namespace WeightEstimationUSAF { extern const WeightMethod method; }
namespace WeightEstimationAverage { extern const WeightMethod method; }

/// The method a name selects: an empty name means ownChoice; "User Defined" gives
/// nullptr (the component's own weight); a name that matches none gives Average.
const WeightMethod* selectWeightMethod(std::string_view est_type, std::string_view ownChoice);
