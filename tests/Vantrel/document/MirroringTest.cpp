#include "document/Mirroring.h"
#include "document/XData.h"
#include "document/vtlBlockInsert.h"
#include "document/vtlPolyline.h"

#include "cad/model/Document.h"

#include <gtest/gtest.h>

namespace {

class Mirrors : public ::testing::Test {
protected:
    Mirrors() {
        for (const char* l : {"TOP-FUSELAGE", "FRONT-GEAR", "SIDE-GEAR"}) doc.layers().add(l);
        doc.addBlock("MainGearFrontView", {}).add(cad::EntityValue{{}, cad::LineData{{0, 0, 0}, {0, 1, 0}}, {}});
    }
    vtlPolyline markedOutline(const char* layer = "TOP-FUSELAGE") {
        vtlPolyline p;
        p.createPolyline(doc, {{1, 2, 0}, {3, 4, 0}}, layer, false);
        p.setMirror();
        return p;
    }
    std::vector<const cad::Entity*> onLayer(const std::string& layer) const {
        std::vector<const cad::Entity*> out;
        for (const cad::Entity* e : doc.modelSpace().entities())
            if (e->layer() == layer) out.push_back(e);
        return out;
    }
    static XData marksOf(const cad::Entity& e) {
        XData x;
        x.readXData(e);
        return x;
    }
    cad::Document doc;
};

}  // namespace

TEST_F(Mirrors, TopViewOutlineMirroredAboutTheXAxis) {
    vtlPolyline p = markedOutline();
    Mirroring::updateMirrorObjects(&doc);
    const auto images = onLayer("TOP-FUSELAGE-MIRROR");
    ASSERT_EQ(images.size(), 1u);
    const cad::Entity& image = *images[0];
    EXPECT_EQ(image.data<cad::PolylineData>().vertices, (PointList{{1, -2, 0}, {3, -4, 0}}));
    EXPECT_EQ(marksOf(*p.entity()).getParam("MObject"), image.handleText());
    EXPECT_TRUE(marksOf(*p.entity()).getBooleanParam("Mirror", false));
    EXPECT_FALSE(marksOf(image).isSet("Mirror"));
    EXPECT_TRUE(image.xdata().items(XData::applicationName).empty());
}

TEST_F(Mirrors, FrontViewBlockMirroredAboutTheYAxis) {
    vtlBlockInsert b;
    b.createBlockInsert(doc, {2, -1, 0}, "MainGearFrontView", 1, 1, 0, "FRONT-GEAR");
    b.setMirror();
    Mirroring::updateMirrorObjects(&doc);
    const auto images = onLayer("FRONT-GEAR-MIRROR");
    ASSERT_EQ(images.size(), 1u);
    const Point3 at = images[0]->data<cad::InsertData>().insertionPoint;
    EXPECT_NEAR(at.x, -2.0, 1e-12);
    EXPECT_NEAR(at.y, -1.0, 1e-12);
    EXPECT_EQ(images[0]->common().highlight, 0);
}

TEST_F(Mirrors, UpdatingTwiceLeavesOneImageEach) {
    vtlPolyline p = markedOutline();
    vtlPolyline q = markedOutline();
    p.visible(false);   // an image is shown whatever its source's display mode
    Mirroring::updateMirrorObjects(&doc);
    const std::string firstImage = marksOf(*p.entity()).getParam("MObject");
    Mirroring::updateMirrorObjects(&doc);
    const auto images = onLayer("TOP-FUSELAGE-MIRROR");
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(doc.findEntity(firstImage), nullptr);
    EXPECT_EQ(marksOf(*p.entity()).getParam("MObject"), images[0]->handleText());
    EXPECT_EQ(marksOf(*q.entity()).getParam("MObject"), images[1]->handleText());
    EXPECT_EQ(doc.layers().find("TOP-FUSELAGE-MIRROR")->name, "TOP-FUSELAGE-MIRROR");
}

// Beside a drawing many times the design's size, whose layers' entities are known from its
// last measure: the images of the sources, the one moved onto a view since too, made in the
// drawing's order, and those before them erased.
TEST_F(Mirrors, BesideALargeDrawingEachSourceHasOneImageInTheDrawingsOrder) {
    for (int i = 0; i < 60; ++i) doc.add(cad::LineData{{0, double(i), 0}, {1, double(i), 0}});
    cad::Entity& moved = *doc.modelSpace().entityAt(7);
    vtlPolyline p = markedOutline();
    vtlPolyline q = markedOutline();
    Mirroring::updateMirrorObjects(&doc);
    (void)doc.shownExtents();
    XData mark;
    mark.setParam("Mirror", true);
    mark.writeXData(moved);
    moved.setLayer("TOP-FUSELAGE");
    moved.update();
    Mirroring::updateMirrorObjects(&doc);
    const auto images = onLayer("TOP-FUSELAGE-MIRROR");
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(marksOf(moved).getParam("MObject"), images[0]->handleText());
    EXPECT_EQ(marksOf(*p.entity()).getParam("MObject"), images[1]->handleText());
    EXPECT_EQ(marksOf(*q.entity()).getParam("MObject"), images[2]->handleText());
    EXPECT_EQ(images[0]->data<cad::LineData>().start, (cad::Point{0, -7, 0}));
}

TEST_F(Mirrors, OnlyEntitiesMarkedTrueOnAViewWithAnAxis) {
    vtlPolyline unmarked;
    unmarked.createPolyline(doc, {{1, 2, 0}, {3, 4, 0}}, "TOP-FUSELAGE", false);
    vtlPolyline markedFalse;
    markedFalse.createPolyline(doc, {{1, 2, 0}, {3, 4, 0}}, "TOP-FUSELAGE", false);
    XData no;
    no.setParam("Mirror", false);
    no.writeXData(*markedFalse.entity());
    markedOutline("SIDE-GEAR");   // no plane of symmetry on an axis of the side view
    const int before = doc.modelSpace().count();
    Mirroring::updateMirrorObjects(&doc);
    EXPECT_EQ(doc.modelSpace().count(), before);
}

TEST_F(Mirrors, WhichLayersHoldImages) {
    struct Case {
        const char* layer;
        bool deletedByUpdate;
        bool deletedByDelete;
    };
    const Case cases[] = {
        {"TOP-FUSELAGE-MIRROR", true, true},
        {"TOP-FUSELAGE-Mirror", false, false},
        {"MIRROR", false, true},
        {"XMIRROR", false, true},
        {"XYMIRROR", true, true},
        {"0", false, false},
        {"IRROR", false, false},
    };
    for (const Case& c : cases) {
        for (const bool byUpdate : {true, false}) {
            cad::Document local;
            local.layers().add(c.layer);
            cad::Entity& e = local.add(cad::LineData{{0, 0, 0}, {1, 0, 0}});
            e.setLayer(c.layer);
            XData mark;   // even a marked entity on an image layer is deleted, never mirrored
            mark.setParam("Mirror", true);
            mark.writeXData(e);
            if (byUpdate) Mirroring::updateMirrorObjects(&local);
            else Mirroring::deleteMirrorObjects(&local);
            const bool deleted = local.modelSpace().count() == 0;
            EXPECT_EQ(deleted, byUpdate ? c.deletedByUpdate : c.deletedByDelete)
                << c.layer << (byUpdate ? " update" : " delete");
        }
    }
}

TEST_F(Mirrors, DeleteLeavesSourcesAndAbsentDocumentsAlone) {
    vtlPolyline p = markedOutline();
    Mirroring::updateMirrorObjects(&doc);
    Mirroring::deleteMirrorObjects(&doc);
    EXPECT_TRUE(onLayer("TOP-FUSELAGE-MIRROR").empty());
    EXPECT_TRUE(p.valid());
    Mirroring::updateMirrorObjects(nullptr);
    Mirroring::deleteMirrorObjects(nullptr);
}

TEST_F(Mirrors, AnUpdateIsOneUndoStep) {
    markedOutline();
    doc.clearUndo();
    Mirroring::updateMirrorObjects(&doc);
    Mirroring::updateMirrorObjects(&doc);
    ASSERT_TRUE(doc.undo());
    ASSERT_EQ(onLayer("TOP-FUSELAGE-MIRROR").size(), 1u);
    ASSERT_TRUE(doc.undo());
    EXPECT_TRUE(onLayer("TOP-FUSELAGE-MIRROR").empty());
}
