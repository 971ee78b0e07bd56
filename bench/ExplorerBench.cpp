// The drawing explorer over a drawing of 1 000 layers and 100 000 entities: opening it on
// the layers (the tree filled, the first layer shown), and one in-use check of a layer that
// nothing uses, which walks every entity.
#include "cad/model/Document.h"
#include "document/AppClass.h"
#include "document/ICadControl.h"
#include "explorer/FrmDrawingExplorer.h"
#include "explorer/InUseChecks.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class QuietControl final : public ICadControl {
public:
    explicit QuietControl(cad::Document& doc) : m_doc(doc) {}
    cad::Document& activeDocument() override { return m_doc; }
    void redraw() override {}
    void regen() override {}
    void zoomExtents() override {}
    void setScreenUpdates(bool) override {}
    void cancelCommand() override {}
    int runningCommands() const override { return 0; }

private:
    cad::Document& m_doc;
};

struct LargeDrawing {
    LargeDrawing() {
        const cad::Document::UndoPause filling(doc);
        for (int i = 0; i < 1000; ++i) doc.layers().add("LAYER" + std::to_string(i));
        for (int i = 0; i < 100000; ++i) {
            cad::CommonData common;
            common.layer = "LAYER" + std::to_string(i % 1000);
            const double x = i % 1000;
            doc.add(cad::EntityValue{common, cad::LineData{{x, 0, 0}, {x + 1, 1, 0}}, {}});
        }
        app.CAD = &control;
    }
    cad::Document doc;
    QuietControl control{doc};
    AppClass app;
};

void OpenExplorerOnTheLayers(benchmark::State& state) {
    LargeDrawing d;
    for (auto _ : state) {
        FrmDrawingExplorer explorer;
        explorer.LoadDrawing();
        explorer.OpenNode("layers");
        benchmark::DoNotOptimize(explorer.nTreeListIndex);
    }
}
BENCHMARK(OpenExplorerOnTheLayers)->Unit(benchmark::kMillisecond);

void InUseCheckOfAnUnusedLayer(benchmark::State& state) {
    LargeDrawing d;
    d.doc.layers().add("SPARE");
    for (auto _ : state) benchmark::DoNotOptimize(LayerExistsinEntities(d.doc, "SPARE"));
}
BENCHMARK(InUseCheckOfAnUnusedLayer)->Unit(benchmark::kMillisecond);

}  // namespace
