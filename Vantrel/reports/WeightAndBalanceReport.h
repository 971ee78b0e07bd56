#pragma once
// "Weight and Balance Report": the empty weight component by component with
// each station, the useful load up to the as-drawn gross weight, the centre-
// of-gravity limits and the loading extremes with their static margins; and
// "CG Limits Calculation Report", which lays the limits open step by step.

class drawing;

namespace WeightAndBalanceReport {

/// Each writes its report of draw and shows it; nothing without a design.
void generateWeightAndBalanceReport(drawing* draw);
void generateCGLimitsBreakdownReport(drawing* draw);

}  // namespace WeightAndBalanceReport
