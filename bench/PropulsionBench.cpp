// An engine's thrust through its propeller's blade-element model, as the trim
// sweep asks it once per point.
#include "core/files/Paths.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "propulsion/EngineClass.h"
#include "propulsion/EngineList.h"
#include "propulsion/PropellerClass.h"

#include "LiftingLine/IAirfoilList.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ThrustAvailableFixedPitch(benchmark::State& state) {
    AppClass app;
    if (app.airfoils()->initialize(Paths::getFullPath("Airfoils", ""), "Airfoils") != com::S_OK) {
        state.SkipWithError("no Airfoils folder beside the benchmark");
        return;
    }
    drawing design;
    auto engine_ptr = std::make_shared<EngineClass>();
    EngineClass& engine = *engine_ptr;
    engine.draw = &design;
    design.engines.push_back(engine_ptr);
    engine.engine = app.engines().getEngineRecord("Lycoming O-360-A1A");
    if (!engine.engine) {
        state.SkipWithError("no shipped engine catalogue beside the benchmark");
        return;
    }
    auto prop_ptr = std::make_shared<PropellerClass>();
    PropellerClass& prop = *prop_ptr;
    design.propellers.push_back(prop_ptr);
    prop.myengine = &engine;
    prop.radius = 0.965;
    prop.cutout = 0.25 * prop.radius;
    prop.number_blades = 2;
    prop.mean_chord = prop.radius / 10;   // the default mean aspect ratio
    prop.Pitch = 1.48;
    prop.const_speed = false;
    prop.setPropModel();
    const double V = static_cast<double>(state.range(0));
    double omega = 0;   // a sweep hands each point the speed of the last one
    for (auto _ : state) {
        double throttle = 1.0, beta = 0, P = 0;
        benchmark::DoNotOptimize(engine.thrustAvailable(1000.0, V, throttle, omega, beta, P));
    }
}
BENCHMARK(BM_ThrustAvailableFixedPitch)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
