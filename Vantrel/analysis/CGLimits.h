#pragma once
// The stations that bound the centre of gravity: the neutral point (elevator
// at 0, cruise speed), the aft limit a static margin ahead of it, and the
// forward limit, where full nose-up control just balances the airplane at the
// stall with full flaps. m, growing aft.

#include "document/FlightCondition.h"

#include <optional>

class drawing;
class IControlSurface;

namespace analysis {

struct CGLimits {
    double forward_limit = 0.0;
    double aft_limit = 0.0;
    double neutral_point = 0.0;
};

/// The calculation step by step, for a report that shows how the limits come about.
/// A station whose divisor is 0 (lift slope, weight) or that is no number is absent.
struct CGLimitsCalculation {
    double gw = 0.0;    ///< kg, the design gross weight
    double gcg = 0.0;   ///< m, the as-drawn centre of gravity
    FlightCondition aft_condition;       ///< cruise speed, no flaps, elevator at 0
    FlightCondition forward_condition;   ///< stall speed, full flaps, full control, stalling attitude
    /// The stabilator that set the forward condition's deflection; null for none.
    const IControlSurface* stabilator = nullptr;
    /// N/m^2, at which the forward condition's lift carries gw; 0 without lift.
    double min_q = 0.0;
    std::optional<double> neutral_point;
    std::optional<double> aft_limit;
    std::optional<double> forward_limit;
};

/// The steps of calcCGLimits; nullopt without a reference wing.
std::optional<CGLimitsCalculation> calculateCGLimits(const drawing& draw);

/// All 0 without a reference wing. A design gross weight of 0, or a lift slope of 0,
/// raises VtError.
CGLimits calcCGLimits(const drawing& draw);

/// The stabilator met last among the surfaces' inboard and outboard controls; null for none.
const IControlSurface* findStabilator(const drawing& draw);

}  // namespace analysis
