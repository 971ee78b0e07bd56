#include "SurfaceDocumentFake.h"

#include "document/vtlBlockInsert.h"
#include "document/vtlPolyline.h"

#include "cad/model/Block.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using fake::deg;

bool mirrored(const cad::Entity* e) {
    XData x;
    return e && x.readXData(*e) && x.getParam("Mirror") == "True";
}

void expectPoints(const PointList& actual, const PointList& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9);
        EXPECT_NEAR(actual[i].z, 0.0, 1e-12);
    }
}

const cad::InsertData& insertOf(const std::unique_ptr<vtlBlockInsert>& b) { return b->entity()->data<cad::InsertData>(); }

class SurfaceViews : public ::testing::Test {
protected:
    SurfaceViews() {
        for (const char* view : {"TOP-", "SIDE-", "FRONT-"})
            for (const char* kind : {"AFTWING", "VERTICALTAIL"}) drawing.doc.layers().add(std::string(view) + kind);
        drawing.doc.layers().add("DIMENSIONS");
        drawing.doc.setCurrentLayer("DIMENSIONS");
        // The section drawings, as loaded once from their files.
        for (const char* name : {"naca2412", "naca0012"}) drawing.doc.addBlock(name, {});
    }
    /// One segment; 'vertical' stands it upright as a fin.
    std::unique_ptr<LiftingSurfaceClass> surface(const Point3& ref, double rootChord, double taper, double semiSpan,
                                                 bool vertical, int nSeg = 1) {
        auto ls = std::make_unique<LiftingSurfaceClass>();
        ls->mydrawing = ls->mydocument = &drawing;
        ls->ls_type = vertical ? "VERTICALTAIL" : "AFTWING";
        ls->ls_handle = 12;
        ls->ref_point = ref;
        ls->nSegments(nSeg);
        for (int i = 0; i < nSeg; ++i) {
            LiftingSurfaceSegment& s = *ls->segment(i);
            s.root_section = drawing.airfoils.at("2412");
            s.tip_section = drawing.airfoils.at("0012");
            s.root_chord = rootChord;
            s.taper_ratio = taper;
            s.semi_span = semiSpan / nSeg;
            s.Dihedral = vertical ? std::numbers::pi / 2 : 0.0;
        }
        ls->recalcValues();
        return ls;
    }
    fake::SurfaceDocument drawing;
};

}  // namespace

TEST_F(SurfaceViews, WingTopOutlineByScaleAndSymmetry) {
    struct Case {
        double scale;
        bool symmetric, twin;
        bool closed, mirror;
    };
    for (const Case& c : {Case{1, true, false, false, true}, Case{2, true, false, false, true},
                          Case{1, false, false, true, false}, Case{1, false, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.scale << c.symmetric << c.twin);
        drawing.scale = c.scale;
        auto ls = surface({2, 0, 0.5}, 1.6, 0.5, 5.0, false);
        ls->Symmetric = c.symmetric;
        ls->Twin = c.twin;
        ls->createTopView();
        ASSERT_TRUE(ls->top_outline && ls->top_outline->valid());
        const double s = c.scale;
        expectPoints(ls->top_outline->coordinates(), {{1.6 * s, 0}, {1.8 * s, 5 * s}, {2.6 * s, 5 * s}, {3.2 * s, 0}});
        EXPECT_EQ(ls->top_outline->closed(), c.closed);
        EXPECT_EQ(mirrored(ls->top_outline->entity()), c.mirror);
        EXPECT_EQ(ls->top_outline->layerName(), "TOP-AFTWING");
        EXPECT_FALSE(ls->top_block1 || ls->top_block2);
        EXPECT_EQ(drawing.doc.currentLayer(), "DIMENSIONS");
    }
}

TEST_F(SurfaceViews, WingSideShowsSectionsAndFrontItsThickness) {
    auto ls = surface({2, 0, 0.5}, 1.6, 0.5, 5.0, false);
    ls->Symmetric = true;
    ls->segment(0)->root_incidence = deg(2.0);
    ls->segment(0)->Twist = deg(-1.0);
    ls->recalcValues();
    ls->createSideView();
    ls->createFrontView();
    EXPECT_FALSE(ls->side_outline);
    ASSERT_TRUE(ls->side_block1 && ls->side_block2);
    const cad::InsertData& root = insertOf(ls->side_block1);
    EXPECT_EQ(root.blockName, "naca2412");
    EXPECT_NEAR(root.insertionPoint.x, 2.0, 1e-12);
    EXPECT_NEAR(root.insertionPoint.y, 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(root.xScale, 1.6);
    EXPECT_DOUBLE_EQ(root.yScale, 1.6);
    EXPECT_NEAR(root.rotation, -deg(2.0), 1e-12);
    const cad::InsertData& tip = insertOf(ls->side_block2);
    EXPECT_EQ(tip.blockName, "naca0012");
    EXPECT_DOUBLE_EQ(tip.xScale, 0.8);
    EXPECT_NEAR(tip.rotation, -deg(1.0), 1e-12);
    EXPECT_FALSE(mirrored(ls->side_block1->entity()));   // the side view has no mirror image

    ASSERT_TRUE(ls->front_outline);
    const double hr = 0.5 * 1.6 * 0.12, ht = 0.5 * 0.8 * 0.12;
    expectPoints(ls->front_outline->coordinates(), {{0, 0.5 - hr}, {-5, 0.5 - ht}, {-5, 0.5 + ht}, {0, 0.5 + hr}});
    EXPECT_TRUE(ls->front_outline->closed());
    EXPECT_TRUE(mirrored(ls->front_outline->entity()));
}

TEST_F(SurfaceViews, FinOutlinesAndSectionsStandUpright) {
    auto ls = surface({8, 0, 0.3}, 1.2, 0.5, 1.5, true);
    ls->segment(0)->root_incidence = deg(1.0);
    ls->recalcValues();
    ASSERT_FALSE(ls->drawHorizontal());
    ls->createFrontView();
    ls->createSideView();
    ls->createTopView();
    expectPoints(ls->front_outline->coordinates(), {{0.072, 0.3}, {0.036, 1.8}, {-0.036, 1.8}, {-0.072, 0.3}});
    ASSERT_TRUE(ls->side_outline);
    EXPECT_TRUE(ls->side_outline->closed());
    expectPoints(ls->side_outline->coordinates(), {{7.7, 0.3}, {7.85, 1.8}, {8.45, 1.8}, {8.9, 0.3}});
    EXPECT_FALSE(ls->top_outline);
    ASSERT_TRUE(ls->top_block1 && ls->top_block2);
    EXPECT_EQ(ls->top_block1->layerName(), "TOP-VERTICALTAIL");
    EXPECT_DOUBLE_EQ(insertOf(ls->top_block1).yScale, -1.2);
    EXPECT_NEAR(insertOf(ls->top_block1).rotation, deg(1.0), 1e-12);
    EXPECT_DOUBLE_EQ(insertOf(ls->top_block2).yScale, -0.6);
}

TEST_F(SurfaceViews, PointedTipGetsNoTipSection) {
    auto ls = surface({0, 0, 0}, 1.0, 0.0, 2.0, false);
    ls->createSideView();
    EXPECT_TRUE(ls->side_block1 && ls->side_block1->valid());
    EXPECT_FALSE(ls->side_block2);
}

TEST_F(SurfaceViews, SeveralSegmentsAreDrawnAsNamedBlocks) {
    drawing.scale = 2.0;
    auto ls = surface({3, 1, 0.5}, 1.5, 0.8, 6.0, false, 3);
    ls->Symmetric = true;
    ls->createTopView();
    ls->createSideView();
    ls->createFrontView();
    EXPECT_FALSE(ls->top_outline || ls->side_outline || ls->front_outline);
    struct Expect {
        const std::unique_ptr<vtlBlockInsert>& ref;
        const char* block;
        Point3 at;
    };
    for (const Expect& e : {Expect{ls->top_block1, "WingTopView12", {6, 2}}, Expect{ls->front_block, "WingFrontView12", {-2, 1}}}) {
        SCOPED_TRACE(e.block);
        ASSERT_TRUE(e.ref && e.ref->valid());
        const cad::InsertData& d = insertOf(e.ref);
        EXPECT_EQ(d.blockName, e.block);
        EXPECT_EQ(d.insertionPoint, e.at);
        EXPECT_EQ(d.xScale, 1.0);
        EXPECT_EQ(d.rotation, 0.0);
        EXPECT_TRUE(mirrored(e.ref->entity()));
        const cad::Block* blk = drawing.doc.findBlock(e.block);
        ASSERT_TRUE(blk);
        ASSERT_EQ(blk->count(), 1);
        const auto& pl = blk->entityAt(0)->data<cad::PolylineData>();
        EXPECT_EQ(pl.vertices.size(), 8u);
        EXPECT_TRUE(pl.closed());   // closed inside the block even for a symmetric half
        EXPECT_EQ(blk->entityAt(0)->layer(), "0");
    }
    // Vertices relative to the reference point, in drawing units.
    const auto& top = drawing.doc.findBlock("WingTopView12")->entityAt(0)->data<cad::PolylineData>();
    EXPECT_NEAR(top.vertices[3].y, 12.0, 1e-9);
    EXPECT_NEAR(top.vertices[0].x, -0.75, 1e-9);
}

TEST_F(SurfaceViews, UpdateRedrawsEveryViewAndWhatHangsOnIt) {
    auto ls = surface({3, 1, 0.5}, 1.5, 0.8, 6.0, false, 2);
    ls->update();
    const std::string before = ls->top_block1->handle();
    const int entities = drawing.doc.modelSpace().count();
    auto cs = std::make_unique<fake::ControlSurface>(1);
    fake::ControlSurface* csp = cs.get();
    ls->inboard_cs = std::move(cs);
    auto bp = std::make_shared<fake::Biplane>();
    ls->biplane = bp;

    ls->segment(1)->semi_span = 4.0;
    ls->update();
    EXPECT_NE(ls->top_block1->handle(), before);
    EXPECT_EQ(drawing.doc.modelSpace().count(), entities);
    EXPECT_NEAR(drawing.doc.findBlock("WingTopView12")->entityAt(0)->data<cad::PolylineData>().vertices[2].y, 7.0, 1e-9);
    EXPECT_EQ(csp->updates, 1);
    EXPECT_EQ(bp->updates, 1);

    // Back to one segment: the named blocks go.
    ls->nSegments(1);
    ls->update();
    EXPECT_FALSE(drawing.doc.findBlock("WingTopView12") || drawing.doc.findBlock("WingSideView12") ||
                 drawing.doc.findBlock("WingFrontView12"));
    EXPECT_TRUE(ls->top_outline && ls->front_outline);
}
