#include "sizing/RequirementsCheck.h"

#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "core/units/QuantityBounds.h"
#include "document/DesignParameters.h"
#include "document/drawing.h"
#include "propulsion/EngineList.h"
#include "sizing/WeightPowerSizing.h"

namespace Sizing {

namespace {

std::string inUserUnits(double si_value, const char* si_unit, const std::string& user_unit) {
    return spokenQuantity(si_value, si_unit, user_unit);
}

bool isPropellerKind(const std::string& engine_type) {
    return engine_type == "Piston" || engine_type == "Diesel" || engine_type == "TurboProp";
}

void checkEngine(const DesignParameters& p, const EngineList& catalogue, std::vector<std::string>& problems) {
    if (p.EngineSelect == EngineRecord::customName) {
        if (!isPropellerKind(p.EngineType) && p.EngineType != "TurboJet")
            problems.push_back("A custom engine cannot be sized for the engine type '" + p.EngineType + "'.");
        return;
    }
    const auto rec = catalogue.getEngineRecord(p.EngineSelect);
    if (!rec) {
        problems.push_back("The engine catalogue has no engine named '" + p.EngineSelect + "'.");
        return;
    }
    if (!(rec->max_power_thrust > 0.0))
        problems.push_back("The engine '" + p.EngineSelect + "' has no rated power or thrust in the catalogue.");
    if (rec->outputsPower() && !(rec->max_power_omega > 0.0))
        problems.push_back("The engine '" + p.EngineSelect + "' has no rated speed in the catalogue.");
}

}  // namespace

std::vector<std::string> requirementProblems(const DesignParameters& p, const EngineList& catalogue) {
    using namespace UnitSystems;
    std::vector<std::string> problems;
    const bool powered = p.EngineType != "None";

    if (!(p.CruiseSpeed > 0.0))
        problems.push_back("The cruise speed must be above 0 (it is " +
                           inUserUnits(p.CruiseSpeed, "m/s", user_airspeed) + ").");
    if (!(p.StallSpeed > 0.0))
        problems.push_back("The stall speed must be above 0 (it is " + inUserUnits(p.StallSpeed, "m/s", user_airspeed) +
                           ").");
    if (!(p.Clmax > 0.0))
        problems.push_back("The maximum lift coefficient must be above 0 (it is " + spokenNumber(p.Clmax) + ").");
    if (!(p.Range >= 0.0))
        problems.push_back("The range cannot be negative (it is " + inUserUnits(p.Range, "m", user_distance) + ").");
    if (!(p.PassengerWeight >= 0.0))
        problems.push_back("The weight of an occupant cannot be negative (it is " +
                           inUserUnits(p.PassengerWeight, "kg", user_weight) + ").");
    if (!(p.Cargo >= 0.0))
        problems.push_back("The cargo cannot be negative (it is " + inUserUnits(p.Cargo, "kg", user_weight) + ").");
    if (!(p.MaxROC >= 0.0))
        problems.push_back("The rate of climb cannot be negative (it is " +
                           inUserUnits(p.MaxROC, "m/s", user_rate_of_climb) + ").");
    if (p.NumberPassengers < 0)
        problems.push_back("The number of occupants cannot be negative.");
    if (p.NumberPassengers > 0 && p.Seating < 1)
        problems.push_back("The cabin needs at least one seat abreast for its " + std::to_string(p.NumberPassengers) +
                           " occupants.");

    if (powered) {
        checkEngine(p, catalogue, problems);
    } else {
        if (!p.EngineConfiguration.empty() && p.EngineConfiguration != "None")
            problems.push_back("A design without engines cannot have the engine configuration '" +
                               p.EngineConfiguration + "'.");
        const double payload = p.NumberPassengers * p.PassengerWeight + p.Cargo;
        if (!(payload > 1e-8) && !isFixed(p.FixedGrossWeight, p.GrossWeight))
            problems.push_back("A glider needs occupants, cargo or a fixed gross weight to be sized.");
    }
    return problems;
}

bool hasNoComponents(const drawing& d) {
    return d.engines.empty() && d.propellers.empty() && d.nacelles.empty() && d.wings.empty() &&
           d.fuel_tanks.empty() && d.equipment.empty();
}

}  // namespace Sizing
