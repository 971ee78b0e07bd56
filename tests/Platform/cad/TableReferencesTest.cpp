// A renamed layer, text style, dimension style or view takes every reference with it, in
// one undo step; a name another record has, the fixed records and unknown names are refused
// before anything changes.

#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "cad/model/TableReferences.h"
#include "cad/model/UndoGroup.h"

#include <gtest/gtest.h>

#include <functional>

using namespace cad;

namespace {

/// A drawing whose layer "walls", text style "notes" and dimension style "dims" are named by
/// entities of the model space, of a block and of an MTEXT kept as read, by a dimension
/// style, and as the current names.
struct Fixture {
    Document doc;
    Entity* line;
    Entity* text;
    Entity* dim;
    Entity* mtext;
    Entity* inBlock;
    Fixture() {
        doc.layers().add("walls");
        doc.textStyles().add("notes");
        doc.dimStyles().add("dims");
        doc.dimStyles().change("dims").textStyle = "notes";
        doc.setCurrentLayer("walls");
        doc.setCurrentTextStyle("notes");
        doc.setCurrentDimStyle("dims");
        line = &doc.add(LineData{{0, 0, 0}, {1, 0, 0}});
        TextData t;
        t.styleName = "NOTES";   // the drawing matches names in any case
        text = &doc.add(t);
        DimensionData d;
        d.styleName = "dims";
        dim = &doc.add(d);
        mtext = &doc.add(OpaqueData{"MTEXT", {{1, "text"}, {7, "notes"}, {3, "notes continued"}}});
        Block& b = doc.addBlock("B", {});
        CommonData onWalls;
        onWalls.layer = "walls";
        inBlock = &b.add(EntityValue{onWalls, LineData{}, {}});
        doc.clearUndo();
    }
};

}  // namespace

TEST(TableReferences, RenamesCarryEveryReferenceAndUndoAsOneStep) {
    Fixture f;
    {
        UndoGroup group(f.doc);
        renameLayer(f.doc, "WALLS", "PARTITIONS");
        renameTextStyle(f.doc, "notes", "LABELS");
        renameDimStyle(f.doc, "dims", "MEASURES");
    }
    EXPECT_EQ(f.line->layer(), "PARTITIONS");
    EXPECT_EQ(f.inBlock->layer(), "PARTITIONS");
    EXPECT_EQ(f.doc.currentLayer(), "PARTITIONS");
    EXPECT_EQ(f.text->data<TextData>().styleName, "LABELS");
    const auto& tags = f.mtext->data<OpaqueData>().tags;
    EXPECT_EQ(tags[1].value, "LABELS");
    EXPECT_EQ(tags[2].value, "notes continued");   // group 3 of an MTEXT is its text, not a style
    EXPECT_EQ(f.doc.dimStyles().at("MEASURES").textStyle, "LABELS");
    EXPECT_EQ(f.doc.currentTextStyle(), "LABELS");
    EXPECT_EQ(f.dim->data<DimensionData>().styleName, "MEASURES");
    EXPECT_EQ(f.doc.currentDimStyle(), "MEASURES");
    EXPECT_EQ(f.doc.layers().find("walls"), nullptr);

    ASSERT_TRUE(f.doc.undo());
    EXPECT_FALSE(f.doc.canUndo());   // one step for all three
    EXPECT_EQ(f.line->layer(), "walls");
    EXPECT_EQ(f.inBlock->layer(), "walls");
    EXPECT_EQ(f.doc.currentLayer(), "walls");
    EXPECT_EQ(f.text->data<TextData>().styleName, "NOTES");
    EXPECT_EQ(f.mtext->data<OpaqueData>().tags[1].value, "notes");
    EXPECT_EQ(f.doc.dimStyles().at("dims").textStyle, "notes");
    EXPECT_EQ(f.dim->data<DimensionData>().styleName, "dims");
    ASSERT_TRUE(f.doc.redo());
    EXPECT_EQ(f.line->layer(), "PARTITIONS");
}

TEST(TableReferences, RefusesWhatWouldBreakTheDrawing) {
    Fixture f;
    f.doc.layers().add("doors");
    f.doc.views().add("front");
    f.doc.views().add("side");
    f.doc.clearUndo();
    struct Case {
        const char* what;
        std::function<void()> rename;
    };
    const Case cases[] = {
        {"a name another layer has, in other letters", [&] { renameLayer(f.doc, "walls", "DOORS"); }},
        {"a name another view has", [&] { renameView(f.doc, "front", "Side"); }},
        {"layer 0", [&] { renameLayer(f.doc, "0", "ZERO"); }},
        {"the standard text style", [&] { renameTextStyle(f.doc, "Standard", "PLAIN"); }},
        {"the standard dimension style", [&] { renameDimStyle(f.doc, "STANDARD", "PLAIN"); }},
        {"no such layer", [&] { renameLayer(f.doc, "roof", "TOP"); }},
        {"an empty name", [&] { renameLayer(f.doc, "walls", ""); }},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(c.rename(), CadError) << c.what;
        EXPECT_FALSE(f.doc.canUndo()) << c.what << ": nothing may change";
    }
    EXPECT_EQ(f.line->layer(), "walls");
    renameLayer(f.doc, "walls", "WALLS");   // the same record in other letters is no clash
    EXPECT_EQ(f.line->layer(), "WALLS");
    renameView(f.doc, "front", "PLAN");
    EXPECT_NE(f.doc.views().find("PLAN"), nullptr);
}

TEST(TableReferences, RefersToReadsTheKindsKeptAsRead) {
    Document doc;
    const Entity& leader = doc.add(OpaqueData{"LEADER", {{3, "arrows"}, {8, "x"}}});
    const Entity& mtext = doc.add(OpaqueData{"MTEXT", {{3, "arrows"}, {7, "Mono"}}});
    EXPECT_TRUE(refersTo(leader, TableKind::DimStyle, "ARROWS"));
    EXPECT_FALSE(refersTo(mtext, TableKind::DimStyle, "arrows"));
    EXPECT_TRUE(refersTo(mtext, TableKind::TextStyle, "mono"));
    EXPECT_TRUE(refersTo(leader, TableKind::Layer, "X"));   // a sub-record's layer
    EXPECT_TRUE(refersTo(leader, TableKind::Layer, "0"));   // its own
}
