#include "cad/commands/Extract.h"
#include "cad/input/JobCodes.h"

#include "CommandFixture.h"
#include "PythonScript.h"
#include "TempFolder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <fstream>

#include <gtest/gtest.h>

using namespace cad;

namespace {

struct ClipboardFixture : CommandFixture {
    SelectionSet& set = doc.selectionSet("Grip_SET");
    ClipboardFixture() {
        doc.layers().add("Wing");
        Block& seat = doc.addBlock("Seat", {0, 0, 0});
        seat.add(EntityValue{CommonData{}, LineData{{0, 0, 0}, {1, 0, 0}}, {}});
        Entity& line = doc.add(LineData{{1, 1, 0}, {3, 1, 0}});
        line.setLayer("Wing");
        set.add(line);
        set.add(doc.addInsert("Seat", {5, 5, 0}));
        doc.clearUndo();
    }
};

}  // namespace

TEST_F(ClipboardFixture, CopyThenPasteInTheSameDrawingAtAnExactOffset) {
    EXPECT_TRUE(commands.copyToClipboard(set, Point{1, 1, 0}));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasFormat("image/vnd.dxf"));
    EXPECT_EQ(data->data("image/vnd.dxf"), data->data("application/x-vantrel-cad-entities"));
    script.type("11,1");
    EXPECT_TRUE(commands.paste());
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(at(2).data<LineData>(), (LineData{{11, 1, 0}, {13, 1, 0}}));
    EXPECT_EQ(at(2).layer(), "Wing");
    EXPECT_EQ(at(3).data<InsertData>().insertionPoint, (Point{15, 5, 0}));
    EXPECT_EQ(undoAll(), 1);
}

TEST_F(ClipboardFixture, PasteIntoAnotherDrawingMakesItsLayersAndBlocks) {
    EXPECT_TRUE(commands.cut(set, Point{0, 0, 0}));
    EXPECT_EQ(count(), 0);
    Document other;
    view.setDocument(&other);
    EXPECT_TRUE(commands.paste(Point{2, 0, 0}));
    ASSERT_EQ(other.modelSpace().count(), 2);
    EXPECT_TRUE(other.layers().find("Wing"));
    ASSERT_TRUE(other.findBlock("Seat"));
    EXPECT_EQ(other.findBlock("Seat")->count(), 1);
    EXPECT_EQ(other.modelSpace().entityAt(0)->data<LineData>().start, (Point{3, 1, 0}));

    // a locked target layer refuses the whole paste
    Document locked;
    locked.layers().add("Wing");
    locked.layers().change("Wing").locked = 1;
    locked.clearUndo();
    view.setDocument(&locked);
    EXPECT_FALSE(commands.paste(Point{}));
    EXPECT_EQ(jobs.back(), "error 138 106");
    EXPECT_EQ(locked.modelSpace().count(), 0);
    view.setDocument(&doc);
}

// The layers a paste is told to leave out take nothing and refuse nothing, locked or not: the
// rest is pasted, with the blocks only the rest names; a locked layer not among them still
// refuses the whole paste; a clipboard wholly on them pastes nothing.
TEST_F(ClipboardFixture, APasteLeavesOutTheLayersItIsToldTo) {
    ASSERT_TRUE(commands.copyToClipboard(set, Point{0, 0, 0}));
    Document other;
    other.layers().add("0");
    other.layers().change("0").locked = 1;   // the seat's layer, locked here
    other.clearUndo();
    view.setDocument(&other);
    EXPECT_EQ(commands.clipboardLayers().locked, "0");
    const CadCommands::ClipboardLayers seatLeftOut = commands.clipboardLayers({"0"});
    EXPECT_EQ(seatLeftOut.locked, "");
    EXPECT_EQ(seatLeftOut.leftOut, 1);
    EXPECT_EQ(seatLeftOut.entities, 2);
    ASSERT_TRUE(commands.paste(Point{0, 0, 0}, {"0"}));
    ASSERT_EQ(other.modelSpace().count(), 1);
    EXPECT_EQ(other.modelSpace().entityAt(0)->layer(), "Wing");
    EXPECT_FALSE(other.findBlock("Seat"));

    other.layers().change("Wing").locked = 1;
    EXPECT_FALSE(commands.paste(Point{0, 0, 0}, {"0"}));
    EXPECT_EQ(jobs.back(), "error 138 106");
    EXPECT_FALSE(commands.paste(Point{0, 0, 0}, {"0", "wing"}));   // names in any case
    EXPECT_EQ(jobs.back(), "error 138 105");
    EXPECT_EQ(other.modelSpace().count(), 1);
    view.setDocument(&doc);
}

TEST_F(ClipboardFixture, TheClipboardDrawingPassesEzdxfAudit) {
    testing_support::TempFolder folder;
    const auto path = folder.path() / "clip.dxf";
    std::ofstream(path) << drawingToDxf(*extractDrawing(set.entities(), {1, 1, 0}));
    const auto run = testing_support::runPythonScript(CAD_TEST_SCRIPTS "/ezdxf_interop.py", {"audit", path.string()},
                                                      folder.path() / "log.txt");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("entities 2"), std::string::npos) << run.output;
}

// A block holding a dimension, in a drawing read from a file (so the dimension names its
// picture block there), copied and pasted into another drawing: the dimension comes with its
// style and that style's text style, and the saved drawing passes ezdxf's audit with nothing
// taken out of the block.
TEST_F(ClipboardFixture, APastedBlockHoldingADimensionIsWrittenWhole) {
    testing_support::TempFolder folder;
    {
        Document source;
        source.textStyles().add("NOTES");
        source.dimStyles().add("SPANS");
        source.dimStyles().change("SPANS").textStyle = "NOTES";
        Block& frame = source.addBlock("Frame", {0, 0, 0});
        frame.add(EntityValue{CommonData{}, LineData{{0, 0, 0}, {4, 0, 0}}, {}});
        DimensionData span;
        span.styleName = "SPANS";
        span.point1 = {0, 0, 0};
        span.point2 = {4, 0, 0};
        span.definitionPoint = {4, 1, 0};
        span.textPoint = {2, 1, 0};
        frame.add(EntityValue{CommonData{}, span, {}});
        source.addInsert("Frame", {1, 1, 0});
        source.saveAs((folder.path() / "source.dxf").string());
    }
    doc.open((folder.path() / "source.dxf").string());
    set.clear();
    set.add(*doc.modelSpace().entityAt(0));
    ASSERT_TRUE(commands.copyToClipboard(set, Point{0, 0, 0}));
    Document other;
    view.setDocument(&other);
    ASSERT_TRUE(commands.paste(Point{10, 0, 0}));
    view.setDocument(&doc);
    EXPECT_TRUE(other.dimStyles().find("SPANS"));
    EXPECT_TRUE(other.textStyles().find("NOTES"));
    const auto pasted = folder.path() / "pasted.dxf";
    other.saveAs(pasted.string());
    const auto run = testing_support::runPythonScript(CAD_TEST_SCRIPTS "/ezdxf_interop.py", {"audit", pasted.string()},
                                                      folder.path() / "log.txt");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("fixed:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("block Frame 2"), std::string::npos) << run.output;
}
