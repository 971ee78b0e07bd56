#include "core/settings/UnitSystems.h"

#include "core/units/Ostrand.h"
#include "core/errors/VariableDump.h"
#include "registry/Registry.h"
#include "registry/SettingsStore.h"
#include "ui/MessageBox.h"

#include <array>
#include <utility>

namespace UnitSystems {

namespace {

constexpr const char* kApp = "Vantrel";
constexpr const char* kSection = "Units";

struct UnitName {
    std::string* variable;
    const char* name;
    const char* key;
    const char* british;
    const char* metric;
};

// In declaration order, which is also the order the keys are read and written.
const std::array<UnitName, 16> kUnitNames{{
    {&user_length, "user_length", "Length", "ft", "m"},
    {&user_thrust, "user_thrust", "Thrust", "lb", "N"},
    {&user_weight, "user_weight", "Weight", "lbm", "kg"},
    {&user_airspeed, "user_airspeed", "Airspeed", "knots", "km/hr"},
    {&user_distance, "user_distance", "Distance", "nmi", "km"},
    {&user_altitude, "user_altitude", "Altitude", "ft", "m"},
    {&user_rate_of_climb, "user_rate_of_climb", "RateOfClimb", "fpm", "m/s"},
    {&user_temperature, "user_temperature", "Temperature", "F", "C"},
    {&user_moment, "user_moment", "Moment", "ft-lb", "N-m"},
    {&user_power, "user_power", "Power", "HP", "kW"},
    {&user_area, "user_area", "Area", "ft^2", "m^2"},
    {&user_angle, "user_angle", "Angle", "deg", "deg"},
    {&user_cg_excursion, "user_cg_excursion", "CGExcursion", "in", "m"},
    {&user_fuel_volume, "user_fuel_volume", "FuelVolume", "gal", "liter"},
    {&user_interior_volume, "user_interior_volume", "InteriorVolume", "ft^3", "m^3"},
    {&user_fuel_flow, "user_fuel_flow", "FuelFlow", "gal/hr", "liter/hr"},
}};

}  // namespace

void addVariables(VariableDump& dump) {
    dump.add("user_units", user_units);
    for (const UnitName& u : kUnitNames) dump.add(u.name, *u.variable);
}

void InitializeUnits() {
    const std::string units = keystore::getSetting(kApp, kSection, "Type", "British");
    if (units == "Metric")
        SetMetricUnits();
    else if (units == "Custom")
        SetCustomUnits();
    else
        SetBritishUnits();
}

void SetBritishUnits() {
    user_units = "British";
    for (const UnitName& u : kUnitNames) *u.variable = u.british;
}

void SetMetricUnits() {
    user_units = "Metric";
    for (const UnitName& u : kUnitNames) *u.variable = u.metric;
}

void SetCustomUnits() {
    user_units = "Custom";
    for (const UnitName& u : kUnitNames) {
        std::string name = keystore::getSetting(kApp, kSection, u.key, u.british);
        // A stored name the library refuses would turn every value of its
        // quantity into NaN in the dialogs and reports.
        if (Ostrand::checkUnits(name, u.british) != 1) name = u.british;
        *u.variable = std::move(name);
    }
}

std::string userUnitOf(std::string_view si_unit) {
    const std::pair<std::string_view, const std::string*> units[] = {
        {"m", &user_length},  {"kg", &user_weight},       {"rad", &user_angle},    {"m^2", &user_area},
        {"m^3", &user_fuel_volume}, {"m/s", &user_airspeed}, {"N", &user_thrust}, {"watts", &user_power},
    };
    for (const auto& [si, user] : units)
        if (si == si_unit) return *user;
    return {};
}

void SaveUnits() {
    bool saved = keystore::saveSetting(kApp, kSection, "Type", user_units);
    for (const UnitName& u : kUnitNames)
        if (saved) saved = keystore::saveSetting(kApp, kSection, u.key, *u.variable);
    if (!saved)
        ui::msgBox("The unit settings could not be saved: " + keystore::lastWriteError() + ".", ui::Buttons::OK,
                   ui::Icon::Exclamation, "Vantrel");
}

std::string user_TSFC() {
    return user_weight + "/" + user_thrust + "/hr";
}

std::string user_PSFC() {
    return user_weight + "/" + user_power + "/hr";
}

std::string si_TSFC() {
    return "kg/N/s";
}

std::string si_PSFC() {
    return "kg/watts/s";
}

std::string si_power_loading() {
    return "kg/watts";
}

std::string user_power_loading() {
    return user_weight + "/" + user_power;
}

std::string si_wing_loading() {
    return "kg/m^2";
}

std::string user_wing_loading() {
    return user_weight + "/" + user_area;
}

std::string memberDump() {
    VariableDump dump;
    addVariables(dump);
    return dump.text();
}

}  // namespace UnitSystems
