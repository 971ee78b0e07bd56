// Steps on large drawings as a user takes them, through the program its main starts (the
// session harness): a design to which count lines and texts were added, beside the same
// entities on a drawing without a design. Each step is timed from the word to the painted
// view, the harness's check after it left out, and reported in a counter of its own (seconds).
//
// Large selections: DELETE of every added entity, its UNDO and the REDO after it; the cost
// should grow with the selection, and the design cost little more than the plain drawing.
// Small steps: a click that selects one entity, CANCEL, a MOVE of one entity and its UNDO,
// with the view's grid of bounds built as the program builds it (after the first paint).
//
// Edits of all the added entities, crowded as labels and hatching crowd an airplane's
// outline or the same count spread over twenty times the area, at n and 2n: DELETE, COPY,
// MOVE, ROTATE, SCALE, MIRROR, a change of layer and of colour in the properties pane, each
// with its UNDO and REDO; on the plain drawing EXPLODE of as many polylines and block
// references. Each should cost about n whatever the density.
//
// Design steps beside the added entities in each layout: lines and texts beside the design; lines,
// texts and solid fills packed over its area; a band of lines and texts across its top view on
// that view's own layer, the steps taken where it shows and where it is hidden; references to a
// nested block, long polylines, texts or hatched outlines packed over it. Every kind's dialog
// Cancel, OK as it stands and OK after a real change, a MOVE, ROTATE, SCALE and grip drag of one
// of each kind's entities, each with its UNDO and REDO, each view, SAVE and OPEN; on the design's
// drawing without its parameter block the same steps on the same entities, SAVE and OPEN. Each
// should cost what the design and the step hold, not what lies beside or under them.
// A design of about 2 000 entities and 430 components of every kind, grown through the insert
// dialogs: the same design steps, with each dialog's opening.
// Packed selections: 10 000 entities of many packed a thousand to a unit square selected, then
// copied, with the COPY's UNDO and REDO.
//
// The first paint of the mixed drawing of 200 000 entities, the program started on one core,
// on two and on all of them: from the file read to the drawing painted and to a key answered.
#include "ComponentDialogs.h"
#include "DialogTyping.h"
#include "GrownDesign.h"
#include "InRangeDamage.h"
#include "PlainDrawing.h"
#include "ProgramOpening.h"
#include "ProgramSession.h"
#include "SessionScripts.h"
#include "SettledView.h"
#include "StepTimes.h"
#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "cadwindow/frmProperties.h"
#include "commands/SelectionCommands.h"
#include "components_window/ComponentCommands.h"
#include "document/Components.h"
#include "document/drawing.h"
#include "mainwindow/frmColors.h"
#include "mainwindow/frmMain.h"
#include "ui/PropertyGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

/// What the added entities are: lines and texts; what EXPLODE takes apart, polylines of two
/// segments and references to a block of two lines; lines, texts and solid-filled outlines, as a
/// site plan or an imported layout holds them; references to a block that holds a reference to
/// another, as placed parts do; long polylines, as traced contours are; texts, as labels are;
/// or outlines filled with hatch lines, as sections are.
enum class Added { LinesAndTexts, PolylinesAndReferences, LinesTextsAndFills, NestedReferences, LongPolylines, Texts, Hatches };

/// The blocks the added entities place, made once before them.
void addBlocksFor(cad::Document& doc, Added kind) {
    const auto line = [](cad::Point a, cad::Point b) { return cad::EntityValue{{}, cad::LineData{a, b}, {}}; };
    if (kind == Added::PolylinesAndReferences) {
        cad::Block& mark = doc.addBlock("Mark", {0, 0, 0});
        mark.add(line({0, 0, 0}, {1.5, 0.5, 0}));
        mark.add(line({0, 0.5, 0}, {1.5, 0, 0}));
    }
    if (kind == Added::NestedReferences) {
        cad::Block& tick = doc.addBlock("Tick", {0, 0, 0});
        tick.add(line({0, 0, 0}, {0.5, 0.5, 0}));
        tick.add(line({0, 0.5, 0}, {0.5, 0, 0}));
        cad::Block& part = doc.addBlock("Part", {0, 0, 0});
        part.add(line({0, 0, 0}, {1.5, 0.5, 0}));
        part.add(cad::EntityValue{{}, cad::InsertData{"Tick", {1.0, 0, 0}, 1.0, 1.0, 1.0, 0.0}, {}});
    }
}

/// The i-th added entity at x, y, of the size given (1: a line 1.5 long).
cad::Entity& addOne(cad::Document& doc, Added kind, int i, double x, double y, double size = 1.0) {
    const auto text = [&] {
        cad::TextData t;
        t.textString = "Station " + std::to_string(i);
        t.insertionPoint = {x, y, 0};
        t.height = 0.3 * size;
        return t;
    };
    const auto outline = [&](int fillMode, const std::string& layer) {
        cad::CommonData filled;
        filled.layer = layer;
        filled.fillMode = fillMode;
        filled.hatchScale = 0.2 * size;
        cad::PolylineData box{{{x, y, 0}, {x + 1.5 * size, y, 0}, {x + 1.5 * size, y + 0.5 * size, 0}, {x, y + 0.5 * size, 0}}};
        box.flag = 1;
        return cad::EntityValue{filled, std::move(box), {}};
    };
    switch (kind) {
    case Added::PolylinesAndReferences:
        if (i % 2) return doc.add(cad::PolylineData{{{x, y, 0}, {x + 0.75, y + 0.5, 0}, {x + 1.5, y, 0}}});
        return doc.addInsert("Mark", {x, y, 0});
    case Added::NestedReferences: return doc.addInsert("Part", {x, y, 0}, size, size);
    case Added::LongPolylines: {
        cad::PolylineData zigzag;
        for (int k = 0; k < 12; ++k) zigzag.vertices.push_back({x + k * 0.5 * size, y + (k % 2) * 0.3 * size, 0});
        return doc.add(std::move(zigzag));
    }
    case Added::Texts: return doc.add(text());
    case Added::Hatches: return doc.modelSpace().add(outline(9, doc.currentLayer()));   // hatch lines
    case Added::LinesTextsAndFills:
        if (i % 3 == 2) return doc.modelSpace().add(outline(1, "0"));   // solid, shown in every view
        [[fallthrough]];
    case Added::LinesAndTexts:
        if ((kind == Added::LinesTextsAndFills ? i % 3 : i % 2) == 1) return doc.add(cad::LineData{{x, y, 0}, {x + 1.5 * size, y + 0.5 * size, 0}});
        return doc.add(text());
    }
    return doc.add(text());
}

/// Where the added entities lie: in a block to the right of what the drawing held, a thousand
/// a row pitch apart; packed over the area the wizard's design draws in (a site plan, a
/// detailed background); or packed in a band across the middle of the design's top view, on
/// that view's own layer; at the same places on a drawing without the design.
enum class Placed { Beside, OverTheDesign, AcrossTheTopView };

/// The area the wizard's design draws in, its views together, or its top view alone.
cad::Bounds defaultDesignArea(session::ProgramSession& s, Placed placed) {
    session::newDesign(s);
    if (placed == Placed::AcrossTheTopView) s.run("TOPVIEW");
    cad::Bounds area = placed == Placed::AcrossTheTopView ? s.document().shownExtents() : s.document().extents();
    if (placed == Placed::AcrossTheTopView) {   // a fifth of its height about its middle
        const double middle = (area.min.y + area.max.y) / 2, half = (area.max.y - area.min.y) / 10;
        area.min.y = middle - half;
        area.max.y = middle + half;
    }
    s.answerBox(ui::Answer::No).run("NEW");
    return area;
}

/// The design's last equipment item and one of its entities in the view ("SIDE-", "TOP-").
struct DesignItem {
    IComponent* component = nullptr;
    cad::Entity* entity = nullptr;
};

DesignItem lastEquipmentItem(session::ProgramSession& s, std::string_view view = "SIDE-") {
    DesignItem item;
    item.component = session::componentOf(*s.design(), "equipment");
    if (item.component) item.entity = session::entityOf(*s.design(), s.document(), item.component, view);
    return item;
}

/// The item's dialog answered with OK after its length was typed.
void lengthenItem(session::ProgramSession& s, IComponent* item, const char* length) {
    s.dialog([&](QWidget& w) { session::typeAndClick(s, *w.findChild<QLineEdit*>("EqLength"), length, *w.findChild<QPushButton*>("OK")); });
    s.act("the item's dialog, OK", [&] { Actions::editComponentProperties(*s.design(), item); });
}

/// The lengths the design steps give the last equipment item in turn; its drawing without the
/// design holds it at the first.
constexpr const char* itemLengths[] = {"0.55 m", "0.5 m"};

/// What the drawing holds besides the added entities: nothing, the wizard's design, or that
/// design's drawing shown in the side view without its parameter block (the same entities, which
/// no design reads).
enum class Holds { Nothing, Design, DesignDrawing };

/// The kinds of the design's dialogs that change a component, as componentDialogs names them.
std::vector<std::string> editedKinds(drawing& design) {
    std::vector<std::string> kinds;
    for (const session::Dialog& dialog : session::componentDialogs(design))
        if (!dialog.adds) kinds.emplace_back(dialog.name);
    return kinds;
}

/// The first entity of each kind's component in the view ("SIDE", "TOP"), where it draws one of its own.
std::vector<std::pair<std::string, cad::Entity*>> kindEntitiesIn(session::ProgramSession& s, const std::string& view) {
    std::vector<std::pair<std::string, cad::Entity*>> found;
    for (const std::string& kind : editedKinds(*s.design()))
        if (const IComponent* component = session::componentOf(*s.design(), kind))
            if (cad::Entity* e = session::entityOf(*s.design(), s.document(), component, view + "-")) found.emplace_back(kind, e);
    return found;
}

/// The program with count entities added, its view showing everything and its grid of bounds built.
struct LargeDrawing {
    session::ProgramSession s;
    std::vector<cad::Handle> added;
    /// Of the design's drawing alone: each kind's first entity in the view the steps are taken in.
    std::map<std::string, cad::Handle> kindEntities;

    /// view: where the design's steps are taken ("SIDE", "TOP"); the drawing without the design
    /// is saved showing it.
    LargeDrawing(int count, Holds holds, double pitch = 2.0, Added kind = Added::LinesAndTexts, Placed placed = Placed::Beside,
                 const std::string& view = "SIDE") {
        const cad::Bounds over = placed != Placed::Beside ? defaultDesignArea(s, placed) : cad::Bounds();
        if (holds != Holds::Nothing) session::newDesign(s);
        if (holds != Holds::Nothing && placed == Placed::AcrossTheTopView) s.run("TOPVIEW");   // its own layer made
        if (holds == Holds::DesignDrawing) {
            const std::filesystem::path design = s.folder() / "design.dxf", plain = s.folder() / "plain.dxf";
            lengthenItem(s, lastEquipmentItem(s).component, itemLengths[0]);
            s.run(view + "VIEW");
            s.chooseFile(design).run("SAVEAS");
            for (const auto& [k, e] : kindEntitiesIn(s, view)) kindEntities[k] = e->handle();
            writeWithoutDesign(design, plain);
            s.chooseFile(plain).run("OPEN");
        }
        cad::Document& doc = s.document();
        const cad::Bounds before = doc.extents();
        const double left = before.empty() ? 0.0 : before.max.x + 10.0;
        // Over the design: rows and columns as the area's sides, each entity a few pitches long.
        const double width = over.max.x - over.min.x, height = over.max.y - over.min.y;
        const int columns = placed != Placed::Beside ? std::max(1, static_cast<int>(std::ceil(std::sqrt(count * width / height)))) : 1000;
        if (placed != Placed::Beside) pitch = width / columns;
        const cad::Point origin = placed != Placed::Beside ? over.min : cad::Point{left, 0.0, 0.0};
        const double size = placed != Placed::Beside ? 3.0 * pitch : 1.0;
        {
            const cad::Document::UndoPause filling(doc);   // as if opened: no undo step of a million
            if (placed == Placed::AcrossTheTopView) doc.setCurrentLayer(doc.layers().add("TOP-USER").name);
            addBlocksFor(doc, kind);
            added.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i)
                added.push_back(addOne(doc, kind, i, origin.x + i % columns * pitch, origin.y + i / columns * pitch, size).handle());
        }
        doc.clearUndo();
        s.run("ZOOMEXTENTS");
        settle();
    }

    void settle() { settleView(s); }

    void selectAdded() { selectFirst(added.size()); }
    /// The first count added selected, as the user selects each.
    void selectFirst(std::size_t count) {
        s.act("select the added entities", [&] {
            for (std::size_t i = 0; i < count; ++i) Actions::selectEntity(&entity(i));
        });
    }

    int entities() const { return s.document().modelSpace().count(); }
    cad::Entity& entity(std::size_t i) const { return *s.document().findEntity(added[i]); }
    /// The middle of the added entities, where ROTATE, SCALE and MIRROR take them about.
    cad::Point middle() const {
        cad::Bounds b;
        for (const cad::Handle h : added) b.add(s.document().findEntity(h)->bounds());
        return {(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, 0.0};
    }
};

/// A MOVE of a million entities takes longer than the harness lets a step take in a test.
void allowLongSteps() { setenv("VANTREL_SESSION_STEP_SECONDS", "600", 0); }

void BM_LargeSelection(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    allowLongSteps();
    LargeDrawing d(count, state.range(1) != 0 ? Holds::Design : Holds::Nothing);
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
    LargeDrawing d(static_cast<int>(state.range(0)), state.range(1) != 0 ? Holds::Design : Holds::Nothing);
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
        spent += times("undo", [&] { d.s.run("UNDO"); });
        d.s.run("CANCEL");
        d.settle();   // the next click as the user makes it, once the view rests
        state.SetIterationTime(spent);
    }
    times.report(state);
}

// A MOVE of every added entity and its UNDO: each touches all of them once.
void BM_MoveAll(benchmark::State& state) {
    allowLongSteps();
    LargeDrawing d(static_cast<int>(state.range(0)), state.range(1) != 0 ? Holds::Design : Holds::Nothing);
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

/// The entities added beside the design's steps: what they are, where they lie and the view the
/// steps are taken in.
struct Layout {
    const char* name;
    Added kind;
    Placed placed;
    const char* view;
};

const Layout layouts[] = {
    {"beside", Added::LinesAndTexts, Placed::Beside, "SIDE"},
    {"packed", Added::LinesTextsAndFills, Placed::OverTheDesign, "SIDE"},
    {"band shown", Added::LinesAndTexts, Placed::AcrossTheTopView, "TOP"},
    {"band hidden", Added::LinesAndTexts, Placed::AcrossTheTopView, "SIDE"},
    {"references", Added::NestedReferences, Placed::OverTheDesign, "SIDE"},
    {"polylines", Added::LongPolylines, Placed::OverTheDesign, "SIDE"},
    {"texts", Added::Texts, Placed::OverTheDesign, "SIDE"},
    {"hatches", Added::Hatches, Placed::OverTheDesign, "SIDE"},
};

/// A counter's name: the step, then the kind it is taken on, one word each ("move_landing_gear"),
/// or what came after the step ("move_landing_gear_undo").
std::string counterName(const char* step, std::string kind, const char* after = nullptr) {
    std::replace(kind.begin(), kind.end(), ' ', '_');
    return std::string(step) + "_" + kind + (after ? std::string("_") + after : std::string());
}

/// The box each kind's real change types into, and whether it holds a whole count.
struct RealChange {
    const char* kind;
    const char* box;
    bool whole;
};

const RealChange realChanges[] = {
    {"design", "Range", false},       {"lifting surface", "Span", false},      {"control surface", "Chord", false},
    {"landing gear", "Track", false}, {"engine", "LengthEntry", false},       {"propeller", "Diameter", false},
    {"fuselage", "NumberOfPassengers", true}, {"fuel tank", "Span", false},   {"equipment", "EqLength", false},
};

/// What a box shows changed a little, up or back down: a fiftieth of a number, one of a count,
/// the unit it names kept ("12.5 ft" -> "12.75 ft").
std::string changedValue(const std::string& shown, bool whole, bool up) {
    char* rest = nullptr;
    const double value = std::strtod(shown.c_str(), &rest);
    const double changed = whole ? value + (up ? 1.0 : -1.0) : (up ? value * 1.02 : value / 1.02);
    char number[64];
    std::snprintf(number, sizeof number, whole ? "%.0f" : "%.6g", changed);
    return number + std::string(rest);
}

/// What one round of a designer's steps took: its seconds, the view's grid built anew and its
/// whole paints before the OPEN that ends it (which shows every view afresh).
struct Round {
    double seconds = 0.0;
    int gridBuilds = 0;
    int wholePaints = 0;
    std::set<std::string> refused;   // the steps a component refused with a word, taken back
};

// One round of a designer's steps in the view named ("SIDE", "TOP"), each timed as a counter of
// its own. On a design, for every kind of component: the opening of its dialog ("open_<kind>",
// until the dialog is shown), its Cancel ("cancel_<kind>"), OK as it stands ("ok_<kind>") and OK
// after a real change of one box, up or back down ("change_<kind>"); then each nudge of
// session::entityNudges on one of each kind's entities in the view ("move_<kind>",
// "rotate_<kind>", "scale_<kind>", "grip_<kind>"), each with its UNDO and REDO
// ("move_<kind>_undo", "move_<kind>_redo"), each view, SAVE and OPEN of file. Without a design
// the same steps on the entities of plainEntities. Nothing when a step failed (the benchmark told
// why).
std::optional<Round> takeDesignSteps(session::ProgramSession& s, StepTimes& times, const std::string& view, bool up,
                                     const std::map<std::string, cad::Handle>& plainEntities, const std::filesystem::path& file,
                                     benchmark::State& state) {
    const bool design = s.design() != nullptr;
    const int buildsBefore = s.view().spatialIndex().builds();
    const int wholeBefore = s.view().wholePaints();
    Round round;
    double& spent = round.seconds;
    const auto failed = [&](const std::string& why) {
        state.SkipWithError(why.c_str());
        return std::nullopt;
    };
    std::vector<std::pair<std::string, cad::Handle>> stepped;   // each kind's entity in the view
    if (design) {
        for (const RealChange& change : realChanges) {
            const auto dialogs = session::componentDialogs(*s.design());
            const auto dialog = std::find_if(dialogs.begin(), dialogs.end(), [&](const session::Dialog& g) { return g.name == std::string(change.kind); });
            if (dialog == dialogs.end()) continue;
            for (const char* button : {"Cancel", "OK"}) {
                const bool ok = button == std::string("OK");
                const std::string step = counterName(ok ? "ok" : "cancel", change.kind);
                double shown = 0.0;
                s.dialog([button, &shown](QWidget& w) {
                    shown = StepTimes::now();
                    w.findChild<QPushButton*>(button)->click();
                });
                const double start = StepTimes::now();
                spent += times(step.c_str(), [&] { s.act(step, dialog->open); });
                if (!ok) times.record(counterName("open", change.kind), shown - start);
            }
            const std::uint64_t before = s.document().contentIdentity();
            std::string refused;
            s.dialog([&](QWidget& w) {
                QLineEdit& box = *w.findChild<QLineEdit*>(change.box);
                const std::string typed = changedValue(box.text().toStdString(), change.whole, up);
                const session::TypedOutcome outcome = session::typeAndClick(s, box, typed, *w.findChild<QPushButton*>("OK"));
                if (outcome.windowOpen) {
                    refused = change.box + (" = " + typed + ": ") + outcome.message;
                    w.findChild<QPushButton*>("Cancel")->click();
                }
            });
            const std::string step = counterName("change", change.kind);
            spent += times(step.c_str(), [&] { s.act(step, dialog->open); });
            if (!refused.empty()) return failed("The " + std::string(change.kind) + " dialog refused " + refused);
            if (s.document().contentIdentity() == before) return failed("The " + step + " changed nothing.");
        }
        for (const auto& [kind, e] : kindEntitiesIn(s, view)) stepped.emplace_back(kind, e->handle());
    } else {
        stepped.assign(plainEntities.begin(), plainEntities.end());
    }
    if (stepped.empty()) return failed("The drawing has no component's entity in the view.");
    for (const auto& [kind, handle] : stepped)
        for (const session::EntityNudge& step : session::entityNudges()) {
            cad::Entity* e = s.document().findEntity(handle);
            if (!e) return failed("The " + kind + "'s entity is gone after the steps before " + step.word + ".");
            const std::size_t boxes = s.boxes().size();
            const auto steps = s.document().lastStepEntities();
            s.act("select one entity", [&] { Actions::selectEntity(e); });
            spent += times(counterName(step.word, kind).c_str(), [&] { step.take(s, *e, {0.05, 0, 0}); });
            if (s.boxes().size() != boxes) {   // a reference scaled or turned: taken back, said why
                if (step.word != std::string("move")) round.refused.insert(counterName(step.word, kind));
                else return failed("MOVE was refused: " + s.boxes().back().text);
                s.run("CANCEL");
                continue;
            }
            if (s.document().lastStepEntities() == steps) return failed(std::string(step.word) + " made no step.");
            spent += times(counterName(step.word, kind, "undo").c_str(), [&] { s.run("UNDO"); });
            spent += times(counterName(step.word, kind, "redo").c_str(), [&] { s.run("REDO"); });
            s.run("UNDO");
            s.run("CANCEL");
        }
    if (design)
        for (const char* shown : {"FRONTVIEW", "TOPVIEW", "SIDEVIEW"}) spent += times(shown, [&] { s.run(shown); });
    if (design) s.run(view + "VIEW");   // back where the steps are taken
    spent += times("save", [&] { s.run("SAVE"); });
    if (s.document().isModified()) return failed("SAVE left the drawing modified.");
    round.gridBuilds = s.view().spatialIndex().builds() - buildsBefore;
    round.wholePaints = s.view().wholePaints() - wholeBefore;
    spent += times("open", [&] { s.chooseFile(file).run("OPEN"); });
    settleView(s);
    return round;
}

/// A round of steps an iteration, the real changes going up and back down in turn, each step's
/// median reported.
void takeRounds(benchmark::State& state, session::ProgramSession& s, const std::string& view,
                const std::map<std::string, cad::Handle>& plainEntities, const std::filesystem::path& file) {
    StepTimes times;
    int builds = 0;
    int whole = 0;
    std::set<std::string> refused;
    bool up = true;
    for (auto _ : state) {
        const std::optional<Round> round = takeDesignSteps(s, times, view, up, plainEntities, file, state);
        if (!round) return;
        up = !up;
        builds += round->gridBuilds;
        whole += round->wholePaints;
        refused.insert(round->refused.begin(), round->refused.end());
        state.SetIterationTime(round->seconds);
    }
    times.report(state);
    for (const std::string& step : refused) state.counters[step + "_refused"] = 1;
    state.counters["grid_builds"] = benchmark::Counter(builds, benchmark::Counter::kAvgIterations);
    state.counters["whole_paints"] = benchmark::Counter(whole, benchmark::Counter::kAvgIterations);
    state.counters["load"] = program_opening::loadAverage();
}

// The steps of a designer beside count added entities in each layout (takeDesignSteps); without
// the design, the same steps on its drawing without the parameter block (the MOVEs of the same
// entities). "grid_builds" counts the view's grid built anew per iteration, which a step told
// exactly what it changed never needs; "whole_paints" the paints of every entity shown, which
// only a view shown afresh needs.
void BM_DesignSteps(benchmark::State& state) {
    allowLongSteps();
    const bool design = state.range(1) != 0;
    const Layout& layout = layouts[state.range(2)];
    state.SetLabel(layout.name);
    const std::string view = layout.view;
    LargeDrawing d(static_cast<int>(state.range(0)), design ? Holds::Design : Holds::DesignDrawing, 2.0, layout.kind, layout.placed, view);
    if (design) d.s.run(view + "VIEW");
    d.s.run("ZOOMEXTENTS");   // with the design and without, the same place at the same scale
    const std::filesystem::path file = d.s.folder() / "steps.dxf";
    d.s.chooseFile(file).run("SAVEAS");
    d.s.run("CANCEL");   // the harness clicks behind the file dialog: what it selected is not the step's
    d.settle();
    takeRounds(state, d.s, view, d.kindEntities, file);
}

// A design of about 2 000 entities and 430 components grown through the insert dialogs: 35
// lifting surfaces, 33 engines, 64 nacelles and booms, 128 frames and 257 equipment items. The
// same round of steps as beside added entities (takeDesignSteps), in the side view. A Cancel
// should cost what opening its dialog does, an OK after a real change at most twice its Cancel.
void BM_LargeDesign(benchmark::State& state) {
    allowLongSteps();
    session::ProgramSession s;
    growDesign(s, {.liftingSurfaces = 35, .engines = 33, .bodies = 64, .equipment = 257, .frames = 127, .grossWeight = "40000 lbm"});
    lengthenItem(s, lastEquipmentItem(s).component, itemLengths[0]);   // inserted, an item has no length to change
    s.run("SIDEVIEW");
    s.run("ZOOMEXTENTS");
    const std::filesystem::path file = s.folder() / "large-design.dxf";
    s.chooseFile(file).run("SAVEAS");
    s.run("CANCEL");
    settleView(s);
    countDesign(state, s);
    takeRounds(state, s, "SIDE", {}, file);
}

/// A point as typed.
std::string typed(cad::Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

/// An edit of every selected entity as the user makes it, and how many entities it leaves
/// beside the count before (COPY and MIRROR add as many as they take).
struct Edit {
    const char* name;
    std::function<void(LargeDrawing&, cad::Point middle)> make;
    int added;   // times the selection
};

/// A row of the properties pane, edited as a user edits it for the whole selection.
void editRow(LargeDrawing& d, const char* row, const QString& value) {
    frmProperties* pane = d.s.window().findChild<frmProperties*>();
    ui::PropertyGrid* grid = pane->EntityProperties();
    d.s.act(std::string("set ") + row, [&] {
        pane->RefreshProps(nullptr);   // the selection's rows, as a click that selects shows them
        ui::PropertyRow* r = grid->find(row);
        if (!r) throw std::runtime_error(std::string("The properties pane shows no row ") + row + ".");
        if (value.isEmpty()) grid->editRow(r);   // a colour: its picker answers
        else grid->commitEdit(r, value);
    });
}

const Edit edits[] = {
    {"delete", [](LargeDrawing& d, cad::Point) { d.s.run("DELETE"); }, -1},
    {"copy", [](LargeDrawing& d, cad::Point) { d.s.type("0,0").type("0.5,0.25").run("COPY"); }, 1},
    {"move", [](LargeDrawing& d, cad::Point) { d.s.type("0,0").type("0.5,0.25").run("MOVE"); }, 0},
    {"rotate", [](LargeDrawing& d, cad::Point middle) { d.s.type(typed(middle)).type("5").run("ROTATE"); }, 0},
    {"scale", [](LargeDrawing& d, cad::Point middle) { d.s.type(typed(middle)).type("0.8").run("SCALE"); }, 0},
    {"mirror", [](LargeDrawing& d, cad::Point middle) { d.s.type(typed(middle)).type(typed(middle + cad::Point{0, 10, 0})).type("N").run("MIRROR"); }, 1},
    {"layer", [](LargeDrawing& d, cad::Point) { editRow(d, "Layer", "Edits"); }, 0},
    {"colour",
     [](LargeDrawing& d, cad::Point) {
         d.s.dialog([](QWidget& w) {
             auto& picker = static_cast<frmColors&>(w);
             picker.setColor(3);
             picker.accept();
         });
         editRow(d, "Pen Color", {});
     },
     0},
};

// Each takes a polyline or a block reference apart into two lines.
const Edit explodes[] = {
    {"explode", [](LargeDrawing& d, cad::Point) { d.s.run("EXPLODE"); }, 1},
};

/// An edit of the count entities selected, its UNDO and its REDO, each timed as "<edit>",
/// "<edit>_undo" and "<edit>_redo", then taken back untimed, the view left to rest; the seconds
/// they took, or nothing when one left another count of entities (the benchmark told so).
std::optional<double> editUndoRedo(LargeDrawing& d, StepTimes& times, const Edit& edit, cad::Point middle, int count, benchmark::State& state) {
    const std::string name = edit.name;
    const int all = d.entities();
    const int after = all + edit.added * count;
    const auto failed = [&](const std::string& why) {
        state.SkipWithError((name + why).c_str());
        return std::nullopt;
    };
    double spent = times(name.c_str(), [&] { edit.make(d, middle); });
    if (d.entities() != after) return failed(" left another count of entities.");
    spent += times((name + "_undo").c_str(), [&] { d.s.run("UNDO"); });
    if (d.entities() != all) return failed("'s UNDO left another count of entities.");
    spent += times((name + "_redo").c_str(), [&] { d.s.run("REDO"); });
    if (d.entities() != after) return failed("'s REDO left another count of entities.");
    d.s.run("UNDO");
    d.s.run("CANCEL");
    d.settle();
    return spent;
}

// Every edit of every added entity, with its UNDO and REDO, reported as counters "<edit>",
// "<edit>_undo" and "<edit>_redo"; the drawing crowded or spread, its added entities lines
// and texts for the edits above or polylines and block references for EXPLODE.
void BM_Edits(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool crowded = state.range(1) != 0;
    const Added kind = state.range(3) != 0 ? Added::PolylinesAndReferences : Added::LinesAndTexts;
    allowLongSteps();
    // Crowded: a pitch well under an entity's size, every cell of the view's grid holding
    // hundreds; spread: the same over twenty times the area.
    LargeDrawing d(count, state.range(2) != 0 ? Holds::Design : Holds::Nothing, crowded ? 0.1 : 0.1 * std::sqrt(20.0), kind);
    d.s.document().layers().add("Edits");
    const cad::Point middle = d.middle();
    const std::span<const Edit> taken = kind == Added::LinesAndTexts ? std::span<const Edit>(edits) : std::span<const Edit>(explodes);
    StepTimes times;
    for (auto _ : state) {
        double spent = 0.0;
        for (const Edit& edit : taken) {
            d.selectAdded();
            const std::optional<double> took = editUndoRedo(d, times, edit, middle, count, state);
            if (!took) return;
            spent += *took;
        }
        state.SetIterationTime(spent);
    }
    times.report(state);
    state.counters["load"] = program_opening::loadAverage();
}

// A selection of 10 000 of count entities packed a thousand to a unit square, as a detailed
// drawing packs them, then a COPY of it, its UNDO and REDO: each should cost what the
// selection holds, the paint of where it lies included.
void BM_PackedSelection(benchmark::State& state) {
    allowLongSteps();
    constexpr std::size_t selected = 10000;
    LargeDrawing d(static_cast<int>(state.range(0)), Holds::Nothing, 1.0 / std::sqrt(1000.0));
    const Edit& copy = edits[1];
    StepTimes times;
    for (auto _ : state) {
        double spent = times("select", [&] { d.selectFirst(selected); });
        const std::optional<double> took = editUndoRedo(d, times, copy, {}, static_cast<int>(selected), state);
        if (!took) return;
        state.SetIterationTime(spent + *took);
    }
    times.report(state);
    state.counters["load"] = program_opening::loadAverage();
}

/// The mixed drawing of 200 000 entities opened by the program started on as many cores as
/// the argument says (0: all of them), from the file read to the drawing painted and to a key
/// answered; the load is the machine's as the run ends.
void BM_FirstPaintOnCores(benchmark::State& state) {
    const std::filesystem::path bin = QCoreApplication::applicationDirPath().toStdString();
    const std::filesystem::path file = program_opening::drawingOf(bin, "make", 200000);
    program_opening::Opening open{};
    for (auto _ : state) {
        open = program_opening::openToPaint(bin, file, static_cast<int>(state.range(0)));
        state.SetIterationTime(open.readToPaintMs / 1e3);
    }
    state.counters["paint_ms"] = open.readToPaintMs;
    state.counters["key_ms"] = open.readToKeyMs;
    state.counters["load"] = program_opening::loadAverage();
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

// 25 000 and 400 000 added, with the design and without, in each layout; five iterations for a
// median that a shared machine moves little.
void designSteps(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "design", "layout"})->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    for (int layout = 0; layout < static_cast<int>(std::size(layouts)); ++layout)
        for (const int n : {25000, 400000})
            for (const int design : {1, 0}) b->Args({n, design, layout});
}

void packedSelections(benchmark::internal::Benchmark* b) {
    b->ArgName("n")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    for (const int n : {100000, 1000000}) b->Arg(n);
}

void everything(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "design"})->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    for (const int n : {100000, 1000000})
        for (const int design : {1, 0}) b->Args({n, design});
}

void editsOfAll(benchmark::internal::Benchmark* b) {
    b->ArgNames({"n", "crowded", "design", "explode"})->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
    b->Unit(benchmark::kMillisecond);
    for (const int design : {0, 1})
        for (const int crowded : {1, 0})
            for (const int n : {100000, 200000}) b->Args({n, crowded, design, 0});
    for (const int crowded : {1, 0})
        for (const int n : {100000, 200000}) b->Args({n, crowded, 0, 1});
}

/// One opening a repetition, nine of them, for a median on a shared machine.
void coreCounts(benchmark::internal::Benchmark* b) {
    b->ArgName("cores")->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    for (const int cores : {1, 2, 0}) b->Arg(cores);
}

}  // namespace

BENCHMARK(BM_Edits)->Apply(editsOfAll);
BENCHMARK(BM_FirstPaintOnCores)->Apply(coreCounts);
BENCHMARK(BM_LargeSelection)->Apply(selections);
BENCHMARK(BM_SmallSteps)->Apply(smallSteps);
BENCHMARK(BM_MoveAll)->Apply(everything);
BENCHMARK(BM_DesignSteps)->Apply(designSteps);
BENCHMARK(BM_PackedSelection)->Apply(packedSelections);
BENCHMARK(BM_LargeDesign)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
