#pragma once
// The program's wrappers of the units and atmosphere library, over one
// process-wide OstrandBinding. Model values are SI; these convert at the
// user-interface and report boundary and give the standard atmosphere.

#include <cstdint>
#include <string>

namespace Ostrand {

/// The value in outunits; NaN when the units do not convert (no message);
/// 1.0 after dllError when the library cannot be called.
double ConvertUnits(double value, const std::string& inunits, const std::string& outunits);
/// 1 when inunits convert to outunits, else 0; 0 after dllError when the library cannot be called.
std::int32_t checkUnits(const std::string& inunits, const std::string& outunits);
/// Standard atmosphere at a geometric altitude in m: kg/m^3, m/s, kg/(m s);
/// 0 outside the atmosphere, and 0 after dllError when the library cannot be called.
double calcDensity(double Altitude);
double calcSpeedSound(double Altitude);
double calcViscosity(double Altitude);

/// The message shown at every call that could not reach the library.
void dllError();

/// Binds every export once at start-up; false (after a fatal message) when
/// the program must not start.
bool checkAtStartup();

}  // namespace Ostrand
