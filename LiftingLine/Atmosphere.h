#pragma once
// The standard atmosphere compiled into the library, which links nothing of the
// rest of the system. Geometric altitude in m; 0 outside the table.

namespace murvane {

double calcDensity(double altitude);      ///< kg/m^3
double calcSpeedSound(double altitude);   ///< m/s
double calcViscosity(double altitude);    ///< Pa s

}  // namespace murvane
