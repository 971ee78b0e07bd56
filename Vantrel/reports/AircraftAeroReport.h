#pragma once
// "Aircraft Aerodynamics Report": the reference geometry of every surface, the
// fuselage and the airplane, then the untrimmed coefficients of each component
// and of the airplane and its neutral point at pitch attitudes from -15 to 15
// degrees, at cruise speed at sea level, elevator and flaps at 0.

class drawing;

namespace AircraftAeroReport {

/// Writes the report of draw and shows it; nothing without a design.
void generateAircraftAeroReport(drawing* draw);

}  // namespace AircraftAeroReport
