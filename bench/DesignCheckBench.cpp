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
    if (design.d->findReadBackFault()) {
        state.SkipWithError("the default design reads back as no design");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(design.d->findReadBackFault().has_value());
}
BENCHMARK(BM_DesignCheckAsEachViewReadsBack)->Unit(benchmark::kMillisecond);

}  // namespace
