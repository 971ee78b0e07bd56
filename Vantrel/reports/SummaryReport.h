#pragma once
// "Summary Report": the design's dimensions, areas, powerplant, weights and
// loadings and its main performance figures, each value in SI and user units.

class drawing;

namespace SummaryReport {

/// Writes the report of draw and shows it; nothing without a design.
void generateSummaryReport(drawing* draw);

}  // namespace SummaryReport
