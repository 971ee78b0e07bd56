// Picks, grip searches and snaps in a 100 000-entity drawing: each must stay well under
// a millisecond, since they run on every click and mouse move.
#include "cad/geom/Pick.h"
#include "cad/geom/Snap.h"
#include "cad/geom/SpatialIndex.h"
#include "cad/model/Document.h"

#include <benchmark/benchmark.h>

using namespace cad;

namespace {

// 50 000 short lines and 50 000 small circles on a 400 x 250 grid; every tenth shows grips.
Document& bigDrawing() {
    static Document* doc = [] {
        auto* d = new Document;
        d->reserveEntities(100000);
        for (int i = 0; i < 50000; ++i) {
            const double x = (i % 400) * 2.0, y = (i / 400) * 2.0;
            Entity& l = d->add(LineData{{x, y, 0}, {x + 1.5, y + 0.5, 0}});
            Entity& c = d->add(CircleData{{x + 1, y + 1.2, 0}, 0.3});
            if (i % 10 == 0) {
                l.setGripsShown(true);
                c.setGripsShown(true);
            }
        }
        d->clearUndo();
        return d;
    }();
    return *doc;
}

Point probe(std::int64_t i) { return {static_cast<double>(i * 37 % 800) + 0.7, static_cast<double>(i * 53 % 500) + 0.25, 0}; }

// Runs one query a round at points spread over the drawing, its index built beforehand
// as it is once the drawing has opened.
template <class Query> void queryAround(benchmark::State& state, double tolerance, Query query) {
    Document& doc = bigDrawing();
    geom::SpatialIndex index;
    index.near(doc.modelSpace(), {0, 0, 0}, tolerance);
    std::int64_t i = 0;
    for (auto _ : state) {
        const Point p = probe(i++);
        benchmark::DoNotOptimize(query(index.near(doc.modelSpace(), p, tolerance), p));
    }
}

void BM_EntityAtPoint(benchmark::State& state) {
    queryAround(state, 0.3, [](const auto& near, Point p) { return geom::entityAt(near, p, 0.3); });
}
BENCHMARK(BM_EntityAtPoint)->Unit(benchmark::kMicrosecond);

void BM_GripAtPoint(benchmark::State& state) {
    queryAround(state, 0.3, [](const auto& near, Point p) { return geom::gripAt(near, p, 0.3); });
}
BENCHMARK(BM_GripAtPoint)->Unit(benchmark::kMicrosecond);

void BM_SnapSearchAllModes(benchmark::State& state) {
    queryAround(state, 0.5, [](const auto& near, Point p) { return geom::findSnap(near, p, Point{0, 0, 0}, 0x7bf, 0.5); });
}
BENCHMARK(BM_SnapSearchAllModes)->Unit(benchmark::kMicrosecond);

void BM_IndexRebuildAfterAChange(benchmark::State& state) {
    Document& doc = bigDrawing();
    geom::SpatialIndex index;
    Entity& first = *doc.modelSpace().entityAt(0);
    for (auto _ : state) {
        first.change<LineData>().end.x += 1e-9;
        benchmark::DoNotOptimize(index.near(doc.modelSpace(), {1, 1, 0}, 0.3));
    }
}
BENCHMARK(BM_IndexRebuildAfterAChange)->Unit(benchmark::kMillisecond);

}  // namespace
