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

/// The column headings; with_alpha puts each surface's angle of attack before its coefficients.
std::vector<std::string> coefficientHeadings(const drawing& draw, bool with_alpha);
/// One row's cells, centred, in the order of coefficientHeadings; the angles in the user's unit.
void writeCoefficientCells(ReportClass& report, const drawing& draw, const FlightCondition& fc,
                           const Point3& ref_point, bool with_alpha);

}  // namespace reports
