// A body of 50 frames of 32 points: a plan-view read-back and the rebuild of
// every frame that the fair-body dialog's Apply does.

#include "bodies/clsBody.h"
#include "document/Mirroring.h"
#include "document/drawing.h"

#include "cad/model/Document.h"

#include <benchmark/benchmark.h>

namespace {

struct BodyOf50Frames {
    BodyOf50Frames() {
        for (const char* layer : {"SIDE-FUSELAGE", "TOP-FUSELAGE", "TOP-FUSELAGE-MIRROR", "FRONT-FUSELAGE",
                                  "FRONT-FUSELAGE-MIRROR"})
            doc.layers().add(layer);
        draw.mydoc = &doc;
        draw.drawing_scale = 2.0;
        PointList upper, lower, stbd;
        for (int i = 0; i <= 50; ++i) {
            const double x = i * 0.1, r = i == 0 ? 0.0 : 0.5 + 0.002 * i;
            upper.push_back({x, r, 0});
            lower.push_back({x, -r, 0});
            stbd.push_back({x, r, 0});
        }
        body.initialize(draw, Point3{}, 1, 1, 5, true);
        body.setSideView(upper, lower);
        body.setTopView(stbd, std::nullopt);
        body.createFrontView();
    }
    cad::Document doc;
    drawing draw;
    clsBody body;
};

void PlanResync(benchmark::State& state) {
    BodyOf50Frames b;
    double dx = 0.1;
    for (auto _ : state) {
        // the nose moves back and forth, so every frame is refitted each time
        PointList pts = b.body.top_stbd.outline->coordinates();
        pts.front().x -= dx;
        b.body.top_stbd.outline->coordinates(pts);
        b.body.resyncTopView();
        dx = -dx;
    }
}
BENCHMARK(PlanResync)->Unit(benchmark::kMillisecond);

void FairBodyApply(benchmark::State& state) {
    BodyOf50Frames b;
    double shape = 0.4;
    for (auto _ : state) {
        for (std::int32_t i = 0; i < b.body.getNFrontStations(); ++i) b.body.reshapeFrame(i, shape, shape, 0.5, 32);
        Mirroring::updateMirrorObjects(&b.doc);
        shape = 0.9 - shape;
    }
}
BENCHMARK(FairBodyApply)->Unit(benchmark::kMillisecond);

}  // namespace
