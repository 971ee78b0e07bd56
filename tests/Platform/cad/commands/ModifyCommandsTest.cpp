#include "cad/input/JobCodes.h"
#include "cad/model/Grips.h"

#include "CommandFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

using namespace cad;

namespace {

struct ModifyFixture : CommandFixture {
    SelectionSet& set = doc.selectionSet("Grip_SET");
    Entity& line = doc.add(LineData{{0, 0, 0}, {10, 0, 0}});
    Entity& wall = doc.add(LineData{{4, -1, 0}, {4, 1, 0}});
    ModifyFixture() { doc.clearUndo(); }

    /// What a new view of the same drawing paints.
    QImage freshPicture() {
        CadView fresh;
        fresh.resize(view.size());
        fresh.setScrollBars(0);
        fresh.show();
        fresh.setDocument(&doc);
        fresh.setViewCenter(view.viewCenter());
        fresh.setViewHeight(view.viewHeight());
        return fresh.renderToImage();
    }

    std::vector<EntityValue> values() const {
        std::vector<EntityValue> out;
        for (const Entity* e : doc.modelSpace().entities()) out.push_back(e->value());
        return out;
    }
};

}  // namespace

TEST_F(ModifyFixture, MoveCopyRotateScaleMirrorArrayAndErase) {
    set.add(line);
    EXPECT_TRUE(commands.move(set, Point{0, 0, 0}, Point{1, 2, 0}));
    EXPECT_EQ(line.data<LineData>(), (LineData{{1, 2, 0}, {11, 2, 0}}));
    EXPECT_TRUE(commands.copy(set, Point{0, 0, 0}, Point{0, 1, 0}));
    EXPECT_EQ(at(2).data<LineData>(), (LineData{{1, 3, 0}, {11, 3, 0}}));
    EXPECT_TRUE(commands.rotate(set, Point{1, 2, 0}, std::numbers::pi / 2));
    EXPECT_NEAR(line.data<LineData>().end.x, 1.0, 1e-12);
    EXPECT_NEAR(line.data<LineData>().end.y, 12.0, 1e-12);
    EXPECT_TRUE(commands.scale(set, Point{1, 2, 0}, 0.5));
    EXPECT_NEAR(line.data<LineData>().end.y, 7.0, 1e-12);
    EXPECT_TRUE(commands.mirror(set, Point{0, 0, 0}, Point{0, 1, 0}, true));   // about the y axis, source gone
    EXPECT_EQ(count(), 3);
    EXPECT_NEAR(at(2).data<LineData>().end.x, -1.0, 1e-12);
    set.clear();
    set.add(wall);
    EXPECT_TRUE(commands.array(set, 2, 3, 5.0, 10.0));
    EXPECT_EQ(count(), 8);
    EXPECT_EQ(at(7).data<LineData>().start, (Point{24, 4, 0}));
    EXPECT_TRUE(commands.erase(set));
    EXPECT_EQ(count(), 7);
    EXPECT_EQ(undoAll(), 7);
    EXPECT_EQ(count(), 2);
    set.clear();
    EXPECT_FALSE(commands.move(set, Point{}, Point{}));
    EXPECT_EQ(jobs.back(), "error 112 142");
}

TEST_F(ModifyFixture, InteractiveInputsOfMoveAndMirror) {
    set.add(line);
    script.type("0,0").type("@0,5");
    EXPECT_TRUE(commands.move(set));
    EXPECT_EQ(line.data<LineData>().start, (Point{0, 5, 0}));
    script.type("0,0").type("1,0").type("");   // Enter keeps the source
    EXPECT_TRUE(commands.mirror(set));
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(at(2).data<LineData>().end, (Point{10, -5, 0}));
    script.type("0,0").key(Qt::Key_Escape);
    EXPECT_FALSE(commands.rotate(set));
    EXPECT_EQ(undoAll(), 2);
}

TEST_F(ModifyFixture, TrimAndExtendPickUntilEnter) {
    set.add(wall);
    Entity& shortLine = doc.add(LineData{{0, 5, 0}, {2, 5, 0}});
    doc.add(CircleData{{10, 5, 0}, 2});
    doc.clearUndo();
    script.click({8, 0, 0}).type("");
    EXPECT_TRUE(commands.trim(set));
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(at(3).data<LineData>(), (LineData{{0, 0, 0}, {4, 0, 0}}));
    set.clear();
    set.add(at(2));   // the circle is the boundary
    script.click({1.9, 5, 0}).type("");
    EXPECT_TRUE(commands.extend(set));
    EXPECT_EQ(shortLine.data<LineData>().end, (Point{8, 5, 0}));
    EXPECT_EQ(undoAll(), 2);
}

TEST_F(ModifyFixture, BreakMakesACircleAnArcAndALineTwo) {
    Entity& circle = doc.add(CircleData{{0, 10, 0}, 1});
    doc.clearUndo();
    EXPECT_TRUE(commands.breakEntity(EntityRef(circle), Point{1, 10, 0}, Point{0, 11, 0}));
    ASSERT_EQ(count(), 3);
    EXPECT_NEAR(at(2).data<ArcData>().startAngle, std::numbers::pi / 2, 1e-12);
    script.click({5, 0, 0}).type("3,0").type("6,0");
    EXPECT_TRUE(commands.breakEntity());
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(undoAll(), 2);
}

TEST_F(ModifyFixture, FilletsOfLinesAndPolylines) {
    Entity& up = doc.add(LineData{{0, 0, 0}, {0, 10, 0}});
    doc.clearUndo();
    Entity* arc = nullptr;
    EXPECT_TRUE(commands.filletLines(2.0, line, {8, 0, 0}, up, {0, 8, 0}, &arc));
    ASSERT_TRUE(arc);
    EXPECT_NEAR(distance(arc->data<ArcData>().center, {2, 2, 0}), 0.0, 1e-12);
    EXPECT_NEAR(distance(line.data<LineData>().end, {2, 0, 0}), 0.0, 1e-12);
    EXPECT_FALSE(commands.filletLines(1.0, line, {8, 0, 0}, doc.add(LineData{{0, 1, 0}, {5, 1, 0}}), {1, 1, 0}, &arc));
    EXPECT_EQ(arc, nullptr);

    Entity& poly = doc.add(PolylineData{{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, 1, SplineFlag::Straight});
    EXPECT_TRUE(commands.filletVertex(poly, 1.0, 1));
    EXPECT_EQ(poly.vertexCount(), 5);
    EXPECT_TRUE(commands.filletAllVertices(poly, 0.5));
    EXPECT_EQ(poly.vertexCount(), 8);   // the rounded corner has no corner left
    EXPECT_FALSE(commands.filletVertex(poly, 1.0, 0));
}

TEST_F(ModifyFixture, VerticesAndGrips) {
    Entity& poly = doc.add(PolylineData{{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, 0, SplineFlag::Straight});
    EXPECT_TRUE(commands.insertVertex(poly, 0, {2, 0, 0}));
    EXPECT_EQ(poly.vertex(1), (Point{2, 0, 0}));
    EXPECT_TRUE(commands.removeVertex(poly, 1));
    EXPECT_TRUE(commands.removeVertex(poly, 2));
    EXPECT_FALSE(commands.removeVertex(poly, 0)) << "two vertices stay";
    EXPECT_EQ(jobs.back(), "error 215 105");
    Entity& closed = doc.add(PolylineData{{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, 1, SplineFlag::Straight});
    EXPECT_FALSE(commands.removeVertex(closed, 0)) << "three stay in a closed one";

    EXPECT_TRUE(commands.moveGrips(line, {1}, 0.0, 3.0));
    EXPECT_EQ(line.data<LineData>(), (LineData{{0, 0, 0}, {10, 3, 0}}));
    Entity& circle = doc.add(CircleData{{0, 0, 0}, 1});
    EXPECT_TRUE(commands.moveGrips(circle, {1}, 1.0, 0.0));   // a quadrant sets the radius
    EXPECT_DOUBLE_EQ(circle.data<CircleData>().radius, 2.0);
    EXPECT_TRUE(commands.moveGrips(circle, {0}, 1.0, 1.0));   // the centre moves it
    EXPECT_EQ(circle.data<CircleData>().center, (Point{1, 1, 0}));
    Entity& rect = doc.add(RectData{{0, 0, 0}, 4, 2, 0});
    EXPECT_TRUE(commands.moveGrips(rect, {2}, 1.0, 1.0));
    EXPECT_EQ(rect.data<RectData>(), (RectData{{0, 0, 0}, 5, 3, 0}));
    EXPECT_TRUE(commands.moveGrips(rect, {0}, 1.0, 1.0));   // the opposite corner stays
    EXPECT_EQ(rect.data<RectData>(), (RectData{{1, 1, 0}, 4, 2, 0}));
    EXPECT_FALSE(commands.moveGrips(rect, {4}, 1.0, 1.0));
}

// Each command shows its change at once: the view's picture afterwards is the one a new
// view paints of the drawing.
TEST_F(ModifyFixture, EveryEditShowsInThePictureAtOnce) {
    Entity& up = doc.add(LineData{{0, 0, 0}, {0, 8, 0}});
    doc.add(LineData{{1, 0.8, 0}, {2, 0.8, 0}});
    Entity& frame = doc.add(PolylineData{{{-6, -6, 0}, {-2, -6, 0}, {-2, -2, 0}, {-6, -2, 0}}, 1, SplineFlag::Straight});
    Entity& curve = doc.add(PolylineData{{{2, 3, 0}, {5, 7, 0}, {8, 3, 0}, {9, 6, 0}}, 0, SplineFlag::CubicSpline});
    doc.add(CircleData{{6, -5, 0}, 2});
    doc.clearUndo();
    struct Case {
        const char* what;
        std::function<bool()> command;
    };
    const Case cases[] = {
        {"a polyline drawn and closed", [&] {
             script.type("-8,2").type("-4,2").type("-4,6").type("c");
             return commands.drawPolyline();
         }},
        {"a line extended", [&] {
             set.add(wall);
             script.click({1.9, 0.8, 0}).type("");
             return commands.extend(set);
         }},
        {"two lines filleted", [&] { return commands.filletLines(2.0, line, {8, 0, 0}, up, {0, 6, 0}); }},
        {"a corner of a polyline rounded", [&] { return commands.filletVertex(frame, 1.0, 1); }},
        {"every corner of a polyline rounded", [&] { return commands.filletAllVertices(frame, 0.5); }},
        {"a vertex inserted", [&] { return commands.insertVertex(frame, 0, {-4, -8, 0}); }},
        {"a vertex removed", [&] { return commands.removeVertex(frame, 1); }},
        {"a line's grip moved", [&] { return commands.moveGrips(wall, {1}, 2.0, 3.0); }},
        {"a spline's grip moved", [&] { return commands.moveGrips(curve, {1}, 0.0, -3.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.redraw();
        render();   // the picture the change must not outlive
        ASSERT_TRUE(c.command());
        EXPECT_TRUE(render() == freshPicture());
    }
}

TEST_F(ModifyFixture, ARotatedRectangleKeepsItsOppositeCornerAndItsAxes) {
    // 4 x 2 at (1, 1) turned a quarter: the corners by hand are (1,1), (1,5), (-1,5), (-1,1).
    Entity& rect = doc.add(RectData{{1, 1, 0}, 4, 2, std::numbers::pi / 2});
    const std::vector<Point> corners = gripPoints(rect);
    const Point byHand[] = {{1, 1, 0}, {1, 5, 0}, {-1, 5, 0}, {-1, 1, 0}};
    ASSERT_EQ(corners.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, byHand[i].x, 1e-12) << i;
        EXPECT_NEAR(corners[i].y, byHand[i].y, 1e-12) << i;
    }
    EXPECT_TRUE(commands.moveGrips(rect, {2}, -1.0, 1.0));   // the far corner to (-2, 6)
    EXPECT_NEAR(rect.data<RectData>().width, 5.0, 1e-12);
    EXPECT_NEAR(rect.data<RectData>().height, 3.0, 1e-12);

    // Any corner of a turned rectangle: it lands where it was dragged, the opposite one
    // stays, and the sides keep the rotation (each grip's neighbours stay square to it).
    for (double degrees : {30.0, 135.0, -60.0}) {
        for (int grip = 0; grip < 4; ++grip) {
            SCOPED_TRACE(std::to_string(degrees) + " degrees, grip " + std::to_string(grip));
            const double turn = degrees * std::numbers::pi / 180.0;
            Entity& r = doc.add(RectData{{2, -1, 0}, 6, 3, turn});
            const std::vector<Point> before = gripPoints(r);
            // a drag along the rectangle's own diagonal, so the corner stays a corner
            const double u = (grip == 1 || grip == 2) ? 0.5 : -0.5, v = grip >= 2 ? 0.75 : -0.75;
            const Point by{u * std::cos(turn) - v * std::sin(turn), u * std::sin(turn) + v * std::cos(turn), 0};
            EXPECT_TRUE(commands.moveGrips(r, {grip}, by.x, by.y));
            const std::vector<Point> after = gripPoints(r);
            const auto opposite = static_cast<std::size_t>((grip + 2) % 4), moved = static_cast<std::size_t>(grip);
            EXPECT_NEAR(after[moved].x, before[moved].x + by.x, 1e-9);
            EXPECT_NEAR(after[moved].y, before[moved].y + by.y, 1e-9);
            EXPECT_NEAR(after[opposite].x, before[opposite].x, 1e-9);
            EXPECT_NEAR(after[opposite].y, before[opposite].y, 1e-9);
            EXPECT_DOUBLE_EQ(r.data<RectData>().rotation, turn);
            const Point side = after[1] - after[0];
            EXPECT_NEAR(std::atan2(side.y, side.x), turn, 1e-9);
        }
    }
}

TEST_F(ModifyFixture, NothingOnALockedLayerChanges) {
    addLockedLayer("Locked");
    line.setLayer("Locked");
    Entity& up = doc.add(LineData{{0, 0, 0}, {0, 10, 0}});
    Entity& poly = doc.add(PolylineData{{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, 0, SplineFlag::Straight});
    poly.setLayer("Locked");
    doc.clearUndo();
    const auto before = values();
    set.add(wall);
    script.click({8, 0, 0});   // the refusal ends the command
    EXPECT_FALSE(commands.trim(set));
    set.clear();
    set.add(up);
    script.click({9, 0, 0});
    EXPECT_FALSE(commands.extend(set));
    EXPECT_FALSE(commands.breakEntity(EntityRef(line), Point{1, 0, 0}, Point{2, 0, 0}));
    EXPECT_FALSE(commands.filletLines(1.0, line, {8, 0, 0}, up, {0, 8, 0}));
    EXPECT_FALSE(commands.filletVertex(poly, 1.0, 1));
    EXPECT_FALSE(commands.moveGrips(line, {0}, 1.0, 1.0));
    set.add(line);
    EXPECT_FALSE(commands.move(set, Point{}, Point{1, 1, 0}));
    EXPECT_FALSE(commands.erase(set));
    EXPECT_FALSE(commands.makeBlock(std::string("B"), Point{}, set));
    EXPECT_EQ(values(), before);
    EXPECT_FALSE(doc.canUndo());
    for (const char* job : {"132", "133", "134", "135", "137", "217", "112", "116", "171"})
        EXPECT_NE(std::find(jobs.begin(), jobs.end(), std::string("error ") + job + " 106"), jobs.end()) << job;
}

TEST_F(ModifyFixture, MakeBlockReplacesTheEntitiesByOneReference) {
    set.add(line);
    set.add(wall);
    EXPECT_TRUE(commands.makeBlock(std::string("Spar"), Point{4, 0, 0}, set));
    ASSERT_EQ(count(), 1);
    const auto& ref = at(0).data<InsertData>();
    EXPECT_EQ(ref.blockName, "Spar");
    EXPECT_EQ(ref.insertionPoint, (Point{4, 0, 0}));
    EXPECT_EQ(doc.findBlock("Spar")->count(), 2);
    EXPECT_EQ(at(0).bounds().max.x, 10.0);   // shown where the entities were
    set.add(at(0));
    EXPECT_FALSE(commands.makeBlock(std::string("spar"), Point{}, set)) << "a taken name";
    EXPECT_EQ(jobs.back(), "error 171 105");
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(count(), 2);
}

TEST_F(ModifyFixture, ExplodeAnswersThePieces) {
    Entity& rect = doc.add(RectData{{0, 0, 0}, 4, 2, 0});
    EXPECT_EQ(commands.explode(rect).size(), 4u);
    EXPECT_TRUE(commands.explode(line).empty());
}
