#pragma once
// "Drag Breakdown Report": how the design's drag is made up at its cruise
// condition at sea level, in one six-column table: a section for every lifting
// surface, nacelle or boom, the fuselage and the landing gear, each with its
// drag build-up, its coefficient on the design's reference area and its share
// of the airplane's, then the airplane's totals.

class ReportClass;
class drawing;
class FlightCondition;
class FuselageClass;
class ILandingGear;
class ILiftingSurface;
class NacelleClass;

#include <cstdint>
#include <string>

namespace DragBreakdown {

/// Writes the report of draw and shows it; nothing without a design.
void generateDragBreakdownReport(drawing* draw);

// The sections, each appending its rows to the open table. fc is the cruise
// condition; without one (a design that cannot be weighed) every coefficient reads "n/a".
void lsDrag(ReportClass& report, const std::string& Name, drawing& draw, const ILiftingSurface& ls,
            const FlightCondition* fc);
void nacelleDrag(ReportClass& report, drawing& draw, const NacelleClass& nac, std::int32_t nac_idx,
                 const FlightCondition* fc);
void fuselageDrag(ReportClass& report, drawing& draw, const FuselageClass& fus, const FlightCondition* fc);
void gearDrag(ReportClass& report, drawing& draw, const ILandingGear& Gear, const FlightCondition* fc);
void totalDrag(ReportClass& report, drawing& draw, const FlightCondition* fc);

}  // namespace DragBreakdown
