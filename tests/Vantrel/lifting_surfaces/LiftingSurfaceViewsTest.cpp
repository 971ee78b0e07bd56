/*
 * Draws lifting surfaces in top, side and front view and reads edited entities back into the
 * model. A surface built from a few numbers goes through the create methods into the fake drawing;
 * a test then moves, turns or reshapes an entity and calls the matching resync method, which
 * updates the segments and the reference point and redraws what depends on them. Model lengths are
 * multiplied by drawing.scale on the way out and divided by it on the way back, so the scale has
 * to be set before drawing. Counters in the fake control surface and biplane show whether they
 * were told.
 */
#include "SurfaceDocumentFake.h"

#include "document/vtlBlockInsert.h"
#include "document/vtlPolyline.h"

#include "cad/geom/Fillet.h"
#include "cad/model/Block.h"
#include "core/drawing/CadLookup.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

namespace {

using fake::deg;

// The mark is kept in the entity's extended data. A null entity, or one whose data cannot be read,
// counts as not mirrored.
bool mirrored(const cad::Entity* e) {
    XData x;
    return e && x.readXData(*e) && x.getParam("Mirror") == "True";
}

// The size check leaves this helper before the loop could index past the shorter list, but the
// calling test carries on. The z of the drawn points is held against 0, whatever the expected
// points say, as the views are flat.
void expectPoints(const PointList& actual, const PointList& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9);
        EXPECT_NEAR(actual[i].z, 0.0, 1e-12);
    }
}

// The block must exist: neither the pointer nor its entity is tested here, so tests assert the
// block first. The reference points into the entity's data and must not be used after a redraw has
// replaced that entity.
const cad::InsertData& insertOf(const std::unique_ptr<vtlBlockInsert>& b) { return b->entity()->data<cad::InsertData>(); }

class SurfaceViews : public ::testing::Test {
protected:
    // Layers are named by view and surface type, such as "TOP-AFTWING". Just two types are set up,
    // so a test drawing a horizontal tail has to add its own layers. "DIMENSIONS" is made current
    // so that a test can see whether drawing a view puts the user's layer back.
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
        // Set by hand because these tests call the create methods directly, without one of the
        // initialize methods.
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
            // The span passed in is that of the whole half wing, shared equally: 6.0 over three
            // segments gives 2.0 each.
            s.semi_span = semiSpan / nSeg;
            // A dihedral of 90 degrees turns the span direction from sideways to upwards.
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
    // A symmetric surface gets an open outline with the mirror mark, a twin a closed one with the
    // mark, and a single surface a closed one without it.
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
        // The reference point lies at a quarter of the root chord. The root runs from 2 - 0.25 *
        // 1.6 = 1.6 to 3.2. The unswept tip has chord 0.8 and runs from 2 - 0.2 = 1.8 to 2.6.
        // Scale 2 doubles all of it.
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
    // The side view plots x against z, so the reference point (2, 0, 0.5) lands at (2, 0.5). The
    // chord serves as the scale of the section block.
    EXPECT_NEAR(root.insertionPoint.x, 2.0, 1e-12);
    EXPECT_NEAR(root.insertionPoint.y, 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(root.xScale, 1.6);
    EXPECT_DOUBLE_EQ(root.yScale, 1.6);
    EXPECT_NEAR(root.rotation, -deg(2.0), 1e-12);
    const cad::InsertData& tip = insertOf(ls->side_block2);
    EXPECT_EQ(tip.blockName, "naca0012");
    EXPECT_DOUBLE_EQ(tip.xScale, 0.8);
    // The tip's incidence is the root's plus the twist, 2 - 1 = 1 degree, and is drawn with the
    // sign reversed like the root's.
    EXPECT_NEAR(tip.rotation, -deg(1.0), 1e-12);
    EXPECT_FALSE(mirrored(ls->side_block1->entity()));   // the side view has no mirror image

    ASSERT_TRUE(ls->front_outline);
    // Half the section thickness at each end, with 12 percent of the chord for both airfoils:
    // 0.096 at the root and 0.048 at the tip. The outline lies that far above and below z = 0.5,
    // and the span is drawn towards negative x.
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
    // The fin's front outline is its thickness standing upright: half of 12 percent of chord 1.2
    // is 0.072, and at the tip 0.036, from z = 0.3 up to 0.3 + 1.5 = 1.8.
    expectPoints(ls->front_outline->coordinates(), {{0.072, 0.3}, {0.036, 1.8}, {-0.036, 1.8}, {-0.072, 0.3}});
    ASSERT_TRUE(ls->side_outline);
    EXPECT_TRUE(ls->side_outline->closed());
    // For a fin the planform appears in the side view: with chords 1.2 and 0.6 about the quarter
    // point x = 8, the root runs from 7.7 to 8.9 and the tip from 7.85 to 8.45.
    expectPoints(ls->side_outline->coordinates(), {{7.7, 0.3}, {7.85, 1.8}, {8.45, 1.8}, {8.9, 0.3}});
    EXPECT_FALSE(ls->top_outline);
    ASSERT_TRUE(ls->top_block1 && ls->top_block2);
    EXPECT_EQ(ls->top_block1->layerName(), "TOP-VERTICALTAIL");
    // The negative y scale flips the section over, and with it the rotation has the same sign as
    // the incidence, unlike in the side view of a wing.
    EXPECT_DOUBLE_EQ(insertOf(ls->top_block1).yScale, -1.2);
    EXPECT_NEAR(insertOf(ls->top_block1).rotation, deg(1.0), 1e-12);
    EXPECT_DOUBLE_EQ(insertOf(ls->top_block2).yScale, -0.6);
}

TEST_F(SurfaceViews, PointedTipGetsNoTipSection) {
    // Taper 0 makes the tip chord zero, which would mean a block inserted at scale 0. The tip
    // section is left out and the root section still drawn.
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
    // The reference member binds to the surface's own pointer, so ownership stays where it is.
    struct Expect {
        const std::unique_ptr<vtlBlockInsert>& ref;
        const char* block;
        Point3 at;
    };
    // The number in the block names is the surface's handle, 12. At scale 2 the reference point
    // (3, 1, 0.5) lands at (6, 2) from above and at (-2, 1) from the front, where x is minus y.
    for (const Expect& e : {Expect{ls->top_block1, "WingTopView12", {6, 2}}, Expect{ls->front_block, "WingFrontView12", {-2, 1}}}) {
        SCOPED_TRACE(e.block);
        ASSERT_TRUE(e.ref && e.ref->valid());
        const cad::InsertData& d = insertOf(e.ref);
        EXPECT_EQ(d.blockName, e.block);
        EXPECT_EQ(d.insertionPoint, e.at);
        // The vertices inside the block are already scaled, so the insert itself must stay at 1 or
        // the scale would count twice.
        EXPECT_EQ(d.xScale, 1.0);
        EXPECT_EQ(d.rotation, 0.0);
        EXPECT_TRUE(mirrored(e.ref->entity()));
        const cad::Block* blk = drawing.doc.findBlock(e.block);
        ASSERT_TRUE(blk);
        ASSERT_EQ(blk->count(), 1);
        const auto& pl = blk->entityAt(0)->data<cad::PolylineData>();
        // Three segments have four span stations, and each gives a leading and a trailing point.
        EXPECT_EQ(pl.vertices.size(), 8u);
        EXPECT_TRUE(pl.closed());   // closed inside the block even for a symmetric half
        // Entities on layer "0" of a block take on the layer of the insert, so the same definition
        // follows whatever view layer it is placed on.
        EXPECT_EQ(blk->entityAt(0)->layer(), "0");
    }
    // Vertices relative to the reference point, in drawing units.
    const auto& top = drawing.doc.findBlock("WingTopView12")->entityAt(0)->data<cad::PolylineData>();
    // With three segments, vertex 3 is the leading edge at the tip: 6.0 * 2 = 12. Vertex 0 is the
    // root's leading edge, a quarter chord ahead of the reference point: -0.25 * 1.5 * 2 = -0.75.
    EXPECT_NEAR(top.vertices[3].y, 12.0, 1e-9);
    EXPECT_NEAR(top.vertices[0].x, -0.75, 1e-9);
}

TEST_F(SurfaceViews, UpdateRedrawsEveryViewAndWhatHangsOnIt) {
    auto ls = surface({3, 1, 0.5}, 1.5, 0.8, 6.0, false, 2);
    ls->update();
    // A changed handle with an unchanged entity count, checked after the second update, shows that
    // old entities were replaced and not left beside the new ones.
    const std::string before = ls->top_block1->handle();
    const int entities = drawing.doc.modelSpace().count();
    // Attached after the first update, so the counts of 1 below belong to the second one alone.
    auto cs = std::make_unique<fake::ControlSurface>(1);
    fake::ControlSurface* csp = cs.get();
    ls->inboard_cs = std::move(cs);
    auto bp = std::make_shared<fake::Biplane>();
    ls->biplane = bp;

    ls->segment(1)->semi_span = 4.0;
    ls->update();
    EXPECT_NE(ls->top_block1->handle(), before);
    EXPECT_EQ(drawing.doc.modelSpace().count(), entities);
    // The first segment keeps its span of 3 and the second now has 4, so with two segments vertex
    // 2, the tip's leading edge, lies at 7.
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

namespace {

/// A symmetric wing drawn in all three views, with an inboard control surface and a biplane pair to follow.
class SurfaceReadBack : public SurfaceViews {
protected:
    SurfaceReadBack() {
        ls = surface({2, 0, 0.5}, 1.6, 0.5, 5.0, false);
        ls->Symmetric = true;
        ls->recalcValues();
        ls->createFrontView();
        ls->createSideView();
        ls->createTopView();
        auto c = std::make_unique<fake::ControlSurface>(1);
        // The surface takes ownership in the next line. This plain pointer is for reading the
        // counters and is valid as long as the surface keeps its control surface, so not after
        // deleteSurface.
        cs = c.get();
        ls->inboard_cs = std::move(c);
        bp = std::make_shared<fake::Biplane>();
        ls->biplane = bp;
    }
    std::unique_ptr<LiftingSurfaceClass> ls;
    fake::ControlSurface* cs = nullptr;
    std::shared_ptr<fake::Biplane> bp;
    ui::MessageBoxRecorder boxes;
};

}  // namespace

TEST_F(SurfaceReadBack, TipMovedOutwardGivesNewSpanAndSweep) {
    PointList pts = ls->top_outline->coordinates();
    // Points 1 and 2 are the tip's leading and trailing ends. Moving both alike keeps the tip
    // chord, so taper stays 0.5 and the change falls on span and sweep alone.
    for (int i : {1, 2}) {
        pts[i].y += 1.0;
        pts[i].x += 0.3;
    }
    ls->top_outline->coordinates(pts);
    // Taken before the resync, since a redraw is recognised by the new handle.
    const std::string front = ls->front_outline->handle();
    ls->resyncTopView();

    const LiftingSurfaceSegment& seg = *ls->segment(0);
    EXPECT_NEAR(seg.semi_span, 6.0, 1e-12);
    // The shift of 0.3 is spread over the new semi span of 6, not the former 5.
    EXPECT_NEAR(seg.Sweep, std::atan(0.3 / 6.0), 1e-12);
    EXPECT_NEAR(seg.root_chord, 1.6, 1e-12);
    EXPECT_NEAR(seg.taper_ratio, 0.5, 1e-12);
    EXPECT_NEAR(ls->ref_point.x, 2.0, 1e-12);
    EXPECT_EQ(ls->ref_point.y, 0.0);
    EXPECT_NEAR(ls->Span, 12.0, 1e-9);
    expectPoints(ls->top_outline->coordinates(), {{1.6, 0}, {2.1, 6}, {2.9, 6}, {3.2, 0}});
    EXPECT_FALSE(ls->top_outline->closed());
    // The other views follow the model.
    EXPECT_NE(ls->front_outline->handle(), front);
    EXPECT_NEAR(ls->front_outline->coordinates()[1].x, -6.0, 1e-12);
    // The fake notes one letter for each resync, naming the view it came from: T, S or F.
    EXPECT_EQ(cs->resyncs, "T");
    EXPECT_EQ(bp->updates, 1);
    EXPECT_TRUE(boxes.shown().empty());
}

// A vertex added on an edge leaves the shape, and the model, as they were; a corner added or
// taken away is no shape the surface takes: the model stays, the outline is drawn anew from it,
// and the document is told why.
TEST_F(SurfaceReadBack, OutlineReadByItsCorners) {
    // The leading edge runs from (1.6, 0) to (1.8, 5), so (1.7, 2.5) lies on it and is no corner,
    // while (1.5, 2.5) bends it. Removing the last point drops the root's trailing corner.
    const struct {
        const char* what;
        std::function<void(PointList&)> edit;
        const char* unread;
    } cases[] = {
        {"a vertex on the leading edge", [](PointList& p) { p.insert(p.begin() + 1, Point3{1.7, 2.5, 0}); }, ""},
        {"a corner added", [](PointList& p) { p.insert(p.begin() + 1, Point3{1.5, 2.5, 0}); },
         "it has 5 corners, where it takes 4"},
        {"a corner taken away", [](PointList& p) { p.pop_back(); }, "it has 3 corners, where it takes 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Surface and drawing live through all the cases. Each one starts from the outline the
        // previous one left, which works because the model is expected to come back unchanged.
        drawing.unread.clear();
        PointList pts = ls->top_outline->coordinates();
        c.edit(pts);
        ls->top_outline->coordinates(pts);
        // Read after the edit and before the resync: the report names the edited entity, which is
        // gone by the time it is checked.
        const std::string edited = ls->top_outline->handle();
        ls->resyncTopView();

        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(ls->segment(0)->semi_span, 5.0);
        expectPoints(ls->top_outline->coordinates(), {{1.6, 0}, {1.8, 5}, {2.6, 5}, {3.2, 0}});
        if (*c.unread) {
            EXPECT_EQ(drawing.unread, std::vector<std::string>{edited + ": " + c.unread});
            EXPECT_EQ(drawing.doc.findEntity(edited), nullptr);
        } else {
            EXPECT_TRUE(drawing.unread.empty());
        }
    }
}

TEST_F(SurfaceReadBack, SectionBlockMovedUpGivesDihedral) {
    const Point3 at = *ls->side_block2->insertionPoint();
    // The tip section is raised by 0.5 over a span of 5 seen from above, giving a dihedral of
    // atan(0.1). The segment's own length grows to sqrt(25 + 0.25), about 5.025, so its span from
    // above stays 5.
    ls->side_block2->insertionPoint({at.x, at.y + 0.5, 0});
    ls->side_block1->rotation(0.05);
    ls->resyncSideView();
    const LiftingSurfaceSegment& seg = *ls->segment(0);
    EXPECT_NEAR(seg.Dihedral, std::atan(0.5 / 5.0), 1e-12);
    EXPECT_NEAR(seg.semi_span, std::sqrt(25.25), 1e-12);
    EXPECT_NEAR(seg.root_incidence, -0.05, 1e-12);
    EXPECT_NEAR(ls->top_outline->coordinates()[1].y, 5.0, 1e-9);   // the span seen from above stays
    EXPECT_EQ(cs->resyncs, "S");
}

TEST_F(SurfaceReadBack, FrontOutlineTipRaisedGivesDihedral) {
    PointList pts = ls->front_outline->coordinates();
    // Raising both tip points by the same amount moves the middle of the thickness and keeps the
    // thickness itself. The root's middle stays at z = 0.5, so the reference point must not move.
    pts[1].y += 0.5;
    pts[2].y += 0.5;
    ls->front_outline->coordinates(pts);
    ls->resyncFrontView();
    EXPECT_NEAR(ls->segment(0)->Dihedral, std::atan2(0.5, 5.0), 1e-12);
    EXPECT_NEAR(ls->segment(0)->semi_span, std::sqrt(25.25), 1e-12);
    EXPECT_EQ(ls->ref_point.y, 0.0);
    EXPECT_NEAR(ls->ref_point.z, 0.5, 1e-12);
    EXPECT_EQ(cs->resyncs, "F");

    // Unchanged (a thicker outline says nothing of the planform): nothing is redrawn.
    const std::string front = ls->front_outline->handle();
    pts = ls->front_outline->coordinates();
    pts[0].y -= 0.1;
    pts[3].y += 0.1;
    ls->front_outline->coordinates(pts);
    ls->resyncFrontView();
    EXPECT_EQ(ls->front_outline->handle(), front);
    // Control surface and biplane are told even when nothing is redrawn, hence a second F and a
    // count of 2.
    EXPECT_EQ(cs->resyncs, "FF");
    EXPECT_EQ(bp->updates, 2);
}

// Rounded corners are read as the corners they round: a tip raised and rounded gives the
// dihedral as on the sharp outline, and a rounding alone leaves the surface as it was, drawn
// anew with its own corners.
TEST_F(SurfaceReadBack, FrontOutlineFilletedReadsAsItsCorners) {
    // Changes the polyline's data directly, so the entity is invalidated before and updated after
    // the change. The raise has to come before the rounding, because rounding adds vertices and 1
    // and 2 would no longer be the tip. All four corners can take the radius of 0.01: even the
    // short tip edge is 0.096 long.
    const auto edit = [&](double raise) {
        cad::Entity* e = ls->front_outline->entity();
        e->invalidate();
        cad::PolylineData& line = e->change<cad::PolylineData>();
        for (const int tip : {1, 2}) line.vertices[tip].y += raise;
        EXPECT_EQ(cad::geom::filletAllVertices(line, 0.01), 4);
        e->update();
        ls->resyncFrontView();
    };
    edit(0.5);
    EXPECT_NEAR(ls->segment(0)->Dihedral, std::atan2(0.5, 5.0), 1e-12);
    EXPECT_NEAR(ls->segment(0)->semi_span, std::sqrt(25.25), 1e-12);
    EXPECT_NEAR(ls->ref_point.z, 0.5, 1e-12);

    // A copy, not a reference, or the comparison after the second resync would hold the segment
    // against itself.
    const LiftingSurfaceSegment raised = *ls->segment(0);
    edit(0.0);
    // Equal to the last bit: the values are left alone, not worked out again from the rounded
    // outline.
    EXPECT_EQ(ls->segment(0)->semi_span, raised.semi_span);
    EXPECT_EQ(ls->segment(0)->Dihedral, raised.Dihedral);
    // Four vertices are left, so the rounded outline was replaced by one drawn from the model.
    EXPECT_EQ(ls->front_outline->coordinates().size(), 4u);
    EXPECT_TRUE(drawing.unread.empty());
}

TEST_F(SurfaceReadBack, SelectionAndDeletion) {
    EXPECT_TRUE(ls->hitTest(ls->top_outline->handle()));
    EXPECT_TRUE(ls->hitTest(ls->side_block2->handle()));
    EXPECT_FALSE(ls->hitTest("FFFF"));
    ls->selectEntities("SIDE");
    EXPECT_EQ(drawing.selected, (std::vector<std::string>{ls->side_block1->handle(), ls->side_block2->handle()}));
    // The view names are case-sensitive. "top" adds nothing and clears nothing: the two side
    // sections remain, where a match would have added the top outline to them or left it alone in
    // the list.
    ls->selectEntities("top");
    EXPECT_EQ(drawing.selected.size(), 2u);

    // The last surface stays.
    drawing.wings = {ls.get()};
    EXPECT_FALSE(ls->okayToDelete());
    ls->deleteSurface();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "Warning: The design must have at least one lifting surface.  You can't delete the last one.");
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel Warning");
    EXPECT_TRUE(ls->top_outline && ls->mydocument);

    // One of two, a biplane partner: the other goes on alone.
    auto other = surface({2, 0, 2.0}, 1.6, 0.5, 5.0, false, 3);
    // The handle has to be set before drawing, as it becomes part of the block name
    // "WingTopView13" looked for below.
    other->ls_handle = 13;
    other->createTopView();
    other->other_ls = ls.get();
    other->other_ls_handle = 12;
    other->biplane = bp;
    ls->other_ls = other.get();
    drawing.wings = {other.get(), ls.get()};
    // Counted after the partner was drawn, so the difference is what the deletion itself removes.
    const int before = drawing.doc.modelSpace().count();
    ls->deleteSurface();
    EXPECT_EQ(drawing.wings, std::vector<LiftingSurfaceClass*>{other.get()});
    EXPECT_EQ(drawing.doc.modelSpace().count(), before - 4);   // two outlines, two sections
    EXPECT_FALSE(ls->top_outline || ls->side_block1 || ls->front_outline || ls->inboard_cs || ls->mydocument);
    EXPECT_FALSE(other->other_ls || other->biplane);
    EXPECT_EQ(bp->deletes, 1);   // released before both planes let go of it
    EXPECT_EQ(other->other_ls_handle, 0);
    EXPECT_TRUE(drawing.doc.findBlock("WingTopView13"));   // another surface's block stays
    EXPECT_EQ(ls->segment(0), nullptr);
    ls->deleteSurface();   // a second time: nothing
    // With no entities left, empty text must not count as matching one of the empty members.
    EXPECT_FALSE(ls->hitTest(""));
}

TEST_F(SurfaceViews, CreationFromSizingValues) {
    auto wing = std::make_unique<LiftingSurfaceClass>();
    // The span of 10 is halved into a semi span of 5. The mean chord of 1.75 is split into 2.0 at
    // the root and 1.5 at the tip, whose average is 1.75 again.
    wing->initialize_wing(drawing, {2, 0, 0}, "Low Wing", 0, 0, 10.0, 1.75, "AFTWING", "", nullptr);
    const LiftingSurfaceSegment& w = *wing->segment(0);
    EXPECT_NEAR(w.root_chord, 2.0, 1e-12);
    EXPECT_NEAR(w.tip_chord(), 1.5, 1e-12);
    EXPECT_EQ(w.semi_span, 5.0);
    EXPECT_NEAR(w.Dihedral, deg(2.0), 1e-15);
    EXPECT_NEAR(w.root_incidence, deg(2.0), 1e-15);
    EXPECT_EQ(wing->ls_name, "Main Wing");
    EXPECT_TRUE(wing->Symmetric);
    EXPECT_EQ(wing->interference_factor, 1.1);
    EXPECT_EQ(wing->weight_est_type, "Average Method");
    EXPECT_TRUE(wing->top_outline && wing->side_block1 && wing->front_outline);
    EXPECT_TRUE(mirrored(wing->top_outline->entity()));

    drawing.doc.layers().add("TOP-HORIZTAIL");
    drawing.doc.layers().add("SIDE-HORIZTAIL");
    drawing.doc.layers().add("FRONT-HORIZTAIL");
    // Has to be in the list before initialize_ht runs, which takes the tail's root section from
    // it.
    drawing.airfoils["0009"] = fake::namedAirfoil("2412");
    auto ht = std::make_unique<LiftingSurfaceClass>();
    ht->initialize_ht(drawing, {8, 0, 0.5}, "V Tail", 0, 0, 4.0, 0.8, deg(30));
    EXPECT_EQ(ht->interference_factor, 1.03);
    EXPECT_EQ(ht->segment(0)->root_section, drawing.airfoils.at("0009"));
    EXPECT_NE(ht->ls_handle, wing->ls_handle);

    auto vt = std::make_unique<LiftingSurfaceClass>();
    vt->initialize_vt(drawing, {8, 0, 0.5}, "", 0, 0, 2.0, 1.0, true);
    // An upright surface has no second half, so the span of 2.0 is used whole and not halved as
    // for the wing.
    EXPECT_EQ(vt->segment(0)->semi_span, 2.0);
    EXPECT_FALSE(vt->Symmetric);
    EXPECT_TRUE(vt->Twin);
    EXPECT_FALSE(vt->drawHorizontal());
    EXPECT_TRUE(vt->side_outline && vt->top_block1);

    auto tiny = std::make_unique<LiftingSurfaceClass>();
    tiny->initializeDefaults(drawing, {}, "AFTWING", "Stub", -1.0, 1.0, 0, 0, 0, 0, 1.0);
    // A negative span is raised to 1e-8, which keeps the segment's length above zero.
    EXPECT_EQ(tiny->segment(0)->semi_span, 1e-8);
    EXPECT_EQ(tiny->interference_factor, 1.04);
}

TEST_F(SurfaceReadBack, SectionIncidenceComesBackIntoRange) {
    struct Case {
        double rotation, incidence;
    };
    // Cut to 15 digits, this lies slightly below the true value, so the third case sits just
    // inside the half turn and must not wrap round. The error is far below the tolerance of 1e-12.
    const double pi = 3.14159265358979;
    // Incidence is minus the rotation, brought back by a full turn where it passes half a turn: a
    // rotation of -3.5 gives 3.5, which becomes 3.5 - 6.283 = -2.783.
    for (const Case& c : {Case{-3.5, 3.5 - 2 * pi}, Case{3.5, -3.5 + 2 * pi}, Case{-pi, pi}}) {
        SCOPED_TRACE(c.rotation);
        ls->side_block1->rotation(c.rotation);   // the side view shows minus the incidence
        ls->resyncSideView();
        EXPECT_NEAR(ls->segment(0)->root_incidence, c.incidence, 1e-12);
    }
}

TEST_F(SurfaceReadBack, MissingRootSectionIsDrawnAgainFromTheModel) {
    // With the root section gone, the resync takes the model as it stands: the span is unchanged
    // and the section appears again at the reference point, x = 2.0.
    Macros::freeEntity(ls->side_block1);
    const double span = ls->Span;
    ls->resyncSideView();
    ASSERT_TRUE(ls->side_block1 && ls->side_block1->valid());
    EXPECT_EQ(ls->Span, span);
    EXPECT_NEAR(ls->side_block1->insertionPoint()->x, 2.0, 1e-12);
}

TEST_F(SurfaceViews, PlanformBlockIsOnlyMoved) {
    drawing.scale = 2.0;
    auto ls = surface({3, 1, 0.5}, 1.5, 0.8, 6.0, false, 3);
    ls->createTopView();
    ls->createSideView();
    ls->createFrontView();
    const double span = ls->Span;
    // At scale 2 a move by (1.0, -0.5) in the drawing is (0.5, -0.25) in the model, so the
    // reference point goes from (3, 1) to (3.5, 0.75).
    ls->top_block1->move({0, 0, 0}, {1.0, -0.5, 0});
    // Scaling and turning a planform block mean nothing to the model. Both are put back to 1 and
    // 0, and the span is not doubled.
    ls->top_block1->Xscale(2.0);
    ls->top_block1->rotation(0.3);
    ls->resyncTopView();
    EXPECT_NEAR(ls->ref_point.x, 3.5, 1e-12);
    EXPECT_NEAR(ls->ref_point.y, 0.75, 1e-12);
    EXPECT_EQ(ls->top_block1->Xscale(), 1.0);
    EXPECT_EQ(ls->top_block1->rotation(), 0.0);
    EXPECT_NEAR(ls->Span, span, 1e-12);
    EXPECT_NEAR(insertOf(ls->front_block).insertionPoint.x, -1.5, 1e-12);   // the front view follows
}

TEST_F(SurfaceViews, FinTipMovedSidewaysLeansOverAndTurnsFlat) {
    auto ls = surface({8, 0, 0.3}, 1.2, 0.5, 1.5, true);
    ls->createTopView();
    ls->createSideView();
    ls->createFrontView();
    const Point3 tip = *ls->top_block2->insertionPoint();
    // The fin is 1.5 high and its tip now stands 0.5 to the side, so it leans to atan2(1.5, 0.5),
    // about 72 degrees, with a length of sqrt(2.25 + 0.25).
    ls->top_block2->insertionPoint({tip.x, tip.y + 0.5, 0});
    ls->resyncTopView();
    EXPECT_NEAR(ls->segment(0)->Dihedral, std::atan2(1.5, 0.5), 1e-12);
    EXPECT_NEAR(ls->segment(0)->semi_span, std::sqrt(2.5), 1e-12);
    EXPECT_TRUE(ls->top_block1 && ls->top_block2);   // still upright: the sections stay

    // Far enough sideways that it lies below 45 degrees: the top view becomes its planform.
    ls->top_block2->insertionPoint({tip.x, tip.y + 3.0, 0});
    ls->resyncTopView();
    EXPECT_TRUE(ls->drawHorizontal());
    EXPECT_TRUE(ls->top_outline && ls->top_outline->valid());
    // The views change roles when the surface turns flat: the outline takes the place of the
    // sections from above, and the side view shows sections instead of the outline.
    EXPECT_FALSE(ls->top_block1 || ls->top_block2);
    EXPECT_TRUE(ls->side_block1 && ls->side_block1->valid());
}
