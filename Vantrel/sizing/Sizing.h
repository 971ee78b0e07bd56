#pragma once
// The sizing of a new design: requirements checked, gross weight, power and fuel
// sized, the parts dimensioned, the airplane laid out in the drawing and the
// drawing brought up to date. The design document reaches it through its extensions.

#include "sizing/SizingResults.h"
#include "sizing/WeightPowerSizing.h"

#include <optional>
#include <string>

class EngineList;
class SizingFactorsList;
class drawing;

namespace Sizing {

/// Sizes and lays out draw from its requirements, with the program's catalogue and factors.
void CalcSizing(drawing& draw);
/// The same with the given catalogue and factors. A design that is not a new one, or
/// requirements that cannot be sized, are refused with one message and change nothing;
/// the answer is the run's results, nothing when refused.
std::optional<SizingResults> CalcSizing(drawing& draw, const EngineList& catalogue, const SizingFactorsList& f);

/// CalcSizing's second half: lays out results in draw, a new design, and brings its drawing
/// up to date, for callers that set some of the results themselves.
void layOut(drawing& draw, SizingResults& results, const SizingFactorsList& f);

/// The sizing without the layout: results of the requirements alone (errors as VtError).
SizingResults sizeRequirements(const DesignParameters& params, double rho, const EngineList& catalogue,
                               const SizingFactorsList& f, FuelIteration* iteration = nullptr);

/// Why the sizing of params' requirements would stop, as CalcSizing tells it; nothing when they
/// size. Nothing is drawn: a caller about to replace a design asks first.
std::optional<std::string> sizingFailure(const DesignParameters& params, const EngineList& catalogue,
                                         const SizingFactorsList& f);

/// Installs CalcSizing as the design document's sizing.
void installSizing();

}  // namespace Sizing
