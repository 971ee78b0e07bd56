// The properties pane over a selection of 10 000 mixed entities: listing their
// rows, and applying one edit to all of them.
#include "cadwindow/clsPropertiesWindow.h"
#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "cad/model/SelectionSet.h"
#include "ui/PropertyGrid.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

class QuietHost final : public PropertiesPaneHost {
public:
    explicit QuietHost(cad::Document& doc) : m_doc(doc) {}
    cad::SelectionSet* mainSelectionSet() override { return &m_doc.selectionSet("Grip_SET"); }
    void addHistory(const std::string&, bool) override {}
    void showPrompt() override {}
    void showCADPrompt(const std::string&) override {}
    int pickColor(int) override { return -1; }
    std::optional<cad::Point> pickPoint(const cad::Point&) override { return std::nullopt; }
    void followSelection() override {}

private:
    cad::Document& m_doc;
};

struct MixedSelection {
    MixedSelection() {
        cad::SelectionSet& ss = doc.selectionSet("Grip_SET");
        for (int i = 0; i < 10000; ++i) {
            const double x = i;
            switch (i % 4) {
            case 0: ss.add(doc.add(cad::LineData{{x, 0, 0}, {x + 1, 2, 0}})); break;
            case 1: ss.add(doc.add(cad::CircleData{{x, 0, 0}, 1.0 + i % 7})); break;
            case 2: ss.add(doc.add(cad::ArcData{{x, 0, 0}, 2.0, 0.0, 1.0 + i % 3})); break;
            default: {
                cad::TextData t;
                t.textString = "T" + std::to_string(i % 11);
                t.insertionPoint = {x, 5, 0};
                ss.add(doc.add(t));
            }
            }
        }
        pane.initialize(&grid);
    }
    cad::Document doc;
    QuietHost host{doc};
    ui::PropertyGrid grid;
    clsPropertiesWindow pane{host};
};

void RefreshPropsOfTenThousand(benchmark::State& state) {
    MixedSelection s;
    for (auto _ : state) s.pane.RefreshProps(&s.doc.selectionSet("Grip_SET"));
    benchmark::DoNotOptimize(s.grid.rowCountTotal());
}
BENCHMARK(RefreshPropsOfTenThousand)->Unit(benchmark::kMillisecond);

void UpdateEntitiesOfTenThousand(benchmark::State& state) {
    MixedSelection s;
    s.pane.RefreshProps(&s.doc.selectionSet("Grip_SET"));
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;   // every round changes every entity
        s.grid.commitEdit(s.grid.find("Pen Width"), QString(wide ? "0.5" : "0.25"));
    }
}
BENCHMARK(UpdateEntitiesOfTenThousand)->Unit(benchmark::kMillisecond);

}  // namespace
