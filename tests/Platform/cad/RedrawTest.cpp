#include "cad/model/Block.h"
#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"

#include <gtest/gtest.h>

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
