#pragma once
// The design gross weight that every estimate works with, its settling against
// the as-drawn gross weight, and the Breguet range of a cruise that burns the
// fuel of full tanks. kg, m, m/s.

#include "document/DesignParameters.h"

class drawing;
class FlightCondition;

namespace analysis {

/// Halving steps of updateGrossWeight at most.
inline constexpr int grossWeightPasses = 20;
/// kg: the difference at which updateGrossWeight stops.
using ::grossWeightTolerance;

double designGrossWeight(const drawing& draw);
/// Moves params.GrossWeight halfway to the as-drawn gross weight until they are
/// within 0.5 kg (after the step) or 20 steps are made; nothing when it is fixed or
/// already within 0.5 kg, so a settled design stays as it is at every look.
/// A design whose gap grows over the steps, or whose as-drawn weight leaves every
/// airplane's range, cannot be weighed: params.GrossWeight goes back to where it was
/// and VtError (vtErrCannotWeigh) says why.
void updateGrossWeight(drawing& draw);
/// From the trimmed throttle, the full-throttle thrust and power in fc; 0 without
/// thrust, without fuel consumption, or when the fuel weighs as much as fc.Weight or more.
double calcRangeFromFC(const drawing& draw, const FlightCondition& fc);
/// At the design gross weight and the as-drawn cg, trimmed with power on whether
/// or not the trim converges; 0 without engines or when one of its steps fails.
double calcRange(drawing& draw, double speed, double Altitude);

}  // namespace analysis
