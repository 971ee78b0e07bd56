#pragma once
// The design's targets as every box that sets one bounds it: the wizard's and Design
// Properties' alike. A stored 0 is a target never set (a design not made by the wizard),
// kept while its box still shows it; a target typed in must be one the sizing and the
// sweeps can use.

#include "core/units/DesignQuantities.h"
#include "core_dialogs/ShownValues.h"

#include <functional>

struct TargetQuantity {
    const char* siUnit;
    QuantityBounds stored;    ///< what a design may hold
    QuantityBounds entered;   ///< what a box takes when typed in
};

namespace target {
inline constexpr TargetQuantity range{"m", quantity::targetRange, quantity::rangeGoal};
inline constexpr TargetQuantity cruiseSpeed{"m/s", quantity::cruiseSpeed, quantity::cruiseSpeedGoal};
inline constexpr TargetQuantity climbRate{"m/s", quantity::climbRate, quantity::climbRateGoal};
inline constexpr TargetQuantity stallSpeed{"m/s", quantity::stallSpeed, quantity::stallSpeedGoal};
}  // namespace target

/// The range of a box showing a target in the unit its label shows.
inline std::function<QuantityBounds()> targetBounds(const ShownValues& shown, QLineEdit& box, QLabel& label,
                                                    const TargetQuantity& target) {
    return shown.keptOr(box, label, target.siUnit, target.stored, target.entered);
}
