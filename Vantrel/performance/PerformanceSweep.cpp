/*
 * Steps an airplane through a range of airspeeds, trims it at each and hands the trimmed ones to a
 * sink as finished points. The constructor settles the range and the starting condition once; run
 * then makes its own trim and its own copy of that condition, so it can be called again. Both take
 * the presence of engines from the drawing. The drawing is held by reference and must outlive the
 * sweep.
 */
#include "performance/PerformanceSweep.h"

#include "analysis/AeroSums.h"
#include "analysis/PowerOffLongTrim.h"
#include "analysis/PowerOnLongTrim.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "document/drawing.h"

#include <cmath>

namespace performance {

FlightCondition inputCondition(const SweepInputs& inputs) {
    FlightCondition fc;
    fc.Weight = inputs.Weight;
    fc.Altitude = inputs.Altitude;
    fc.climb_rate = inputs.climb_rate;
    fc.Flaps = inputs.Flaps;
    fc.long_cg = inputs.long_cg;
    return fc;
}

std::unique_ptr<ILongTrim> sweepTrim(drawing& draw) {
    std::unique_ptr<ILongTrim> lt;
    if (!draw.engines.empty())
        lt = std::make_unique<analysis::PowerOnLongTrim>();
    else
        lt = std::make_unique<analysis::PowerOffLongTrim>();
    lt->initialize(draw);
    return lt;
}

SpeedRange clampedSpeedRange(double speed1, double speed2) {
    // Entries of 60 and 40 become 60 to 70.
    if (speed1 > speed2) speed2 = speed1 + 10.0;
    // Written as a negated comparison so that NaN, for which every comparison is false, also
    // becomes 0.
    if (!(speed1 >= 0.0)) speed1 = 0.0;
    if (speed2 > maxSweepSpeed) speed2 = maxSweepSpeed;
    return {speed1, speed2};
}

int sweepPointCount(int steps) {
    if (steps < 1) return 0;
    // At least 2 points keeps count - 1, the divisor in sweepSpeed and in the progress figure,
    // from being 0.
    return steps == 1 ? 2 : steps;
}

double sweepSpeed(const SpeedRange& range, int idx, int count) {
    // From 20 to 60 with count 5, idx 1 gives 20 + 40 * 1 / 4 = 30.
    return range.low + (range.high - range.low) * idx / (count - 1);
}

PerformanceSweep::PerformanceSweep(drawing& draw, const SweepInputs& inputs)
    : m_draw(draw),
      m_power_on(!draw.engines.empty()),
      m_speeds(clampedSpeedRange(inputs.speed1, inputs.speed2)),
      m_inputs(performance::inputCondition(inputs)) {}

SweepOutcome PerformanceSweep::run(int steps, const Progress& progress, const PointSink& sink) {
    const std::unique_ptr<ILongTrim> lt = sweepTrim(m_draw);
    const double s = analysis::refArea(m_draw);
    // One condition serves the whole loop: only the airspeed is set anew here, and whatever else a
    // trim leaves in it is still there at the next speed.
    FlightCondition fc = m_inputs;
    const int count = sweepPointCount(steps);
    SweepOutcome outcome;
    for (int idx = 0; idx < count; ++idx) {
        // Asked before the trim, so 100 is reported while the last speed is still to be worked
        // out, and a speed that fails to trim still counts as progress.
        if (!progress(static_cast<float>(idx) * 100.0f / static_cast<float>(count - 1))) {
            outcome.stopped = true;
            break;
        }
        fc.Airspeed = sweepSpeed(m_speeds, idx, count);
        // The clamps can leave the range at or below 0: nothing flies there.
        if (!(fc.Airspeed > 0.0)) continue;
        fc.update();
        if (!lt->calcLongitudinalTrim(fc)) continue;
        const double qS = 0.5 * fc.rho * fc.Airspeed * fc.Airspeed * s;
        sink(formPoint(m_draw, fc, qS));
        ++outcome.trimmed;
    }
    return outcome;
}

std::string speedText(double speed, const std::string& unit) {
    std::string text = Macros::formatNumber(Ostrand::ConvertUnits(speed, "m/s", unit));
    if (text.ends_with('.')) text.pop_back();   // "40." would end the sentence
    return text + " " + unit;
}

std::string noTrimNote(const SpeedRange& range) {
    const std::string& unit = UnitSystems::user_airspeed;
    return "No airspeed from " + speedText(range.low, unit) + " to " + speedText(range.high, unit) +
           " trims at this weight, CG, altitude, climb rate and flap setting: there is nothing to chart.";
}

}  // namespace performance
