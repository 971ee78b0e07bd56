// A step on a design tells the view exactly what it changed, as a plain edit does: the view's
// grid of bounds follows it in place and is never built anew, and the view repaints where the
// design changed, not every entity it shows, so a design beside many other entities costs what
// the design and the step hold.

#include "DialogTyping.h"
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

IComponent* lastEquipmentItem(ProgramSession& s) {
    drawing& d = *s.design();
    return d.equipment.empty() ? nullptr : dynamic_cast<IComponent*>(d.equipment.back().get());
}

cad::Entity* sideEntityOf(ProgramSession& s, const IComponent* component) {
    cad::Entity* found = nullptr;
    s.document().modelSpace().forEach([&](cad::Entity& e) {
        if (!found && e.layer().starts_with("SIDE-") && s.design()->hitTest(e.handle().text()) == component) found = &e;
    });
    return found;
}

/// The default design with lines spread beside it, saved, the whole drawing in view and the
/// view's grid built; then each step a designer takes, between before() and after(name).
void eachDesignStep(ProgramSession& s, const std::function<void()>& before, const std::function<void(const std::string&)>& after) {
    newDesign(s);
    s.act("lines beside the design", [&] {
        const cad::Document::UndoPause filling(s.document());   // as if they came with the drawing
        const cad::Bounds design = s.document().extents();
        for (int i = 0; i < 2000; ++i) {
            const double x = design.max.x + 10.0 + i % 50 * 4.0, y = i / 50 * 4.0;
            s.document().add(cad::LineData{{x, y, 0}, {x + 0.5, y + 0.5, 0}});
        }
    });
    s.run("SIDEVIEW");
    s.run("ZOOMEXTENTS");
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
        s.act("lines beside the design, on the layer every view shows", [&] {
            const cad::Document::UndoPause filling(s.document());
            const cad::Bounds design = s.document().extents();
            cad::CommonData onZero;
            for (int i = 0; i < 2000; ++i) {
                const double x = design.max.x + 10.0 + i % 50 * 4.0, y = i / 50 * 4.0;
                s.document().add(cad::EntityValue{onZero, cad::LineData{{x, y, 0}, {x + 0.5, y + 0.5, 0}}, {}});
            }
        });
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
