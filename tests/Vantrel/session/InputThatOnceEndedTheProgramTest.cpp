// Sessions that once ended or froze the program from a fresh start: a real-time pan or zoom
// cancelled with Escape and followed by a key, the 3-D window's tools ended the same way,
// the performance charts after a refused sweep, and every report on a full disk.

#include "DrawingKeys.h"
#include "ProgramSession.h"
#include "SessionScripts.h"

#include "cad/view/CadView.h"
#include "cad/view3d/CadView3D.h"
#include "commands/CommandFramework.h"
#include "core/files/Paths.h"
#include "document/drawing.h"
#include "files/WriteAll.h"
#include "performance/PerformanceChart.h"
#include "performance/PerformanceCharts.h"
#include "threed/window/frmThreeDView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <functional>

using session::ProgramSession;
using session::newDesign;
using session::runSession;

namespace {

/// Where the view looks: its centre and visible height.
struct Look {
    double x, y, height;
};

Look lookOf(const cad::CadView& v) { return {v.viewCenter().x, v.viewCenter().y, v.viewHeight()}; }

/// The components a new one's dialog adds to: wings, engines, equipment and bodies.
std::size_t componentCount(const drawing& d) {
    return d.wings.size() + d.engines.size() + d.equipment.size() + d.nacelles.size();
}

}  // namespace

// PAN or ZOOM, typed or from the menu, cancelled with Escape: the pan is over, nothing runs,
// and the key or word after it moves the view as it does at any time.
TEST(InputThatOnceEndedTheProgram, EscapeEndsARealTimePanOrZoomAndTheKeysWorkAfterIt) {
    struct Then {
        const char* what;
        std::function<void(ProgramSession&)> act;
        Look step;   // the view's move: x in view widths, y in view heights, the height as a factor
    };
    const Then left{"Left", [](ProgramSession& s) { session::pressKey(s, Qt::Key_Left); }, {-0.1, 0.0, 1.0}};
    const Then up{"Up", [](ProgramSession& s) { session::pressKey(s, Qt::Key_Up); }, {0.0, 0.1, 1.0}};
    const Then down{"Down", [](ProgramSession& s) { session::pressKey(s, Qt::Key_Down); }, {0.0, -0.1, 1.0}};
    const Then panUp{"PANUP", [](ProgramSession& s) { session::enterWord(s, "PANUP"); }, {0.0, 0.1, 1.0}};
    const Then zoomIn{"ZOOMIN", [](ProgramSession& s) { session::enterWord(s, "ZOOMIN"); }, {0.0, 0.0, 1.0 / 1.5}};
    const struct {
        const char* word;
        bool typed;   // else from the menu
        Then then;
    } cases[] = {{"PAN", true, left},  {"PAN", true, up},     {"PAN", true, panUp}, {"PAN", false, left},
                 {"ZOOM", true, down}, {"ZOOM", true, zoomIn}, {"ZOOM", false, up}, {"RTZOOM", true, left}};
    for (const auto& c : cases) {
        const std::string name =
            std::string(c.word) + (c.typed ? " typed" : " from the menu") + ", Escape, " + c.then.what;
        runSession(name.c_str(), [&](ProgramSession& s) {
            if (c.typed) session::enterWord(s, c.word);
            else session::runThenEscape(s, c.word);
            EXPECT_FALSE(s.view().isPanning()) << name;
            EXPECT_FALSE(Actions::commandActive()) << name;
            const Look before = lookOf(s.view());
            const double width = s.view().viewWidth();
            c.then.act(s);
            const Look after = lookOf(s.view());
            const double h = before.height;
            EXPECT_NEAR(after.x - before.x, c.then.step.x * width, 1e-9 * h) << name;
            EXPECT_NEAR(after.y - before.y, c.then.step.y * h, 1e-9 * h) << name;
            EXPECT_NEAR(after.height, c.then.step.height * h, 1e-9 * h) << name;
            s.run("ZOOMEXTENTS");
            EXPECT_FALSE(Actions::commandActive()) << name;
        });
    }
}

// The 3-D window's pan and orbit end on Escape, and the arrows pan its view afterwards.
TEST(InputThatOnceEndedTheProgram, TheThreeDToolsEndOnEscapeAndTheArrowsPanAfterIt) {
    runSession("3-D tools", [](ProgramSession& s) {
        newDesign(s);
        for (const char* tool : {"miPan", "miView3D_Orbit"}) {
            bool ended = false;
            double moved = 0.0, width = 0.0;
            s.dialog([&](QWidget& w) {
                 auto& window = dynamic_cast<frmThreeDView&>(w);
                 cad::CadView3D& v = *window.cad3d;
                 window.tool(tool)->trigger();
                 EXPECT_TRUE(v.interacting()) << tool;
                 QTest::keyClick(&v, Qt::Key_Escape);
                 ended = !v.interacting();
                 const double x = v.view().center().x;
                 width = v.view().width();
                 QTest::keyClick(&v, Qt::Key_Left);
                 moved = v.view().center().x - x;
             }).run("3D");
            EXPECT_TRUE(ended) << tool;
            EXPECT_NEAR(moved, -0.1 * width, 1e-9 * width) << tool;
        }
    });
}

// A low airspeed no sweep can use is refused, naming its box, before the charts change; an
// airspeed typed after it sweeps at once.
TEST(InputThatOnceEndedTheProgram, ThePerformanceChartsSweepAfterARefusedSpeedRange) {
    runSession("performance charts", [](ProgramSession& s) {
        newDesign(s);
        std::size_t boxesBefore = 0, boxesAfterRefusal = 0, boxesAfterSweep = 0;
        int plotted = 0;
        s.dialog([&](QWidget& w) {
             auto& f = dynamic_cast<PerformanceCharts&>(w);
             const auto type = [](QLineEdit* box, const char* text) {
                 box->setFocus();
                 box->selectAll();
                 QTest::keyClicks(box, text);
                 QTest::keyClick(box, Qt::Key_Tab);
             };
             boxesBefore = s.boxes().size();
             type(f.SpeedLow, "1e30");
             f.UpdateCharts->click();
             boxesAfterRefusal = s.boxes().size();
             type(f.SpeedLow, "0");
             f.UpdateCharts->click();
             boxesAfterSweep = s.boxes().size();
             for (QLineSeries* line : f.LoDChart->lineSeries()) plotted += line->count();
         }).run("PERFORMANCECHARTS");
        EXPECT_EQ(boxesAfterRefusal, boxesBefore + 1);
        ASSERT_GT(s.boxes().size(), boxesBefore);
        EXPECT_EQ(s.boxes()[boxesBefore].text.rfind("Speed Range (low): enter a number from 0.0 to 661.5 knots;", 0), 0u)
            << s.boxes()[boxesBefore].text;
        EXPECT_EQ(boxesAfterSweep, boxesAfterRefusal);
        EXPECT_GT(plotted, 0);
    });
}

// Every report word, and the performance charts' report, with the disk full: a box names the
// page and the reason, no page is left or shown, and the program goes on.
TEST(InputThatOnceEndedTheProgram, EveryReportOnAFullDiskIsSaidSoAndTheProgramGoesOn) {
    runSession("reports on a full disk", [](ProgramSession& s) {
        newDesign(s);
        const files::testing::InjectedWriteFailure full(ENOSPC, 0);
        const std::string reason = "could not be written: No space left on device.";
        for (const char* word : {"DESIGNCHECKREPORT", "DRAGREPORT", "GEOMETRYREPORT", "DESIGNSUMMARY",
                                 "WEIGHTANDBALANCEREPORT", "CGLIMITSREPORT", "WEIGHTCOMPARISONREPORT", "AEROREPORT"}) {
            const std::size_t before = s.boxes().size();
            s.run(word);
            ASSERT_EQ(s.boxes().size(), before + 1) << word;
            const std::string& text = s.boxes().back().text;
            EXPECT_NE(text.find(reason), std::string::npos) << word << ": " << text;
            EXPECT_NE(text.find(".htm\""), std::string::npos) << word << ": " << text;
        }
        const std::size_t before = s.boxes().size();
        s.dialog([](QWidget& w) { dynamic_cast<PerformanceCharts&>(w).GenerateReport->click(); })
            .run("PERFORMANCECHARTS");
        ASSERT_EQ(s.boxes().size(), before + 1);
        const std::string& said = s.boxes().back().text;
        EXPECT_EQ(said.rfind("The performance report could not be written: ", 0), 0u) << said;
        EXPECT_NE(said.find(reason), std::string::npos) << said;
        for (const auto& entry : std::filesystem::directory_iterator(Paths::getTempFolder()))
            EXPECT_NE(entry.path().extension(), ".htm") << entry.path();
        s.run("ZOOMEXTENTS");
    });
}

// A new component's dialog answered with OK, then, while its place is asked, a menu entry that
// closes or replaces the design: NEW, OPEN of another drawing, UNDO, NEWAIRPLANE. The place is
// no longer asked and nothing is added to any design; the program goes on with the design the
// menu's word left, whose save opens again.
TEST(InputThatOnceEndedTheProgram, AMenuWordWhileANewComponentsPlaceIsPickedAddsNothing) {
    const auto ok = [](QWidget& w) { w.findChild<QPushButton*>("OK")->click(); };
    const char* adds[] = {"INSERTWING", "INSERTENGINE", "INSERTEQUIPMENT", "INSERTBOOM", "INSERTFRAME"};
    const char* menus[] = {"NEW", "OPEN", "UNDO", "NEWAIRPLANE"};
    for (const char* add : adds)
        for (const char* menu : menus) {
            const std::string name = std::string(add) + ", then " + menu + " from the menu at the pick";
            runSession(name.c_str(), [&](ProgramSession& s) {
                const session::SavedFile other = session::newSavedDesign(s);
                newDesign(s);
                s.run("TOPVIEW");
                const std::size_t components = componentCount(*s.design());
                const std::string word = menu;
                if (word == "NEW" || word == "OPEN" || word == "NEWAIRPLANE") s.answerBox(ui::Answer::No);
                if (word == "OPEN") s.chooseFile(other.file);
                if (word == "NEWAIRPLANE") s.wizard(&ProgramSession::finishWithDefaults);
                s.dialog(ok).clickMenu(menu).run(add);
                EXPECT_FALSE(Actions::commandActive()) << name;
                if (word == "NEW") {
                    EXPECT_EQ(s.design(), nullptr) << name;
                    return;
                }
                ASSERT_NE(s.design(), nullptr) << name;
                if (word == "OPEN") {
                    EXPECT_EQ(s.document().fileName(), other.file.string()) << name;
                }
                EXPECT_EQ(componentCount(*s.design()), components) << name;
                const std::size_t boxes = s.boxes().size();
                session::saveAsAndReopen(s, s.folder() / "after.dxf");
                EXPECT_EQ(s.boxes().size(), boxes) << name << ": " << s.boxes().back().text;
            });
        }
}
