// Work that once ran without end or past the stack: blocks nested deeper than a reference
// shows them, hatch patterns far from their base point, arcs from bulges no drawing's arc
// has, and splines of many points or a high degree. Each drawing is made here.

#include "RunawayDrawings.h"

#include "cad/model/OpaqueShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using namespace cad;

using runaway::nestTicks;

// A reference shows Block::shownLevels levels of blocks; one nested deeper sizes nothing,
// however deep the file nests them (20 000 once overflowed the stack), and a block that
// holds itself is measured as deep as a reference shows it.
TEST(Nesting, AReferenceIsMeasuredToTheLevelsItShows) {
    constexpr int shown = Block::shownLevels;
    for (const int depth : {1, shown - 1, shown, shown + 1, 20000}) {
        SCOPED_TRACE(depth);
        Document doc;
        const std::string deepest = nestTicks(doc, depth);
        const Bounds b = doc.add(InsertData{deepest, {0, 0, 0}, 1, 1, 1, 0}).bounds();
        const int ticks = std::min(depth, shown);   // the tick of level n stands n - 1 units to the right
        EXPECT_DOUBLE_EQ(b.min.x, 0.0);
        EXPECT_DOUBLE_EQ(b.max.x, ticks - 1 + 0.5);
        EXPECT_DOUBLE_EQ(b.max.y, 0.5);
        // Within another reference, a block shows as many levels fewer.
        EXPECT_DOUBLE_EQ(doc.findBlock(deepest)->bounds(3).max.x, std::min(depth, 3) - 1 + 0.5);
    }
    Document doc;
    Block& loop = doc.addBlock("LOOP", {0, 0, 0});
    loop.add(EntityValue{{}, LineData{{0, 0, 0}, {0.5, 0, 0}}, {}});
    loop.add(EntityValue{{}, InsertData{"LOOP", {1, 0, 0}, 1, 1, 1, 0}, {}});
    EXPECT_DOUBLE_EQ(loop.bounds().max.x, shown - 1 + 0.5);
}

// Eight references a level over ten levels, 8^10 lines: each block is measured once a number
// of levels. The lines, turned an eighth of a turn apart, reach as far every way, and so do
// their bounds.
TEST(Nesting, ReferencesManyToALevelAreMeasuredOnceEach) {
    Document doc;
    const Bounds b = doc.add(InsertData{runaway::eightALevel(doc), {0, 0, 0}, 1, 1, 1, 0}).bounds();
    for (double v : {b.max.x, b.max.y, -b.min.x, -b.min.y}) {
        EXPECT_GE(v, std::sqrt(2.0) * (1 - 1e-12));
        EXPECT_NEAR(v, b.max.x, 1e-9 * b.max.x);
    }
}

// A block copied into another drawing brings every block it shows, however deep they nest.
TEST(Nesting, ABlockCopiedBringsItsBlocksAtAnyDepth) {
    Document from, into;
    nestTicks(from, 20000);
    into.copyBlock(*from.findBlock("D19999"));
    EXPECT_EQ(into.blocks().size(), 20000u);
    EXPECT_EQ(into.findBlock("D0")->count(), 1);
    EXPECT_EQ(into.findBlock("D7")->entityAt(1)->data<InsertData>().blockName, "D6");
}

// A bulge's arc, or none where doubles cannot place one: the segment is its chord then.
TEST(BulgeArcs, AnArcIsPlacedOrTheSegmentIsItsChord) {
    struct Case {
        double bulge;
        bool arc;
        double radius;   // of the chord from (0, 0) to (10, 0): 10 (1 + b^2) / (4 |b|)
    };
    const Case cases[] = {{1.0, true, 5.0},      {-1.0, true, 5.0},       {0.5, true, 6.25},      {1e-6, true, 2500000.0000025},
                          {1e300, true, 2.5e300}, {-1e300, true, 2.5e300}, {1.7e308, false, 0.0},  {5e-324, false, 0.0},
                          {1e-12, false, 0.0},    {0.0, false, 0.0},       {std::numeric_limits<double>::max(), false, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bulge);
        const auto arc = bulgeArc({0, 0, 0}, {10, 0, 0}, c.bulge);
        ASSERT_EQ(arc.has_value(), c.arc);
        if (!arc) continue;
        EXPECT_NEAR(arc->radius, c.radius, 1e-12 * c.radius);
        // Both ends lie on the circle, each within the round-off of its distance from the centre.
        for (const Point end : {Point{0, 0, 0}, Point{10, 0, 0}})
            EXPECT_NEAR(std::hypot(end.x - arc->center.x, end.y - arc->center.y), arc->radius, 1e-12 * arc->radius);
        EXPECT_NEAR(arc->sweep, 4.0 * std::atan(c.bulge), 1e-12);
    }
    // The polyline's own length and area take such a segment as its chord.
    Document doc;
    PolylineData square{{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}};
    square.flag = 1;
    square.bulges = {5e-324, 0, 0, 0};
    const Entity& e = doc.add(square);
    EXPECT_DOUBLE_EQ(e.area(), 100.0);
    EXPECT_DOUBLE_EQ(e.length(), 40.0);
}

// A pattern's rows and dashes are counted before they are walked: far from the base point,
// where a row's number has no next one in doubles, the walk still ends, and what it gives
// stays within the boundary. Near it, every row and dash is there.
TEST(HatchPatterns, RowsAndDashesFarFromTheBasePointEndAndStayInside) {
    struct Case {
        const char* name;
        double x, y, side, spacing;
        std::vector<double> dashes;
        int rows;   // each as long as the side; -1 where doubles cannot tell the rows or dashes apart
    };
    const Case cases[] = {{"near", 0.0, 0.5, 10.0, 1.0, {}, 10},
                          {"rows at 1e16", 0.0, 1e16, 10.0, 1.0, {}, -1},
                          {"rows at 1e13, 0.001 apart", 0.0, 1e13, 1.0, 0.001, {}, -1},
                          {"dashes near", 0.0, 0.5, 10.0, 1.0, {0.5, -0.5}, 10},
                          {"dashes at 1e16", 1e16, 0.5, 10.0, 1.0, {0.5, -0.25}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OpaqueShape s = opaqueShape(runaway::hatch(runaway::square(c.x, c.y, c.side), false, c.spacing, c.dashes));
        double length = 0.0;
        for (const auto& run : s.lines) {
            ASSERT_EQ(run.size(), 2u);
            for (const Point& p : run) {
                EXPECT_GE(p.x, c.x);
                EXPECT_LE(p.x, c.x + c.side);
                EXPECT_GE(p.y, c.y);
                EXPECT_LE(p.y, c.y + c.side);
            }
            length += std::hypot(run[1].x - run[0].x, run[1].y - run[0].y);
        }
        EXPECT_LE(s.lines.size(), 20000u);
        if (c.rows < 0) continue;
        // Half of each row is dashes: 0.5 on, 0.5 off from x = 0.
        EXPECT_NEAR(length, c.rows * c.side * (c.dashes.empty() ? 1.0 : 0.5), 1e-9);
        EXPECT_EQ(s.lines.size(), static_cast<std::size_t>(c.rows * (c.dashes.empty() ? 1 : 10)));
    }
}

// A spline of many points costs what its points do, not their square; a degree no drawing
// uses shows its control polygon.
TEST(HatchPatterns, SplinesOfManyPointsOrAHighDegreeEnd) {
    for (const int degree : {3, 5000}) {
        SCOPED_TRACE(degree);
        const int n = degree == 3 ? 200000 : degree + 1;
        std::vector<double> knots;
        for (int i = 0; i <= degree; ++i) knots.push_back(0.0);
        for (int i = 1; i < n - degree; ++i) knots.push_back(i);
        for (int i = 0; i <= degree; ++i) knots.push_back(n - degree);
        std::vector<Point> control;
        for (int i = 0; i < n; ++i) control.push_back({static_cast<double>(i), std::sin(i * 0.01), 0});
        const std::vector<Point> curve = nurbsCurve(degree, knots, control, {});
        ASSERT_GE(curve.size(), 2u);
        // A clamped curve starts and ends at its end control points.
        EXPECT_NEAR(curve.front().x, 0.0, 1e-9);
        EXPECT_NEAR(curve.back().x, n - 1.0, 1e-6);
        if (degree == 5000) {
            EXPECT_EQ(curve, control);
        }
    }
}
