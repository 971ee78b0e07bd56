// The design reports of the wizard's default design and of the 172-class
// reference design, each written whole (its analysis included) into a private
// folder below a temporary TMPDIR.
#include "core/text/ProgramServices.h"
#include "reports/DesignCheckReport.h"
#include "reports/DragBreakdownReport.h"
#include "reports/AircraftAeroReport.h"
#include "reports/GeometryReport.h"
#include "reports/SummaryReport.h"
#include "reports/WeightAndBalanceReport.h"
#include "reports/WeightComparisonReport.h"

#include "DefaultDesign.h"
#include "ReferenceFourSeater.h"
#include "TempFolder.h"
#include "WithEnvironmentVariable.h"

#include <benchmark/benchmark.h>

#include <QUrl>

namespace {

/// Reports are written but handed to no program.
struct QuietReports {
    QuietReports() { Macros::setDocumentOpener([](const QUrl&) { return true; }); }
    testing_support::TempFolder folder;
    testing_support::WithEnvironmentVariable tmpdir{"TMPDIR", folder.path().string()};
};

drawing* designOf(benchmark::State& state) {
    static QuietReports quiet;
    if (state.range(0) == 0) {
        Design& s = design();
        return s.ok ? s.d : nullptr;
    }
    static reference_design::ReferenceFourSeater reference;
    return reference.ok() ? &reference.design() : nullptr;
}

template <void (*generate)(drawing*)>
void BM_Report(benchmark::State& state) {
    drawing* d = designOf(state);
    if (!d) return state.SkipWithError("the design could not be made");
    state.SetLabel(state.range(0) == 0 ? "default design" : "reference four-seater");
    for (auto _ : state) generate(d);
}
BENCHMARK_TEMPLATE(BM_Report, DesignCheckReport::generateDesignCheckReport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Report, DragBreakdown::generateDragBreakdownReport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Report, GeometryReport::generateGeometryReport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Report, SummaryReport::generateSummaryReport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Report, WeightAndBalanceReport::generateWeightAndBalanceReport)
    ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Report, WeightAndBalanceReport::generateCGLimitsBreakdownReport)
    ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Report, WeightComparisonReport::generateWeightComparisonReport)
    ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Report, AircraftAeroReport::generateAircraftAeroReport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
