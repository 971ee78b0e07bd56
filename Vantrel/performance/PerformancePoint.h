#pragma once
// One trimmed airspeed of a performance sweep: every quantity the charts plot
// and the report lists, formed once from the trimmed flight condition, so a
// chart point and its report cell always come from the same number. SI units;
// a quantity that could not be formed is NaN, and is then neither plotted nor
// written.

#include <string>

class drawing;
class FlightCondition;

namespace performance {

struct PerformancePoint {
    double airspeed = 0.0;             ///< V, m/s
    double engine_power_avail = 0.0;   ///< P, W
    double thrust_power_avail = 0.0;   ///< T V, W
    double thrust_avail = 0.0;         ///< T, N
    double prop_efficiency = 0.0;      ///< T V / P; 0 when |P| <= 1e-8
    double throttle_limit = 0.0;       ///< fraction, for engine overspeed
    double throttle_position = 0.0;    ///< tau tauL, fraction
    double engine_power_req = 0.0;     ///< P tau, W
    double thrust_power_req = 0.0;     ///< T tau V, W
    double induced_drag_power = 0.0;   ///< CDi qS V, W
    double profile_drag_power = 0.0;   ///< CDp qS V, W
    double thrust_req = 0.0;           ///< T tau, N
    double total_drag = 0.0;           ///< CD qS, N
    double induced_drag = 0.0;         ///< CDi qS, N
    double profile_drag = 0.0;         ///< CDp qS, N
    double fuel_consumption = 0.0;     ///< F, m^3/s
    double mileage = 0.0;              ///< V / F, m/m^3; NaN when F is exactly 0
    double inst_range = 0.0;           ///< fuel capacity V / F, m; 0 when |F| <= 1e-8
    double max_range = 0.0;            ///< Breguet range on the whole fuel load, m
    double elevator = 0.0;             ///< rad
    double pitch = 0.0;                ///< rad
    double max_rate_of_climb = 0.0;    ///< (1 - tau) T V / (W g) + climb rate, m/s
    double sink_rate = 0.0;            ///< -climb rate, m/s
    double lift_to_drag = 0.0;         ///< CL / CD; 0 when |CD| <= 1e-8
};

/// A throttle above 100 %: the trim asks more thrust than the engines give, so the
/// point is a result, not a flight the airplane can make.
inline bool beyondFullThrottle(const PerformancePoint& p) { return p.throttle_position > 1.0; }
/// What the charts and the report say of points beyond full throttle.
inline constexpr const char* beyondFullThrottleNote =
    "A throttle above 100 % is beyond full throttle: the engines cannot give the thrust those airspeeds need.";

/// The point of the trimmed condition fc; qS is its dynamic pressure times the
/// reference area, N. Never raises: a quantity whose computation fails is NaN.
PerformancePoint formPoint(const drawing& draw, const FlightCondition& fc, double qS);

/// The kinds of unit a point's quantities are shown in.
enum class Unit { Airspeed, Power, Thrust, FuelFlow, Mileage, Distance, Angle, RateOfClimb, None };

/// The SI unit text of a kind ("" for fractions and ratios, shown as they are).
std::string siUnit(Unit unit);
/// The user's unit text of a kind, as it stands now.
std::string userUnit(Unit unit);

/// One quantity of a point with the kind of its unit.
struct Quantity {
    double PerformancePoint::*value;
    Unit unit;
};

/// The quantity of p in the user's unit of its kind; NaN when it was not formed
/// or cannot be converted.
double userValue(const PerformancePoint& p, const Quantity& q);

}  // namespace performance
