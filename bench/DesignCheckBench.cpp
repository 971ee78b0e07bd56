// What a step that changes the design pays for its check as it ends, on the sized default
// design: the design as a save would store it, then each of its views read back by a second
// reading of the design, rolled back after.
#include "DefaultDesign.h"
#include "GrownDesign.h"
#include "PlainDrawing.h"
#include "ProgramSession.h"
#include "SessionScripts.h"

#include "commands/SelectionCommands.h"
#include "components_window/ComponentCommands.h"
#include "document/DesignCheck.h"

#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

namespace {

void BM_DesignCheckAsStored(benchmark::State& state) {
    Design& design = ::design();
    if (!design.ok) {
        state.SkipWithError("no airplane");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(findDesignFault(design.d->storedForm()).has_value());
}
BENCHMARK(BM_DesignCheckAsStored)->Unit(benchmark::kMillisecond);

void BM_DesignCheckAsEachViewReadsBack(benchmark::State& state) {
    Design& design = ::design();
    if (!design.ok) {
        state.SkipWithError("no airplane");
        return;
    }
    // 0: a step's check, that each view reads back as a valid design; 1: a design coming in,
    // also held to read back as the design stored.
    const auto held = state.range(0) ? drawing::ReadBackHeld::AsStored : drawing::ReadBackHeld::Valid;
    if (design.d->findReadBackFault(held)) {
        state.SkipWithError("the default design reads back as another design or none");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(design.d->findReadBackFault(held).has_value());
}
BENCHMARK(BM_DesignCheckAsEachViewReadsBack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The steps a designer takes on a large design built through the insert dialogs (some 1 000
// entities, some 200 components), through the program its main starts, beside the same steps on
// a plain drawing of the same entities. Each step is timed from its word to the harness's check
// after it and reported in a counter of its own (seconds).
namespace {

/// The large design, and the same drawing without it: its parameters taken out of the file.
struct LargeDesignFiles {
    std::filesystem::path design, plain;
    LargeDesignFiles() {
        // before the session points the temporary folder at its own, removed as it ends
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vantrel-large-design";
        session::ProgramSession s;
        growDesign(s, {.liftingSurfaces = 16, .engines = 16, .bodies = 31, .equipment = 128, .frames = 63});
        std::filesystem::create_directories(folder);
        design = folder / "design.dxf";
        plain = folder / "plain.dxf";
        std::filesystem::remove(design);
        s.chooseFile(design).run("SAVEAS");
        writeWithoutDesign(design, plain);
    }
};

const LargeDesignFiles& largeDesignFiles() {
    static const LargeDesignFiles files;
    return files;
}

/// A component's dialog answered with OK after a change, or with Cancel.
void equipmentDialog(session::ProgramSession& s, bool ok, double weight) {
    drawing& d = *s.design();
    IComponent* item = dynamic_cast<IComponent*>(d.equipment.front().get());
    s.dialog([ok, weight](QWidget& w) {
        if (!ok) return w.findChild<QPushButton*>("Cancel")->click();
        w.findChild<QLineEdit*>("Weight")->setText(QString::number(weight));
        w.findChild<QPushButton*>("OK")->click();
    });
    s.act("equipment dialog", [&d, item] { Actions::editComponentProperties(d, item); });
}

void BM_LargeDesignSteps(benchmark::State& state) {
    setenv("VANTREL_SESSION_STEP_SECONDS", "600", 0);
    const bool onDesign = state.range(0) != 0;
    const LargeDesignFiles& files = largeDesignFiles();
    session::ProgramSession s;
    s.chooseFile(onDesign ? files.design : files.plain).run("OPEN");
    if (onDesign && !s.design()) return state.SkipWithError("the large design did not open");
    if (onDesign) countDesign(state, s);
    else state.counters["entities"] = s.document().modelSpace().count();
    // An entity of the first equipment item: on the design as it stands (a view's read-back
    // draws it anew), on the plain drawing the one of its handle in the file.
    static cad::Bounds inFile;   // the design's entity as opened, where the plain drawing has it too
    const auto itemEntity = [&]() -> std::string {
        const auto alike = [](const cad::Bounds& a, const cad::Bounds& b) {
            return std::abs(a.min.x - b.min.x) + std::abs(a.min.y - b.min.y) + std::abs(a.max.x - b.max.x) +
                       std::abs(a.max.y - b.max.y) < 1e-9;
        };
        const IComponent* item = onDesign ? dynamic_cast<IComponent*>(s.design()->equipment.front().get()) : nullptr;
        for (const cad::Entity* e : s.document().modelSpace().entities())
            if (onDesign ? s.design()->hitTest(e->handleText()) == item : alike(e->bounds(), inFile)) {
                if (onDesign) inFile = e->bounds();
                return e->handleText();
            }
        return {};
    };
    if (itemEntity().empty()) return state.SkipWithError("no entity of the equipment item to move");
    std::map<std::string, double> totals;
    const auto timed = [&](const char* name, const std::function<void()>& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        totals[name] += seconds;
        return seconds;
    };
    const std::filesystem::path saved = s.folder() / "saved.dxf";
    s.chooseFile(saved).run("SAVEAS");
    double weight = 10.0;
    for (auto _ : state) {
        double spent = 0.0;
        if (onDesign) {
            spent += timed("dialogOK", [&] { equipmentDialog(s, true, weight += 1.0); });
            spent += timed("dialogCancel", [&] { equipmentDialog(s, false, 0.0); });
        }
        for (const char* view : {"SIDEVIEW", "FRONTVIEW", "TOPVIEW"}) spent += timed(view, [&] { s.run(view); });
        // the last entity drawn: an equipment item's on the design
        const std::string moved = itemEntity();
        const auto movedAt = [&] {
            for (cad::Entity* e : s.document().modelSpace().entities())
                if (e->handleText() == moved) return e->bounds().min.x;
            return 0.0;
        };
        const double before = movedAt();
        s.act("select one entity", [&] {
            for (cad::Entity* e : s.document().modelSpace().entities())
                if (e->handleText() == moved) Actions::selectEntity(e);
        });
        spent += timed("move", [&] { s.type("0,0").type("0.01,0").run("MOVE"); });
        if (movedAt() == before) return state.SkipWithError("MOVE left the entity where it was");
        spent += timed("undo", [&] { s.run("UNDO"); });
        spent += timed("redo", [&] { s.run("REDO"); });
        s.run("UNDO");
        s.run("CANCEL");
        spent += timed("save", [&] { s.run("SAVE"); });
        spent += timed("open", [&] { s.chooseFile(saved).run("OPEN"); });
        state.SetIterationTime(spent);
    }
    for (const auto& [name, total] : totals) state.counters[name] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}
// The large design written out as a save would store it: what a step's check and its undo
// record pay for each stored form they take.
void BM_LargeDesignStoredForm(benchmark::State& state) {
    setenv("VANTREL_SESSION_STEP_SECONDS", "600", 0);
    const LargeDesignFiles& files = largeDesignFiles();   // before the session: it runs one of its own
    session::ProgramSession s;
    s.chooseFile(files.design).run("OPEN");
    if (!s.design()) return state.SkipWithError("the large design did not open");
    countDesign(state, s);
    std::size_t entries = 0;
    for (auto _ : state) entries = s.design()->storedForm().entries().size();
    state.counters["stored"] = static_cast<double>(entries);
}
BENCHMARK(BM_LargeDesignStoredForm)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_LargeDesignSteps)->ArgName("design")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
