/*
 * Turns an engine record into output and fuel flow at an altitude, and into thrust at a speed.
 * Thrust takes one of three paths: a turbojet's rating as it stands, the propeller's own model, or
 * a fixed efficiency for an engine without a propeller. The first and the last go through
 * powerRating, which gives 0 when no record is set.
 */
#include "propulsion/EngineClass.h"

#include "core/units/Ostrand.h"
#include "factors/SizingFactorsList.h"
#include "propulsion/PropellerClass.h"

#include <cmath>

double EngineClass::powerRating(double Altitude) const {
    if (!engine) return 0.0;
    // Written as a negation so that a NaN altitude also gets the full rating.
    if (!(Altitude > engine->critical_altitude)) return engine->max_power_thrust;
    const double sigma = Ostrand::calcDensity(Altitude) / Ostrand::calcDensity(engine->critical_altitude);
    const SizingFactorsList& f = sf();
    // Diesel matches no branch below and keeps its full rating at altitude.
    double psi = 1.0;
    if (engine->engine_type == "piston") psi = std::pow(sigma, f.piston_lapse_exponent());
    else if (engine->engine_type == "turboprop") psi = std::pow(sigma, f.turboprop_lapse_exponent());
    else if (engine->engine_type == "turbojet") psi = std::pow(sigma, f.turbojet_lapse_exponent());
    return engine->max_power_thrust * psi;
}

double EngineClass::SFC(double Altitude) const {
    if (!engine) return 0.0;
    if (engine->engine_type != "turbojet") return engine->SFC;
    const double sigma = Ostrand::calcDensity(Altitude) / Ostrand::calcDensity(0.0);
    return engine->SFC * std::pow(sigma, sf().turbojet_SFC_lapse_exponent());
}

double EngineClass::thrustAvailable(double Altitude, double velocity, double& throttle, double& omega, double& beta,
                                    double& power_consumed) {
    if (engine && engine->engine_type == "turbojet") {
        throttle = 1.0;
        omega = 0.0;
        beta = 0.0;
        const double thrust = powerRating(Altitude) * throttle;
        power_consumed = thrust * velocity;
        return thrust;
    }
    if (PropellerClass* prop = myPropeller()) {
        double Thrust = 0.0, Pind = 0.0, Ppro = 0.0;
        prop->calcPerformance(velocity, Altitude, throttle, Thrust, power_consumed, Pind, Ppro, omega, beta);
        return Thrust;
    }
    // Here the caller's throttle counts, unlike on the turbojet path, which overwrites it with 1.
    power_consumed = powerRating(Altitude) * throttle;
    // Without a disc there is no static thrust to speak of.
    if (!(velocity > 0.0)) return 0.0;
    return sf().prop_efficiency() * power_consumed / velocity;
}
