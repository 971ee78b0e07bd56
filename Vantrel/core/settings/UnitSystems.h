#pragma once
// The user's unit system: one unit name per kind of quantity, read by every
// dialog and report when it opens or runs. Model values stay SI; these names
// are the other side of every Ostrand::ConvertUnits at the user boundary.
// British and Metric are fixed; Custom reads each name from the settings
// (application "Vantrel", section "Units"), the British name by default.

#include <string>
#include <string_view>

class VariableDump;

namespace UnitSystems {

inline std::string user_units;             ///< "British", "Metric" or "Custom"
inline std::string user_length;
inline std::string user_thrust;
inline std::string user_weight;            ///< a mass
inline std::string user_airspeed;
inline std::string user_distance;
inline std::string user_altitude;
inline std::string user_rate_of_climb;
inline std::string user_temperature;
inline std::string user_moment;
inline std::string user_power;
inline std::string user_area;
inline std::string user_angle;
inline std::string user_cg_excursion;
inline std::string user_fuel_volume;
inline std::string user_interior_volume;
inline std::string user_fuel_flow;

/// Loads the system named by the "Type" setting; any text but "Metric" or "Custom" is British.
void InitializeUnits();
void SetBritishUnits();
void SetMetricUnits();
/// Each name from its setting; a missing one, or one the units library cannot
/// convert to the British unit of its quantity, takes the British name.
void SetCustomUnits();
/// Writes "Type" and all sixteen unit keys, whatever the system; tells the user why when it cannot.
void SaveUnits();

/// The user's unit of the quantities the design stores in si_unit ("m" gives user_length,
/// "kg" user_weight, "rad" user_angle); empty for one the system names no unit of.
std::string userUnitOf(std::string_view si_unit);

// Compound names, built from the variables at each call.
std::string user_TSFC();            ///< weight / thrust / hr
std::string user_PSFC();            ///< weight / power / hr
std::string si_TSFC();              ///< kg/N/s
std::string si_PSFC();              ///< kg/watts/s
std::string si_power_loading();     ///< kg/watts
std::string user_power_loading();   ///< weight / power
std::string si_wing_loading();      ///< kg/m^2
std::string user_wing_loading();    ///< weight / area

/// The seventeen variables, for the error report.
std::string memberDump();
/// The same, added to a report's global variables.
void addVariables(VariableDump& dump);

}  // namespace UnitSystems
