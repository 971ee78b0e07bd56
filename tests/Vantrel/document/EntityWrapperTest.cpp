/*
 * Checks the wrappers through which a design holds its polylines, lines and block references in a
 * CAD document. A wrapper is bound to an entity by a create call or by a stored handle; unbound,
 * it answers with defaults and leaves the drawing alone. Coordinates and insertion points go out
 * as copies and come back through setters. Reading a stored handle gives a bound wrapper, an empty
 * result for a deleted entity, or an error for a handle that can't be right. HeldEntities keeps
 * track of who holds which entity, so that two components or keys don't share one during a
 * reading.
 */
#include "core/drawing/CadLookup.h"
#include "document/XData.h"
#include "document/vtlBlockInsert.h"
#include "document/vtlLine.h"
#include "document/vtlPolyline.h"

#include "cad/model/Document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

namespace {

class Wrappers : public ::testing::Test {
protected:
    // The layer and the block must exist before the helpers run, as the create calls refer to them
    // by name.
    Wrappers() {
        doc.layers().add("TOP-FUSELAGE");
        doc.addBlock("TopCabinOutline", {}).add(cad::EntityValue{{}, cad::LineData{{0, 0, 0}, {1, 0, 0}}, {}});
    }
    // The entity belongs to the document, so the returned copy stays bound to it, and its handle
    // remains valid after the wrapper is gone.
    vtlPolyline polyline(const PointList& pts = {{1, 1, 0}, {0, 3, 0}}) {
        vtlPolyline p;
        p.createPolyline(doc, pts, "TOP-FUSELAGE", false);
        return p;
    }
    vtlBlockInsert block(Point3 at = {2, -1, 0}) {
        vtlBlockInsert b;
        b.createBlockInsert(doc, at, "TopCabinOutline", 1.0, 1.0, 0.0, "TOP-FUSELAGE");
        return b;
    }
    cad::Document doc;
};

}  // namespace

TEST_F(Wrappers, EmptyWrappersAnswerTheirDefaults) {
    vtlPolyline p;
    vtlBlockInsert b;
    vtlLine l;
    EXPECT_FALSE(p.valid() || b.valid() || l.valid());
    EXPECT_EQ(p.handle(), "");
    EXPECT_EQ(b.layerName(), "");
    EXPECT_EQ(p.entity(), nullptr);
    // An empty wrapper's handle is an empty text, but that isn't a match: otherwise a missing
    // handle would seem to find it.
    EXPECT_FALSE(l.handleMatches(""));
    EXPECT_EQ(p.Length(), 0.0);
    EXPECT_EQ(p.Area(), 0.0);
    EXPECT_EQ(l.Length(), 0.0);
    EXPECT_FALSE(p.closed());
    EXPECT_EQ(p.splineFlag(), 0);
    EXPECT_TRUE(p.coordinates().empty());
    EXPECT_EQ(b.rotation(), 0.0);
    EXPECT_EQ(b.Xscale(), 1.0);
    EXPECT_FALSE(b.insertionPoint());
    EXPECT_TRUE(p.visible());

    // changes do nothing to the drawing; the visibility flag is still kept
    p.visible(false);
    EXPECT_FALSE(p.visible());
    p.transform2d(2, 2, 1, 1);
    p.coordinates({{0, 0, 0}});
    p.closed(true);
    p.setMirror();
    p.mirror(doc, {}, {1, 0, 0}, false);
    p.freeEntity();
    b.move({}, {1, 1, 0});
    b.Xscale(3);
    b.rotation(1);
    b.insertionPoint({1, 1, 1});
    l.moveLine({}, {1, 1, 0});
    EXPECT_EQ(doc.modelSpace().count(), 0);
    EXPECT_TRUE(doc.selectionSetNames().empty());
}

TEST_F(Wrappers, CreateOnTheNamedLayer) {
    vtlPolyline p;
    p.createPolyline(doc, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, "TOP-FUSELAGE", true);
    ASSERT_TRUE(p.valid());
    EXPECT_EQ(p.layerName(), "TOP-FUSELAGE");
    EXPECT_TRUE(p.closed());
    // Closing the 3-4-5 triangle adds the side of 5: 4 + 3 + 5 = 12, where an open one would give
    // 7.
    EXPECT_DOUBLE_EQ(p.Length(), 12.0);
    EXPECT_DOUBLE_EQ(p.Area(), 6.0);
    EXPECT_EQ(p.entity(), doc.findEntity(p.handle()));

    vtlLine l;
    l.createline(doc, {0, 0, 0}, {3, 4, 0}, "TOP-FUSELAGE");
    EXPECT_DOUBLE_EQ(l.Length(), 5.0);
    // moveLine sets both ends outright. A shift would have kept the length of 5; from (1, 1) to
    // (1, 3) it is 2.
    l.moveLine({1, 1, 0}, {1, 3, 0});
    EXPECT_DOUBLE_EQ(l.Length(), 2.0);

    // a second create holds the new entity and leaves the first in the drawing
    const std::string first = p.handle();
    p.createPolyline(doc, {{0, 0, 0}, {1, 0, 0}}, "0", false);
    EXPECT_NE(p.handle(), first);
    EXPECT_NE(doc.findEntity(first), nullptr);
}

TEST_F(Wrappers, BlockReferencesByNameOrFile) {
    vtlBlockInsert b = block({2, -1, 0});
    ASSERT_TRUE(b.valid());
    EXPECT_EQ(b.entity()->data<cad::InsertData>().blockName, "TopCabinOutline");
    EXPECT_EQ(b.layerName(), "TOP-FUSELAGE");

    b.Xscale(2.5);
    EXPECT_EQ(b.Xscale(), 2.5);
    EXPECT_EQ(b.entity()->data<cad::InsertData>().yScale, 1.0);
    b.rotation(0.5);
    EXPECT_EQ(b.rotation(), 0.5);
    // The two points give the shift, here (3, -2), which takes (2, -1) to (5, -3). Setting
    // insertionPoint below places the block outright.
    b.move({1, 1, 0}, {4, -1, 0});
    EXPECT_EQ(*b.insertionPoint(), (Point3{5, -3, 0}));
    auto copy = b.insertionPoint();
    copy->x = 100;   // a copy: the block stays
    EXPECT_EQ(b.insertionPoint()->x, 5.0);
    b.insertionPoint({7, 8, 0});
    EXPECT_EQ(*b.insertionPoint(), (Point3{7, 8, 0}));

    // An unknown block name leaves the wrapper empty without throwing, so callers have to ask
    // valid().
    vtlBlockInsert missing;
    missing.createBlockInsert(doc, {}, "NoSuchBlock", 1, 1, 0, "TOP-FUSELAGE");
    EXPECT_FALSE(missing.valid());
}

TEST_F(Wrappers, Transform2dScalesAboutTheOriginThenShifts) {
    struct Case {
        double xs, ys, xoff, yoff;
        PointList expected;
    };
    // Scaling comes before the shift: x = 1 becomes 1 * 2 + 5 = 7, where the other order would
    // give 12. A scale of -1 mirrors, and z isn't touched.
    const Case cases[] = {
        {1, 1, 0, 0, {{1, 1, 0}, {0, 3, 0}}},
        {2, 1, 5, 0, {{7, 1, 0}, {5, 3, 0}}},
        {-1, 1, 0, 0, {{-1, 1, 0}, {0, 3, 0}}},
    };
    for (const Case& c : cases) {
        vtlPolyline p = polyline();
        p.transform2d(c.xs, c.ys, c.xoff, c.yoff);
        EXPECT_EQ(p.coordinates(), c.expected) << c.xs << " " << c.ys << " " << c.xoff;
    }
    vtlBlockInsert b = block({1, 2, 3});
    b.transform2d(2, 1, 5, 0);
    EXPECT_EQ(*b.insertionPoint(), (Point3{7, 2, 3}));
}

TEST_F(Wrappers, CoordinatesAreCopiesReplacedAsAWhole) {
    vtlPolyline p = polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    PointList pts = p.coordinates();
    pts[0].x = 99;
    EXPECT_EQ(p.coordinates()[0].x, 0.0);
    p.coordinates({{5, 5, 0}, {6, 6, 0}, {7, 5, 0}});
    EXPECT_EQ(p.coordinates(), (PointList{{5, 5, 0}, {6, 6, 0}, {7, 5, 0}}));
}

TEST_F(Wrappers, ClosedFlagAndVisibility) {
    vtlPolyline p = polyline();
    // 129 is 128 + 1, so its lowest bit is set, and still closed() says no: that bit alone doesn't
    // make the polyline closed for the wrapper.
    p.entity()->change<cad::PolylineData>().flag = 129;   // some other flag the document holds
    EXPECT_FALSE(p.closed());
    p.closed(true);
    EXPECT_TRUE(p.closed());
    p.visible(false);
    // Visibility is written to the entity as highlight 2 for hidden and 0 for shown, but read back
    // from the wrapper's own flag.
    EXPECT_EQ(p.entity()->common().highlight, 2);
    EXPECT_FALSE(p.visible());
    p.visible(true);
    EXPECT_EQ(p.entity()->common().highlight, 0);
    p.entity()->changeCommon().highlight = 2;
    EXPECT_TRUE(p.visible());   // the flag, not the entity
}

TEST_F(Wrappers, HandlesMatchExactly) {
    vtlPolyline p = polyline();
    const std::string h = p.handle();
    ASSERT_FALSE(h.empty());
    EXPECT_TRUE(p.handleMatches(h));
    std::string lower = h;
    for (char& c : lower) c = static_cast<char>(std::tolower(c));
    // The comparison is by text: a blank or a leading zero fails, though the number would be the
    // same.
    for (const std::string& other : {" " + h, h + " ", "0" + h, std::string()}) EXPECT_FALSE(p.handleMatches(other)) << other;
    // A handle may consist of digits alone; lower case then changes nothing and the match would be
    // right.
    if (lower != h) {
        EXPECT_FALSE(p.handleMatches(lower));
    }

    EXPECT_TRUE(Functions::handleMatches(&p, h));
    EXPECT_FALSE(Functions::handleMatches(static_cast<vtlLine*>(nullptr), h));
}

TEST_F(Wrappers, FindEntityBindsOnlyItsOwnKind) {
    vtlPolyline p = polyline();
    vtlLine l;
    l.createline(doc, {}, {1, 1, 0}, "0");
    vtlBlockInsert b = block();
    HeldEntities held;

    EXPECT_TRUE(Functions::createFromHandle<vtlPolyline>(doc, p.handle(), "Test.outline", held));
    EXPECT_TRUE(Functions::createFromHandle<vtlPolyline>(doc, " 0" + p.handle() + " ", "Test.outline", held));   // as older files wrote them
    EXPECT_TRUE(Functions::createFromHandle<vtlLine>(doc, l.handle(), "Test.outline", held));
    EXPECT_TRUE(Functions::createFromHandle<vtlBlockInsert>(doc, b.handle(), "Test.outline", held));
    vtlLine deleted;
    deleted.createline(doc, {}, {2, 2, 0}, "0");
    // Taken before the deletion, which empties the wrapper.
    const std::string gone = deleted.handle();
    deleted.freeEntity();
    EXPECT_FALSE(Functions::createFromHandle<vtlLine>(doc, gone, "Test.outline", held));   // deleted: left to the component

    // Handles that cannot be the component's are damage, not a lost entity: taken as gone,
    // the component would draw itself anew beside them, or redraw another's entity as its own.
    const std::string layerHandle = doc.layers().find("TOP-FUSELAGE")->handle.text();
    // Past the seed, so the document hasn't given this handle out yet. That sets it apart from the
    // deleted line's handle, which was valid once and yields an empty result instead of an error.
    const std::string beyondSeed = cad::Handle(doc.handleSeed().value() + 16).text();
    const struct {
        // Wrapped in a function so that the error is thrown inside the try block below, not while
        // the table is built.
        std::function<void()> bind;
        std::string handle, names;
    } damaged[] = {
        {[&] { Functions::createFromHandle<vtlPolyline>(doc, l.handle(), "Test.outline", held); }, l.handle(), "an entity of another kind"},
        {[&] { Functions::createFromHandle<vtlBlockInsert>(doc, l.handle(), "Test.outline", held); }, l.handle(), "an entity of another kind"},
        {[&] { Functions::createFromHandle<vtlLine>(doc, " 0" + p.handle(), "Test.outline", held); }, " 0" + p.handle(), "an entity of another kind"},
        {[&] { Functions::createFromHandle<vtlPolyline>(doc, layerHandle, "Test.outline", held); }, layerHandle, "a table record"},
        {[&] { Functions::createFromHandle<vtlPolyline>(doc, beyondSeed, "Test.outline", held); }, beyondSeed, "no entity"},
        {[&] { Functions::createFromHandle<vtlPolyline>(doc, "7G", "Test.outline", held); }, "7G", "no entity"},
    };
    for (const auto& c : damaged) {
        try {
            c.bind();
            ADD_FAILURE() << c.handle << " bound";
        } catch (const VtError& e) {
            EXPECT_EQ(e.number(), vtErrDamagedComponent);
            EXPECT_EQ(e.description(), "its handle \"" + c.handle + "\" under \"Test.outline\" names " + c.names);
        }
    }

    // a bound wrapper looking up another kind's handle lets go of its entity
    vtlBlockInsert rebound = block();
    // findEntity just leaves the wrapper empty on a wrong kind; the error comes from
    // createFromHandle.
    rebound.findEntity(doc, p.handle());
    EXPECT_FALSE(rebound.valid());
}

// While a design is read, one entity named by two of its components, or by two keys of
// one component, is damage; one key read twice, or a reading that ended, is not.
TEST_F(Wrappers, AnEntityHeldByAnotherComponentOrAnotherKeyIsRefusedNamingIt) {
    vtlPolyline p = polyline();
    HeldEntities held;
    held.setReader("the fuselage");
    EXPECT_TRUE(Functions::createFromHandle<vtlPolyline>(doc, p.handle(), "Fuselage.sideUpperOutline", held));
    EXPECT_TRUE(Functions::createFromHandle<vtlPolyline>(doc, p.handle(), "Fuselage.sideUpperOutline", held));
    // The message depends on who holds the entity: the same reader is told the other key, a
    // different reader the component.
    const struct {
        const char* reader;
        const char* key;
        std::string names;
    } refused[] = {
        {"the fuselage", "Fuselage.sideCGLimitsOutline", "the entity it stores under \"Fuselage.sideUpperOutline\""},
        {"lifting surface 1", "Wing1.topOutline", "an entity of the fuselage"},
    };
    for (const auto& c : refused) {
        held.setReader(c.reader);
        try {
            Functions::createFromHandle<vtlPolyline>(doc, p.handle(), c.key, held);
            ADD_FAILURE() << c.key << " bound";
        } catch (const VtError& e) {
            EXPECT_EQ(e.number(), vtErrDamagedComponent);
            EXPECT_EQ(e.description(), "its handle \"" + p.handle() + "\" under \"" + c.key + "\" names " + c.names);
        }
    }
    // Clearing ends the reading: the entity counts as held by no one, and the surface refused
    // above can now bind it.
    held.clear();
    held.setReader("lifting surface 1");
    EXPECT_TRUE(Functions::createFromHandle<vtlPolyline>(doc, p.handle(), "Wing1.topOutline", held));
}

TEST_F(Wrappers, FreeEntityDeletesOnce) {
    HeldEntities held;
    auto p = Functions::createFromHandle<vtlPolyline>(doc, polyline().handle(), "Test.outline", held);
    ASSERT_TRUE(p);
    const std::string h = p->handle();
    p->freeEntity();
    EXPECT_EQ(doc.findEntity(h), nullptr);
    EXPECT_FALSE(p->valid());
    // Counted after the first deletion; the second must find nothing to delete.
    const int before = doc.modelSpace().count();
    p->freeEntity();
    EXPECT_EQ(doc.modelSpace().count(), before);
    // This form also resets the pointer, and may be given a wrapper whose entity is already gone.
    Macros::freeEntity(p);
    EXPECT_FALSE(p);

    auto l = std::make_shared<vtlLine>();
    l->createline(doc, {}, {1, 0, 0}, "0");
    Macros::freeEntity(l);
    EXPECT_EQ(doc.modelSpace().count(), before);
}

TEST_F(Wrappers, SetMirrorLeavesTheSingleMark) {
    vtlPolyline p = polyline();
    XData old;
    old.setParam("MObject", "2F");
    old.setParam("Other", 1);
    old.writeXData(*p.entity());
    p.setMirror();
    XData mark;
    ASSERT_TRUE(mark.readXData(*p.entity()));
    // Both old entries are gone: the mark replaces the extended data rather than joining it.
    EXPECT_EQ(mark.entries(), (std::vector<std::string>{"Mirror = True"}));
}

TEST_F(Wrappers, MirrorKeepsOrDeletesTheSource) {
    for (const bool deleteSource : {false, true}) {
        // A document for each pass, so that the last entity in model space is the image whether or
        // not the source was kept.
        cad::Document local;
        vtlLine l;
        l.createline(local, {1, 2, 0}, {3, 4, 0}, "0");
        const std::string source = l.handle();
        l.mirror(local, {0, 0, 0}, {1, 0, 0}, deleteSource);
        EXPECT_EQ(local.findEntity(source) != nullptr, !deleteSource);
        const cad::Entity* image = local.modelSpace().entities().back();
        // The axis from (0, 0) to (1, 0) is the x axis, so y changes sign and (1, 2) becomes (1,
        // -2).
        EXPECT_EQ(image->data<cad::LineData>().start, (Point3{1, -2, 0}));
        EXPECT_TRUE(local.selectionSetNames().empty());
    }
}

TEST_F(Wrappers, MemberDumpsNameTheirMembers) {
    vtlPolyline p = polyline();
    const std::string dump = p.memberDump();
    EXPECT_NE(dump.find("polyline"), std::string::npos);
    EXPECT_NE(dump.find("visible_flag"), std::string::npos);
    EXPECT_NE(vtlBlockInsert().memberDump().find("block_insert"), std::string::npos);
}
