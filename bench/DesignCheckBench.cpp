// What a step that changes the design pays for its check as it ends, on the sized default
// design: the design as a save would store it, then each of its views read back by a second
// reading of the design, rolled back after.
#include "DefaultDesign.h"

#include "document/DesignCheck.h"
#include "document/XData.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DesignCheckAsStored(benchmark::State& state) {
    Design& design = ::design();
    if (!design.ok) {
        state.SkipWithError("no airplane");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(findDesignFault(design.d->storedForm()).has_value());
}
BENCHMARK(BM_DesignCheckAsStored)->Unit(benchmark::kMillisecond);

void BM_DesignCheckAsEachViewReadsBack(benchmark::State& state) {
    Design& design = ::design();
    if (!design.ok) {
        state.SkipWithError("no airplane");
        return;
    }
    // 0: a step's check, that each view reads back as a valid design; 1: a design coming in,
    // also held to read back as the design stored.
    const auto held = state.range(0) ? drawing::ReadBackHeld::AsStored : drawing::ReadBackHeld::Valid;
    if (design.d->findReadBackFault(held)) {
        state.SkipWithError("the default design reads back as another design or none");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(design.d->findReadBackFault(held).has_value());
}
BENCHMARK(BM_DesignCheckAsEachViewReadsBack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
