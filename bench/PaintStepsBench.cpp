// Steps whose paint once cost what lay under what they changed, or the whole view, taken through
// the program its main starts (the session harness) as a user takes them; each timed from the
// word to its paint, the harness's check after it left out, the median of the iterations
// reported in a counter of its own (seconds), with the machine's load as the run ends.
//
// BM_ComponentChange: the wizard's design with 25 000 or 400 000 lines, texts and solid fills
// packed over its whole area, or the same in a band across it a tenth of its height: a wing's
// dialog OK after a change of its span in the top view, then the fuselage's MOVE in the side
// view, its UNDO and REDO. Each should cost what it changes, whatever lies under it.
// BM_ViewsTurnedBack: the same drawings, the top and side views each turned back to three times,
// then again after a SAVEAS, and those two switches undone and redone. A view with nothing
// changed since its picture shows that picture.
// BM_UndoOfMany: COPY, DELETE and MIRROR of the 10 000 entities lying nearest the middle of 25 000
// or 400 000 lines and texts spread alike (a disc 5.6 units across), each with its UNDO and REDO.
// Each should cost what it changes, not what the view shows.
// BM_HugeText: a text whose capitals stand 20 000 or 60 000 units high, turned 10 degrees, seen
// through a window within one of its letters: a REGEN (a whole paint), a pan across it, and its
// height changed in the properties pane.
#include "ComponentDialogs.h"
#include "DialogTyping.h"
#include "ProgramOpening.h"
#include "ProgramSession.h"
#include "SessionScripts.h"
#include "SettledView.h"
#include "StepTimes.h"

#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "cadwindow/frmProperties.h"
#include "commands/SelectionCommands.h"
#include "document/drawing.h"
#include "mainwindow/frmMain.h"
#include "ui/PropertyGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace {

/// A large drawing takes longer than the harness lets a step take in a test.
void allowLongSteps() { setenv("VANTREL_SESSION_STEP_SECONDS", "600", 0); }

/// Where entities are laid: over all of an area, or a band across its middle a tenth of its height.
enum class Spread { Packed, Band };

/// count entities in rows and columns over area: by turns a line, a text and a solid-filled
/// rectangle, each about three pitches long, on layer 0, which every view shows. Not undoable, as
/// if they came with the file.
void fill(cad::Document& doc, cad::Bounds area, int count, Spread spread) {
    if (spread == Spread::Band) {
        const double middle = (area.min.y + area.max.y) / 2, half = (area.max.y - area.min.y) / 20;
        area.min.y = middle - half;
        area.max.y = middle + half;
    }
    const double width = area.max.x - area.min.x, height = area.max.y - area.min.y;
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count * width / height))));
    const double pitch = width / columns, size = 3.0 * pitch;
    const cad::Document::UndoPause filling(doc);
    for (int i = 0; i < count; ++i) {
        const cad::Point at{area.min.x + i % columns * pitch, area.min.y + i / columns * pitch, 0.0};
        cad::CommonData common;   // layer 0, colour by layer
        cad::EntityVariant data = cad::LineData{at, at + cad::Point{size, size / 3, 0.0}};
        if (i % 3 == 1) {
            cad::TextData t;
            t.textString = "N" + std::to_string(i);
            t.insertionPoint = at;
            t.height = size / 5;
            data = std::move(t);
        } else if (i % 3 == 2) {
            common.fillMode = 1;
            data = cad::PolylineData{{at, at + cad::Point{size, 0, 0}, at + cad::Point{size, size / 3, 0}, at + cad::Point{0, size / 3, 0}}, 1};
        }
        doc.modelSpace().add(cad::EntityValue{common, std::move(data), {}});
    }
    doc.clearUndo();
}

/// The wizard's design with count entities over its area, each view shown once at its extents.
struct LoadedDesign {
    session::ProgramSession s;

    LoadedDesign(int count, Spread spread) {
        session::newDesign(s);
        fill(s.document(), s.document().extents(), count, spread);
        for (const char* view : {"SIDEVIEW", "TOPVIEW"}) {
            s.run(view);
            s.run("ZOOMEXTENTS");
            settleView(s);
        }
    }

    /// The first entity of a component in the view named ("SIDE-", "TOP-").
    cad::Entity* entityOf(const IComponent* component, std::string_view view) {
        cad::Entity* found = nullptr;
        s.document().modelSpace().forEach([&](cad::Entity& e) {
            if (!found && e.layer().starts_with(view) && s.design()->hitTest(e.handle().text()) == component) found = &e;
        });
        return found;
    }
};

/// The spans the wing's dialog is given in turn.
constexpr const char* spans[] = {"11 m", "10 m"};

void BM_ComponentChange(benchmark::State& state) {
    allowLongSteps();
    LoadedDesign d(static_cast<int>(state.range(0)), state.range(1) != 0 ? Spread::Band : Spread::Packed);
    StepTimes times;
    std::size_t turn = 0;
    int whole = 0;
    for (auto _ : state) {
        const int wholeBefore = d.s.view().wholePaints();
        double spent = 0.0;
        d.s.run("TOPVIEW");
        for (const session::Dialog& dialog : session::componentDialogs(*d.s.design())) {
            if (std::string(dialog.name) != "lifting surface") continue;
            d.s.dialog([&](QWidget& w) {
                session::typeAndClick(d.s, *w.findChild<QLineEdit*>("Span"), spans[turn++ % std::size(spans)], *w.findChild<QPushButton*>("OK"));
            });
            const auto steps = d.s.document().lastStepEntities();
            spent += times("wing_span_ok", [&] { d.s.act("the wing's dialog, OK", dialog.open); });
            if (d.s.document().lastStepEntities() == steps) return state.SkipWithError("The wing's OK made no step.");
        }
        d.s.run("SIDEVIEW");
        cad::Entity* outline = d.entityOf(d.s.design()->Fuselage.get(), "SIDE-");
        if (!outline) return state.SkipWithError("The fuselage is not drawn in the side view.");
        d.s.act("select the fuselage", [&] { Actions::selectEntity(outline); });
        spent += times("fuselage_move", [&] { d.s.type("0,0").type("0.05,0").run("MOVE"); });
        spent += times("fuselage_undo", [&] { d.s.run("UNDO"); });
        spent += times("fuselage_redo", [&] { d.s.run("REDO"); });
        d.s.run("UNDO");
        d.s.run("CANCEL");
        whole += d.s.view().wholePaints() - wholeBefore;
        state.SetIterationTime(spent);
    }
    times.report(state);
    state.counters["whole_paints"] = benchmark::Counter(whole, benchmark::Counter::kAvgIterations);
    state.counters["load"] = program_opening::loadAverage();
}

void BM_ViewsTurnedBack(benchmark::State& state) {
    allowLongSteps();
    LoadedDesign d(static_cast<int>(state.range(0)), state.range(1) != 0 ? Spread::Band : Spread::Packed);
    StepTimes times;
    int whole = 0;
    int saves = 0;
    for (auto _ : state) {
        const int wholeBefore = d.s.view().wholePaints();
        double spent = 0.0;
        for (int round = 1; round <= 3; ++round)
            for (const char* view : {"SIDEVIEW", "TOPVIEW"})
                spent += times(std::string(view) + "_" + std::to_string(round), [&] { d.s.run(view); });
        d.s.chooseFile(d.s.folder() / ("turned" + std::to_string(saves++) + ".dxf")).run("SAVEAS");
        d.s.run("CANCEL");   // the harness clicks behind the file dialog
        for (const char* view : {"SIDEVIEW", "TOPVIEW"}) spent += times(std::string(view) + "_saved", [&] { d.s.run(view); });
        // Those two switches undone and redone: each brings a view back as its word does.
        for (const char* word : {"UNDO", "REDO"})
            for (int i = 1; i <= 2; ++i) spent += times(std::string(word) + "_view_" + std::to_string(i), [&] { d.s.run(word); });
        whole += d.s.view().wholePaints() - wholeBefore;
        state.SetIterationTime(spent);
    }
    times.report(state);
    state.counters["whole_paints"] = benchmark::Counter(whole, benchmark::Counter::kAvgIterations);
    state.counters["load"] = program_opening::loadAverage();
}

/// count lines and texts four hundred to a unit square, the view at their extents.
struct SpreadDrawing {
    session::ProgramSession s;
    std::vector<cad::Entity*> nearestMiddle;   ///< the 10 000 lying nearest the middle

    explicit SpreadDrawing(int count) {
        constexpr double pitch = 0.05;
        const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
        std::vector<std::pair<double, cad::Entity*>> byDistance;
        const double middle = columns * pitch / 2;
        {
            const cad::Document::UndoPause filling(s.document());
            for (int i = 0; i < count; ++i) {
                const cad::Point at{i % columns * pitch, i / columns * pitch, 0.0};
                cad::Entity& e = i % 2 ? s.document().add(cad::LineData{at, at + cad::Point{0.12, 0.04, 0}})
                                       : s.document().add(cad::TextData{"S" + std::to_string(i), at, {}, 0.03});
                byDistance.emplace_back(std::hypot(at.x - middle, at.y - middle), &e);
            }
        }
        s.document().clearUndo();
        constexpr std::size_t together = 10000;
        std::nth_element(byDistance.begin(), byDistance.begin() + together, byDistance.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < together; ++i) nearestMiddle.push_back(byDistance[i].second);
        s.run("ZOOMEXTENTS");
        settleView(s);
    }
};

void BM_UndoOfMany(benchmark::State& state) {
    allowLongSteps();
    SpreadDrawing d(static_cast<int>(state.range(0)));
    const cad::Bounds all = d.s.document().extents();
    const std::string middle = std::to_string((all.min.x + all.max.x) / 2) + "," + std::to_string((all.min.y + all.max.y) / 2);
    struct Edit {
        const char* name;
        std::function<void()> make;
    };
    const Edit edits[] = {
        {"copy", [&] { d.s.type("0,0").type("0.5,0.25").run("COPY"); }},
        {"delete", [&] { d.s.run("DELETE"); }},
        {"mirror", [&] { d.s.type(middle).type(middle + "1").type("N").run("MIRROR"); }},
    };
    StepTimes times;
    for (auto _ : state) {
        double spent = 0.0;
        for (const Edit& edit : edits) {
            d.s.act("select those lying together", [&] {
                for (cad::Entity* e : d.nearestMiddle) Actions::selectEntity(e);
            });
            const int before = d.s.document().modelSpace().count();
            spent += times(edit.name, edit.make);
            if (d.s.document().modelSpace().count() == before) return state.SkipWithError((std::string(edit.name) + " changed no count.").c_str());
            spent += times(std::string(edit.name) + "_undo", [&] { d.s.run("UNDO"); });
            spent += times(std::string(edit.name) + "_redo", [&] { d.s.run("REDO"); });
            d.s.run("UNDO");
            d.s.run("CANCEL");
            settleView(d.s);
        }
        state.SetIterationTime(spent);
    }
    times.report(state);
    state.counters["load"] = program_opening::loadAverage();
}

void BM_HugeText(benchmark::State& state) {
    allowLongSteps();
    session::ProgramSession s;
    const double height = static_cast<double>(state.range(0));
    cad::Entity* text = nullptr;
    s.act("a huge turned text", [&] { text = &s.document().add(cad::TextData{"VANTREL", {0, 0, 0}, {}, height, 10.0 * std::numbers::pi / 180.0}); });
    // Within the stem of the V, away from its edges: the view all ink but where the stem ends.
    const cad::Point inside{0.18 * height, 0.5 * height, 0.0};
    s.type(std::to_string(inside.x - 300) + "," + std::to_string(inside.y - 200))
        .type(std::to_string(inside.x + 300) + "," + std::to_string(inside.y + 200))
        .run("ZOOMWINDOW");
    s.act("select the text", [&] { Actions::selectEntity(text); });
    frmProperties* pane = s.window().findChild<frmProperties*>();
    const QString heights[] = {QString::number(height * 0.9, 'f', 0), QString::number(height, 'f', 0)};
    StepTimes times;
    std::size_t turn = 0;
    for (auto _ : state) {
        double spent = times("regen", [&] { s.run("REGEN"); });
        spent += times("pan", [&] { s.run("PANRIGHT"); });
        s.run("PANLEFT");
        // The pane's Height row, as a user types it: the text repainted at its new size.
        spent += times("pane_height", [&] {
            s.act("the pane's Height", [&] {
                pane->RefreshProps(nullptr);
                ui::PropertyGrid* grid = pane->EntityProperties();
                grid->commitEdit(grid->find("Height"), heights[turn++ % std::size(heights)]);
            });
        });
        state.SetIterationTime(spent);
    }
    times.report(state);
    state.counters["load"] = program_opening::loadAverage();
}

void designLoads(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "band"})->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    for (const int band : {0, 1})
        for (const int n : {25000, 400000}) b->Args({n, band});
}

}  // namespace

BENCHMARK(BM_ComponentChange)->Apply(designLoads);
BENCHMARK(BM_ViewsTurnedBack)->Apply(designLoads);
BENCHMARK(BM_UndoOfMany)->ArgName("n")->Arg(25000)->Arg(400000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeText)->ArgName("height")->Arg(20000)->Arg(60000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
