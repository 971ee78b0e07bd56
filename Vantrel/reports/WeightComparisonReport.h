#pragma once
// "Weight Estimate Comparison Report": the weight breakdown as every
// estimation method gives it, beside the weights the design uses now; user
// units only.

#include <array>

class drawing;

namespace WeightComparisonReport {

/// The columns' method names; "" is each component's own choice ("Current Value").
inline constexpr std::array<const char*, 7> weight_type = {
    "", "Cessna Method", "Raymer GA Method", "Stinton Method", "Torenbeek Method", "USAF Method", "Average Method"};

/// Writes the report of draw and shows it; nothing without a design.
void generateWeightComparisonReport(drawing* draw);

}  // namespace WeightComparisonReport
