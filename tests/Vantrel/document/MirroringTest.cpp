#include "document/Mirroring.h"
#include "document/XData.h"
#include "document/vtlBlockInsert.h"
#include "document/vtlPolyline.h"

#include "cad/model/Document.h"
#include "cad/model/TableReferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

XData marksOf(const cad::Entity& e) {
    XData x;
    x.readXData(e);
    return x;
}

/// A drawing of its own holding one marked outline on "TOP-FUSELAGE" and the image made of it.
struct OneMarkedOutline {
    OneMarkedOutline() {
        for (const char* l : {"TOP-FUSELAGE", "SIDE-FUSELAGE"}) doc.layers().add(l);
        source.createPolyline(doc, {{1, 2, 0}, {3, 4, 0}}, "TOP-FUSELAGE", false);
        source.setMirror();
        Mirroring::updateMirrorObjects(&doc);
    }
    cad::Entity& image() { return *doc.findEntity(marksOf(*source.entity()).getParam("MObject")); }
    cad::Document doc;
    vtlPolyline source;
};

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
    EXPECT_FALSE(marksOf(image).isSet("MObject"));
    EXPECT_EQ(marksOf(image).getParam("MirrorOf"), p.entity()->handleText());
    EXPECT_EQ(marksOf(image).getParam("MirrorImage"), image.handleText());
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

// What lies on a mirror layer and is not an image the design linked: each stays through an
// update and a deletion of the images, and the source's one image is made again beside it.
TEST_F(Mirrors, OnlyTheImagesTheDesignLinkedAreDeleted) {
    struct Case {
        const char* what;
        // given the source (its image made) answers the entity that must stay
        std::function<cad::Entity&(cad::Document&, cad::Entity& source)> put;
    };
    const auto onLayer = [](cad::Document& d, const char* layer) -> cad::Entity& {
        d.layers().add(layer);
        cad::Entity& e = d.add(cad::PolylineData{{{1, -2, 0}, {3, -4, 0}}});
        e.setLayer(layer);
        return e;
    };
    const Case cases[] = {
        {"a user's polyline on the image's layer", [&](cad::Document& d, cad::Entity&) -> cad::Entity& {
             return onLayer(d, "TOP-FUSELAGE-MIRROR");
         }},
        {"a user's layer renamed as a mirror twin", [&](cad::Document& d, cad::Entity&) -> cad::Entity& {
             return onLayer(d, "NOTES-MIRROR");
         }},
        {"a copy of the image, which names the source too", [&](cad::Document& d, cad::Entity& source) -> cad::Entity& {
             return d.addCopy(*d.findEntity(marksOf(source).getParam("MObject")));
         }},
        {"a copy of the image pasted from another drawing", [&](cad::Document& d, cad::Entity& source) -> cad::Entity& {
             cad::Document other;
             other.layers().add("TOP-FUSELAGE-MIRROR");
             return d.addCopy(other.addCopy(*d.findEntity(marksOf(source).getParam("MObject"))));
         }},
        {"an entity marked for an image on a mirror layer", [&](cad::Document& d, cad::Entity&) -> cad::Entity& {
             cad::Entity& e = onLayer(d, "TOP-FUSELAGE-MIRROR");
             XData mark;
             mark.setParam("Mirror", true);
             mark.writeXData(e);
             return e;
         }},
        // a source pasted in with its link from elsewhere, naming what is the user's here
        {"a polyline a pasted source's link names", [&](cad::Document& d, cad::Entity& source) -> cad::Entity& {
             cad::Entity& user = onLayer(d, "TOP-FUSELAGE-MIRROR");
             cad::Entity& pasted = d.addCopy(source);
             XData link = marksOf(pasted);
             link.setParam("MObject", user.handleText());
             link.writeXData(pasted);
             return user;
         }},
    };
    for (const Case& c : cases) {
        for (const bool byUpdate : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (byUpdate ? ", by an update" : ", by a deletion"));
            OneMarkedOutline drawn;
            cad::Document& local = drawn.doc;
            const cad::Entity& stays = c.put(local, *drawn.source.entity());
            const std::string kept = stays.handleText();
            const auto value = stays.value();
            int sources = 0;
            local.modelSpace().forEach([&](const cad::Entity& e) { sources += marksOf(e).getBooleanParam("Mirror", false) && !e.layer().ends_with("MIRROR"); });
            if (byUpdate) Mirroring::updateMirrorObjects(&local);
            else Mirroring::deleteMirrorObjects(&local);
            const cad::Entity* after = local.findEntity(kept);
            ASSERT_NE(after, nullptr);
            EXPECT_EQ(after->value().data, value.data);
            EXPECT_EQ(after->layer(), value.common.layer);
            // each source has one image linked both ways after an update, none after a deletion
            int linked = 0;
            local.modelSpace().forEach([&](const cad::Entity& e) {
                if (const cad::Entity* image = local.findEntity(marksOf(e).getParam("MObject"));
                    image && marksOf(*image).getParam("MirrorOf") == e.handleText())
                    ++linked;
            });
            EXPECT_EQ(linked, byUpdate ? sources : 0);
        }
    }
}

// An image whose source is gone, or has left the views mirrored, goes at the next update, and no
// new one is made; one whose source was drawn anew, its mark written afresh, gives way to a new
// one. A copy of that image, naming the same source, stays.
TEST_F(Mirrors, AnImageWhoseSourceWentGoesAndACopyOfItStays) {
    enum class Source { Deleted, MovedToTheSideView, MarkedAfresh };
    for (const Source what : {Source::Deleted, Source::MovedToTheSideView, Source::MarkedAfresh}) {
        SCOPED_TRACE(static_cast<int>(what));
        OneMarkedOutline drawn;
        cad::Document& local = drawn.doc;
        vtlPolyline& p = drawn.source;
        const std::string image = drawn.image().handleText();
        const std::string copy = local.addCopy(drawn.image()).handleText();
        if (what == Source::Deleted) local.deleteEntity(*p.entity());
        else if (what == Source::MovedToTheSideView) p.entity()->setLayer("SIDE-FUSELAGE");
        else p.setMirror();
        Mirroring::updateMirrorObjects(&local);
        EXPECT_EQ(local.findEntity(image), nullptr);
        EXPECT_NE(local.findEntity(copy), nullptr);
        EXPECT_EQ(local.modelSpace().count(), what == Source::Deleted ? 1 : what == Source::MarkedAfresh ? 3 : 2);
    }
}

// What an earlier version drew carries no link back: the images its sources name, on their mirror
// layers and of their kinds, are taken for the design's as the drawing opens; nothing else is.
TEST_F(Mirrors, ImagesOfAnEarlierVersionAreAdoptedAndNothingElse) {
    struct Case {
        const char* what;
        std::function<void(cad::Document&, cad::Entity& image)> alter;   // the image as the file holds it
        bool adopted;
    };
    const Case cases[] = {
        {"the image as an earlier version wrote it", [](cad::Document&, cad::Entity&) {}, true},
        {"on another mirror layer", [](cad::Document& d, cad::Entity& image) {
             d.layers().add("TOP-GEAR-MIRROR");
             image.setLayer("TOP-GEAR-MIRROR");
         }, false},
        {"on a layer of a view", [](cad::Document&, cad::Entity& image) { image.setLayer("TOP-FUSELAGE"); }, false},
        {"carrying the program's data", [](cad::Document&, cad::Entity& image) {
             XData other;
             other.setParam("MirrorOf", "FFFF");
             other.writeXData(image);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneMarkedOutline drawn;
        cad::Document& local = drawn.doc;
        cad::Entity& image = drawn.image();
        XData().writeXData(image);   // an earlier version's image: no link back
        c.alter(local, image);
        const std::string was = image.handleText();
        Mirroring::adoptEarlierImages(local, {});
        Mirroring::updateMirrorObjects(&local);
        EXPECT_EQ(local.findEntity(was) == nullptr, c.adopted);
        EXPECT_EQ(local.modelSpace().count(), c.adopted ? 2 : 3);
    }

    // an entity of another kind the source names
    OneMarkedOutline drawn;
    drawn.doc.deleteEntity(drawn.image());
    const std::string line = drawn.doc.add(cad::LineData{{1, -2, 0}, {3, -4, 0}}, "TOP-FUSELAGE-MIRROR").handleText();
    XData link = marksOf(*drawn.source.entity());
    link.setParam("MObject", line);
    link.writeXData(*drawn.source.entity());
    Mirroring::adoptEarlierImages(drawn.doc, {});
    Mirroring::updateMirrorObjects(&drawn.doc);
    EXPECT_NE(drawn.doc.findEntity(line), nullptr);
}

// An image moved off the layer the design put it on is the user's, whatever its layer is named
// later, a mirror name among them: it stays through an update, and its source gets an image again.
TEST_F(Mirrors, AnImageMovedOffItsLayerIsTheUsers) {
    for (const char* renamed : {"", "TOP-NOTES-MIRROR", "NOTES-MIRROR"}) {
        SCOPED_TRACE(renamed);
        OneMarkedOutline drawn;
        cad::Document& local = drawn.doc;
        cad::Entity& image = drawn.image();
        const std::string moved = image.handleText();
        local.layers().add("TOP-NOTES");
        image.setLayer("TOP-NOTES");
        if (*renamed) cad::renameLayer(local, "TOP-NOTES", renamed);
        Mirroring::updateMirrorObjects(&local);
        const cad::Entity* kept = local.findEntity(moved);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->layer(), *renamed ? renamed : "TOP-NOTES");
        const cad::Entity* own = local.findEntity(marksOf(*drawn.source.entity()).getParam("MObject"));
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, kept);
        EXPECT_EQ(own->layer(), "TOP-FUSELAGE-MIRROR");
        EXPECT_EQ(local.modelSpace().count(), 3);
    }
}

// An entity of the design that lost its mark (another program wrote it without our own data) takes
// the image its mirror layer holds where its image would lie, with the image's own data dropped too
// or kept; it is marked again, and an update draws no second image. Nothing else is taken: an entity
// the design does not hold, an image lying elsewhere, on another layer or of another kind.
TEST_F(Mirrors, AnEntityThatLostItsMarkTakesTheImageLyingWhereItsWould) {
    struct Case {
        const char* what;
        std::function<void(cad::Document&, cad::Entity& image)> alter;
        bool held;     // the design holds the entity
        bool adopted;
    };
    const Case cases[] = {
        {"the image's data dropped too", [](cad::Document&, cad::Entity& image) { XData().writeXData(image); }, true, true},
        {"the image's data kept", [](cad::Document&, cad::Entity&) {}, true, true},
        {"an entity the design does not hold", [](cad::Document&, cad::Entity&) {}, false, false},
        {"the image elsewhere", [](cad::Document&, cad::Entity& image) {
             image.change<cad::PolylineData>().vertices[1].y += 0.5;
         }, true, false},
        {"the image on another mirror layer", [](cad::Document& d, cad::Entity& image) {
             d.layers().add("TOP-GEAR-MIRROR");
             image.setLayer("TOP-GEAR-MIRROR");
         }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneMarkedOutline drawn;
        cad::Document& local = drawn.doc;
        cad::Entity& source = *drawn.source.entity();
        cad::Entity& image = drawn.image();
        const std::string was = image.handleText();
        c.alter(local, image);
        source.changeXData().removeApplication(XData::applicationName);
        Mirroring::adoptEarlierImages(local, c.held ? std::vector<std::string>{source.handleText()} : std::vector<std::string>{});
        EXPECT_EQ(marksOf(source).getBooleanParam("Mirror", false), c.adopted);
        EXPECT_EQ(marksOf(source).getParam("MObject"), c.adopted ? was : "");
        if (!c.adopted) continue;
        Mirroring::updateMirrorObjects(&local);
        EXPECT_EQ(local.findEntity(was), nullptr);   // drawn anew in its place
        EXPECT_EQ(local.modelSpace().count(), 2);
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
