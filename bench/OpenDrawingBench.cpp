// Opening a large drawing from the command line as a user meets it: a fresh program,
// from the file named to the drawing painted in its window, beside the bare read of the
// same file by the reader alone (DxfFileDriver) in a fresh process of its own.
//   xvfb-run -a build/bin/OpenDrawingBench       (offscreen without a display)
// Counters: open_ms is the program's time from its painted window to the painted drawing;
// key_ms to a key pressed the moment it is painted answered, which waits for what the
// event loop does first; read_ms the bare read, measured just before them; ratio and
// key_ratio their quotients by the read, which should stay within 1.5. Each repetition is one such pair, and the machine may be shared: read
// the medians. OPEN_DRAWING_DXF names another drawing file to open instead, such as one
// another program wrote. OpenLabelledToPaint opens a drawing half of whose entities are texts
// and block references, saved showing all of it, so its first paint draws every one.
#include "ProgramOpening.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace program_opening;

fs::path binFolder;

void measureOpening(benchmark::State& state, const fs::path& file) {
    double read = 0.0;
    Opening open{};
    for (auto _ : state) {
        read = bareReadMs(binFolder, file);
        open = openToPaint(binFolder, file);
        state.SetIterationTime(open.paintedMs / 1e3);
    }
    state.counters["open_ms"] = open.paintedMs;
    state.counters["key_ms"] = open.keyMs;
    state.counters["read_ms"] = read;
    state.counters["ratio"] = open.paintedMs / read;
    state.counters["key_ratio"] = open.keyMs / read;
}

void OpenToPaint(benchmark::State& state) {
    const char* given = std::getenv("OPEN_DRAWING_DXF");
    measureOpening(state, given ? fs::path(given) : drawingOf(binFolder, "make", static_cast<int>(state.range(0))));
}

/// Half texts and block references: what the first paint costs beside the read.
void OpenLabelledToPaint(benchmark::State& state) { measureOpening(state, drawingOf(binFolder, "labelled", static_cast<int>(state.range(0)))); }

/// One opening a repetition, nine of them: the machine may be shared.
void openingRuns(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

BENCHMARK(OpenToPaint)->Arg(200000)->Arg(1000000)->Apply(openingRuns);
BENCHMARK(OpenLabelledToPaint)->Arg(1000000)->Apply(openingRuns);

}  // namespace

int main(int argc, char** argv) {
    binFolder = fs::absolute(argv[0]).parent_path();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
