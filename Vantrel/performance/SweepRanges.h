#pragma once
// The ranges of the entries of an airspeed sweep, SI. Narrower than the design's own
// quantity ranges where a sweep needs it: the trim divides by the weight, flaps turn
// less than a right angle either way, and the airfoil sections answer only below the
// speed of sound.

#include "core/units/QuantityBounds.h"
#include "performance/PerformanceSweep.h"

#include <numbers>

namespace sweep_range {

// A kilogram is below any airplane that carries a pilot; zero would divide every coefficient.
inline constexpr QuantityBounds grossWeight{1.0, quantity::mass.high, "kg"};
inline constexpr QuantityBounds cgPosition = quantity::length;
inline constexpr QuantityBounds altitude = quantity::altitude;
// 100 m/s (19 685 fpm) up or down is beyond any propeller airplane.
inline constexpr QuantityBounds climbRate{-100.0, 100.0, "m/s"};
inline constexpr QuantityBounds flapDeflection{-0.5 * std::numbers::pi, 0.5 * std::numbers::pi, "rad"};
inline constexpr QuantityBounds airspeed{0.0, performance::maxSweepSpeed, "m/s"};

}  // namespace sweep_range
