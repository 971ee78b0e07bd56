// Drawings whose loops and nesting once kept the program at work without end or ended it,
// made by ezdxf as the test runs, opened in the real program: hatch patterns far from their
// base point, blocks nested 20 000 deep, references nested eight a level over ten levels and
// hatch outlines with a bulge no arc of a drawing has. Each opens without a word, shows,
// answers a click and saves into a file that opens again holding what it held. And drawings
// whose size is the doubles' own, zoomed to either end of what a view shows.

#include "OutsideDrawings.h"
#include "ProgramSession.h"
#include "SessionFiles.h"
#include "SessionScripts.h"

#include "PythonScript.h"
#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "cad/view/ViewTransform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using session::ProgramSession;
using session::runSession;

namespace {

/// How many blocks the drawing holds and how many entities each block and the model space hold.
std::vector<int> heldBy(const cad::Document& doc) {
    std::vector<int> held{doc.modelSpace().count()};
    for (const cad::Block* b : doc.blocks()) held.push_back(b->count());
    return held;
}

}  // namespace

TEST(RunawayDrawingSessions, EachOpensShowsAnswersAClickAndSavesWhole) {
    runSession("drawings that once ran without end", [](ProgramSession& s) {
        const std::vector<std::filesystem::path> files = session::drawingsWrittenBy(RUNAWAY_DRAWINGS_SCRIPT, s.folder() / "runaway");
        ASSERT_EQ(files.size(), 9u);
        for (const std::filesystem::path& file : files) {
            const std::string name = file.filename().string();
            SCOPED_TRACE(name);
            const std::size_t boxes = s.boxes().size();
            session::openDrawing(s, file);
            EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
            const std::vector<int> read = heldBy(s.document());
            session::showAndClick(s, name);
            const std::filesystem::path saved = s.folder() / ("saved-" + name);
            session::saveAsAndReopen(s, saved);
            EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
            EXPECT_EQ(heldBy(s.document()), read);
            session::showAndClick(s, "the save of " + name);
            if (name == "blocks-nested-20000-deep.dxf") continue;   // ezdxf's audit recurses a level a block
            const testing_support::ScriptRun audit =
                testing_support::runPythonScript(EZDXF_INTEROP_SCRIPT, {"audit", saved.string()}, s.folder() / "audit.log");
            EXPECT_EQ(audit.status, 0) << audit.output;
        }
    });
}

namespace {

/// A drawing of lines, with the view it was left at and named views of the given heights.
std::filesystem::path drawingOf(const std::filesystem::path& file, const std::vector<std::pair<cad::Point, cad::Point>>& lines,
                                cad::Point viewCentre, double viewHeight, const std::vector<std::pair<std::string, double>>& views) {
    cad::Document doc;
    for (const auto& [a, b] : lines) doc.add(cad::LineData{a, b});
    doc.showAt(viewCentre, viewHeight, viewHeight);
    for (const auto& [name, height] : views) {
        doc.views().add(name);
        doc.views().change(name).height = height;
    }
    doc.saveAs(file.string());
    return file;
}

/// The wheel turned a notch over the view's middle: delta 120 or -120.
void turnWheel(ProgramSession& s, int delta) {
    s.act("wheel " + std::to_string(delta), [&] {
        const QPointF middle = QRectF(s.view().viewport()->rect()).center();
        QWheelEvent wheel(middle, s.view().viewport()->mapToGlobal(middle), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(s.view().viewport(), &wheel);
    });
}

/// The view as the user meets it: painted on the screen, clicked, and saved.
void paintPickAndSave(ProgramSession& s, const std::string& what) {
    s.act("paint " + what, [&] { s.view().viewport()->repaint(); });
    const QPoint middle = s.view().viewport()->rect().center();
    s.act("click " + what, [&] { QTest::mouseClick(s.view().viewport(), Qt::LeftButton, {}, middle); });
    s.run("SAVE");
}

/// Whether the view stands where it can show: a pixel a normal number, its edges finite.
void expectShowable(ProgramSession& s, const std::string& what) {
    const cad::ViewTransform& v = s.view().transform();
    EXPECT_TRUE(std::isnormal(v.pixelSize())) << what << ": a pixel of " << v.pixelSize();
    const cad::Bounds b = v.visible();
    EXPECT_TRUE(std::isfinite(b.min.x) && std::isfinite(b.max.x) && std::isfinite(b.min.y) && std::isfinite(b.max.y)) << what;
    EXPECT_GE(v.height(), cad::ViewTransform::smallestHeight) << what;
    EXPECT_LE(v.height(), cad::ViewTransform::largestHeight) << what;
}

/// Turns the wheel notches times the way that makes the view's height grow (out) or shrink,
/// each notch painted, clicked and saved: the height must come to a stop, and stay there.
void wheelToTheLimit(ProgramSession& s, bool out, int notches, const std::string& drawingName) {
    const bool reversed = s.view().displaySettings().reverseWheelMouseZoom;
    const int delta = (cad::CadView::wheelZoomFactor(120, reversed) > 1.0) == out ? 120 : -120;
    int still = 0;
    for (int i = 0; i < notches; ++i) {
        const double before = s.view().viewHeight();
        turnWheel(s, delta);
        const std::string what = drawingName + (out ? ", notch out " : ", notch in ") + std::to_string(i + 1);
        expectShowable(s, what);
        paintPickAndSave(s, what);
        if (s.view().viewHeight() == before) ++still;
        else ASSERT_EQ(still, 0) << what << ": moved again after it stopped";
    }
    EXPECT_GT(still, 0) << drawingName << ": the view never stopped";
    if (out) EXPECT_EQ(s.view().viewHeight(), cad::ViewTransform::largestHeight) << drawingName;
    else EXPECT_EQ(s.view().viewHeight(), cad::ViewTransform::smallestHeight) << drawingName;
}

}  // namespace

// The view stops at the largest and the smallest height it can show, whichever way it is sent
// there: the wheel, ZOOMOUT and ZOOMIN, a zoom window, a pan, a named view, the view a file
// keeps and the print preview; on a drawing across the drawing's whole reach, and on one
// 1e-300 across. Every view on the way paints on the screen, answers a click and saves.
TEST(RunawayDrawingSessions, TheViewStopsWhereItCanStillShowTheDrawing) {
    runSession("the view at its limits", [](ProgramSession& s) {
        const std::vector<std::pair<std::string, double>> views = {{"TINY", 1e-310}, {"NONE", 0.0}, {"HUGE", 1e308}};
        const auto reach = drawingOf(s.folder() / "reach.dxf", {{{-1e300, -1e300, 0}, {1e300, 1e300, 0}}, {{-1, 1, 0}, {1, -1, 0}}},
                                     {1e300, -1e300, 0}, 1e308, views);
        const auto speck = drawingOf(s.folder() / "speck.dxf", {{{0, 0, 0}, {1e-300, 1e-300, 0}}, {{0, 1e-300, 0}, {1e-300, 0, 0}}},
                                     {0, 0, 0}, 1e-310, views);

        // Across the reach: the wheel out (the 46th ZOOMOUT once ended the program), a pan
        // along the reach's edge, ZOOMOUT, a zoom window narrower than a pixel can be there.
        session::openDrawing(s, reach);
        expectShowable(s, "reach.dxf as its file keeps its view");
        s.run("ZOOMEXTENTS");
        wheelToTheLimit(s, true, 40, "reach.dxf");
        for (int i = 0; i < 60; ++i) {
            s.run(i % 2 ? "ZOOMOUT" : "PANRIGHT");
            expectShowable(s, "reach.dxf, ZOOMOUT and PANRIGHT " + std::to_string(i + 1));
        }
        paintPickAndSave(s, "reach.dxf after ZOOMOUT and PANRIGHT");
        s.type("0,0").type("1e-310,1e-310").run("ZOOMWINDOW");
        expectShowable(s, "reach.dxf, ZOOMWINDOW of 1e-310");
        paintPickAndSave(s, "reach.dxf after ZOOMWINDOW");

        // 1e-300 across: the wheel in (about 360 notches once crashed the paint), ZOOMIN,
        // then each named view the file keeps and the print preview at the smallest view.
        session::openDrawing(s, speck);
        expectShowable(s, "speck.dxf as its file keeps its view");
        s.run("ZOOMEXTENTS");
        wheelToTheLimit(s, false, 380, "speck.dxf");
        for (int i = 0; i < 30; ++i) s.run("ZOOMIN");
        expectShowable(s, "speck.dxf after ZOOMIN");
        for (const auto& [name, height] : views) {
            s.type(name).run("VIEWRESTORE");
            expectShowable(s, "speck.dxf, view " + name);
            paintPickAndSave(s, "speck.dxf, view " + name);
        }
        s.run("ZOOMEXTENTS");
        wheelToTheLimit(s, false, 3, "speck.dxf again");
        s.dialog([](QWidget& preview) { preview.grab(); }).run("PPREVIEW");
        EXPECT_TRUE(s.boxes().empty()) << s.boxes().back().text;
    });
}
