// INSERTVERTEX and DELETEVERTEX: the tolerances at their strict limits, ties,
// the echo on the prompt's line, and the refusals.

#include "DraftingFixture.h"

#include "core/text/NumberText.h"

using cad::Point;
using Functions::real2String;

class VertexCommandsTest : public DraftingFixture {
protected:
    /// Pick size 3 pixels, one pixel 0.5 drawing units: an insert tolerance of 3.
    void pickTolerance3() {
        control().input().setPickSize(3);
        view().setViewHeight(0.5 * view().viewport()->height());
        ASSERT_EQ(control().pixelSize(), 0.5);
    }
    std::string runPicked(const char* word, const std::string& point) {
        commandLine().ClearHistory();
        script->type(point);
        run(word);
        return history();
    }
};

TEST_F(VertexCommandsTest, InsertWithinPickToleranceStrictly) {
    pickTolerance3();
    cad::Entity& pl = doc().add(cad::PolylineData{{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 1});
    doc().clearUndo();
    select({&pl});
    std::string h = runPicked("INSERTVERTEX", "50,2.5");
    EXPECT_TRUE(h.starts_with(": \r\nPlease select point for new vertex: " + real2String(50) + ", " + real2String(2.5))) << h;
    EXPECT_EQ(pl.data<cad::PolylineData>().vertices,
              (std::vector<Point>{{0, 0, 0}, {50, 2.5, 0}, {100, 0, 0}, {100, 100, 0}}));
    ASSERT_TRUE(doc().undo());
    EXPECT_FALSE(doc().canUndo());
    h = runPicked("INSERTVERTEX", "50,3");   // exactly the tolerance: refused
    EXPECT_TRUE(h.starts_with(": \r\nPlease select point for new vertex: " + real2String(50) + ", " + real2String(3) +
                              "\r\nSelected point is not on polyline."))
        << h;
    // On the closing edge of a closed polyline, which it draws as any other: the vertex follows the
    // last, within the same tolerance. An open polyline has no such edge.
    h = runPicked("INSERTVERTEX", "48,52");   // 2.83 off the edge y = x
    EXPECT_EQ(h.find("not on polyline"), std::string::npos) << h;
    EXPECT_EQ(pl.data<cad::PolylineData>().vertices,
              (std::vector<Point>{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {48, 52, 0}}));
    ASSERT_TRUE(doc().undo());
    EXPECT_FALSE(doc().canUndo());
    h = runPicked("INSERTVERTEX", "47,53");   // 4.24 off it
    EXPECT_TRUE(h.find("\r\nSelected point is not on polyline.") != std::string::npos) << h;
    pl.change<cad::PolylineData>().flag = 0;
    doc().clearUndo();
    h = runPicked("INSERTVERTEX", "48,52");
    EXPECT_TRUE(h.find("\r\nSelected point is not on polyline.") != std::string::npos) << h;
    EXPECT_EQ(pl.vertexCount(), 3);
    EXPECT_FALSE(doc().canUndo());
    // equally near two segments, both within tolerance: the lower one takes it
    cad::Entity& corner = doc().add(cad::PolylineData{{{0, 200, 0}, {2, 200, 0}, {2, 202, 0}}});
    selection().clear();
    select({&corner});
    runPicked("INSERTVERTEX", "3,199");
    EXPECT_EQ(corner.vertex(1), (Point{3, 199, 0}));
}

TEST_F(VertexCommandsTest, DeleteWithinAQuarterOfTheMeanSegmentStrictly) {
    // open, 4 vertices, length 12: tolerance 12 x 0.25 / 4 = 0.75
    const std::vector<Point> steps{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {8, 4, 0}};
    cad::Entity& pl = doc().add(cad::PolylineData{steps});
    doc().clearUndo();
    select({&pl});
    std::string h = runPicked("DELETEVERTEX", "4.75,4");
    EXPECT_TRUE(h.find("\r\nSelected point is not near polyline.") != std::string::npos) << h;
    EXPECT_EQ(pl.vertexCount(), 4);
    EXPECT_FALSE(doc().canUndo());
    h = runPicked("DELETEVERTEX", "4.7,4");
    EXPECT_TRUE(h.starts_with(": \r\nPlease select vertex to delete: " + real2String(4.7) + ", " + real2String(4))) << h;
    EXPECT_EQ(pl.data<cad::PolylineData>().vertices, (std::vector<Point>{{0, 0, 0}, {4, 0, 0}, {8, 4, 0}}));
    ASSERT_TRUE(doc().undo());
    EXPECT_FALSE(doc().canUndo());
    // equally near vertices 1 and 2: vertex 1 goes
    cad::Entity& close = doc().add(cad::PolylineData{{{0, 9, 0}, {1, 9, 0}, {1.5, 9, 0}, {10, 9, 0}}});
    selection().clear();
    select({&close});
    runPicked("DELETEVERTEX", "1.25,9");
    EXPECT_EQ(close.data<cad::PolylineData>().vertices, (std::vector<Point>{{0, 9, 0}, {1.5, 9, 0}, {10, 9, 0}}));
}

TEST_F(VertexCommandsTest, RefusalsBeforeThePick) {
    addLayer("L", 1);
    cad::Entity& line = doc().add(cad::LineData{{0, 0, 0}, {1, 0, 0}});
    cad::Entity& two = doc().add(cad::PolylineData{{{0, 0, 0}, {1, 0, 0}}});
    cad::Entity& triangle = doc().add(cad::PolylineData{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 1});
    cad::Entity& locked = addOn("L", cad::PolylineData{{{0, 5, 0}, {1, 5, 0}, {2, 5, 0}}});
    struct Case {
        const char* word;
        std::vector<cad::Entity*> selected;
        const char* message;
    };
    const char* noPolyline = "No polyline is selected.  Please select a polyline before executing this command.";
    const char* tooFew = "Selected polyline doesn't have enough points to delete a vertex.";
    const Case cases[] = {
        {"INSERTVERTEX", {}, noPolyline},
        {"DELETEVERTEX", {&line}, noPolyline},
        {"INSERTVERTEX", {&line, &locked, &two}, "Can't modify entities on locked layers."},
        {"DELETEVERTEX", {&two}, tooFew},
        {"DELETEVERTEX", {&triangle}, tooFew},
    };
    for (const Case& c : cases) {
        selection().clear();
        select(c.selected);
        commandLine().ClearHistory();
        run(c.word);
        EXPECT_TRUE(history().starts_with(std::string(": \r\n") + c.message)) << c.word << ": " << history();
        EXPECT_EQ(script->requests(), 0);
        EXPECT_FALSE(doc().canUndo());
    }
    // a cancelled pick: the prompt only
    selection().clear();
    select({&line, &triangle});
    commandLine().ClearHistory();
    cancel();
    run("INSERTVERTEX");
    EXPECT_TRUE(history().starts_with(": \r\nPlease select point for new vertex: ")) << history();
    EXPECT_EQ(history().find("not on"), std::string::npos);
    EXPECT_FALSE(doc().canUndo());
}
