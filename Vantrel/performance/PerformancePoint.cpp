/*
 * Turns one trimmed flight condition into the numbers that charts and report share, then hands out
 * single quantities in the user's units. formPoint works wholly in SI and passes its results
 * through finite, formed or guardedQuotient, so infinities and failed computations end as NaN and
 * spoil only the quantities built from them. userValue reads a member through its pointer and
 * converts it between the texts of siUnit and userUnit, so both switches must describe the same
 * kind of unit.
 */
#include "performance/PerformancePoint.h"

#include "analysis/AeroSums.h"
#include "analysis/Range.h"
#include "analysis/ThrustSums.h"
#include "analysis/WeightAndBalance.h"
#include "core/settings/UnitSystems.h"
#include "core/units/Ostrand.h"
#include "document/FlightCondition.h"

#include <cmath>
#include <exception>
#include <limits>

namespace performance {

namespace {

constexpr double g = 9.8066;
constexpr double zero = 1e-8;
constexpr double notFormed = std::numeric_limits<double>::quiet_NaN();

// Folds infinity into NaN, so later code has one test for a missing value.
double finite(double v) { return std::isfinite(v) ? v : notFormed; }

/// What a computation gives, or NaN when it fails: one quantity lost, not the point.
template <class Computation>
double formed(Computation&& f) {
    try {
        return finite(f());
    } catch (const std::exception&) {
        return notFormed;
    }
}

/// num / den, 0 when den is within 1e-8 of 0; NaN when either is.
double guardedQuotient(double num, double den) {
    // Must come before the size test: fabs(NaN) > zero is false, so a failed denominator would
    // otherwise pass as a real 0.
    if (std::isnan(num) || std::isnan(den)) return notFormed;
    return std::fabs(den) > zero ? finite(num / den) : 0.0;
}

}  // namespace

PerformancePoint formPoint(const drawing& draw, const FlightCondition& fc, double qS) {
    const double V = fc.Airspeed, T = fc.thrust_available, P = fc.power_available;
    const double tau = fc.throttle, tauL = fc.throttle_limit;
    const double CL = formed([&] { return analysis::calcCl(draw, fc); });
    const double CD = formed([&] { return analysis::calcCd(draw, fc); });
    const double CDp = formed([&] { return analysis::calcCdp(draw, fc); });
    const double CDi = formed([&] { return analysis::calcCdi(draw, fc); });

    PerformancePoint p;
    p.airspeed = finite(V);
    p.engine_power_avail = finite(P);
    p.thrust_power_avail = finite(T * V);
    p.thrust_avail = finite(T);
    p.prop_efficiency = guardedQuotient(T * V, P);
    p.throttle_limit = finite(tauL);
    p.throttle_position = finite(tau * tauL);
    p.engine_power_req = finite(P * tau);
    p.thrust_power_req = finite(T * tau * V);
    p.induced_drag_power = finite(CDi * qS * V);
    p.profile_drag_power = finite(CDp * qS * V);
    p.thrust_req = finite(T * tau);
    p.total_drag = finite(CD * qS);
    p.induced_drag = finite(CDi * qS);
    p.profile_drag = finite(CDp * qS);
    // SFC is per watt for a propeller engine and per newton for a jet.
    const double F = formed([&] {
        // Dividing by the fuel density brings the flow to m^3/s, the text siUnit has for FuelFlow;
        // a zero density ends as NaN through formed.
        const double used = analysis::propDriven(draw) ? P : T;
        return tau * used * analysis::SFC(draw, fc.Altitude) / analysis::fuel_density(draw);
    });
    p.fuel_consumption = F;
    // A NaN F also passes this test, as NaN != 0.0 is true, and stays NaN through the quotient.
    // Only an exact 0 is cut out here, not the 1e-8 band that inst_range uses.
    p.mileage = F != 0.0 ? finite(V / F) : notFormed;
    const double capacity = formed([&] { return analysis::fuel_capacity(draw); });
    p.inst_range = guardedQuotient(capacity * V, F);
    p.max_range = formed([&] { return analysis::calcRangeFromFC(draw, fc); });
    p.elevator = finite(fc.elevator);
    p.pitch = finite(fc.Pitch);
    // Spare power over weight in newtons adds to the climb already flown: T V of 60000 W at tau
    // 0.6 and 1000 kg leaves 24000 / 9806.6 = 2.45 m/s on top of climb_rate. A tau above 1 makes
    // the term negative.
    p.max_rate_of_climb = finite((1.0 - tau) * T * V / (fc.Weight * g) + fc.climb_rate);
    p.sink_rate = finite(-fc.climb_rate);
    p.lift_to_drag = guardedQuotient(CL, CD);
    return p;
}

std::string siUnit(Unit unit) {
    switch (unit) {
    case Unit::Airspeed: return "m/s";
    case Unit::Power: return "watts";
    case Unit::Thrust: return "N";
    case Unit::FuelFlow: return "m^3/s";
    case Unit::Mileage: return std::string("m") + "/" + "m^3";
    case Unit::Distance: return "m";
    case Unit::Angle: return "rad";
    case Unit::RateOfClimb: return "m/s";
    case Unit::None: break;
    }
    return "";
}

std::string userUnit(Unit unit) {
    using namespace UnitSystems;
    switch (unit) {
    case Unit::Airspeed: return user_airspeed;
    case Unit::Power: return user_power;
    case Unit::Thrust: return user_thrust;
    case Unit::FuelFlow: return user_fuel_flow;
    case Unit::Mileage: return user_distance + "/" + user_fuel_volume;
    case Unit::Distance: return user_distance;
    case Unit::Angle: return user_angle;
    case Unit::RateOfClimb: return user_rate_of_climb;
    case Unit::None: break;
    }
    return "";
}

double userValue(const PerformancePoint& p, const Quantity& q) {
    const double v = p.*q.value;
    if (std::isnan(v) || q.unit == Unit::None) return v;
    return finite(Ostrand::ConvertUnits(v, siUnit(q.unit), userUnit(q.unit)));
}

}  // namespace performance
