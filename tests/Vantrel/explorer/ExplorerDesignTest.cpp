// The explorer on a design's drawing: what the design needs may be neither renamed nor
// deleted, all that is done in one showing is one undo step, and the saved drawing reads in
// ezdxf as the explorer left it.

#include "WindowFixture.h"

#include "PythonScript.h"
#include "TempFolder.h"
#include "cad/model/Document.h"
#include "document/drawing.h"
#include "explorer/ExplorerCommands.h"
#include "explorer/ExplorerTree.h"
#include "explorer/FrmDrawingExplorer.h"
#include "ui/PropertyGrid.h"

#include <string>
#include <vector>

using ParseCommands::runCommand;

// Drives the explorer window with scripts over a newly made and saved design, then checks the
// document's tables or the file written from it. Each test passes explore() a script that runs
// while the command shows the window. Inside it show() picks a tree node by key, and edit() and
// the menu handlers then act on that node, so a show() must come before the edits meant for its
// item. What the script did is judged after explore() returns, through doc(), UNDO and REDO, or a
// Python reading of the saved drawing.
class ExplorerDesignTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        installExplorerCommands();
        app.newDrawing(doc());
        dialogs.queueFile(file());
        runCommand("SAVEAS", "", true);   // the design's parameter block, which UNDO reads back
        // Drops the steps left by the set-up, so that canUndo() and UNDO in a test concern only
        // what the explorer did.
        doc().clearUndo();
    }
    std::string file() const { return (folder.path() / "Design.dxf").string(); }

    /// The command word with script acting in the explorer.
    void explore(const char* word, std::function<void(FrmDrawingExplorer&)> script) {
        // The script is registered first because the window is shown within runCommand.
        whenShown<FrmDrawingExplorer>(std::move(script));
        runCommand(word, "", true);
    }
    // Selects the node and then calls the click handler directly, as the tests do with the other
    // handlers. A missing key fails the test but returns from show() only, so the rest of the
    // script would go on with the node selected before.
    static void show(FrmDrawingExplorer& w, const QString& key) {
        QTreeWidgetItem* node = w.TreeView->findKey(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        w.TreeView->setCurrentItem(node);
        w.TreeView_NodeClick(node);
    }
    // Looks the row up by its caption in the grid of the current node. The handler refuses a value
    // by setting cancel, which counts here as a failure.
    static void edit(FrmDrawingExplorer& w, const char* caption, const QVariant& value) {
        bool cancel = false;
        w.PropList_AfterEdit(w.PropList->find(caption), value, cancel);
        EXPECT_FALSE(cancel) << caption;
    }
    // Returns the first layer whose name starts with "TOP-", or an empty string if the design has
    // none; the caller must check for that before building a key from it.
    std::string viewLayer() const {
        for (const cad::Layer& l : doc().layers().items())
            if (l.name.starts_with("TOP-")) return l.name;
        return {};
    }
    cad::Document& doc() const { return app.CAD->activeDocument(); }

    testing_support::TempFolder folder;
};

TEST_F(ExplorerDesignTest, TheDesignsOwnItemsStay) {
    const std::string layer = viewLayer();
    ASSERT_FALSE(layer.empty());
    explore("LAYER", [&](FrmDrawingExplorer& w) {
        for (const std::string& key : {"L:" + layer, std::string("B:VantrelParameters")}) {
            show(w, QString::fromStdString(key));
            // Clears the messages of the previous item, so that texts holds only those of this
            // one.
            boxes.clear();
            bool cancel = false;
            w.TreeView_BeforeLabelEdit(cancel);
            EXPECT_TRUE(cancel) << key;
            w.MenuDelete_Click();
            std::vector<std::string> texts;
            for (const auto& b : boxes.shown()) texts.push_back(b.text);
            // each refusal says why the design needs the item
            const std::string layerReason = "\r\nThe aircraft design draws its components on this layer.";
            const std::string blockReason = "\r\nThe aircraft design keeps its parameters in this block.";
            // Both items refuse the rename through cancel, but only the layer shows a message for
            // it. The layer therefore expects two texts, the block just the one for deleting.
            const std::vector<std::string> want =
                key[0] == 'L' ? std::vector<std::string>{"You can't rename that item!" + layerReason,
                                                         "You can't delete that item!" + layerReason}
                              : std::vector<std::string>{"You can't delete that item!" + blockReason};
            EXPECT_EQ(texts, want) << key;
        }
    });
    EXPECT_NE(doc().layers().find(layer), nullptr);
    EXPECT_NE(doc().findBlock("VantrelParameters"), nullptr);
    EXPECT_FALSE(doc().canUndo());   // nothing changed, no step
}

TEST_F(ExplorerDesignTest, OneShowingIsOneUndoStep) {
    const auto layers = doc().layers().items();
    const auto dims = doc().dimStyles().items();
    const auto texts = doc().textStyles().items();
    const cad::DrawingSettings settings = doc().settings();
    explore("LAYER", [&](FrmDrawingExplorer& w) {
        show(w, "L:0");
        edit(w, "Locked", true);
        w.UpdateEntities("Color", "5");
        // New acts on the selected node, so the layers root is chosen first; the layer it makes is
        // looked up below as LAYER_1.
        show(w, "R:LAYERS");
        w.MenuNew_Click();
        show(w, "D:STANDARD");
        edit(w, "Scale", QString("2.5"));
        show(w, "T:STANDARD");
        edit(w, "Backwards", true);
        show(w, "R:DOC");
        edit(w, "Snap Space X", QString("0.25"));
    });
    EXPECT_EQ(doc().layers().at("0").color, 5);
    EXPECT_EQ(doc().settings().snapX, 0.25);
    // A single UNDO has to take back the layer, style and settings changes together. If each edit
    // were its own step, only the last, Snap Space X, would return and the layer comparison would
    // fail.
    runCommand("UNDO", "", true);
    EXPECT_TRUE(doc().layers().items() == layers);
    EXPECT_TRUE(doc().dimStyles().items() == dims);
    EXPECT_TRUE(doc().textStyles().items() == texts);
    EXPECT_TRUE(doc().settings() == settings);
    EXPECT_NE(app.current_drawing(), nullptr);   // the design read itself back
    runCommand("REDO", "", true);
    EXPECT_EQ(doc().layers().at("0").locked, 1);
    EXPECT_NE(doc().layers().find("LAYER_1"), nullptr);
    EXPECT_EQ(doc().dimStyles().at("STANDARD").scale, 2.5);
    // Backwards is bit 2 of the text style's generation flags; Upside Down, used in the next test,
    // is bit 4.
    EXPECT_EQ(doc().textStyles().at("STANDARD").generationFlags, 2);
    EXPECT_EQ(doc().settings().snapX, 0.25);
}

TEST_F(ExplorerDesignTest, EzdxfReadsWhatTheExplorerWrote) {
    doc().layers().add("WALLS");
    // Two lines lie on WALLS so that the count under the new name shows the entities followed the
    // rename.
    doc().add(cad::LineData{{0, 0, 0}, {1, 1, 0}}).setLayer("WALLS");
    doc().add(cad::LineData{{0, 0, 0}, {2, 1, 0}}).setLayer("WALLS");
    doc().layers().add("SPARE");
    doc().textStyles().add("NOTES");
    doc().views().add("PLAN");
    explore("LAYER", [&](FrmDrawingExplorer& w) {
        show(w, "L:WALLS");
        edit(w, "Frozen", true);
        edit(w, "Locked", true);
        w.UpdateEntities("Color", "3");
        edit(w, "Pen Style", QString("XLTDashed"));
        edit(w, "Line Weight", QString("35"));
        bool cancel = false;
        QString name = "partitions";
        // The name goes in as lower case and is expected in the file as PARTITIONS. The edits
        // before it used the old name's node, and a refusal here leaves the script at once.
        w.TreeView_AfterLabelEdit(cancel, name);
        ASSERT_FALSE(cancel);
        show(w, "L:SPARE");
        w.MenuDelete_Click();
        show(w, "D:STANDARD");
        edit(w, "Scale", QString("2"));
        edit(w, "Size", QString("0.25"));
        edit(w, "Linear Precision", QString("3"));
        edit(w, "Linear Units", QString("Fractional (16 7/16)"));
        edit(w, "Angular Units", QString("Radians"));
        show(w, "T:NOTES");
        edit(w, "Font", QString("Courier New"));
        edit(w, "Upside Down", true);
        show(w, "V:PLAN");
        edit(w, "View Center", QString("(10, 20)"));
        edit(w, "View Size", QString("30"));
    });
    EXPECT_TRUE(boxes.shown().empty());
    runCommand("SAVE", "", true);
    const auto run = testing_support::runPythonScript(EXPLORER_TEST_SCRIPTS "/explorer_tables.py", {file()}, folder.path() / "ezdxf.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    // The added line break ties the match to the end of a line, so "entities=2" can't be satisfied
    // by "entities=20".
    const auto has = [&](const std::string& line) { return run.output.find(line + "\n") != std::string::npos; };
    // Flags 5 is frozen (1) plus locked (4), and the pen style picked as XLTDashed is written as
    // the linetype DASHED.
    EXPECT_TRUE(has("LAYER PARTITIONS flags=5 color=3 linetype=DASHED lineweight=35 entities=2")) << run.output;
    EXPECT_EQ(run.output.find("LAYER SPARE"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("LAYER WALLS"), std::string::npos) << run.output;
    // The captions chosen in the grid become DXF codes: Fractional is dimlunit 5 and Radians is
    // dimaunit 3.
    EXPECT_TRUE(has("DIMSTYLE STANDARD dimscale=2 dimasz=0.25 dimdec=3 dimlunit=5 dimaunit=3")) << run.output;
    EXPECT_TRUE(has("STYLE NOTES font=Courier New flags=4")) << run.output;
    EXPECT_TRUE(has("VIEW PLAN center=10,20 height=30")) << run.output;
    EXPECT_TRUE(has("AUDIT 0")) << run.output;
}
