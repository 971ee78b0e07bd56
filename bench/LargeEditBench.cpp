// Steps on large drawings as a user takes them, through the program its main starts (the
// session harness): a design to which count lines and texts were added, beside the same
// entities on a drawing without a design. Each step is timed from the word to the painted
// view and the harness's check after it, and reported in a counter of its own (seconds).
//
// Large selections: DELETE of every added entity, its UNDO and the REDO after it; the cost
// should grow with the selection, and the design cost little more than the plain drawing.
// Small steps: a click that selects one entity, CANCEL, and a MOVE of one entity, with the
// view's grid of bounds built as the program builds it (after the first paint).
#include "ProgramSession.h"
#include "SessionScripts.h"
#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "commands/SelectionCommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

/// The program with count lines and texts added in a block to the right of what it held,
/// its view showing everything and its grid of bounds built.
struct LargeDrawing {
    session::ProgramSession s;
    std::vector<cad::Handle> added;

    LargeDrawing(int count, bool design) {
        if (design) session::newDesign(s);
        cad::Document& doc = s.document();
        const cad::Bounds before = doc.extents();
        const double left = before.empty() ? 0.0 : before.max.x + 10.0;
        {
            const cad::Document::UndoPause filling(doc);   // as if opened: no undo step of a million
            added.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                const double x = left + i % 1000 * 2.0, y = i / 1000 * 2.0;
                if (i % 2) {
                    added.push_back(doc.add(cad::LineData{{x, y, 0}, {x + 1.5, y + 0.5, 0}}).handle());
                } else {
                    cad::TextData t;
                    t.textString = "Station " + std::to_string(i);
                    t.insertionPoint = {x, y, 0};
                    t.height = 0.3;
                    added.push_back(doc.add(std::move(t)).handle());
                }
            }
        }
        doc.clearUndo();
        s.run("ZOOMEXTENTS");
        settle();
    }

    /// Events handled until the view's index holds the drawing (60 s at most).
    void settle() {
        QElapsedTimer all;
        all.start();
        const cad::Block& model = s.document().modelSpace();
        while (!s.view().spatialIndex().holds(model) && all.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::processEvents();
    }

    void selectAdded() {
        s.act("select the added entities", [&] {
            for (std::size_t i = 0; i < added.size(); ++i) Actions::selectEntity(&entity(i));
        });
    }

    int entities() const { return s.document().modelSpace().count(); }
    cad::Entity& entity(std::size_t i) const { return *s.document().findEntity(added[i]); }
};

/// A MOVE of a million entities takes longer than the harness lets a step take in a test.
void allowLongSteps() { setenv("VANTREL_SESSION_STEP_SECONDS", "600", 0); }

/// The seconds of each named step, summed over the iterations and reported as a counter each.
class StepTimes {
public:
    template <class Step> double operator()(const char* name, Step&& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m_totals[name] += seconds;
        return seconds;
    }
    void report(benchmark::State& state) const {
        for (const auto& [name, total] : m_totals) state.counters[name] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    }

private:
    std::map<std::string, double> m_totals;
};

void BM_LargeSelection(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    allowLongSteps();
    LargeDrawing d(count, state.range(1) != 0);
    const int all = d.entities();
    StepTimes times;
    for (auto _ : state) {
        d.selectAdded();
        double spent = times("delete", [&] { d.s.run("DELETE"); });
        if (d.entities() != all - count) return state.SkipWithError("DELETE left other entities.");
        spent += times("undo", [&] { d.s.run("UNDO"); });
        if (d.entities() != all) return state.SkipWithError("UNDO did not bring them back.");
        spent += times("redo", [&] { d.s.run("REDO"); });
        if (d.entities() != all - count) return state.SkipWithError("REDO did not delete them again.");
        d.s.run("UNDO");
        state.SetIterationTime(spent);
    }
    times.report(state);
}

void BM_SmallSteps(benchmark::State& state) {
    allowLongSteps();
    LargeDrawing d(static_cast<int>(state.range(0)), state.range(1) != 0);
    cad::Entity& line = d.entity(1);
    const cad::LineData at = line.data<cad::LineData>();
    const cad::Point middle{(at.start.x + at.end.x) / 2, (at.start.y + at.end.y) / 2, 0};
    StepTimes times;
    for (auto _ : state) {
        double spent = times("select", [&] {
            d.s.act("click a line", [&] {
                QTest::mouseClick(d.s.view().viewport(), Qt::LeftButton, {}, d.s.view().toPixel(middle).toPoint());
            });
        });
        if (d.s.document().selectionSet("Grip_SET").count() != 1) return state.SkipWithError("The click selected no one entity.");
        spent += times("cancel", [&] { d.s.run("CANCEL"); });
        d.s.act("select the line", [&] { Actions::selectEntity(&line); });
        spent += times("move", [&] { d.s.type("0,0").type("0.5,0").run("MOVE"); });
        if (line.data<cad::LineData>().start.x != at.start.x + 0.5) return state.SkipWithError("MOVE did not move the line.");
        times("undo", [&] { d.s.run("UNDO"); });   // not in the time: it repaints the whole view
        d.s.run("CANCEL");
        d.settle();   // the next click as the user makes it, once the view rests
        state.SetIterationTime(spent);
    }
    times.report(state);
}

// A MOVE of every added entity and its UNDO: each touches all of them once.
void BM_MoveAll(benchmark::State& state) {
    allowLongSteps();
    LargeDrawing d(static_cast<int>(state.range(0)), state.range(1) != 0);
    cad::Entity& line = d.entity(1);
    const double x = line.data<cad::LineData>().start.x;
    StepTimes times;
    for (auto _ : state) {
        d.selectAdded();
        double spent = times("move", [&] { d.s.type("0,0").type("0.5,0").run("MOVE"); });
        if (line.data<cad::LineData>().start.x != x + 0.5) return state.SkipWithError("MOVE did not move the line.");
        spent += times("undo", [&] { d.s.run("UNDO"); });
        if (line.data<cad::LineData>().start.x != x) return state.SkipWithError("UNDO did not move it back.");
        d.s.run("CANCEL");
        state.SetIterationTime(spent);
    }
    times.report(state);
}

// The machine may be shared: the benchmark library's repetitions give a median.
void selections(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "design"})->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    for (const int design : {1, 0})
        for (const int n : {25000, 50000, 100000, 200000}) b->Args({n, design});
}

void smallSteps(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "design"})->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    for (const int n : {100000, 1000000})
        for (const int design : {1, 0}) b->Args({n, design});
}

void everything(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "design"})->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    for (const int n : {100000, 1000000})
        for (const int design : {1, 0}) b->Args({n, design});
}

}  // namespace

BENCHMARK(BM_LargeSelection)->Apply(selections);
BENCHMARK(BM_SmallSteps)->Apply(smallSteps);
BENCHMARK(BM_MoveAll)->Apply(everything);
