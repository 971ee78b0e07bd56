#pragma once
// The coefficient columns that the trim and aerodynamics reports share: for
// each lifting surface its lift, moment and drag and their slopes with angle
// of attack and elevator, the fuselage's six, then the whole airplane's nine.
// Moments are taken about the point the caller gives.

#include "core/numerics/Point3.h"

#include <string>
#include <vector>

class FlightCondition;
class ReportClass;
class drawing;

namespace reports {

/// A column of a table of figures: its heading and the unit its figures are in ("-" for a pure number).
struct Column {
    std::string heading;
    std::string unit;
};

/// The coefficient columns; with_alpha puts each surface's angle of attack before its coefficients.
/// The slopes are per radian, as the analysis gives them.
std::vector<Column> coefficientColumns(const drawing& draw, bool with_alpha);
/// The heading row, then the row of units in brackets under it, every cell centred.
void writeColumnHeadings(ReportClass& report, const std::vector<Column>& columns);
/// One row's cells, centred, in the order of coefficientColumns; the angles in the user's unit.
void writeCoefficientCells(ReportClass& report, const drawing& draw, const FlightCondition& fc,
                           const Point3& ref_point, bool with_alpha);

}  // namespace reports
