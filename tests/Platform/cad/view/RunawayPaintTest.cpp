// Paints that once ran without end: blocks nested far deeper than a reference shows them,
// references nested many to a level, fills whose outline runs out to 1e300 and hatch
// patterns far from their base point. Each ends, and shows what its bounds say.

#include "../RunawayDrawings.h"
#include "ViewFixture.h"

#include "cad/geom/Pick.h"
#include "cad/view/DrawingPrinter.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using namespace cad;

using RunawayPaint = ViewFixture;

namespace {

EntityValue inColor(EntityVariant data, int color) {
    CommonData c;
    c.color = color;
    return EntityValue{c, std::move(data), {}};
}

bool isRed(QRgb c) { return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80; }

}  // namespace

// A reference shows its blocks to Block::shownLevels levels: a tick at each, and none of
// those nested deeper, which a click there does not take either.
TEST_F(RunawayPaint, BlocksNestedPastTheLevelsShownShowAndPickWhatTheirBoundsHold) {
    const Entity& ref = doc.add(InsertData{runaway::nestTicks(doc, 20000), {0, 0, 0}, 1, 1, 1, 0});
    view.setViewCenter({8, 0, 0});   // x from -2 to 18
    const QImage img = render();
    const auto pixel = [](double x, double y) { return QPoint(static_cast<int>(100 + 10 * (x - 8)), static_cast<int>(100 - 10 * y)); };
    for (int level = 1; level <= Block::shownLevels + 1; ++level) {
        const Point tick{level - 1 + 0.25, 0.25, 0};   // the middle of the tick of that level
        const bool shown = level <= Block::shownLevels;
        EXPECT_EQ(inkNear(img, pixel(tick.x, tick.y), 1), shown) << level;
        EXPECT_EQ(geom::entityAt({&ref}, tick, 0.05) == &ref, shown) << level;
    }
}

// 8^10 lines on one another: each block placed again where the reference placed it alike is
// drawn once, so the paint draws the eight lines there are to see, and ends.
TEST_F(RunawayPaint, ReferencesManyToALevelDrawEachPlacementOnce) {
    doc.add(InsertData{runaway::eightALevel(doc), {0, 0, 0}, 1, 1, 1, 0});
    const QImage img = render();
    for (const auto& [x, y] : {std::pair{0.5, 0.5}, {-0.5, 0.5}, {0.0, -1.0}}) EXPECT_TRUE(inkNear(img, pixelOf(x, y), 1)) << x << ", " << y;
}

// A thousand references of a symbol of 300 lines (spokes from its middle), alone or within one
// block, the drawing at its extents: every reference shows its symbol, the last placed as the
// first, on screen and in print. Once a paint had drawn 262 144 lines within references it drew
// the rest as their boxes, whose middles are empty, and the top rows showed none.
TEST_F(RunawayPaint, EveryReferenceOfManyShowsItsSymbolOnScreenAndInPrint) {
    constexpr int columns = 40, rows = 25;
    // How many references show ink at their middle, given where a drawing point lands and what is ink.
    const auto middlesInked = [&](const QImage& img, const std::function<QPointF(Point)>& pixel, const std::function<bool(QRgb)>& ink) {
        int inked = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const QPoint at = pixel({double(c), double(r), 0}).toPoint();
                bool found = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) found = found || ink(img.pixel(at + QPoint(dx, dy)));
                inked += found ? 1 : 0;
            }
        return inked;
    };
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "within one block" : "each a reference of its own");
        doc.clear();
        Block& star = doc.addBlock("STAR", {0, 0, 0});
        for (int i = 0; i < 300; ++i) {
            const double a = 2 * std::numbers::pi * i / 300;
            star.add(EntityValue{{}, LineData{{0, 0, 0}, {0.45 * std::cos(a), 0.45 * std::sin(a), 0}}, {}});
        }
        Block& into = nested ? doc.addBlock("SHEET", {0, 0, 0}) : doc.modelSpace();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) into.add(EntityValue{{}, InsertData{"STAR", {double(c), double(r), 0}, 1, 1, 1, 0}, {}});
        if (nested) doc.add(InsertData{"SHEET", {0, 0, 0}, 1, 1, 1, 0});
        view.resize(820, 520);
        view.zoomExtents();
        const QImage img = render();
        EXPECT_EQ(middlesInked(img, [&](Point p) { return view.toPixel(p); }, [](QRgb c) { return (c & 0xffffff) != 0; }), columns * rows)
            << "on screen";

        // A print preview of the extents on a landscape sheet: black lines on white paper (its
        // shadow a grey lighter than them), the extents (the outermost spokes' ends) where the
        // ink begins and ends.
        DrawingPrinter printer(&doc);
        printer.setOrientation(2);
        printer.setMargins({0, 0, 0, 0});
        printer.windowToExtents();
        printer.scaleToFit();
        QImage sheet(1400, 1000, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&sheet);
            printer.paintPreview(p, sheet.rect());
        }
        const auto dark = [](QRgb c) { return qGray(c) < 40; };
        QRect inkBox;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x)
                if (dark(sheet.pixel(x, y))) inkBox |= QRect(x, y, 1, 1);
        ASSERT_FALSE(inkBox.isEmpty());
        const std::array<double, 4> w = printer.printWindow();
        const auto onSheet = [&](Point p) {
            return QPointF(inkBox.left() + (p.x - w[0]) / (w[2] - w[0]) * inkBox.width(),
                           inkBox.bottom() - (p.y - w[1]) / (w[3] - w[1]) * inkBox.height());
        };
        EXPECT_EQ(middlesInked(sheet, onSheet, dark), columns * rows) << "in print";
    }
}

// A fill's outline is cut to the view before the painter fills it: a bulge of 1e300 makes a
// circle of radius 2.5e301 below the square's lower side, which fills the view below it; one
// no double can place, or too flat to tell from its chord, leaves the side straight. Filled
// by a solid hatch and by a closed polyline's fill of lines alike.
TEST_F(RunawayPaint, FillsWithABulgeNoDrawingsArcHasFillWhatTheirOutlineHolds) {
    struct Case {
        double bulge;
        bool below;   // whether the view below the square is inside the outline
    };
    for (const Case c : {Case{1e300, true}, Case{1.7e308, false}, Case{5e-324, false}}) {
        SCOPED_TRACE(c.bulge);
        doc.clear();
        doc.add(inColor(runaway::hatch({{0, 0, c.bulge}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true), 1));
        QImage img = render();
        EXPECT_TRUE(isRed(img.pixel(pixelOf(5, 5))));
        EXPECT_EQ(isRed(img.pixel(pixelOf(5, -5))), c.below);
        EXPECT_FALSE(inkNear(img, pixelOf(-5, 5), 1));

        doc.clear();
        CommonData lines;
        lines.color = 1;
        lines.fillMode = 9;
        lines.fillColor = 1;
        PolylineData square{{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}};
        square.flag = 1;
        square.bulges = {c.bulge, 0, 0, 0};
        doc.add(EntityValue{lines, square, {}});
        img = render();
        int below = 0;   // pixels of the pattern's lines under the square's lower side
        for (int y = 110; y < 200; ++y)
            for (int x = 0; x < 200; ++x) below += (img.pixel(x, y) & 0xffffff) != 0;
        EXPECT_EQ(below > 0, c.below) << below;
        EXPECT_FALSE(inkNear(img, pixelOf(-5, 5), 1));
    }
}

// Rows of a pattern whose numbers from its base point have no next one in doubles, and
// dashes as far along them: the paint ends and shows the boundary.
TEST_F(RunawayPaint, HatchPatternsFarFromTheirBasePointPaint) {
    struct Case {
        const char* name;
        double x, y;
        std::vector<double> dashes;
        double spacing = 1.0;
    };
    const Case cases[] = {{"rows at 1e16", 0, 1e16, {}},
                          {"dashes at 1e16", 1e16, 0, {0.5, -0.25}},
                          {"rows a thousandth apart at 9e12", 0, 9e12, {}, 0.001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.clear();
        doc.add(inColor(runaway::hatch(runaway::square(c.x, c.y, 10), false, c.spacing, c.dashes), 1));
        view.setViewCenter({c.x + 6, c.y + 6, 0});   // where doubles are 2 apart: a place they hold
        const QImage img = render();
        EXPECT_TRUE(inkNear(img, QPoint(40, 110), 2));    // the left side
        EXPECT_TRUE(inkNear(img, QPoint(140, 110), 2));   // the right side
    }
}
