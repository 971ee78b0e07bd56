/*
 * Derives the air data of a flight condition, and a Reynolds number from it. An update looks up
 * the atmosphere at Altitude, then stores the results with a new index. Setting Altitude or
 * Airspeed derives nothing by itself, so update must follow before M or beta is used. The Reynolds
 * number mixes the stored density and viscosity with the Airspeed of the moment.
 */
#include "document/FlightCondition.h"

#include "core/errors/VariableDump.h"
#include "core/errors/VtError.h"
#include "core/text/NumberText.h"
#include "core/text/ProgramServices.h"
#include "core/units/Ostrand.h"
#include "core/units/QuantityBounds.h"

#include <cmath>

namespace {

// Past Mach 1 the factor would be the root of a negative number; it bottoms out instead.
constexpr double minBetaSquared = 1e-8;

}  // namespace

void FlightCondition::update() {
    const double speedOfSound = Ostrand::calcSpeedSound(Altitude);
    const double density = Ostrand::calcDensity(Altitude);
    const double viscosity = Ostrand::calcViscosity(Altitude);
    // The atmosphere answers 0 outside its table (or when the library is missing);
    // every user divides by these, so keep the last valid data instead.
    if (!(speedOfSound > 0.0) || !(density > 0.0) || !(viscosity > 0.0))
        throw VtError(vtErrBadArgument, "FlightCondition.update",
                      "There is no standard-atmosphere air data for an altitude of " +
                          spokenNumber(Altitude) + " m.");
    a = speedOfSound;
    M = Airspeed / a;
    // With Airspeed 170 and a = 340, M is 0.5, b is 0.75 and beta about 0.866. At M = 1.2, b would
    // be -0.44 and is raised to 1e-8.
    double b = 1.0 - M * M;
    if (b < minBetaSquared) b = minBetaSquared;
    beta = std::sqrt(b);
    rho = density;
    mu = viscosity;
    // Each successful update draws a number, even when the inputs are unchanged.
    fc_index = Functions::getNextFCIndex();
}

double FlightCondition::reynoldsNumber(double Length) const {
    if (!(mu > 0.0))
        throw VtError(vtErrBadArgument, "FlightCondition.reynoldsNumber",
                      "The flight condition has no air data yet: update it before asking for a Reynolds number.");
    // With rho 1.2, Airspeed 50, Length 2 and mu 1.8e-5 this gives about 6.7 million.
    return rho * Airspeed * Length / mu;
}

// Reads the members as they stand without updating, so it also works before the first update.
std::string FlightCondition::memberDump() const {
    return VariableDump()
        .add("Altitude", Altitude).add("Airspeed", Airspeed).add("climb_rate", climb_rate).add("yaw", yaw)
        .add("Pitch", Pitch).add("bank", bank).add("Flaps", Flaps).add("elevator", elevator)
        .add("ailerons", ailerons).add("rudder", rudder).add("Height", Height).add("long_cg", long_cg)
        .add("vert_cg", vert_cg).add("Weight", Weight).add("throttle_limit", throttle_limit)
        .add("throttle", throttle).add("power_available", power_available)
        .add("thrust_available", thrust_available).add("omega", omega).add("prop_beta", prop_beta)
        .add("fc_index", fc_index).add("a", a).add("M", M).add("beta", beta).add("rho", rho).add("mu", mu)
        .text();
}
