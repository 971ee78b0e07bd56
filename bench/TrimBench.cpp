// The power-on trim over a 100-point airspeed sweep of the wizard's default
// design (constant-speed propeller) and of the 172-class reference design (fixed
// pitch), both laid out with the program's own components, and the parts each
// trim iteration spends its time in: the coefficient sums and the thrust.
#include "analysis/AeroSums.h"
#include "analysis/PowerOnLongTrim.h"
#include "analysis/ThrustSums.h"
#include "analysis/WeightAndBalance.h"
#include "document/FlightCondition.h"
#include "document/drawing.h"

#include "DefaultDesign.h"
#include "ReferenceFourSeater.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

reference_design::ReferenceFourSeater& reference() {
    static reference_design::ReferenceFourSeater instance;
    return instance;
}

/// 100 power-on trims from v1 to v2; the states each trim set, on average.
struct Sweep {
    int trimmed = 0;
    double states_per_trim = 0.0;
};

Sweep sweep100(drawing& d, FlightCondition fc, double v1, double v2) {
    analysis::PowerOnLongTrim trim;
    trim.initialize(d);
    Sweep out;
    const std::int32_t first = fc.fc_index;
    for (int i = 0; i < 100; ++i) {
        fc.Airspeed = v1 + (v2 - v1) * i / 99.0;
        fc.update();
        out.trimmed += trim.calcLongitudinalTrim(fc) ? 1 : 0;
    }
    out.states_per_trim = static_cast<double>(fc.fc_index - first) / 100.0;
    return out;
}

void report(benchmark::State& state, const Sweep& s) {
    state.counters["trimmed"] = s.trimmed;
    state.counters["states_per_trim"] = s.states_per_trim;
}

void BM_PowerOnSweep100(benchmark::State& state) {
    Design& s = design();
    if (!s.ok) return state.SkipWithError("no Airfoils folder beside the benchmark");
    const double v1 = 0.8 * s.d->params.StallSpeed, v2 = 1.2 * s.d->params.CruiseSpeed;
    Sweep last;
    for (auto _ : state) last = sweep100(*s.d, s.condition(v1), v1, v2);
    report(state, last);
}
BENCHMARK(BM_PowerOnSweep100)->Unit(benchmark::kMillisecond);

// The reference design over the performance summary's speeds, at sea level.
void BM_ReferencePowerOnSweep100(benchmark::State& state) {
    reference_design::ReferenceFourSeater& r = reference();
    if (!r.ok()) return state.SkipWithError(r.problem().c_str());
    const DesignParameters& p = r.design().params;
    const double v1 = 0.8 * p.StallSpeed, v2 = 1.2 * p.CruiseSpeed;
    Sweep last;
    for (auto _ : state) last = sweep100(r.design(), r.condition(v1), v1, v2);
    report(state, last);
}
BENCHMARK(BM_ReferencePowerOnSweep100)->Unit(benchmark::kMillisecond);

// One evaluation of the residuals' coefficient sums (lift, drag, moment) at a new state.
void BM_CoefficientSums(benchmark::State& state) {
    Design& s = design();
    if (!s.ok) return state.SkipWithError("no Airfoils folder beside the benchmark");
    FlightCondition fc = s.condition(50.0);
    for (auto _ : state) {
        fc.update();
        benchmark::DoNotOptimize(analysis::calcCl(*s.d, fc) + analysis::calcCd(*s.d, fc) + analysis::calcCm(*s.d, fc));
    }
}
BENCHMARK(BM_CoefficientSums)->Unit(benchmark::kMicrosecond);

// The Jacobian's six coefficient derivatives at a new state.
void BM_CoefficientDerivatives(benchmark::State& state) {
    Design& s = design();
    if (!s.ok) return state.SkipWithError("no Airfoils folder beside the benchmark");
    FlightCondition fc = s.condition(50.0);
    for (auto _ : state) {
        fc.update();
        std::optional<Point3> a, e;
        benchmark::DoNotOptimize(analysis::calcCla(*s.d, fc) + analysis::calcCle(*s.d, fc) +
                                 analysis::calcCda(*s.d, fc) + analysis::calcCde(*s.d, fc) +
                                 analysis::calcCma(*s.d, fc, a) + analysis::calcCme(*s.d, fc, e));
    }
}
BENCHMARK(BM_CoefficientDerivatives)->Unit(benchmark::kMicrosecond);

// The full-throttle thrust through the propeller model, once per trim.
void fullThrottleThrust(benchmark::State& state, const drawing& d, double cg) {
    for (auto _ : state) {
        double throttle = 1.0, omega = 0.0, beta = 0.0;
        benchmark::DoNotOptimize(analysis::thrustComponents(d, 0.0, 50.0, cg, 0.0, throttle, omega, beta));
    }
}

void BM_FullThrottleThrust(benchmark::State& state) {
    Design& s = design();
    if (!s.ok) return state.SkipWithError("no Airfoils folder beside the benchmark");
    fullThrottleThrust(state, *s.d, s.cg);
}
BENCHMARK(BM_FullThrottleThrust)->Unit(benchmark::kMicrosecond);

// The fixed-pitch propeller below full rpm: a search for the rpm the engine can turn it at.
void BM_ReferenceFullThrottleThrust(benchmark::State& state) {
    reference_design::ReferenceFourSeater& r = reference();
    if (!r.ok()) return state.SkipWithError(r.problem().c_str());
    fullThrottleThrust(state, r.design(), r.cg());
}
BENCHMARK(BM_ReferenceFullThrottleThrust)->Unit(benchmark::kMicrosecond);

}  // namespace
