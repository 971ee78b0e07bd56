// A step on a design tells the view exactly what it changed, as a plain edit does: the view's
// grid of bounds follows it in place and is never built anew, and the view repaints where the
// design changed, not every entity it shows, so a design beside many other entities costs what
// the design and the step hold.

#include "ComponentDialogs.h"
#include "DialogTyping.h"
#include "InRangeDamage.h"
#include "ProgramSession.h"
#include "SessionScripts.h"

#include "cad/geom/SpatialIndex.h"
#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "commands/SelectionCommands.h"
#include "components_window/ComponentCommands.h"
#include "document/Components.h"
#include "document/drawing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using session::newDesign;
using session::ProgramSession;
using session::runSession;

namespace {

/// The view's grid built over the drawing as the program builds it, between events.
void settle(ProgramSession& s) {
    QElapsedTimer waited;
    waited.start();
    while (!s.view().spatialIndex().holds(s.document().modelSpace()) && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

IComponent* lastEquipmentItem(ProgramSession& s) { return session::componentOf(*s.design(), "equipment"); }

cad::Entity* entityOf(ProgramSession& s, const IComponent* component, std::string_view view = "SIDE-") {
    return session::entityOf(*s.design(), s.document(), component, view);
}

cad::Entity* sideEntityOf(ProgramSession& s, const IComponent* component) { return entityOf(s, component); }

/// 2 000 short lines spread beside the design, as if they came with the drawing: on the current
/// layer, or on layer 0, which every view shows.
void addLinesBeside(ProgramSession& s, bool onEveryView) {
    s.act(onEveryView ? "lines beside the design, on the layer every view shows" : "lines beside the design", [&] {
        const cad::Document::UndoPause filling(s.document());
        const cad::Bounds design = s.document().extents();
        for (int i = 0; i < 2000; ++i) {
            const double x = design.max.x + 10.0 + i % 50 * 4.0, y = i / 50 * 4.0;
            const cad::LineData line{{x, y, 0}, {x + 0.5, y + 0.5, 0}};
            if (onEveryView) s.document().add(cad::EntityValue{cad::CommonData{}, line, {}});
            else s.document().add(line);
        }
    });
}

/// The default design with lines spread beside it, in the side view, the whole drawing in view.
void designBesideLines(ProgramSession& s) {
    newDesign(s);
    addLinesBeside(s, false);
    s.run("SIDEVIEW");
    s.run("ZOOMEXTENTS");
}

/// The default design with lines spread beside it, saved, the whole drawing in view and the
/// view's grid built; then each step a designer takes, between before() and after(name).
void eachDesignStep(ProgramSession& s, const std::function<void()>& before, const std::function<void(const std::string&)>& after) {
    designBesideLines(s);
    s.chooseFile(s.folder() / "grid.dxf").run("SAVEAS");
    settle(s);
    ASSERT_TRUE(s.view().spatialIndex().holds(s.document().modelSpace()));
    IComponent* item = lastEquipmentItem(s);
    ASSERT_TRUE(item) << "the default design has no equipment item";

    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"dialog OK",
         [&] {
             s.dialog([&](QWidget& w) {
                 session::typeAndClick(s, *w.findChild<QLineEdit*>("EqLength"), "0.55 m", *w.findChild<QPushButton*>("OK"));
             });
             s.act("the item's dialog", [&] { Actions::editComponentProperties(*s.design(), item); });
         }},
        {"dialog Cancel",
         [&] {
             s.dialog([](QWidget& w) { w.findChild<QPushButton*>("Cancel")->click(); });
             s.act("the item's dialog", [&] { Actions::editComponentProperties(*s.design(), item); });
         }},
        {"MOVE of a component",
         [&] {
             cad::Entity* e = sideEntityOf(s, item);
             ASSERT_TRUE(e);
             s.act("select the item", [&] { Actions::selectEntity(e); });
             s.type("0,0").type("0.05,0").run("MOVE");
             s.run("CANCEL");
         }},
        {"UNDO", [&] { s.run("UNDO"); }},
        {"REDO", [&] { s.run("REDO"); }},
        {"FRONTVIEW", [&] { s.run("FRONTVIEW"); }},
        {"TOPVIEW", [&] { s.run("TOPVIEW"); }},
        {"SIDEVIEW", [&] { s.run("SIDEVIEW"); }},
        {"SAVE", [&] { s.run("SAVE"); }},
    };
    for (const auto& [name, step] : steps) {
        before();
        step();
        after(name);
    }
    EXPECT_TRUE(s.document().canUndo());
}

}  // namespace

TEST(DesignStepGridSessions, EveryDesignStepKeepsTheViewsGrid) {
    runSession("design steps beside plain lines", [](ProgramSession& s) {
        const cad::geom::SpatialIndex& grid = s.view().spatialIndex();
        std::optional<int> builds;
        eachDesignStep(
            s, [&] { builds = builds.value_or(grid.builds()); },
            [&](const std::string& name) {
                EXPECT_TRUE(grid.holds(s.document().modelSpace())) << name << " left the view's grid behind the drawing";
                EXPECT_EQ(grid.builds(), *builds) << name << " had the view's grid built anew";
            });
    });
}

// Only a view switch, which freezes and thaws whole layers, repaints everything the view shows;
// turned back to the side view it left, the view shows that picture again, with the design's
// changes meanwhile, as a whole paint shows it.
TEST(DesignStepGridSessions, ADesignStepRepaintsWhereTheDesignChangedNotEverythingShown) {
    runSession("design steps beside plain lines, painted", [](ProgramSession& s) {
        int whole = 0;
        eachDesignStep(
            s,
            [&] {
                s.view().renderToImage();   // what earlier steps left to paint
                whole = s.view().wholePaints();
            },
            [&](const std::string& name) {
                const QImage shown = s.view().renderToImage();
                if (!name.ends_with("VIEW") || name == "SIDEVIEW") {
                    EXPECT_EQ(s.view().wholePaints(), whole) << name << " repainted every entity shown";
                }
                if (name == "FRONTVIEW" || name == "TOPVIEW") return;   // a whole paint would forget the side view's picture
                s.view().redraw();
                EXPECT_TRUE(s.view().renderToImage() == shown) << name << " shows other than a whole paint";
            });
    });
}

// A view switch whose zoom stays, beside many lines shown in every view, repaints the layers it
// freezes and thaws, not the whole view.
TEST(DesignStepGridSessions, AViewSwitchWhoseZoomStaysRepaintsItsLayersOnly) {
    runSession("a view switch beside lines of every view", [](ProgramSession& s) {
        newDesign(s);
        addLinesBeside(s, true);
        s.run("SIDEVIEW");
        s.run("ZOOMEXTENTS");
        const cad::Point center = s.view().viewCenter();
        const double height = s.view().viewHeight();
        s.run("FRONTVIEW");
        s.act("the front view zoomed as the side view", [&] {
            s.view().setViewCenter(center);
            s.view().setViewHeight(height);
        });
        settle(s);
        for (const char* view : {"SIDEVIEW", "FRONTVIEW", "FRONTVIEW"}) {
            s.view().renderToImage();
            const int whole = s.view().wholePaints();
            s.run(view);
            s.view().renderToImage();
            ASSERT_EQ(s.view().viewCenter(), center) << view;
            ASSERT_EQ(s.view().viewHeight(), height) << view;
            EXPECT_EQ(s.view().wholePaints(), whole) << view << " repainted the whole view";
        }
    });
}

// Each view with a zoom of its own, beside lines every view shows: turned back to, a view shows
// the picture kept of it, the second time and every time after as the first, after a save, and
// after a change and its save with what changed repainted;
// no switch but the first to each view repaints everything shown, and what each shows is what a
// whole paint shows.
TEST(DesignStepGridSessions, AViewTurnedBackToShowsItsKeptPictureEveryTimeAndAfterASave) {
    runSession("views turned back to again and again, and after a save", [](ProgramSession& s) {
        newDesign(s);
        addLinesBeside(s, true);
        const std::vector<std::string> views{"SIDEVIEW", "TOPVIEW", "FRONTVIEW"};
        for (const std::string& view : views) {
            s.run(view);
            s.run("ZOOMEXTENTS");
        }
        settle(s);
        const auto turnEach = [&](const std::string& when) {
            for (const std::string& view : views) {
                s.view().renderToImage();
                const int whole = s.view().wholePaints();
                s.run(view);
                s.view().renderToImage();
                EXPECT_EQ(s.view().wholePaints(), whole) << view << ", " << when << ", repainted the whole view";
            }
        };
        for (const char* round : {"turned back to once", "twice", "a third time"}) turnEach(round);
        s.chooseFile(s.folder() / "turned.dxf").run("SAVEAS");
        s.run("CANCEL");   // what the click behind the file dialog selected
        turnEach("after SAVEAS");
        turnEach("again after SAVEAS");
        // A real change in one view, saved: every view repaints what it changed, nothing more.
        IComponent* item = lastEquipmentItem(s);
        ASSERT_TRUE(item);
        s.dialog([&](QWidget& w) { session::typeAndClick(s, *w.findChild<QLineEdit*>("EqLength"), "0.55 m", *w.findChild<QPushButton*>("OK")); });
        s.act("the item's dialog", [&] { Actions::editComponentProperties(*s.design(), item); });
        ASSERT_TRUE(s.document().isModified()) << "the item's dialog changed nothing";
        s.run("SAVE");
        ASSERT_FALSE(s.document().isModified());
        turnEach("after a change and SAVE");
        turnEach("again after a change and SAVE");
        const QImage shown = s.view().renderToImage();
        s.view().redraw();
        EXPECT_TRUE(s.view().renderToImage() == shown) << "the view shows other than a whole paint";
    });
}

// A view brought back by UNDO or REDO of its switch shows its kept picture as the view word does:
// the second time and after, after a save, and after a change made and undone meanwhile, with
// only what changed repainted; what each shows in the end is what a whole paint shows.
TEST(DesignStepGridSessions, AViewBroughtBackByUndoOrRedoShowsItsKeptPicture) {
    runSession("views brought back by UNDO and REDO", [](ProgramSession& s) {
        newDesign(s);
        addLinesBeside(s, true);
        for (const char* view : {"SIDEVIEW", "TOPVIEW", "FRONTVIEW"}) {
            s.run(view);
            s.run("ZOOMEXTENTS");
        }
        settle(s);
        // Each view turned to by its word, the last one's picture kept with the others.
        const auto turnEach = [&](const std::vector<std::string>& views) {
            for (const std::string& view : views) s.run(view);
            s.view().renderToImage();
        };
        const auto stepBackAndForth = [&](const std::string& when, int steps) {
            for (const char* round : {"", ", a second time"})
                for (const char* word : {"UNDO", "REDO"})
                    for (int i = 0; i < steps; ++i) {
                        s.view().renderToImage();
                        const int whole = s.view().wholePaints(), builds = s.view().spatialIndex().builds();
                        s.run(word);
                        s.view().renderToImage();
                        const std::string step = std::string(word) + " " + std::to_string(i + 1) + ", " + when + round;
                        EXPECT_EQ(s.view().wholePaints(), whole) << step << " repainted the whole view";
                        EXPECT_EQ(s.view().spatialIndex().builds(), builds) << step << " had the view's grid built anew";
                    }
            const QImage shown = s.view().renderToImage();
            s.view().redraw();
            EXPECT_TRUE(s.view().renderToImage() == shown) << when << ": the view shows other than a whole paint";
        };
        turnEach({"SIDEVIEW", "TOPVIEW", "FRONTVIEW"});
        stepBackAndForth("the views' switches", 2);

        turnEach({"SIDEVIEW", "TOPVIEW", "FRONTVIEW"});
        s.chooseFile(s.folder() / "undone.dxf").run("SAVEAS");
        s.run("CANCEL");   // what the click behind the file dialog selected
        stepBackAndForth("after SAVEAS", 2);

        // The item's change and its UNDO told to the pictures kept meanwhile.
        turnEach({"TOPVIEW", "FRONTVIEW", "SIDEVIEW"});
        IComponent* item = lastEquipmentItem(s);
        ASSERT_TRUE(item);
        s.dialog([&](QWidget& w) { session::typeAndClick(s, *w.findChild<QLineEdit*>("EqLength"), "0.55 m", *w.findChild<QPushButton*>("OK")); });
        s.act("the item's dialog", [&] { Actions::editComponentProperties(*s.design(), item); });
        ASSERT_TRUE(s.document().isModified()) << "the item's dialog changed nothing";
        stepBackAndForth("a change undone between", 3);
    });
}

namespace {

/// The names of the component dialogs that change a component.
std::vector<std::string> editDialogs(ProgramSession& s) {
    std::vector<std::string> names;
    for (const session::Dialog& d : session::componentDialogs(*s.design()))
        if (!d.adds) names.emplace_back(d.name);
    return names;
}

/// The named dialog opened as the components window opens it, on the design as it is now: a
/// step may have read the design anew, its components with it.
void openDialog(ProgramSession& s, const std::string& name) {
    for (const session::Dialog& d : session::componentDialogs(*s.design()))
        if (d.name == name) return d.open();
    throw std::runtime_error("the design has no " + name + " dialog");
}

IComponent* componentOf(ProgramSession& s, const std::string& name) { return session::componentOf(*s.design(), name); }

}  // namespace

// Every kind's dialog OK and Cancel, and a MOVE of one of the component's entities with its UNDO
// and REDO, beside lines that fill most of the view: the view's grid stays. A propeller, an
// engine and a landing gear draw through blocks of their own, made anew as they are drawn again.
TEST(DesignStepGridSessions, EveryKindsStepsKeepTheGrid) {
    runSession("every kind's steps beside plain lines", [](ProgramSession& s) {
        designBesideLines(s);
        settle(s);
        const cad::geom::SpatialIndex& grid = s.view().spatialIndex();
        const auto expectGridKept = [&](const std::string& step, const std::function<void()>& body) {
            const int builds = grid.builds();
            body();
            s.view().renderToImage();
            EXPECT_EQ(grid.builds(), builds) << step << " had the view's grid built anew";
            EXPECT_TRUE(s.view().spatialIndex().holds(s.document().modelSpace())) << step << " left the grid behind";
        };
        for (const std::string& kind : editDialogs(s)) {
            for (const char* button : {"OK", "Cancel"})
                expectGridKept(kind + " dialog " + button, [&] {
                    s.dialog([button](QWidget& w) { w.findChild<QPushButton*>(button)->click(); });
                    s.act(kind + " dialog " + button, [&] { openDialog(s, kind); });
                });
            const IComponent* component = componentOf(s, kind);
            cad::Entity* e = component ? entityOf(s, component) : nullptr;
            if (!e) continue;
            s.act("select an entity of the " + kind, [&] { Actions::selectEntity(e); });
            expectGridKept("MOVE of the " + kind, [&] { s.type("0,0").type("0.05,0").run("MOVE"); });
            s.run("CANCEL");
            expectGridKept("UNDO of the " + kind + "'s MOVE", [&] { s.run("UNDO"); });
            expectGridKept("REDO of the " + kind + "'s MOVE", [&] { s.run("REDO"); });
        }
    });
}

namespace {

/// How a step is held to what it changed: its grid kept, its picture that of a whole paint, and,
/// where the design is a small part of the view, no whole paint of its own.
enum class Shown { AsAWholePaint, AndPaintedWhereChanged };

/// The grid builds a step brings about, its paint included, and what it leaves shown held to a
/// whole paint of the drawing as it stands.
void expectShownAsChanged(ProgramSession& s, const std::string& step, const std::function<void()>& body, Shown held = Shown::AsAWholePaint) {
    s.view().renderToImage();   // what the step before left to paint
    const int builds = s.view().spatialIndex().builds();
    const int whole = s.view().wholePaints();
    body();
    const QImage shown = s.view().renderToImage();
    EXPECT_EQ(s.view().spatialIndex().builds(), builds) << step << " had the view's grid built anew";
    if (held == Shown::AndPaintedWhereChanged) {
        EXPECT_EQ(s.view().wholePaints(), whole) << step << " repainted every entity shown";
    }
    s.view().redraw();
    EXPECT_TRUE(s.view().renderToImage() == shown) << step << " shows other than a whole paint";
}

/// Every kind's steps in the view named, the design as it stands.
void everyKindsSteps(ProgramSession& s, const std::string& view, Shown held) {
    for (const std::string& kind : editDialogs(s)) {
        for (const char* button : {"OK", "Cancel"}) {
            const std::string step = view + ": " + kind + " dialog " + button;
            expectShownAsChanged(
                s, step,
                [&] {
                    s.dialog([button](QWidget& w) { w.findChild<QPushButton*>(button)->click(); });
                    s.act(step, [&] { openDialog(s, kind); });
                },
                held);
        }
        // Up in the front view: sideways, a symmetric component would leave the centre line and
        // its MOVE be refused.
        const cad::Point by = view == "FRONT" ? cad::Point{0, 0.05, 0} : cad::Point{0.05, 0, 0};
        for (const session::EntityNudge& nudge : session::entityNudges()) {
            const IComponent* component = componentOf(s, kind);
            cad::Entity* e = component ? entityOf(s, component, view + "-") : nullptr;
            if (!e) break;
            const std::string what = view + ": the " + kind + "'s " + nudge.word;
            s.act("select an entity of the " + kind, [&] { Actions::selectEntity(e); });
            const std::size_t boxes = s.boxes().size();
            expectShownAsChanged(s, what, [&] { nudge.take(s, *e, by); }, held);
            s.run("CANCEL");
            if (s.boxes().size() != boxes) continue;   // refused and taken back: no step to undo
            expectShownAsChanged(s, "UNDO of " + what, [&] { s.run("UNDO"); }, held);
            expectShownAsChanged(s, "REDO of " + what, [&] { s.run("REDO"); }, held);
        }
    }
}

void everyViewsSteps(ProgramSession& s, Shown held = Shown::AsAWholePaint) {
    settle(s);
    for (const std::string view : {"SIDE", "TOP", "FRONT"}) {
        s.run(view + "VIEW");
        if (held == Shown::AndPaintedWhereChanged) s.run("ZOOMEXTENTS");   // the design a small part of it
        settle(s);
        everyKindsSteps(s, view, held);
    }
    for (const std::string view : {"SIDE", "TOP", "FRONT"}) expectShownAsChanged(s, view + "VIEW", [&] { s.run(view + "VIEW"); });
}

}  // namespace

// On the bare design, made by the wizard or opened from its file, in each of its views: every
// kind's dialog OK and Cancel, a MOVE, ROTATE, SCALE and grip drag of one of the component's
// entities, each with its UNDO and REDO (a refused one taken back), and the view switches build no grid, and what each leaves shown, its changes painted where told
// (a trial reading of the design taken back paints nothing), is what a whole paint shows.
TEST(DesignStepGridSessions, TheWizardsDesignShowsEachStepAsItChangedItsGridKept) {
    session::runSession("the wizard's design, every kind's steps in every view", [](ProgramSession& s) {
        session::newDesign(s);
        everyViewsSteps(s);
    });
}

TEST(DesignStepGridSessions, TheOpenedDesignShowsEachStepAsItChangedItsGridKept) {
    session::runSession("the design opened, every kind's steps in every view", [](ProgramSession& s) {
        session::newDesign(s);
        session::saveAsAndReopen(s, s.folder() / "bare.dxf");
        everyViewsSteps(s);
    });
}

// Beside lines shown in every view, the design a small part of each: no step of any kind, in any
// view, repaints everything shown; a Cancel, an OK that changes nothing, and what a view does not
// show paint nothing at all.
TEST(DesignStepGridSessions, BesideLinesEveryKindsStepRepaintsWhereItChanged) {
    session::runSession("every kind's steps in every view, beside lines", [](ProgramSession& s) {
        session::newDesign(s);
        addLinesBeside(s, true);
        everyViewsSteps(s, Shown::AndPaintedWhereChanged);
    });
}
