#include "document/Views.h"
#include "document/drawing.h"
#include "document/vtlBlockInsert.h"

#include "cad/model/Document.h"

#include <gtest/gtest.h>

#include <optional>

namespace {


// One component drawn as a block in each view, at the reference point (1, 0.5, 0.2) m.
class Alignment : public ::testing::Test {
protected:
    Alignment() {
        design.drawing_scale = 10.0;   // drawing units per metre
        doc.addBlock("Seat", {}).add(cad::EntityValue{{}, cad::LineData{{0, 0, 0}, {1, 0, 0}}, {}});
        top = blockAt({10, 5, 0});
        side = blockAt({10, 2, 0});
        front = blockAt({-5, 2, 0});
    }
    vtlBlockInsert blockAt(Point3 p) {
        vtlBlockInsert b;
        b.createBlockInsert(doc, p, "Seat", 1, 1, 0, "0");
        return b;
    }
    static void expectPoint(const std::optional<Point3>& p, double x, double y) {
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, x, 1e-12);
        EXPECT_NEAR(p->y, y, 1e-12);
    }
    static void expectPoint(const Point3& p, Point3 expected) {
        EXPECT_NEAR(p.x, expected.x, 1e-12);
        EXPECT_NEAR(p.y, expected.y, 1e-12);
        EXPECT_NEAR(p.z, expected.z, 1e-12);
    }
    cad::Document doc;
    drawing design;
    Point3 ref{1, 0.5, 0.2};
    vtlBlockInsert top, side, front;
};

}  // namespace

TEST_F(Alignment, TopBlockDragged) {
    top.insertionPoint({12, 7, 0});
    Views::resyncBlockTopView(&ref, &top, &side, &front, design);
    expectPoint(ref, {1.2, 0.7, 0.2});
    expectPoint(side.insertionPoint(), 12, 2);
    expectPoint(front.insertionPoint(), -7, 2);
}

TEST_F(Alignment, SideBlockDragged) {
    side.insertionPoint({12, 3, 0});
    Views::resyncBlockSideView(&ref, &top, &side, &front, design);
    expectPoint(ref, {1.2, 0.5, 0.3});
    expectPoint(top.insertionPoint(), 12, 5);
    expectPoint(front.insertionPoint(), -5, 3);
}

TEST_F(Alignment, FrontBlockDragged) {
    front.insertionPoint({-7, 3, 0});
    Views::resyncBlockFrontView(&ref, &top, &side, &front, design);
    expectPoint(ref, {1.0, 0.7, 0.3});
    expectPoint(top.insertionPoint(), 10, 7);
    expectPoint(side.insertionPoint(), 10, 3);
}

TEST_F(Alignment, AbsentBlocksAreLeftOut) {
    top.insertionPoint({12, 7, 0});
    Views::resyncBlockTopView(&ref, &top, nullptr, &front, design);
    expectPoint(ref, {1.2, 0.7, 0.2});
    expectPoint(front.insertionPoint(), -7, 2);
}

TEST_F(Alignment, NothingToAlignChangesNothing) {
    top.insertionPoint({12, 7, 0});
    vtlBlockInsert deleted = blockAt({12, 7, 0});
    deleted.freeEntity();
    Views::resyncBlockTopView(&ref, &deleted, &side, &front, design);
    Views::resyncBlockTopView(&ref, nullptr, &side, &front, design);
    Views::resyncBlockTopView(nullptr, &top, &side, &front, design);

    // deleted by the user, not through the wrapper
    doc.deleteEntity(*side.entity());
    Views::resyncBlockSideView(&ref, &top, &side, &front, design);
    expectPoint(ref, {1, 0.5, 0.2});
    expectPoint(front.insertionPoint(), -5, 2);
}

// A reference the last step scaled or mirrored is no move of its component: its step's read-back
// is told why (a rescale of the whole drawing scales it with the drawing's unit, no edit); one the
// step only moved is read by its place.
TEST_F(Alignment, AReferenceScaledOrMirroredByTheStepIsNamed) {
    const auto step = [&](auto change) {
        doc.beginUndoGroup();
        cad::Entity& e = *top.entity();
        e.invalidate();
        change(e.change<cad::InsertData>());
        e.update();
        doc.endUndoGroup();
    };
    step([](cad::InsertData& d) {
        for (double* scale : {&d.xScale, &d.yScale, &d.zScale}) *scale *= 1.1;
        d.insertionPoint = {12, 7, 0};
    });
    EXPECT_TRUE(top.reshapedByLastStep().starts_with("it is scaled")) << top.reshapedByLastStep();
    EXPECT_EQ(top.reshapedByLastStep(1.1), "");

    step([](cad::InsertData& d) { d.xScale = -d.xScale; });
    EXPECT_TRUE(top.reshapedByLastStep().starts_with("it is mirrored")) << top.reshapedByLastStep();

    step([](cad::InsertData& d) { d.insertionPoint = {14, 7, 0}; });
    EXPECT_EQ(top.reshapedByLastStep(), "");
    Views::resyncBlockTopView(&ref, &top, &side, &front, design);
    expectPoint(ref, {1.4, 0.7, 0.2});
    expectPoint(side.insertionPoint(), 14, 2);
}
