#include "cad/model/Block.h"
#include "cad/model/Document.h"
#include "cad/model/EditReach.h"
#include "cad/model/UndoGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace cad;

namespace {

/// Two layers, a line and a polyline on each, as a component's views would draw them.
struct Drawn {
    Document doc;
    std::vector<Handle> handles;
    Drawn() {
        doc.layers().add("TOP-A");
        doc.layers().add("SIDE-A");
        for (const char* layer : {"TOP-A", "SIDE-A"}) {
            handles.push_back(doc.add(LineData{{0, 0, 0}, {1, 0, 0}}, layer).handle());
            handles.push_back(doc.add(PolylineData{{{0, 0, 0}, {1, 1, 0}}}, layer).handle());
        }
        doc.clearUndo();
    }
    void deleteAll() {
        for (Handle h : handles) doc.deleteEntity(*doc.findEntity(h));
    }
};

}  // namespace

// Deleted and drawn again in another order, each entity keeps its handle by kind and layer; drawn
// as it was, nothing is left to undo.
TEST(CadRedraw, EntitiesDrawnAgainKeepTheirHandlesAndAnUnchangedRedrawLeavesNoStep) {
    Drawn d;
    {
        const UndoGroup step(d.doc);
        const Document::Redraw redraw(d.doc);
        d.deleteAll();
        for (const char* layer : {"SIDE-A", "TOP-A"}) {
            d.doc.add(PolylineData{{{0, 0, 0}, {1, 1, 0}}}, layer);
            d.doc.add(LineData{{0, 0, 0}, {1, 0, 0}}, layer);
        }
    }
    EXPECT_FALSE(d.doc.canUndo());
    ASSERT_EQ(d.doc.modelSpace().count(), 4);
    for (Handle h : d.handles) EXPECT_TRUE(d.doc.findEntity(h)) << h.text();
    EXPECT_EQ(d.doc.findEntity(d.handles[0])->layer(), "TOP-A");
    EXPECT_EQ(d.doc.findEntity(d.handles[3])->layer(), "SIDE-A");
}

// A changed value is one change, undone and redone as one; what was not drawn again goes, and
// what is new is added.
TEST(CadRedraw, ChangesDeletionsAndAdditionsUndoWhole) {
    Drawn d;
    Handle added;
    {
        const UndoGroup step(d.doc);
        const Document::Redraw redraw(d.doc);
        d.deleteAll();
        d.doc.add(LineData{{0, 0, 0}, {2, 0, 0}}, "TOP-A");
        d.doc.add(PolylineData{{{0, 0, 0}, {1, 1, 0}}}, "TOP-A");
        added = d.doc.add(CircleData{{0, 0, 0}, 1}, "TOP-A").handle();
    }
    ASSERT_TRUE(d.doc.findEntity(d.handles[0]));
    EXPECT_EQ(d.doc.findEntity(d.handles[0])->data<LineData>().end.x, 2.0);
    EXPECT_TRUE(d.doc.findEntity(d.handles[1]));
    EXPECT_FALSE(d.doc.findEntity(d.handles[2]));
    EXPECT_FALSE(d.doc.findEntity(d.handles[3]));
    EXPECT_TRUE(d.doc.findEntity(added));
    ASSERT_TRUE(d.doc.undo());
    EXPECT_FALSE(d.doc.canUndo());
    EXPECT_EQ(d.doc.modelSpace().count(), 4);
    for (Handle h : d.handles) EXPECT_TRUE(d.doc.findEntity(h)) << h.text();
    EXPECT_EQ(d.doc.findEntity(d.handles[0])->data<LineData>().end.x, 1.0);
    EXPECT_FALSE(d.doc.findEntity(added));
    ASSERT_TRUE(d.doc.redo());
    EXPECT_EQ(d.doc.findEntity(d.handles[0])->data<LineData>().end.x, 2.0);
    EXPECT_FALSE(d.doc.findEntity(d.handles[2]));
}

// A block deleted and filled again is the same block with the same entities; one deleted and
// left empty goes.
TEST(CadRedraw, ABlockDeletedAndFilledAgainStays) {
    Document doc;
    Block& kept = doc.addBlock("KEPT", {});
    const Handle inKept = kept.add(EntityValue{{}, LineData{{0, 0, 0}, {1, 0, 0}}, {}}).handle();
    doc.addBlock("GONE", {}).add(EntityValue{{}, LineData{}, {}});
    doc.clearUndo();
    {
        const UndoGroup step(doc);
        const Document::Redraw redraw(doc);
        doc.deleteBlock("KEPT");
        doc.deleteBlock("GONE");
        doc.addBlock("KEPT", {}).add(EntityValue{{}, LineData{{0, 0, 0}, {1, 0, 0}}, {}});
    }
    EXPECT_EQ(doc.findBlock("KEPT"), &kept);
    EXPECT_TRUE(doc.findEntity(inKept));
    EXPECT_FALSE(doc.findBlock("GONE"));
    ASSERT_TRUE(doc.undo());
    EXPECT_TRUE(doc.findBlock("GONE"));
    EXPECT_EQ(doc.findBlock("KEPT"), &kept);
}

// Drawn again from numbers that went through a unit conversion and back, each kind the design
// draws keeps what it had, its data given after included, and the drawing is the one it was:
// nothing to undo, the same content identity. A shape moved by more than round-off changes.
TEST(CadRedraw, AShapeDrawnAgainWithinRoundOffIsTheOneThatWasThere) {
    constexpr double tiny = 3e-15, seen = 1e-9;
    struct Case {
        const char* name;
        EntityVariant drawn;
        EntityVariant again;
        bool kept;
    };
    const double third = 1.0 / 3.0;
    const Case cases[] = {
        {"line", LineData{{third, 2, 0}, {7, 2, 0}}, LineData{{third + tiny, 2, 0}, {7, 2 - tiny, 0}}, true},
        {"circle", CircleData{{3, 4, 0}, 2.5}, CircleData{{3, 4, 0}, 2.5 + tiny}, true},
        {"arc", ArcData{{3, 4, 0}, 2.5, 0.1, 1.2}, ArcData{{3, 4, 0}, 2.5, 0.1 + tiny, 1.2}, true},
        {"polyline near 0", PolylineData{{{6e-15, 0, 0}, {20, 1, 0}}}, PolylineData{{{-1.3e-14, 0, 0}, {20, 1, 0}}}, true},
        {"insert", InsertData{"B", {6.1, -1.08, 0}, 4.85, 4.85, 1, -0.0349}, InsertData{"B", {6.1 + tiny, -1.08, 0}, 4.85 + tiny, 4.85 + tiny, 1, -0.0349 - 1e-17}, true},
        {"line moved", LineData{{third, 2, 0}, {7, 2, 0}}, LineData{{third + seen, 2, 0}, {7, 2, 0}}, false},
        {"insert of another block", InsertData{"B", {6, 1, 0}}, InsertData{"C", {6, 1, 0}}, false},
        {"polyline closed", PolylineData{{{0, 0, 0}, {1, 1, 0}}}, PolylineData{{{0, 0, 0}, {1, 1, 0}}, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        doc.layers().add("TOP-A");
        doc.addBlock("B", {});
        doc.addBlock("C", {});
        Entity& first = doc.add(c.drawn, "TOP-A");
        first.changeXData().add({"OWNER", 1000, std::string("design")});
        const Handle h = first.handle();
        const EntityValue was = first.value();
        doc.clearUndo();
        const std::uint64_t identity = doc.contentIdentity();
        {
            const UndoGroup step(doc);
            const Document::Redraw redraw(doc);
            doc.deleteEntity(first);
            Entity& drawn = doc.add(c.again, "TOP-A");   // its data given after, as a component labels it
            drawn.changeXData().add({"OWNER", 1000, std::string("design")});
        }
        ASSERT_TRUE(doc.findEntity(h));
        EXPECT_EQ(doc.findEntity(h)->value() == was, c.kept);
        EXPECT_EQ(!doc.canUndo(), c.kept);
        EXPECT_EQ(doc.contentIdentity() == identity, c.kept);
    }
    // One drawn with a NaN is no shape a drawing holds: refused, and the step, taken back, leaves
    // the one drawn before as it was.
    Document doc;
    doc.layers().add("TOP-A");
    Entity& first = doc.add(PolylineData{{{0, 0, 0}, {1, 1, 0}}}, "TOP-A");
    const Handle h = first.handle();
    const EntityValue was = first.value();
    doc.clearUndo();
    EXPECT_THROW(
        {
            const UndoGroup step(doc);
            const Document::Redraw redraw(doc);
            doc.deleteEntity(first);
            doc.add(PolylineData{{{0, 0, 0}, {1, std::nan(""), 0}}}, "TOP-A");
        },
        BeyondReach);
    ASSERT_TRUE(doc.findEntity(h));
    EXPECT_EQ(doc.findEntity(h)->value(), was);
    EXPECT_FALSE(doc.canUndo());
}

// An engine's and its propeller's references share a layer: drawn again in the other order, each
// keeps its own entity, and a layer unlocked and locked again on the way is no change.
TEST(CadRedraw, ReferencesOnOneLayerKeepTheirOwnEntitiesAndALayerSetBackIsNoChange) {
    Document doc;
    doc.layers().add("TOP-PROPULSION");
    doc.layers().change("TOP-PROPULSION").locked = 1;
    doc.addBlock("ENGINE", {});
    doc.addBlock("PROPELLER", {});
    const Handle engine = doc.add(InsertData{"ENGINE", {1, 0, 0}}, "TOP-PROPULSION").handle();
    const Handle propeller = doc.add(InsertData{"PROPELLER", {2, 0, 0}}, "TOP-PROPULSION").handle();
    doc.clearUndo();
    const std::uint64_t identity = doc.contentIdentity();
    {
        const UndoGroup step(doc);
        const Document::Redraw redraw(doc);
        doc.layers().change("TOP-PROPULSION").locked = 0;
        doc.deleteEntity(*doc.findEntity(engine));
        doc.deleteEntity(*doc.findEntity(propeller));
        doc.add(InsertData{"PROPELLER", {2, 0, 0}}, "TOP-PROPULSION");
        doc.add(InsertData{"ENGINE", {1, 0, 0}}, "TOP-PROPULSION");
        doc.layers().change("TOP-PROPULSION").locked = 1;
    }
    EXPECT_EQ(doc.findEntity(engine)->data<InsertData>().blockName, "ENGINE");
    EXPECT_EQ(doc.findEntity(propeller)->data<InsertData>().blockName, "PROPELLER");
    EXPECT_FALSE(doc.canUndo());
    EXPECT_EQ(doc.contentIdentity(), identity);
}
