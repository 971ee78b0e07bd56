#pragma once
// The performance sweep: the airplane trimmed at evenly spaced airspeeds over a
// range, with power when it has engines and gliding without, and every speed
// that trims handed on as one point. Speeds that do not trim are skipped and
// counted. It shows nothing; its caller hears of progress before each speed and
// may stop it there. m/s, kg, m, rad.

#include "analysis/LongTrim.h"
#include "core/units/DesignQuantities.h"
#include "document/FlightCondition.h"
#include "performance/PerformancePoint.h"

#include <functional>
#include <memory>
#include <string>

class drawing;

namespace performance {

/// What the user asks of a sweep, SI, as read from the window.
struct SweepInputs {
    double speed1 = 0.0;       ///< the low end, m/s
    double speed2 = 0.0;       ///< the high end, m/s
    double Weight = 0.0;       ///< kg
    double Altitude = 0.0;     ///< m
    double climb_rate = 0.0;   ///< m/s; the glide replaces it
    double Flaps = 0.0;        ///< rad
    double long_cg = 0.0;      ///< m
};

struct SpeedRange {
    double low = 0.0;
    double high = 0.0;
};

/// A new condition holding the inputs' weight, altitude, climb rate, flaps and CG.
FlightCondition inputCondition(const SweepInputs& inputs);

/// The trim of a sweep, bound to draw: with power when it has an engine, else the glide.
std::unique_ptr<ILongTrim> sweepTrim(drawing& draw);

/// The fastest airspeed swept, m/s: the speed of sound at sea level.
inline constexpr double maxSweepSpeed = quantity::airspeed.high;

/// Three rules in this order: a low end above the high end puts the high end
/// 10 m/s above it; a negative or unreadable low end becomes 0; the high end
/// stops at maxSweepSpeed. So a low end above that speed sweeps downwards.
SpeedRange clampedSpeedRange(double speed1, double speed2);

/// The airspeeds a sweep of steps speeds visits: none below 1 step, and both
/// ends for 1, as for 2, since one speed gives no step between the ends.
int sweepPointCount(int steps);

/// The airspeed of point idx of count, evenly spaced from low to high.
double sweepSpeed(const SpeedRange& range, int idx, int count);

/// An airspeed (m/s) in unit as a sentence gives it: "40 knots".
std::string speedText(double speed, const std::string& unit);

/// What the user is told when no airspeed of range (m/s) trimmed, in the user's airspeed unit.
std::string noTrimNote(const SpeedRange& range);

/// What a run came to.
struct SweepOutcome {
    int trimmed = 0;        ///< points handed on
    bool stopped = false;   ///< progress stopped it before its last speed
};

class PerformanceSweep {
public:
    /// Percent done, 0 at the first speed and 100 at the last; false stops the sweep there.
    using Progress = std::function<bool(float percent)>;
    using PointSink = std::function<void(const PerformancePoint& point)>;

    PerformanceSweep(drawing& draw, const SweepInputs& inputs);

    /// True when the design has an engine: the power-on trim and its quantities.
    bool powerOn() const { return m_power_on; }
    const SpeedRange& speeds() const { return m_speeds; }
    /// The condition as the inputs set it, before any trim.
    const FlightCondition& inputCondition() const { return m_inputs; }

    /// Trims at sweepPointCount(steps) speeds; airspeeds of 0 or less never trim.
    SweepOutcome run(int steps, const Progress& progress, const PointSink& sink);

private:
    drawing& m_draw;
    bool m_power_on = false;
    SpeedRange m_speeds;
    FlightCondition m_inputs;
};

}  // namespace performance
