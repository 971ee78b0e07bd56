// The performance window's default sweep of the 172-class reference design: the
// 40-point sweep alone (trims and the quantities of every point), and "Update
// Charts" with the nine charts filled and the shown one painted, with the longest
// gap between two event passes the sweep lets through; and the nine charts taking
// the points of a long sweep (the sizing factor analysis_steps raised to thousands),
// refitted as the window refits them, without the trims.
#include "ReferenceFourSeater.h"
#include "core/settings/UnitSystems.h"
#include "factors/SizingFactorsList.h"
#include "performance/PerformanceChart.h"
#include "performance/PerformanceChartSet.h"
#include "performance/PerformanceCharts.h"
#include "performance/PerformanceSweep.h"
#include "ui/MessageBoxRecorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineSeries>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

namespace {

reference_design::ReferenceFourSeater& reference() {
    static reference_design::ReferenceFourSeater instance;
    return instance;
}

/// The window's default inputs: design gross weight at the as-drawn CG, 0.8 Vs to 1.2 Vc.
performance::SweepInputs defaults(reference_design::ReferenceFourSeater& r) {
    const DesignParameters& p = r.design().params;
    performance::SweepInputs in;
    in.speed1 = 0.8 * p.StallSpeed;
    in.speed2 = 1.2 * p.CruiseSpeed;
    in.Weight = reference_design::GROSS_WEIGHT;
    in.long_cg = r.cg();
    return in;
}

void BM_DefaultSweep(benchmark::State& state) {
    reference_design::ReferenceFourSeater& r = reference();
    if (!r.ok()) return state.SkipWithError(r.problem().c_str());
    int points = 0;
    for (auto _ : state) {
        points = 0;
        performance::PerformanceSweep sweep(r.design(), defaults(r));
        sweep.run(sf().analysis_steps(), [](float) { return true; }, [&](const performance::PerformancePoint&) { ++points; });
    }
    state.counters["points"] = points;
}
BENCHMARK(BM_DefaultSweep)->Unit(benchmark::kMillisecond);

void BM_UpdateCharts(benchmark::State& state) {
    reference_design::ReferenceFourSeater& r = reference();
    if (!r.ok()) return state.SkipWithError(r.problem().c_str());
    UnitSystems::SetBritishUnits();
    ui::MessageBoxRecorder boxes;
    PerformanceCharts& window = PerformanceCharts::instance(nullptr);
    if (!window.prepareRun()) return state.SkipWithError("no current drawing");
    window.show();
    QApplication::processEvents();
    // A zero timer fires once in every event pass.
    QElapsedTimer clock;
    double longest_gap = 0.0, last = 0.0;
    QTimer pass;
    pass.setInterval(0);
    QObject::connect(&pass, &QTimer::timeout, [&] {
        const double now = static_cast<double>(clock.nsecsElapsed()) * 1e-6;
        longest_gap = std::max(longest_gap, now - last);
        last = now;
    });
    for (auto _ : state) {
        clock.start();
        last = 0.0;
        pass.start();
        window.UpdateCharts->click();
        window.repaint();
        pass.stop();
    }
    state.counters["longest_event_gap_ms"] = longest_gap;
    QLineSeries* lod = window.LoDChart->lineSeries().value(0);
    state.counters["points"] = lod ? static_cast<double>(lod->count()) : 0.0;
    if (!boxes.shown().empty()) state.SkipWithError(boxes.shown().back().text.c_str());
    delete &window;
}
BENCHMARK(BM_UpdateCharts)->Unit(benchmark::kMillisecond);

void BM_ChartsTakeALongSweep(benchmark::State& state) {
    reference_design::ReferenceFourSeater& r = reference();
    if (!r.ok()) return state.SkipWithError(r.problem().c_str());
    UnitSystems::SetBritishUnits();
    QWidget form;
    std::array<PerformanceChart*, PerformanceChartSet::ChartCount> charts{};
    for (PerformanceChart*& c : charts) c = new PerformanceChart(&form);
    form.resize(560, 460);
    for (PerformanceChart* c : charts) c->resize(520, 280);
    PerformanceChartSet set(charts);
    const int count = static_cast<int>(state.range(0));
    const performance::SpeedRange speeds{20.0, 70.0};
    for (auto _ : state) {
        set.prepare(r.design(), 0.0, speeds, true);
        for (int i = 0; i < count; ++i) {
            performance::PerformancePoint p;
            p.airspeed = performance::sweepSpeed(speeds, i, count);
            p.thrust_power_avail = 1.0e5 + p.airspeed;
            p.thrust_power_req = 2.0e4 + p.airspeed * p.airspeed;
            p.lift_to_drag = 10.0 - 0.001 * i;
            p.throttle_position = 0.5;
            set.addPoint(p);
            // The window shows the points five times a second; a sweep trims about 150 a second.
            if (i % 30 == 29) {
                set.show();
                charts[0]->fit();
            }
        }
        set.finish(speeds);
        for (PerformanceChart* c : charts) c->fit();
    }
    state.counters["points"] = count;
}
BENCHMARK(BM_ChartsTakeALongSweep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
