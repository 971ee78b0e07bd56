#pragma once
// One flight condition: inputs set by its users, trim results, and the air data
// that update() derives from Altitude and Airspeed. All values SI (m, m/s, rad,
// kg, W, N, rad/s). A new condition is all zero.

#include <cstdint>
#include <string>

class FlightCondition {
public:
    double Altitude = 0.0;          ///< m
    double Airspeed = 0.0;          ///< true airspeed, m/s
    double climb_rate = 0.0;        ///< m/s
    double yaw = 0.0;
    double Pitch = 0.0;             ///< rad
    double bank = 0.0;
    double Flaps = 0.0;             ///< rad
    double elevator = 0.0;          ///< rad
    double ailerons = 0.0;
    double rudder = 0.0;
    double Height = 0.0;            ///< above the ground, m; 0 out of ground effect
    double long_cg = 0.0;           ///< m
    double vert_cg = 0.0;           ///< m
    double Weight = 0.0;            ///< kg
    double throttle_limit = 0.0;
    double throttle = 0.0;          ///< 1 = full rated power or thrust
    double power_available = 0.0;   ///< W
    double thrust_available = 0.0;  ///< N
    double omega = 0.0;             ///< propeller speed, rad/s
    double prop_beta = 0.0;         ///< blade angle, rad
    std::int32_t fc_index = 0;      ///< number of the last update; caches compare it
    double a = 0.0;                 ///< speed of sound, m/s
    double M = 0.0;                 ///< Mach number
    double beta = 0.0;              ///< sqrt(1 - M^2), never below 1e-4
    double rho = 0.0;               ///< kg/m^3
    double mu = 0.0;                ///< kg/(m s)

    /// Air data for Altitude and Airspeed and a new fc_index. An altitude the
    /// atmosphere has no air for raises VtError and leaves the condition as it was.
    void update();
    /// rho V L / mu from the last update and the current Airspeed; L in m.
    double reynoldsNumber(double Length) const;

    std::string memberDump() const;
};
