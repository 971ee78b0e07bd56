// The program converts every value it shows or reads and asks the atmosphere
// at every flight condition; both go through the library's exports.
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cstdlib>

namespace {

template <class Function>
Function* bindExport(const char* name) {
    static void* library = ::dlopen(OSTRAND_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!library) std::abort();
    auto* fn = reinterpret_cast<Function*>(::dlsym(library, name));
    if (!fn) std::abort();
    return fn;
}

void BM_ConvertUnits(benchmark::State& state, const char* in, const char* out) {
    auto* convertUnits = bindExport<double(double, const char*, const char*)>("convertUnits");
    convertUnits(1.0, in, out);   // the first call fills the vocabulary
    double value = 1.0;
    for (auto _ : state) benchmark::DoNotOptimize(value = convertUnits(value, in, out) * 0.5 + 1.0);
}
BENCHMARK_CAPTURE(BM_ConvertUnits, simple, "ft", "m");
BENCHMARK_CAPTURE(BM_ConvertUnits, prefixed, "km/hr", "kt");
BENCHMARK_CAPTURE(BM_ConvertUnits, compound, "lbm/lb/hr", "kg/N/s");
BENCHMARK_CAPTURE(BM_ConvertUnits, poundBridge, "lb", "kg");

void BM_CalcDensity(benchmark::State& state) {
    auto* calcDensity = bindExport<double(double)>("calcDensity");
    calcDensity(0.0);   // the first call completes the layer table
    double altitude = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calcDensity(altitude));
        altitude = altitude < 30000.0 ? altitude + 37.0 : 0.0;
    }
}
BENCHMARK(BM_CalcDensity);

}  // namespace
