// The X-Plane export of the sized default design in each version, with the read-back of
// its views and the weight and balance the export asks, as EXPORTACF runs it.
#include "DefaultDesign.h"
#include "Dorvex/ACFFile.h"
#include "TempFolder.h"
#include "xplane_export/WriteAircraftFile.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct NoLines final : LineSink {
    void writeLine(const std::string&) override {}
};

void BM_ExportSizedDesign(benchmark::State& state) {
    const auto& traits = xplane_export::traitsForVersion(static_cast<std::int32_t>(state.range(0)));
    if (!design().ok) {
        state.SkipWithError("no Airfoils folder beside the benchmark");
        return;
    }
    drawing& d = *design().d;
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "plane.acf").string();
    NoLines lines;
    std::unique_ptr<dorvex::IACFFile> acf;
    if (traits.version == 5) acf = std::make_unique<dorvex::ACFFile_v5>();
    else if (traits.version == 6) acf = std::make_unique<dorvex::ACFFile_v6>();
    else acf = std::make_unique<dorvex::ACFFile_v7>();
    for (auto _ : state) {
        d.resyncViews(nullptr);
        std::string failure;
        if (!xplane_export::writeAircraftFile(d, path, traits, *acf, lines, failure)) state.SkipWithError(failure.c_str());
    }
}
BENCHMARK(BM_ExportSizedDesign)->Arg(700)->Arg(600)->Arg(532)->Unit(benchmark::kMillisecond);

}  // namespace
