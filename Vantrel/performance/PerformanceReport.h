#pragma once
// "Aircraft Performance Report": the sweep's inputs as entered, then one row of
// the data table per trimmed airspeed, every value in the user's units; 22
// columns for a design with engines, 8 for a glider. A throttle beyond full
// throttle says so in its cell; notes below the table say what the rows cannot.

#include <string>
#include <vector>

class ReportClass;
class FlightCondition;
class drawing;

namespace performance {

struct PerformancePoint;

/// Title, design block, the parameters of inputs and the data table's two header
/// rows. report has been initialised with the title.
void initializeReport(ReportClass& report, const drawing& draw, const FlightCondition& inputs, bool power_on);
/// One data row.
void addReportPoint(ReportClass& report, const PerformancePoint& point, bool power_on);
/// Ends the data table and the page, with each of notes as a paragraph below the table.
void closeReport(ReportClass& report, const std::vector<std::string>& notes = {});

/// The report's title, which also names its file.
inline constexpr const char* performanceReportTitle = "Aircraft Performance Report";

}  // namespace performance
