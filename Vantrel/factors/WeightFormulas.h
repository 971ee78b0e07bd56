#pragma once
// Pieces the weight methods share. Internal to the factors folder.

#include "core/errors/CheckedArithmetic.h"
#include "core/numerics/Functions.h"
#include "core/units/DesignQuantities.h"
#include "factors/WeightViews.h"

#include <string>

namespace weight_formulas {

/// A fractional power that yields 0 when it cannot be formed.
inline double power(double a, double b) { return Functions::pow(a, b); }

/// num / den, an error from source instead of an infinity or NaN.
inline double divide(double num, double den, const std::string& source) {
    return checkedDivide(num, den, source);
}

/// The ultimate load factor.
inline double ultimateLoad(const DrawingView& draw) { return quantity::ultimateOverLimitLoad * draw.params().LimitLoad(); }

/// Sea-level dynamic pressure at the cruise speed, Pa.
double cruiseDynamicPressure(const DrawingView& draw);

/// Height of the fuselage's lower outline above a wheel point; 0 when negative or
/// not a number.
double gearLength(const LandingGearView& Gear, PointXZ wheel);

/// The main wheels' share of the whole gear: more of it on a tail-dragger.
inline double mainGearShare(const LandingGearView& Gear) { return Gear.tail_dragger() ? 0.8 : 0.7; }
/// The nose or tail wheel's share, the rest of the whole gear.
inline double noseGearShare(const LandingGearView& Gear) { return Gear.tail_dragger() ? 0.2 : 0.3; }

/// 2 for a twin surface (ref_area counts both copies), else 1.
inline double copies(const LiftingSurfaceView& ls) { return ls.Twin() ? 2.0 : 1.0; }

/// The braced-wing multiplier of a surface's construction type.
double constructionFactor(const LiftingSurfaceView& ls);

/// A weight that is not a finite number is an error from source, never a result.
inline double finiteWeight(double weight, const std::string& source) { return checkedResult(weight, source); }

}  // namespace weight_formulas
