// The drawing explorer on the main drawing: its tree and menus, the rows and values of each
// kind of node, edits written into the drawing (and typos and harmful values refused with the
// drawing untouched), the item commands, the previews, one undo step per showing, what it
// keeps between showings, and what ezdxf reads of the saved drawing.

#include "WindowFixture.h"

#include "PythonScript.h"
#include "TempFolder.h"
#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "cadwindow/UserMessages.h"
#include "commands/frmCommand.h"
#include "explorer/ExplorerCommands.h"
#include "explorer/ExplorerTree.h"
#include "explorer/FrmDrawingExplorer.h"
#include "explorer/InUseChecks.h"
#include "explorer/Splitter.h"
#include "ui/PropertyGrid.h"

#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <string>
#include <vector>

using ParseCommands::runCommand;

namespace {

struct RowEdit {
    const char* key;       ///< the node shown
    const char* caption;   ///< the row edited
    const char* text;
};

/// The smallest rectangle holding every pixel that differs from the top left one.
QRect inkOf(const QImage& image) {
    const QRgb background = image.pixel(0, 0);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    return ink;
}

}  // namespace

class ExplorerTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        installExplorerCommands();
    }

    /// An explorer opened on the word, as the commands open it.
    std::unique_ptr<FrmDrawingExplorer> open(const char* word = "document") {
        auto w = std::make_unique<FrmDrawingExplorer>(window.get());
        w->LoadDrawing();
        w->OpenNode(word);
        return w;
    }
    static void show(FrmDrawingExplorer& w, const QString& key) {
        QTreeWidgetItem* node = w.TreeView->findKey(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        w.TreeView->setCurrentItem(node);
        w.TreeView_NodeClick(node);
    }
    /// An edit as the grid hands it over: false when refused, and the row then keeps its value.
    static bool edit(FrmDrawingExplorer& w, const char* caption, const QVariant& value) {
        ui::PropertyRow* row = w.PropList->find(caption);
        EXPECT_NE(row, nullptr) << caption;
        if (!row) return false;
        bool cancel = false;
        w.PropList_AfterEdit(row, value, cancel);
        if (!cancel) row->setValue(value);
        return !cancel;
    }
    static QString value(FrmDrawingExplorer& w, const char* caption) {
        const ui::PropertyRow* row = w.PropList->find(caption);
        return row ? ui::propertyValueText(row->value()) : QString("<no row>");
    }
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (const ui::MessageBoxRequest& r : boxes.shown()) {
            EXPECT_EQ(r.title, "Vantrel Warning");
            EXPECT_EQ(r.icon, ui::Icon::Exclamation);
            texts.push_back(r.text);
        }
        return texts;
    }
    QString history() const { return app.fCommandForm ? app.fCommandForm->history() : QString(); }
};

TEST_F(ExplorerTest, TreeListsTheTablesWithTheActiveItemsBold) {
    doc().layers().add("LAYER1");
    doc().layers().add("layer2");
    doc().setCurrentLayer("LAYER1");
    // the dimension blocks are hidden by their exact names; the drawing holds one name in one case only
    for (const char* block : {"CADDIM_DEFAULT", "caddim_none", "B1"}) doc().addBlock(block, {});
    doc().views().add("PAPER_SPACE");
    doc().views().add("V1");
    const auto w = open();
    const char* roots[][2] = {{"R:DOC", "Document"},     {"R:LAYERS", "Layers"},     {"R:DIMS", "Dimension Styles"},
                              {"R:TEXT", "Text Styles"}, {"R:POINTS", "Point Style"}, {"R:BLOCKS", "Blocks"},
                              {"R:VIEWS", "Views"}};
    ASSERT_EQ(w->TreeView->topLevelItemCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ExplorerTree::key(w->TreeView->topLevelItem(i)), roots[i][0]);
        EXPECT_EQ(w->TreeView->topLevelItem(i)->text(0), roots[i][1]);
    }
    const auto children = [&](const char* root) {
        std::vector<std::string> keys;
        QTreeWidgetItem* node = w->TreeView->findKey(root);
        for (int i = 0; i < node->childCount(); ++i)
            keys.push_back((ExplorerTree::isBold(node->child(i)) ? "*" : "") + ExplorerTree::key(node->child(i)).toStdString());
        return keys;
    };
    EXPECT_EQ(children("R:LAYERS"), (std::vector<std::string>{"L:0", "*L:LAYER1", "L:layer2"}));
    EXPECT_EQ(children("R:DIMS"), (std::vector<std::string>{"*D:STANDARD"}));
    EXPECT_EQ(children("R:TEXT"), (std::vector<std::string>{"*T:STANDARD"}));
    EXPECT_EQ(children("R:BLOCKS"), (std::vector<std::string>{"B:caddim_none", "B:B1"}));
    EXPECT_EQ(children("R:VIEWS"), (std::vector<std::string>{"V:V1"}));
    // the document node shows its rows, however the last showing ended
    EXPECT_EQ(w->selectedKey(), "R:DOC");
    EXPECT_EQ(w->PropList->rowCountTotal(), 34);

    // the menu table
    struct Menu {
        const char* key;
        bool shown, newItem, rename, remove, active;
    };
    const Menu menus[] = {
        {"R:DOC", false, false, false, false, false},  {"R:POINTS", false, false, false, false, false},
        {"R:BLOCKS", false, false, false, false, false}, {"R:VIEWS", false, false, false, false, false},
        {"R:LAYERS", true, true, false, false, false},   {"R:TEXT", true, true, false, false, false},
        {"L:0", true, false, true, true, true},           {"D:STANDARD", true, false, true, true, true},
        {"B:B1", true, false, false, true, false},        {"V:V1", true, false, true, true, true},
    };
    for (const Menu& m : menus) {
        ASSERT_EQ(w->setMenuEntries(m.key), m.shown) << m.key;
        if (!m.shown) continue;
        EXPECT_EQ(w->MenuNew->isVisible(), m.newItem) << m.key;
        EXPECT_EQ(w->MenuRename->isVisible(), m.rename) << m.key;
        EXPECT_EQ(w->MenuDelete->isVisible(), m.remove) << m.key;
        EXPECT_EQ(w->MenuSetAsActive->isVisible(), m.active) << m.key;
    }

    // collapsing a table while one of its items shows shows the table: no rows, no preview
    show(*w, "D:STANDARD");
    EXPECT_GT(w->PropList->rowCountTotal(), 0);
    EXPECT_GT(w->previewDocument().modelSpace().count(), 0);
    w->TreeView_Collapse(w->TreeView->findKey("R:DIMS"));
    EXPECT_EQ(w->PropList->rowCountTotal(), 0);
    EXPECT_EQ(w->previewDocument().modelSpace().count(), 0);
}

// The tree and the grid side by side, above the preview: the window's stored layout.
TEST_F(ExplorerTest, TheSplittersHoldTheStoredLayout) {
    const auto w = open();
    EXPECT_EQ(w->Splitter1->writeProperties(),
              (SplitterPropertyBag{{"HorizontalSplit", "True"}, {"Control1Name", "Splitter2"}, {"Control2Name", "CadPreview"}}));
    EXPECT_EQ(w->Splitter2->writeProperties(),
              (SplitterPropertyBag{{"Control1Name", "TreeView"}, {"Control2Name", "PropList"}}));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const QRect tree = w->TreeView->geometry(), grid = w->PropList->geometry();
    EXPECT_LT(tree.right(), grid.left());
    EXPECT_EQ(tree.top(), grid.top());
    EXPECT_LT(w->Splitter2->geometry().bottom(), w->CadPreview->geometry().top());
}

TEST_F(ExplorerTest, OpensOnTheCommandsTable) {
    doc().layers().add("A");
    const auto w = open("layers");
    EXPECT_EQ(w->selectedKey(), "L:0");
    EXPECT_TRUE(w->TreeView->findKey("R:LAYERS")->isExpanded());
    EXPECT_EQ(w->PropList->rowCountTotal(), 6);
    w->OpenNode("Layers");   // the words are matched exactly
    EXPECT_EQ(w->selectedKey(), "L:0");
    w->OpenNode("views");    // a table without items shows itself
    EXPECT_EQ(w->selectedKey(), "R:VIEWS");
    EXPECT_EQ(w->PropList->rowCountTotal(), 0);
}

TEST_F(ExplorerTest, NewNamesTakeTheFirstFreeNumberAndKeepTheActiveItem) {
    doc().layers().add("LAYER_1");
    doc().layers().add("LAYER_3");
    doc().setCurrentLayer("LAYER_3");
    const auto w = open("layers");
    show(*w, "R:LAYERS");
    w->MenuNew_Click();
    QTreeWidgetItem* layers = w->TreeView->findKey("R:LAYERS");
    EXPECT_EQ(ExplorerTree::key(layers->child(layers->childCount() - 1)), "L:LAYER_2");
    EXPECT_FALSE(ExplorerTree::isBold(layers->child(layers->childCount() - 1)));
    EXPECT_NE(doc().layers().find("LAYER_2"), nullptr);
    EXPECT_EQ(doc().currentLayer(), "LAYER_3");
    EXPECT_EQ(w->GetNewTextStyleName(), "TEXTSTYLE_1");
    EXPECT_EQ(w->GetNewDimStyleName(), "DIMSTYLE_1");
    show(*w, "R:TEXT");
    w->MenuNew_Click();
    EXPECT_NE(doc().textStyles().find("TEXTSTYLE_1"), nullptr);
    EXPECT_EQ(doc().currentTextStyle(), "STANDARD");
}

TEST_F(ExplorerTest, PointModesReadAndWriteBothWays) {
    struct Case {
        int mode;
        const char* shape;
        bool circle, square;
    };
    const Case cases[] = {{98, "Cross", true, true}, {35, "DiagCross", true, false}, {64, "Dot", false, true}, {4, "Line", false, false}};
    for (const Case& c : cases) {
        doc().changeSettings().pointMode = c.mode;
        const auto w = open("pointstyle");
        EXPECT_EQ(value(*w, "Shape"), c.shape) << c.mode;
        EXPECT_EQ(value(*w, "Circle Around Point"), c.circle ? "True" : "False") << c.mode;
        EXPECT_EQ(value(*w, "Square Around Point"), c.square ? "True" : "False") << c.mode;
    }
    // a shape the list has no name for reads as the dot
    doc().changeSettings().pointMode = 5;
    EXPECT_EQ(value(*open("pointstyle"), "Shape"), "Dot");

    // written back: the edited row with the other two as they stand
    doc().changeSettings().pointMode = 0;
    const auto w = open("pointstyle");
    for (const Case& c : cases) {
        ASSERT_TRUE(edit(*w, "Shape", QString(c.shape)));
        ASSERT_TRUE(edit(*w, "Square Around Point", c.square));
        ASSERT_TRUE(edit(*w, "Circle Around Point", c.circle));
        EXPECT_EQ(doc().settings().pointMode, c.mode);
        EXPECT_EQ(w->PtMode, c.mode);
    }
    EXPECT_TRUE(history().contains("Set PointStyle Mode 98\r\n"));
    ASSERT_TRUE(edit(*w, "Point Size", QString("0.5")));
    EXPECT_EQ(doc().settings().pointSize, 0.5);
    EXPECT_TRUE(history().endsWith("Set PointStyle Size 0.5\r\n"));
}

TEST_F(ExplorerTest, EditsReachTheDrawing) {
    doc().changeSettings().gridX = 1.0;
    doc().changeSettings().gridY = 1.0;
    doc().textStyles().add("T1");
    doc().textStyles().change("T1").generationFlags = 4;
    doc().views().add("V1");
    const auto w = open();
    ASSERT_TRUE(edit(*w, "Grid Space Y", QString("2.5")));
    EXPECT_EQ(doc().settings().gridX, 1.0);
    EXPECT_EQ(doc().settings().gridY, 2.5);
    ASSERT_TRUE(edit(*w, "X Max", QString("100")));
    EXPECT_EQ(doc().settings().limitsMax.x, 100.0);
    EXPECT_EQ(doc().settings().limitsMax.y, 9.0);
    EXPECT_EQ(doc().settings().limitsMin.x, 0.0);
    ASSERT_TRUE(edit(*w, "Ortho Mode", QString("ON")));
    EXPECT_TRUE(doc().settings().orthoMode);
    ASSERT_TRUE(edit(*w, "Ortho Mode", QString("on")));   // not in the list: its first entry, OFF
    EXPECT_FALSE(doc().settings().orthoMode);
    ASSERT_TRUE(edit(*w, "Horiz Justify", QString("Center")));
    EXPECT_EQ(doc().settings().horJustify, 6);
    ASSERT_TRUE(edit(*w, "Vert Justify", QString("BaseLine")));
    EXPECT_EQ(doc().settings().verJustify, 24);
    ASSERT_TRUE(edit(*w, "Angular Units", QString("Radians")));
    EXPECT_EQ(doc().settings().angularUnits, 3);
    doc().changeSettings().linearPrecision = 2;   // behind the explorer's back: the units edit rewrites every row
    ASSERT_TRUE(edit(*w, "Linear Units", QString::fromStdString(Msg().messageArchitectural)));
    EXPECT_EQ(doc().settings().linearUnits, 4);
    EXPECT_EQ(value(*w, "Linear Precision"), "2");
    ASSERT_TRUE(edit(*w, "Use Line Weight", true));
    EXPECT_TRUE(doc().settings().useLineWeights);
    ASSERT_TRUE(edit(*w, "Base Point", QString("(3 , 4)")));
    EXPECT_EQ(doc().settings().basePoint.x, 3.0);
    EXPECT_EQ(doc().settings().basePoint.y, 4.0);

    // text style: the font style bits of the rows (2, 4, 8, 16) are one bit lower in the drawing
    show(*w, "T:T1");
    ASSERT_TRUE(edit(*w, "Italic", true));
    ASSERT_TRUE(edit(*w, "Bold", true));
    EXPECT_EQ(w->GetExtra(nullptr, nullptr, nullptr, nullptr), 6);
    EXPECT_EQ(doc().textStyles().at("T1").fontStyle, 3);
    ASSERT_TRUE(edit(*w, "Bold", false));
    EXPECT_EQ(doc().textStyles().at("T1").fontStyle, 2);
    ASSERT_TRUE(edit(*w, "Backwards", true));
    EXPECT_EQ(doc().textStyles().at("T1").generationFlags, 6);
    ASSERT_TRUE(edit(*w, "Upside Down", false));
    EXPECT_EQ(doc().textStyles().at("T1").generationFlags, 2);

    show(*w, "V:V1");
    ASSERT_TRUE(edit(*w, "View Center", QString("(10, 20)")));
    EXPECT_EQ(doc().views().at("V1").center.y, 20.0);
    EXPECT_FALSE(edit(*w, "View Center", QString("10 20")));   // no point: the edit is undone, silently
    EXPECT_EQ(doc().views().at("V1").center.x, 10.0);

    show(*w, "L:0");
    ASSERT_TRUE(edit(*w, "Line Weight", QString("25.4")));
    EXPECT_EQ(doc().layers().at("0").lineWeight, 25);
    ASSERT_TRUE(edit(*w, "Frozen", true));
    EXPECT_TRUE(doc().layers().at("0").frozen);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(ExplorerTest, TyposAndHarmfulValuesAreRefusedWithTheDrawingUntouched) {
    doc().views().add("V1");
    doc().textStyles().add("T1");
    const RowEdit refused[] = {
        {"R:DOC", "Pen Width", "abc"},           {"R:DOC", "Linear Precision", "abc"},
        {"R:DOC", "Linear Precision", "9"},      {"R:DOC", "Angular Precision", "-1"},
        {"R:DOC", "Grid Space X", "0"},          {"R:DOC", "Snap Space Y", "-2"},
        {"R:DOC", "LineType Scale", "0"},        {"R:DOC", "X Min", "12"},
        {"R:DOC", "Y Max", "-1"},                {"R:DOC", "Default Line Weight", "7"},
        {"R:DOC", "Default Line Weight", "x"},   {"R:DOC", "Base Point", "1;2"},
        {"R:DOC", "Text Height", "-1"},          {"L:0", "Line Weight", "abc"},
        {"L:0", "Line Weight", "12"},            {"L:0", "Pen Style", "ByLayer"},
        {"L:0", "Pen Style", "Dash"},            {"D:STANDARD", "Size", "-1"},
        {"D:STANDARD", "Height", "-0.5"},        {"D:STANDARD", "Scale", "0"},
        {"D:STANDARD", "Linear Precision", "12"}, {"D:STANDARD", "Style", "NOSUCHSTYLE"},
        {"D:STANDARD", "Name", "NOSUCHBLOCK"},   {"T:T1", "Height", "-1"},
        {"V:V1", "View Size", "0"},              {"V:V1", "View Size", "abc"},
    };
    const auto w = open();
    for (const RowEdit& e : refused) {
        show(*w, e.key);
        const QString before = value(*w, e.caption);
        const cad::DrawingSettings settings = doc().settings();
        const auto layers = doc().layers().items();
        const auto dims = doc().dimStyles().items();
        const auto texts = doc().textStyles().items();
        const auto views = doc().views().items();
        boxes.clear();
        EXPECT_FALSE(edit(*w, e.caption, QString(e.text))) << e.key << " " << e.caption << " " << e.text;
        EXPECT_EQ(boxTexts(), std::vector<std::string>{std::string("Invalid value: ") + e.text}) << e.caption;
        EXPECT_EQ(value(*w, e.caption), before) << e.caption;
        EXPECT_TRUE(doc().settings() == settings) << e.caption;
        EXPECT_TRUE(doc().layers().items() == layers && doc().dimStyles().items() == dims &&
                    doc().textStyles().items() == texts && doc().views().items() == views)
            << e.caption;
    }
    // a layer's colour is its own: the colour window's "By Layer" and "By Block" are refused
    show(*w, "L:0");
    for (const char* colour : {"0", "256"}) {
        boxes.clear();
        EXPECT_FALSE(w->UpdateEntities("Color", colour));
        EXPECT_EQ(boxTexts(), std::vector<std::string>{std::string("Invalid value: ") + colour});
    }
    EXPECT_TRUE(w->UpdateEntities("Color", "3"));
    EXPECT_EQ(doc().layers().at("0").color, 3);
    EXPECT_FALSE(w->in_value_changed);
}

TEST_F(ExplorerTest, ItemCommandsRefuseWhatTheDrawingNeeds) {
    doc().layers().add("layer1");
    doc().layers().add("EMPTY");
    doc().layers().add("OTHER");
    cad::CommonData onLayer1;
    onLayer1.layer = "layer1";
    doc().addBlock("INNER", {}).add(cad::EntityValue{onLayer1, cad::LineData{}, {}});   // used only inside a block
    doc().textStyles().add("Standard2");
    doc().dimStyles().add("D2");
    doc().dimStyles().change("D2").textStyle = "STANDARD2";
    const cad::Entity& ref = doc().addInsert("INNER", {});
    doc().setCurrentLayer("EMPTY");
    const auto w = open("layers");
    struct Case {
        const char* key;
        const char* box;
    };
    // the node's label as the tree shows it; the drawing matches names in any case
    const Case deletions[] = {
        {"L:0", "You can't delete that item!"},
        {"T:STANDARD", "You can't delete that item!"},
        {"L:layer1", "You can't delete that item.\r\nThere are entities using it!"},
        {"T:Standard2", "You can't delete that item.\r\nThere are entities using it!"},   // a dimension style's text
        {"B:INNER", "You can't delete that item.\r\nThere are entities using it!"},
        {"L:EMPTY", "You can't delete the current layer"},
        {"D:STANDARD", "You can't delete that item!"},
    };
    for (const Case& c : deletions) {
        show(*w, c.key);
        boxes.clear();
        w->MenuDelete_Click();
        EXPECT_EQ(boxTexts(), std::vector<std::string>{c.box}) << c.key;
        EXPECT_NE(w->TreeView->findKey(c.key), nullptr) << c.key;
    }
    EXPECT_TRUE(ref.gripsShown());   // the block check selects the reference it found
    EXPECT_TRUE(LayerExistsinEntities(doc(), "LAYER1"));

    // a rename to another layer's name, in other letters, is refused; blanks are kept
    show(*w, "L:OTHER");
    bool cancel = false;
    QString text = "empty";
    boxes.clear();
    w->TreeView_AfterLabelEdit(cancel, text);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"An item of that name already exists."});
    cancel = false;
    text = " new one ";
    w->TreeView_AfterLabelEdit(cancel, text);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(text, " NEW ONE ");
    EXPECT_NE(doc().layers().find(" NEW ONE "), nullptr);
    EXPECT_EQ(ExplorerTree::key(w->TreeView->currentItem()), "L: NEW ONE ");
    text = "   ";
    w->TreeView_AfterLabelEdit(cancel, text);
    EXPECT_TRUE(cancel);
    // the protected names and the tables keep their labels: Rename opens no editor, and
    // (unlike QTreeWidget::editItem) puts no warning on standard error
    static std::vector<std::string> warnings;
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings.push_back(text.toStdString()); });
    const auto labelEditor = [&] { return w->TreeView->viewport()->findChild<QLineEdit*>(); };
    for (const char* key : {"L:0", "T:STANDARD", "R:LAYERS", "B:INNER"}) {
        show(*w, key);
        cancel = false;
        w->TreeView_BeforeLabelEdit(cancel);
        EXPECT_TRUE(cancel) << key;
        w->MenuRename_Click();
        EXPECT_EQ(labelEditor(), nullptr) << key;
    }
    qInstallMessageHandler(before);
    EXPECT_EQ(warnings, std::vector<std::string>{});
    show(*w, "L: NEW ONE ");
    w->MenuRename_Click();
    ASSERT_NE(labelEditor(), nullptr);
    QTest::keyClick(labelEditor(), Qt::Key_Escape);

    // deleting a free item takes node and record and shows the table
    show(*w, "L: NEW ONE ");
    w->MenuDelete_Click();
    EXPECT_EQ(doc().layers().find(" NEW ONE "), nullptr);
    EXPECT_EQ(w->selectedKey(), "R:LAYERS");
    show(*w, "D:D2");
    w->MenuSetAsActive_Click();
    EXPECT_EQ(doc().currentDimStyle(), "D2");
    EXPECT_TRUE(ExplorerTree::isBold(w->TreeView->findKey("D:D2")));
    EXPECT_FALSE(ExplorerTree::isBold(w->TreeView->findKey("D:STANDARD")));
}

TEST_F(ExplorerTest, PreviewsDrawTheirSamples) {
    doc().dimStyles().add("D2");
    doc().dimStyles().change("D2").arrowSize = 0.3;
    const auto w = open("dimstyles");
    show(*w, "D:D2");
    const cad::Document& preview = w->previewDocument();
    int lines = 0, dims = 0;
    preview.modelSpace().forEach([&](const cad::Entity& e) {
        lines += e.kind() == cad::EntityKind::Line;
        if (const auto* d = e.as<cad::DimensionData>()) {
            ++dims;
            EXPECT_EQ(d->styleName, "TEST");
        }
    });
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(dims, 2);
    EXPECT_EQ(preview.dimStyles().at("TEST").arrowSize, 0.3);

    // each ring around the point adds pixels of its own
    w->resize(600, 600);
    w->show();
    const auto lit = [&](int mode) {
        doc().changeSettings().pointMode = mode;
        doc().changeSettings().pointSize = 1.0;
        show(*w, "R:POINTS");
        w->Preview();
        const QImage image = w->CadPreview->renderToImage();
        const QRgb background = image.pixel(0, 0);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) != background;
        return count;
    };
    const int cross = lit(2), withCircle = lit(34), withSquare = lit(66), all = lit(98);
    EXPECT_GT(cross, 0);
    EXPECT_GT(withCircle, cross);
    EXPECT_GT(withSquare, cross);
    EXPECT_GT(all, withCircle);
    EXPECT_GT(all, withSquare);
}

// A sample is fitted to all it draws: a dimension's text and arrow heads, a block's text,
// never cut by the pane's edge.
TEST_F(ExplorerTest, PreviewsFitTheTextAndHeadsTheyDraw) {
    doc().dimStyles().add("BIGTEXT");
    cad::DimStyle& big = doc().dimStyles().change("BIGTEXT");
    big.textHeight = 0.8;
    big.arrowSize = 0.5;
    cad::Block& tag = doc().addBlock("TAG", {0, 0, 0});
    tag.add(cad::EntityValue{{}, cad::PolylineData{{{1, 0, 0}, {-1, 0, 0}}, 1, cad::SplineFlag::Straight, {1.0, 1.0}}, {}});
    cad::TextData label;
    label.textString = "A LABEL WIDER THAN ITS MARK";
    label.insertionPoint = {1.2, -0.3, 0};
    label.height = 0.6;
    tag.add(cad::EntityValue{{}, label, {}});
    const auto w = open("dimstyles");
    w->resize(600, 600);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    for (const char* key : {"D:STANDARD", "D:BIGTEXT", "B:TAG"}) {
        SCOPED_TRACE(key);
        show(*w, key);
        const QImage image = w->CadPreview->renderToImage();
        const QRect ink = inkOf(image);
        ASSERT_FALSE(ink.isEmpty());
        // the fit leaves a margin on every side; what reaches the edge was cut
        EXPECT_TRUE(image.rect().adjusted(3, 3, -3, -3).contains(ink))
            << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " in " << image.width() << "x"
            << image.height();
    }
}

// A block whose entities stand on layers the drawing's view has frozen or turned off (the
// gear of the side view seen from the top) still shows whole in its preview.
TEST_F(ExplorerTest, ABlockPreviewShowsEntitiesOfFrozenAndHiddenLayers) {
    doc().layers().add("FROZEN");
    doc().layers().change("FROZEN").frozen = true;
    doc().layers().add("OFF");
    doc().layers().change("OFF").on = false;
    cad::Block& wheel = doc().addBlock("WHEEL", {0, 0, 0});
    cad::CommonData frozen, off;
    frozen.layer = "FROZEN";
    off.layer = "OFF";
    wheel.add(cad::EntityValue{frozen, cad::LineData{{-1, 0, 0}, {1, 0, 0}}, {}});
    wheel.add(cad::EntityValue{off, cad::LineData{{0, -1, 0}, {0, 1, 0}}, {}});
    const auto w = open("blocks");
    w->resize(600, 600);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    show(*w, "B:WHEEL");
    const QImage image = w->CadPreview->renderToImage();
    const QRect ink = inkOf(image);
    // both lines, fitted: a square of ink across most of the pane's height
    EXPECT_GT(ink.height(), image.height() / 3);
    EXPECT_NEAR(ink.width(), ink.height(), 3);
    // the drawing's own layers keep their state
    EXPECT_TRUE(doc().layers().at("FROZEN").frozen);
    EXPECT_FALSE(doc().layers().at("OFF").on);
}

// The explorer opens again at the size and place it was closed at, its bars where they were.
TEST_F(ExplorerTest, KeepsItsPlacementAndItsSplittersBetweenShowings) {
    QSize designSize;
    {
        const auto w = open();
        designSize = w->size();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->resize(designSize.width() + 150, designSize.height() + 90);
        w->Splitter2->setSplitPercent(30);
        w->Splitter1->setSplitPercent(65);
        w->done(QDialog::Accepted);
    }
    const auto again = open();
    EXPECT_EQ(again->size(), QSize(designSize.width() + 150, designSize.height() + 90));
    EXPECT_EQ(again->Splitter2->SplitPercent(), 30);
    EXPECT_EQ(again->Splitter1->SplitPercent(), 65);
    EXPECT_TRUE(again->Splitter1->HorizontalSplit());
    EXPECT_EQ(again->Splitter1->Control1Name(), "Splitter2");
}
