// The whole program driven by the seeded random session: what one step costs, from a
// design sized by the wizard's defaults (drafting, modify, views, undo, redo, saves, opens
// and new designs, each checked as the session test checks it).
#include "RandomSession.h"

#include <benchmark/benchmark.h>

namespace {

void RandomSessionSteps(benchmark::State& state) {
    constexpr int steps = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        session::RandomSession s(1);
        s.program().wizard(&session::ProgramSession::finishWithDefaults).run("NEWAIRPLANE");
        state.ResumeTiming();
        s.run(steps, 0);
    }
    state.counters["step"] = benchmark::Counter(static_cast<double>(state.iterations()) * steps,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RandomSessionSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
