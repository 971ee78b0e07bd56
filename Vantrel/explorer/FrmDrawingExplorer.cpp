/*
 * Runs the window that lists a drawing's tables in a tree, shows the chosen item's values in a
 * grid and draws a sample in a private document. The constructor builds the controls, connects
 * their signals and loads the choice lists. LoadDrawing() then fills the tree, which OpenNode()
 * needs before it can find a node. Selecting by mouse, keys, menu or code leads to
 * TreeView_NodeClick(), which remembers the item by name and refreshes the grid and the preview.
 * Closing passes through done(), which stores the layout and regenerates the drawing.
 */
#include "explorer/FrmDrawingExplorer.h"

#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "cadwindow/UserMessages.h"
#include "commands/CommandFramework.h"
#include "commands/ViewCommands.h"
#include "core/errors/ErrorCapture.h"
#include "core/text/PropertyTexts.h"
#include "explorer/ExplorerTree.h"
#include "explorer/Splitter.h"
#include "ui/PropertyGrid.h"

#include <QFontDatabase>
#include <QMenu>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

namespace {

// Twips are 1440 to the inch, so at 96 pixels to the inch 15 make one pixel. The division drops
// any remainder: 7470 by 6585 gives a window of 498 by 439, and kMargin gives 4.
constexpr int twips(int t) { return t / 15; }
constexpr int kMargin = 60;

struct Category {
    const char* key;
    // A pointer to a member, not to a string, so the caption is read from the message set in use
    // when the tree is filled.
    std::string UserMessages::*caption;   // nullptr: the text below
    const char* text;
};

}  // namespace

FrmDrawingExplorer::FrmDrawingExplorer(QWidget* parent) : QDialog(parent), m_preview(std::make_unique<cad::Document>()) {
    setWindowTitle("Drawing Explorer");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    // The window is still hidden, so Qt holds the resize event back until it is shown.
    // Form_Resize() uses Splitter1, which does not exist yet at this point.
    resize(twips(7470), twips(6585));

    Splitter1 = new Splitter(this);
    // The layouts passed to readLayout() below name the controls by these same strings, so a
    // changed object name must be changed there too.
    Splitter1->setObjectName("Splitter1");
    Splitter2 = new Splitter(Splitter1);
    Splitter2->setObjectName("Splitter2");
    TreeView = new ExplorerTree(Splitter2);
    TreeView->setObjectName("TreeView");
    PropList = new ui::PropertyGrid(Splitter2);
    PropList->setObjectName("PropList");
    CadPreview = new cad::CadView(Splitter1);
    CadPreview->setObjectName("CadPreview");
    CadPreview->setDocument(m_preview.get());
    // The form's stored layout: the tree and grid side by side above the preview.
    readLayout(*Splitter1, {{"HorizontalSplit", "True"}, {"Control1Name", "Splitter2"}, {"Control2Name", "CadPreview"}});
    readLayout(*Splitter2, {{"Control1Name", "TreeView"}, {"Control2Name", "PropList"}});
    restorePlacement();

    QFont gridFont("MS Sans Serif");
    gridFont.setPointSizeF(8.25);
    PropList->setFont(gridFont);
    PropList->setOwnerDraw(1);

    MenuWork = new QMenu(this);
    MenuNew = MenuWork->addAction("New", this, [this] { guarded("FrmDrawingExplorer.MenuNew_Click", *this, [&] { MenuNew_Click(); }); });
    MenuRename = MenuWork->addAction("Rename", this, [this] {
        guarded("FrmDrawingExplorer.MenuRename_Click", *this, [&] { MenuRename_Click(); });
    });
    MenuDelete = MenuWork->addAction("Delete", this, [this] {
        guarded("FrmDrawingExplorer.MenuDelete_Click", *this, [&] { MenuDelete_Click(); });
    });
    MenuSetAsActive = MenuWork->addAction("Set As Active", this, [this] {
        guarded("FrmDrawingExplorer.MenuSetAsActive_Click", *this, [&] { MenuSetAsActive_Click(); });
    });

    // A mouse click on another node raises currentItemChanged first and itemClicked on release.
    // Both lead to the same handler, whose check of the node number drops the second call.
    connect(TreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        guarded("FrmDrawingExplorer.TreeView_NodeClick", *this, [&] { TreeView_NodeClick(node); });
    });
    // a node chosen with the keys shows too, so the rows are always the selected node's
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        guarded("FrmDrawingExplorer.TreeView_NodeClick", *this, [&] { TreeView_NodeClick(node); });
    });
    connect(TreeView, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
        guarded("FrmDrawingExplorer.TreeView_Collapse", *this, [&] { TreeView_Collapse(node); });
    });
    connect(TreeView, &ExplorerTree::mouseDown, this, [this](Qt::MouseButton button, QPoint at) {
        guarded("FrmDrawingExplorer.TreeView_MouseDown", *this, [&] { TreeView_MouseDown(button, at); });
    });
    connect(TreeView, &ExplorerTree::beforeLabelEdit, this, [this](bool& cancel) {
        guarded("FrmDrawingExplorer.TreeView_BeforeLabelEdit", *this, [&] { TreeView_BeforeLabelEdit(cancel); });
    });
    connect(TreeView, &ExplorerTree::afterLabelEdit, this, [this](bool& cancel, QString& text) {
        cancel = true;   // an edit that fails keeps the old label
        guarded("FrmDrawingExplorer.TreeView_AfterLabelEdit", *this, [&] {
            cancel = false;
            TreeView_AfterLabelEdit(cancel, text);
        });
    });
    connect(PropList, &ui::PropertyGrid::beforeEdit, this, [this](ui::PropertyRow* item, bool& cancel) {
        guarded("FrmDrawingExplorer.PropList_BeforeEdit", *this, [&] { PropList_BeforeEdit(item, cancel); });
    });
    connect(PropList, &ui::PropertyGrid::afterEdit, this,
            [this](ui::PropertyRow* item, const QVariant& value, const QString&, bool& cancel) {
                guarded("FrmDrawingExplorer.PropList_AfterEdit", *this, [&] { PropList_AfterEdit(item, value, cancel); });
            });
    connect(PropList, &ui::PropertyGrid::requestDisplayValue, this,
            [this](ui::PropertyRow* item, QString& display) { PropList_RequestDisplayValue(item, display); });
    // The window has no buttons: Enter in a row's box is its OK, as in every desktop dialog.
    connect(PropList, &ui::PropertyGrid::enterCommitted, this, &QDialog::accept, Qt::QueuedConnection);
    CadPreview->installEventFilter(this);

    guarded("FrmDrawingExplorer.Form_Load", *this, [&] { Form_Load(); });
}

FrmDrawingExplorer::~FrmDrawingExplorer() {
    // The view was given a bare pointer to m_preview. That member is destroyed before the QWidget
    // base deletes the child controls, so the view would otherwise outlive its document.
    CadPreview->setDocument(nullptr);
}

void FrmDrawingExplorer::Form_Load() {
    const UserMessages& m = Msg();
    const auto texts = [](std::initializer_list<std::string> items) {
        return VariantArray(std::vector<Variant>(items.begin(), items.end()));
    };
    aShapes = texts({"Dot", "Nothing", "Cross", "DiagCross", m.messageLine});
    aPenStyles = Functions::GetPenStyles();
    aFillModes = Functions::GetFillModes();
    aHorJustifies = texts({m.messageLeft, m.messageRight, m.messageCenter});
    // The third name, messageCenter, stands for 6 and not for its position, so an entry added or
    // moved in one list must be added or moved in the other.
    aHorJustValues = {0, 2, 6};
    aVerJustifies = texts({m.messageTop, m.messageBottom, m.messageBaseLine});
    aVerJustValues = {0, 8, 24};
    aYesNo = texts({"OFF", "ON"});
    aYesNoValues = {false, true};
    aLinearUnits = texts({m.messageScientific, m.messageDecimal, m.messageEngineering, m.messageArchitectural, m.messageFractional});
    // Linear unit values start at 1 and the angular ones below at 0, so a list position cannot
    // stand in for the value in both.
    aLinearUnitsValues = {1, 2, 3, 4, 5};
    aAngularUnits = texts({m.messageDecDegrees, m.messageDegMinSec, m.messageGradians, m.messageRadians, m.messageSurveyor});
    aAngularUnitsValues = {0, 1, 2, 3, 4};
    FillArrayFonts();
    Functions::ArraySort1D(aFonts, false);
    in_value_changed = false;
}

void FrmDrawingExplorer::FillArrayFonts() {
    std::vector<Variant> fonts;
    for (const QString& family : QFontDatabase::families()) fonts.emplace_back(family.toStdString());
    aFonts = fonts.empty() ? VariantArray() : VariantArray(std::move(fonts));
}

void FrmDrawingExplorer::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void FrmDrawingExplorer::Form_Resize() {
    const int margin = twips(kMargin);
    // With a margin of 4, a width of 498 leaves 490 for the splitter. The lower limit of 1 keeps
    // the size positive when the window is narrower than its two margins.
    Splitter1->setGeometry(margin, margin, std::max(1, width() - 2 * margin), std::max(1, height() - 2 * margin));
}

// Only listens: the event still goes on to the view. The timer has the window as its context, so a
// waiting call is dropped if the window is deleted first.
bool FrmDrawingExplorer::eventFilter(QObject* watched, QEvent* event) {
    // the view takes its new size first; the sample is fitted to it afterwards
    if (watched == CadPreview && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { guarded("FrmDrawingExplorer.CadPreview_SizeWindow", *this, [&] { CadPreview_SizeWindow(); }); });
    return QDialog::eventFilter(watched, event);
}

void FrmDrawingExplorer::done(int result) {
    if (!m_unloaded) {
        // Set before the two steps, so a second done() skips them, for example when the queued
        // accept from the grid arrives after the window was closed.
        m_unloaded = true;
        guarded("FrmDrawingExplorer.storeLayout", *this, [&] { storeLayout(); });
        guarded("FrmDrawingExplorer.Form_Unload", *this, [&] { Form_Unload(); });
    }
    QDialog::done(result);
}

void FrmDrawingExplorer::Form_Unload() {
    CurrentDimStyle.clear();
    CurrentLayer.clear();
    CurrentTextStyle.clear();
    Actions::regenDrawing();
}

// Asks for the active document at each call; no reference to it is kept in a member.
cad::Document& FrmDrawingExplorer::doc() const { return Actions::activeDocument(); }

// Null when no name is held or the table has no such item, so callers test the result. The three
// lookups below follow the same rule.
const cad::Layer* FrmDrawingExplorer::layer() const { return CurrentLayer.empty() ? nullptr : doc().layers().find(CurrentLayer); }
const cad::DimStyle* FrmDrawingExplorer::dimStyle() const {
    return CurrentDimStyle.empty() ? nullptr : doc().dimStyles().find(CurrentDimStyle);
}
const cad::TextStyle* FrmDrawingExplorer::textStyle() const {
    return CurrentTextStyle.empty() ? nullptr : doc().textStyles().find(CurrentTextStyle);
}
const cad::NamedView* FrmDrawingExplorer::view() const { return CurrentView.empty() ? nullptr : doc().views().find(CurrentView); }

QString FrmDrawingExplorer::selectedKey() const { return ExplorerTree::key(TreeView->currentItem()); }

// ---- the tree

void FrmDrawingExplorer::LoadDrawing() {
    const UserMessages& m = Msg();
    const cad::Document& d = doc();
    TreeView->clearNodes();
    // The order here sets both the display order and the numbers: "R:DOC" gets 1 and "R:VIEWS" 7,
    // since clearNodes() restarted the count. These nodes must exist before any items are added,
    // because the code below finds the parents by key.
    const Category categories[] = {
        {"R:DOC", &UserMessages::messageDocument, nullptr},     {"R:LAYERS", nullptr, "Layers"},
        {"R:DIMS", nullptr, "Dimension Styles"},                 {"R:TEXT", nullptr, "Text Styles"},
        {"R:POINTS", &UserMessages::messagePointStyle, nullptr}, {"R:BLOCKS", &UserMessages::messageBlocks, nullptr},
        {"R:VIEWS", &UserMessages::messageViews, nullptr},
    };
    for (const Category& c : categories)
        TreeView->addNode(nullptr, c.key, QString::fromStdString(c.caption ? m.*c.caption : std::string(c.text)));
    TreeView->setCurrentItem(TreeView->topLevelItem(0));
    const auto addItems = [&](const char* category, const char* prefix, const auto& items, const std::string& active) {
        QTreeWidgetItem* parent = TreeView->findKey(category);
        for (const auto& item : items) {
            QTreeWidgetItem* node = TreeView->addNode(parent, prefix + QString::fromStdString(item.name), QString::fromStdString(item.name));
            // Bold marks the drawing's current layer, dimension style or text style. Blocks and
            // views are added without this step, so none of them starts out bold.
            if (item.name == active) TreeView->setBold(node, true);
        }
    };
    addItems("R:LAYERS", "L:", d.layers().items(), d.currentLayer());
    addItems("R:DIMS", "D:", d.dimStyles().items(), d.currentDimStyle());
    addItems("R:TEXT", "T:", d.textStyles().items(), d.currentTextStyle());
    QTreeWidgetItem* blocks = TreeView->findKey("R:BLOCKS");
    // CADDIM_DEFAULT and CADDIM_NONE get no node, nor does the PAPER_SPACE view below, so they
    // cannot be selected in the tree.
    for (const cad::Block* b : d.blocks())
        if (b->name() != "CADDIM_DEFAULT" && b->name() != "CADDIM_NONE")
            TreeView->addNode(blocks, "B:" + QString::fromStdString(b->name()), QString::fromStdString(b->name()));
    QTreeWidgetItem* views = TreeView->findKey("R:VIEWS");
    for (const cad::NamedView& v : d.views().items())
        if (v.name != "PAPER_SPACE") TreeView->addNode(views, "V:" + QString::fromStdString(v.name), QString::fromStdString(v.name));
    // "R:DOC" is number 1 after every refill. If it was also the node shown before, the number
    // check would take it for unchanged and leave the old rows standing, so the reload is forced.
    lForceClick = true;
    TreeView_NodeClick(TreeView->currentItem());
}

void FrmDrawingExplorer::OpenNode(const std::string& cCommand) {
    static const std::pair<const char*, const char*> words[] = {
        {"document", "R:DOC"}, {"dimstyles", "R:DIMS"}, {"textstyles", "R:TEXT"}, {"pointstyle", "R:POINTS"},
        {"blocks", "R:BLOCKS"}, {"layers", "R:LAYERS"}, {"views", "R:VIEWS"},
    };
    for (const auto& [word, key] : words) {
        // The match is exact and case-sensitive; a word that is not in the table leaves the
        // selection as it was.
        if (cCommand != word) continue;
        QTreeWidgetItem* node = TreeView->findKey(key);
        if (!node) return;
        node->setExpanded(true);
        // The categories take numbers 1 to 7, so for "layers" in a drawing that has layers this
        // moves from node 2 to node 8.
        if (node->childCount() > 0) node = node->child(0);
        TreeView->setCurrentItem(node);
        // The change of current node has normally shown it already through the signal, and this
        // call then returns at the number check.
        TreeView_NodeClick(TreeView->currentItem());
        return;
    }
}

void FrmDrawingExplorer::TreeView_NodeClick(QTreeWidgetItem* node) {
    // The current-item signal passes null when no node is current any more.
    if (!node) return;
    if (ExplorerTree::index(node) == nTreeListIndex && !lForceClick) return;
    // Number and flag are updated before any loading, so a nested call for the same node returns
    // at once.
    nTreeListIndex = ExplorerTree::index(node);
    lForceClick = false;
    // Emptied for every kind of node, so no sample of the previous item stays behind in a branch
    // that draws nothing.
    m_preview->clear();
    const QString key = ExplorerTree::key(node);
    const std::string name = node->text(0).toStdString();
    const cad::Document& d = doc();
    // The lookup goes by the node's label, not its key, and keeps the table's own spelling of the
    // name. A missing item gives an empty name; the matching accessor then returns null and the
    // update step is skipped.
    const auto named = [&](const auto& table) { return table.find(name) ? table.find(name)->name : std::string(); };
    // The first letter of the key picks the kind: "L:WALLS" is a layer, while "R:LAYERS" is a
    // category. An empty key has no first letter to read, so it becomes 0 and falls to the
    // default.
    switch (key.isEmpty() ? u'\0' : key.front().unicode()) {
    case 'R':
        LoadProperties(node);
        if (key == "R:POINTS") {
            // Taken from the drawing's settings each time the node is shown, so an earlier value
            // held here is replaced before UpdatePointStyle() runs.
            PtMode = static_cast<std::int16_t>(d.settings().pointMode);
            UpdatePointStyle();
        } else if (key == "R:DOC") {
            UpdateDrawingProperties();
        }
        Preview();
        break;
    case 'L':
        LoadProperties(node);
        CurrentLayer = named(d.layers());
        if (const cad::Layer* l = layer()) UpdateLayer(*l);
        // Unlike the other branches this one does not call Preview(), so a layer leaves the
        // preview cleared.
        break;
    case 'D':
        LoadProperties(node);
        CurrentDimStyle = named(d.dimStyles());
        if (const cad::DimStyle* s = dimStyle()) UpdateDimStyle(*s);
        Preview();
        break;
    case 'T':
        LoadProperties(node);
        CurrentTextStyle = named(d.textStyles());
        if (const cad::TextStyle* s = textStyle()) UpdateTextStyle(*s);
        Preview();
        break;
    case 'B':
        LoadProperties(node);
        CurrentBlock = d.findBlock(name) ? d.findBlock(name)->name() : std::string();
        // UpdateBlock() has an empty body in the header; it only keeps this branch in step with
        // the others.
        UpdateBlock();
        Preview();
        break;
    case 'V':
        LoadProperties(node);
        CurrentView = named(d.views());
        if (const cad::NamedView* v = view()) UpdateView(*v);
        Preview();
        break;
    default: break;
    }
    // Focus is moved only when the tree can take it; the tree may be filled before the window is
    // shown.
    if (TreeView->isVisible() && TreeView->isEnabled()) TreeView->setFocus();
}

void FrmDrawingExplorer::TreeView_Collapse(QTreeWidgetItem* node) {
    // Collapsing can hide the selected child, so the collapsed node becomes the selected one. This
    // happens for any collapse, even when the selection was in another branch.
    TreeView->setCurrentItem(node);
    TreeView_NodeClick(node);
}

bool FrmDrawingExplorer::setMenuEntries(const QString& key) {
    // The empty key is refused here, before front() below reads the first letter.
    if (key == "R:DOC" || key == "R:POINTS" || key == "R:BLOCKS" || key == "R:VIEWS" || key.isEmpty()) return false;
    const bool category = key == "R:LAYERS" || key == "R:DIMS" || key == "R:TEXT";
    const QChar kind = key.front();
    const bool item = kind == 'L' || kind == 'D' || kind == 'T';
    // A category such as "R:LAYERS" offers only New, and a block only Delete. Layers, styles and
    // views offer Rename, Delete and Set As Active.
    MenuNew->setVisible(category);
    MenuRename->setVisible(item || kind == 'V');
    MenuDelete->setVisible(item || kind == 'B' || kind == 'V');
    MenuSetAsActive->setVisible(item || kind == 'V');
    return true;
}

void FrmDrawingExplorer::TreeView_MouseDown(Qt::MouseButton button, QPoint at) {
    if (button != Qt::RightButton) return;
    QTreeWidgetItem* node = TreeView->itemAt(at);
    // A press on empty space finds no node and keeps the selection, so the menu then belongs to
    // the node already selected.
    if (node && ExplorerTree::key(node) != selectedKey()) {
        TreeView->setCurrentItem(node);
        TreeView_NodeClick(node);
    }
    // The key is read after the selection has moved, so the entries fit the node that the menu's
    // commands will act on.
    if (!setMenuEntries(selectedKey())) return;
    // The position comes from a mouse event of the viewport, so it is the viewport that maps it to
    // the screen. popup() returns at once; the chosen action runs later.
    MenuWork->popup(TreeView->viewport()->mapToGlobal(at));
}

void FrmDrawingExplorer::showCategory(const QString& key) {
    // The key should be one LoadDrawing() added. For any other the node is null, no node stays
    // current and the click handler returns without touching the rows.
    QTreeWidgetItem* node = TreeView->findKey(key);
    TreeView->setCurrentItem(node);
    TreeView_NodeClick(node);
}

std::string FrmDrawingExplorer::memberDump() const {
    // Members are listed by hand, so a new one appears in the text only once it is added here. The
    // three controls are entered by name alone, without a value.
    VariableDump d;
    d.add("CurrentDimStyle", CurrentDimStyle)
        .add("CurrentLayer", CurrentLayer)
        .add("CurrentTextStyle", CurrentTextStyle)
        .add("CurrentBlock", CurrentBlock)
        .add("CurrentView", CurrentView)
        .add("PtMode", PtMode)
        .add("in_value_changed", in_value_changed)
        .add("lForceClick", lForceClick)
        .add("nTreeListIndex", nTreeListIndex);
    d.external("TreeView").external("PropList").external("CadPreview");
    return d.text();
}
