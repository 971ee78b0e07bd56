#pragma once
// Whole-airplane results as the reports take them: nothing where an incomplete
// design cannot have them, so their cells read "n/a".

#include "analysis/CGLimits.h"
#include "analysis/LoadingExtremes.h"

#include <optional>

class drawing;

namespace reports {

/// The centre-of-gravity limits; nothing for a design without weight or lift slope.
std::optional<analysis::CGLimits> cgLimits(const drawing& draw);
/// The extreme loadings; nothing for a design whose components cannot be weighed.
std::optional<analysis::LoadingExtremes> loadingExtremes(const drawing& draw);
/// The as-drawn gross weight (kg) and the station of its centre of gravity (m); nothing
/// for a design whose components cannot be weighed.
struct GrossWeight {
    double weight = 0.0;
    double cg = 0.0;
};
std::optional<GrossWeight> grossWeight(const drawing& draw);
/// The empty weight and its station, as grossWeight.
std::optional<GrossWeight> emptyWeight(const drawing& draw);

/// The height (m) of the higher tail tip's quarter-chord point above the line through
/// both wheel contacts; 0 without tails, nothing without a landing gear.
std::optional<double> tailHeight(const drawing& draw);

}  // namespace reports
