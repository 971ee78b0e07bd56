// The lifting-line solve and the propeller evaluation that analyses call per
// flight condition.
#include "LiftingLine/AirfoilData.h"
#include "LiftingLine/LiftingLineModel.h"

#include "AirfoilFiles.h"

#include "AnalyticAirfoils.h"
#include "ShippedAirfoils.h"
#include "TestPropeller.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>

namespace {

void BM_LiftingLineSolve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto section = std::make_shared<LinearAirfoil>(2 * std::numbers::pi, -0.03, 0.008, -0.05);
    murvane::LiftingLineModel model;
    for (int k = 0; k < n; ++k) {   // a tapered wing of span 10 m, cosine spacing
        const double y0 = -5.0 * std::cos(std::numbers::pi * k / n), y1 = -5.0 * std::cos(std::numbers::pi * (k + 1) / n);
        model.addSegment(0, 0, y0, 0, 0, y1, 0, 1.6 - 0.1 * std::fabs(y0 + y1), 0.05, section);
    }
    for (auto _ : state) {
        model.calcCirculation(1000.0, 50.0, 0.0, 0.0, 1e-4);
        benchmark::DoNotOptimize(model.circulation()[1]);
    }
}
BENCHMARK(BM_LiftingLineSolve)->Arg(40)->Unit(benchmark::kMicrosecond);

// The test propeller with the shipped blade section; false (and the benchmark
// skipped) without the data.
bool setUpShippedPropeller(benchmark::State& state, murvane::PropModel& prop, bool constSpeed) {
    const auto section = shippedAirfoil("3C10");   // the blade section of every propeller
    if (!section) {
        state.SkipWithError("no Airfoils folder beside the benchmark");
        return false;
    }
    setUpPropeller(prop, constSpeed, 20, section);
    return true;
}

// One trimmed operating point, as the performance sweep asks at every speed.
void BM_PropCalcPerformance(benchmark::State& state) {
    const double V = static_cast<double>(state.range(1));
    murvane::PropModel prop;
    if (!setUpShippedPropeller(state, prop, state.range(0) != 0)) return;
    for (auto _ : state) {
        double throttle = 1.0, thrust = 0, power = 0, ind = 0, profile = 0, omega = 0, beta = 0.0;
        std::int32_t converged = 0;
        prop.calcPerformance(1, V, 1000.0, &throttle, &thrust, &power, &ind, &profile, &omega, &beta, &converged);
        benchmark::DoNotOptimize(thrust);
    }
}
BENCHMARK(BM_PropCalcPerformance)
    ->ArgNames({"const_speed", "V"})
    ->Args({0, 0})->Args({0, 60})->Args({1, 0})->Args({1, 60})
    ->Unit(benchmark::kMicrosecond);

// A full-throttle sweep from 0 to 80 m/s as a performance analysis runs it: the
// pitch found at one speed is where the next speed starts. per_call is the
// time of one point.
void BM_PropSpeedSweep(benchmark::State& state) {
    murvane::PropModel prop;
    if (!setUpShippedPropeller(state, prop, state.range(0) != 0)) return;
    constexpr int kPoints = 41;
    for (auto _ : state) {
        double beta = 0.0;
        for (int i = 0; i < kPoints; ++i) {
            double throttle = 1.0, thrust = 0, power = 0, ind = 0, profile = 0, omega = 0;
            std::int32_t converged = 0;
            prop.calcPerformance(1, 2.0 * i, 1000.0, &throttle, &thrust, &power, &ind, &profile, &omega, &beta,
                                 &converged);
            benchmark::DoNotOptimize(thrust);
        }
    }
    state.counters["per_call"] =
        benchmark::Counter(kPoints, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PropSpeedSweep)->ArgName("const_speed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reading a data file of many polars: the file is indexed once, so the time grows
// with its size, not with its square.
void BM_ReadDataFile(benchmark::State& state) {
    std::vector<murvane_test::SyntheticPolar> polars(static_cast<std::size_t>(state.range(0)));
    for (std::size_t j = 0; j < polars.size(); ++j) {
        polars[j].Re = 1e5 * double(j + 1);
        polars[j].alphasDeg = murvane_test::degreeRange(-10.0, 20.0, 0.5);
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path file = std::filesystem::path(pattern) / "big.dat";
    std::ofstream(file, std::ios::binary) << murvane_test::dataFileText(polars);
    state.counters["bytes"] = double(std::filesystem::file_size(file));
    for (auto _ : state) {
        murvane::AirfoilData data("big", file.string(), "big.dxf");
        benchmark::DoNotOptimize(data.hasData());
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_ReadDataFile)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
