#include "analysis/Performance.h"

#include "analysis/AeroSums.h"
#include "analysis/PowerOffLongTrim.h"
#include "analysis/PowerOnLongTrim.h"
#include "analysis/Range.h"
#include "analysis/ThrustSums.h"
#include "analysis/WeightAndBalance.h"
#include "core/numerics/Functions.h"
#include "progress/WorkProgress.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace analysis {

namespace {

constexpr double noMaximum = -1e10;
constexpr double noCruiseSpeed = 1e-8;

/// The condition every sweep starts from: design gross weight at the as-drawn cg, level, clean.
FlightCondition designCondition(drawing& draw, double Altitude) {
    double gw = 0.0, cg = 0.0;
    gross_weight_cg(draw, gw, cg);
    FlightCondition fc;
    fc.Weight = designGrossWeight(draw);
    fc.long_cg = cg;
    fc.climb_rate = 0.0;
    fc.Flaps = 0.0;
    fc.Altitude = Altitude;
    return fc;
}

/// The lowest and the highest speed of every sweep.
std::pair<double, double> sweptSpeeds(const drawing& draw) {
    return {0.8 * draw.params.StallSpeed, 1.2 * draw.params.CruiseSpeed};
}

/// The steps of this many sweeps of the speeds, counted as one piece of work: a fine sweep takes seconds.
std::int64_t sweepSteps(int sweeps) { return sweeps * static_cast<std::int64_t>(analysisSteps()); }

/// Trims fc at each swept speed; visit answers false to end the sweep. The speeds it leaves are
/// not flown: the caller counts the work ahead again after it.
void sweep(const drawing& draw, ILongTrim& trim, FlightCondition& fc, progress::Work& work,
           const std::function<bool(int idx, bool trimmed)>& visit) {
    const auto [speed1, speed2] = sweptSpeeds(draw);
    const int n = analysisSteps();
    for (int idx = 0; idx < n; ++idx) {
        fc.Airspeed = speed1 + (speed2 - speed1) * idx / (n - 1);
        fc.update();
        const bool trimmed = trim.calcLongitudinalTrim(fc);
        work.advance();
        if (!visit(idx, trimmed)) return;
    }
}

/// The speeds the flapped sweep is likely to fly: it stops at the first that flies with full
/// flaps, about the target stall speed of a design sized for it.
std::int64_t flappedStepsExpected(const drawing& draw) {
    const auto [speed1, speed2] = sweptSpeeds(draw);
    const double share = (draw.params.StallSpeed - speed1) / (speed2 - speed1);
    const int n = analysisSteps();
    if (!(share >= 0.0 && share <= 1.0)) return n;
    return static_cast<std::int64_t>(std::ceil(share * (n - 1))) + 1;
}

/// The same once the clean sweep has run: the flaps bring the stall below the clean one, so about
/// as many speeds as that sweep took to its first trimmed one; all of them where none trimmed.
std::int64_t flappedStepsAfter(std::optional<int> clean_stall_idx) {
    return clean_stall_idx ? *clean_stall_idx + 1 : analysisSteps();
}

/// The cruise setting: a fraction of the sea-level rating, no more than the rating at altitude.
double cruiseReference(const drawing& draw, double Altitude) {
    std::string kind = engine_type(draw);
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char ch) { return std::tolower(ch); });
    const double f = kind == "turbojet" ? sf().cruise_percent_thrust() : sf().cruise_percent_power();
    return Functions::Min(f * powerRating(draw, 0.0), powerRating(draw, Altitude));
}

/// The power (propeller) or thrust (jet) the trimmed point needs.
double requiredSetting(const drawing& draw, const FlightCondition& fc) {
    return propDriven(draw) ? fc.power_available * fc.throttle : fc.thrust_available * fc.throttle;
}

double liftToDrag(const drawing& draw, const FlightCondition& fc) { return calcCl(draw, fc) / calcCd(draw, fc); }

/// Sweep 3: the first point the test accepts at full flaps, sea level.
void flappedStall(const drawing& draw, ILongTrim& trim, FlightCondition& fc, progress::Work& work,
                  PerformanceSummary& out, const std::function<bool(const FlightCondition&)>& flyable) {
    fc.Altitude = 0.0;
    fc.Flaps = sf().max_flap_deflection();
    bool flown = false;
    sweep(draw, trim, fc, work, [&](int idx, bool trimmed) {
        if (!trimmed || !flyable(fc)) return true;
        out.stall_speed_flaps = fc.Airspeed;
        flown = true;
        if (idx == 0) out.found_stall = false;
        return false;
    });
    // No speed flew: a stall speed of 0 would be no result at all.
    if (!flown) out.found_stall = false;
}

}  // namespace

int analysisSteps() { return std::max(2, static_cast<int>(sf().analysis_steps())); }

void calcPerformance(drawing& draw, double cruise_altitude, PerformanceSummary& out) {
    if (draw.engines.empty()) {
        calcPerformanceNoPower(draw, cruise_altitude, out);
        out.max_speed = out.cruise_speed;
        out.found_max = false;
        out.cruise_fuel_cons = 0.0;
        return;
    }
    progress::Work work("Performance summary", sweepSteps(2) + flappedStepsExpected(draw));
    FlightCondition fc = designCondition(draw, cruise_altitude);
    PowerOnLongTrim trim;
    trim.initialize(draw);
    bool first_point = true;
    out.max_roc = noMaximum;
    out.max_lod = noMaximum;
    out.found_climb = false;
    const double PTref = cruiseReference(draw, cruise_altitude);
    out.found_cruise = false;
    out.found_max = false;

    // Sweep 1: cruise and maximum speed at the cruise altitude.
    sweep(draw, trim, fc, work, [&](int, bool trimmed) {
        if (!trimmed) return true;
        const bool within_throttle = fc.throttle <= 1.0;
        if (within_throttle) {
            first_point = false;
            out.max_speed = fc.Airspeed;
        } else if (!first_point) {
            out.found_max = true;
        }
        const double setting = requiredSetting(draw, fc);
        if (!within_throttle || setting > PTref) {
            if (!first_point) out.found_cruise = true;
        } else {
            out.cruise_speed = fc.Airspeed;
            out.cruise_attitude = fc.Pitch;
            out.cruise_elevator = fc.elevator;
            out.cruise_fuel_cons = SFC(draw, fc.Altitude) * setting;
        }
        if (!within_throttle && !first_point) {
            out.found_max = true;
            out.found_cruise = true;
            return false;
        }
        return true;
    });
    if (out.cruise_speed < noCruiseSpeed) out.found_cruise = false;
    work.stepsLeft(sweepSteps(1) + flappedStepsExpected(draw));

    // Sweep 2: clean stall, best climb and glide ratio at sea level.
    fc.Altitude = 0.0;
    out.found_stall = true;
    first_point = true;
    std::optional<int> clean_stall_idx;
    sweep(draw, trim, fc, work, [&](int idx, bool trimmed) {
        if (!trimmed) return true;
        if (fc.throttle <= 1.0 && first_point) {
            out.stall_speed_clean = fc.Airspeed;
            first_point = false;
            clean_stall_idx = idx;
            if (idx == 0) out.found_stall = false;
        }
        // Excess thrust power at full throttle over the weight force.
        out.found_climb = true;
        const double roc =
            (1.0 - fc.throttle) * fc.thrust_available * fc.Airspeed / (fc.Weight * trimG) + fc.climb_rate;
        out.max_roc = std::max(out.max_roc, roc);
        out.max_lod = std::max(out.max_lod, liftToDrag(draw, fc));
        return true;
    });
    if (first_point) out.found_stall = false;

    work.stepsLeft(flappedStepsAfter(clean_stall_idx));
    flappedStall(draw, trim, fc, work, out, [](const FlightCondition& f) { return f.throttle <= 1.0; });
    work.stepsLeft(0);
}

void calcPerformanceNoPower(drawing& draw, double cruise_altitude, PerformanceSummary& out) {
    progress::Work work("Performance summary", sweepSteps(1) + flappedStepsExpected(draw));
    FlightCondition fc = designCondition(draw, cruise_altitude);
    PowerOffLongTrim trim;
    trim.initialize(draw);

    fc.Airspeed = draw.params.CruiseSpeed;
    fc.update();
    out.found_cruise = trim.calcLongitudinalTrim(fc);
    if (out.found_cruise) {
        out.cruise_speed = fc.Airspeed;
        out.cruise_attitude = fc.Pitch;
        out.cruise_elevator = fc.elevator;
    }

    fc.Altitude = 0.0;
    bool first_point = true;
    out.max_roc = noMaximum;
    out.max_lod = noMaximum;
    out.found_climb = false;
    out.found_stall = true;
    std::optional<int> clean_stall_idx;
    sweep(draw, trim, fc, work, [&](int idx, bool trimmed) {
        if (!trimmed) return true;
        if (first_point) {
            out.stall_speed_clean = fc.Airspeed;
            first_point = false;
            clean_stall_idx = idx;
            if (idx == 0) out.found_stall = false;
        }
        out.found_climb = true;
        out.max_roc = std::max(out.max_roc, fc.climb_rate);
        out.max_lod = std::max(out.max_lod, liftToDrag(draw, fc));
        return true;
    });
    if (first_point) out.found_stall = false;

    work.stepsLeft(flappedStepsAfter(clean_stall_idx));
    flappedStall(draw, trim, fc, work, out, [](const FlightCondition&) { return true; });
    work.stepsLeft(0);
}

FlightCondition calcCruiseFC(drawing& draw, double Altitude) {
    FlightCondition fc = designCondition(draw, Altitude);
    if (draw.engines.empty()) {
        PowerOffLongTrim trim;
        trim.initialize(draw);
        fc.Airspeed = draw.params.CruiseSpeed;
        fc.update();
        trim.calcLongitudinalTrim(fc);
        return fc;
    }
    progress::Work work("Cruise condition", sweepSteps(1));
    PowerOnLongTrim trim;
    trim.initialize(draw);
    const double Pref = cruiseReference(draw, Altitude);
    bool found_min = false;
    sweep(draw, trim, fc, work, [&](int, bool trimmed) {
        if (!trimmed) return true;
        if (requiredSetting(draw, fc) <= Pref) {
            found_min = true;
            return true;
        }
        return !found_min;
    });
    work.stepsLeft(0);
    return fc;
}

}  // namespace analysis
