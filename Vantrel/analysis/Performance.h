#pragma once
// The design's flight envelope in a dozen numbers, from speed sweeps through the
// longitudinal trim: cruise at the cruise power or thrust setting, maximum level
// speed, best climb and lift-to-drag ratio, stall speeds clean and with full
// flaps. The sweeps run from 0.8 times the target stall speed to 1.2 times the
// target cruise speed in sf().analysis_steps speeds. m/s, rad, kg/s.

#include "document/FlightCondition.h"

class drawing;

namespace analysis {

/// What the sweeps found. An output whose point is not found keeps the value it
/// came in with; the maxima start at -1e10.
struct PerformanceSummary {
    double max_speed = 0.0;
    double cruise_speed = 0.0;
    double cruise_attitude = 0.0;
    double cruise_elevator = 0.0;
    double cruise_fuel_cons = 0.0;   ///< kg/s
    double stall_speed_clean = 0.0;
    double stall_speed_flaps = 0.0;
    double max_roc = 0.0;            ///< without engines the least sink, negative
    double max_lod = 0.0;
    bool found_stall = false;        ///< false when a stall speed is the lowest speed swept, or none flew
    bool found_cruise = false;
    bool found_max = false;          ///< a speed beyond full throttle followed a flyable one
    bool found_climb = false;        ///< a speed of the sea-level sweep trimmed: max_roc and max_lod hold one
};

/// Designs with engines; without, the glide results of calcPerformanceNoPower.
void calcPerformance(drawing& draw, double cruise_altitude, PerformanceSummary& out);
/// Power-off trims: the glide at the target cruise speed, the least sink, the stall speeds.
void calcPerformanceNoPower(drawing& draw, double cruise_altitude, PerformanceSummary& out);

/// The trimmed cruise condition at Altitude: with engines the first swept speed
/// that needs more than the cruise setting after one within it (else the last
/// speed swept); without, the glide at the target cruise speed. Whether it
/// trimmed is not told.
FlightCondition calcCruiseFC(drawing& draw, double Altitude);

/// sf().analysis_steps, at least 2: fewer gives no step between the ends.
int analysisSteps();

}  // namespace analysis
