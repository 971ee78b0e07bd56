// Paints that once ran without end: blocks nested far deeper than a reference shows them,
// references nested many to a level, fills whose outline runs out to 1e300 and hatch
// patterns far from their base point. Each ends, and shows what its bounds say.

#include "../RunawayDrawings.h"
#include "ViewFixture.h"

#include "cad/geom/Pick.h"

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

// 8^10 lines on one another: the paint draws what its budget holds, the rest as boxes.
TEST_F(RunawayPaint, ReferencesManyToALevelPaintWithinOneBudget) {
    doc.add(InsertData{runaway::eightALevel(doc), {0, 0, 0}, 1, 1, 1, 0});
    const QImage img = render();
    for (const auto& [x, y] : {std::pair{0.5, 0.5}, {-0.5, 0.5}, {0.0, -1.0}}) EXPECT_TRUE(inkNear(img, pixelOf(x, y), 1)) << x << ", " << y;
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
