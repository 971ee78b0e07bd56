#pragma once
// "Drawing Explorer": the main drawing's settings, layers, dimension styles, text styles,
// point style, blocks and named views in a tree, the selected item's values in a property
// grid, and a preview of it drawn in a document of the explorer's own. Every edit applies
// at once; the commands that open it make all that is done in one showing one undo step,
// and closing it regenerates the drawing.
//
// The items shown are held by name and looked up afresh for each use, so nothing acts on
// an item a deletion or a rename left behind.

#include "core/text/ListHelpers.h"
#include "explorer/Splitter.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ExplorerTree;
class QAction;
class QMenu;
class QTreeWidgetItem;
namespace cad {
class CadView;
class Document;
struct DimStyle;
struct Layer;
struct NamedView;
struct TextStyle;
class Block;
}  // namespace cad
namespace ui {
class PropertyGrid;
class PropertyRow;
}  // namespace ui

class FrmDrawingExplorer : public QDialog {
    Q_OBJECT
public:
    explicit FrmDrawingExplorer(QWidget* parent = nullptr);
    ~FrmDrawingExplorer() override;

    // controls
    Splitter* Splitter1;
    Splitter* Splitter2;
    ExplorerTree* TreeView;
    ui::PropertyGrid* PropList;
    cad::CadView* CadPreview;
    QMenu* MenuWork;
    QAction* MenuNew;
    QAction* MenuRename;
    QAction* MenuDelete;
    QAction* MenuSetAsActive;

    // the items shown, by name; empty for none
    std::string CurrentDimStyle, CurrentLayer, CurrentTextStyle, CurrentBlock, CurrentView;
    std::int16_t PtMode = 0;
    VariantArray aFonts;
    bool in_value_changed = false;
    bool lForceClick = false;
    int nTreeListIndex = 0;

    // the choice lists; a names list and its values list pair up by position
    VariantArray aShapes, aPenStyles, aFillModes, aHorJustifies, aVerJustifies, aYesNo, aLinearUnits, aAngularUnits;
    std::vector<int> aHorJustValues, aVerJustValues, aLinearUnitsValues, aAngularUnitsValues;
    std::vector<bool> aYesNoValues;

    /// Refills the tree from the main drawing and shows "R:DOC".
    void LoadDrawing();
    /// "document", "layers", "blocks", "dimstyles", "textstyles", "views", "pointstyle":
    /// expands that table and shows its first item, or the table when it has none.
    void OpenNode(const std::string& cCommand);

    // the tree's events
    void TreeView_NodeClick(QTreeWidgetItem* node);
    void TreeView_Collapse(QTreeWidgetItem* node);
    void TreeView_MouseDown(Qt::MouseButton button, QPoint at);
    void TreeView_BeforeLabelEdit(bool& Cancel);
    void TreeView_AfterLabelEdit(bool& Cancel, QString& NewString);

    // the menu's commands, on the selected node
    void MenuNew_Click();
    void MenuRename_Click();
    void MenuDelete_Click();
    void MenuSetAsActive_Click();
    /// Which entries the menu shows for a node; false when it shows no menu at all.
    bool setMenuEntries(const QString& key);

    // the grid's events
    void PropList_BeforeEdit(ui::PropertyRow* Item, bool& Cancel);
    void PropList_AfterEdit(ui::PropertyRow* Item, const QVariant& NewValue, bool& Cancel);
    void PropList_RequestDisplayValue(ui::PropertyRow* Item, QString& DisplayValue);

    /// Writes a row's new text into the item shown, then redraws the preview. False, after
    /// telling the user, when the text is refused: the item keeps its value.
    bool UpdateEntities(const std::string& Name, const std::string& sNewValue);
    /// The point-display mode of the three point-style rows, a missing one read from its row.
    std::int16_t GetPointMode(const std::string* Shape, const std::string* lSquare, const std::string* lCircle);
    /// The font-style code (2 bold, 4 italic, 8 underline, 16 strikethrough) of the four rows,
    /// a missing one read from its row.
    std::int16_t GetExtra(const std::string* lBold, const std::string* lItalic, const std::string* lUnderline,
                          const std::string* lStrikethrough);

    std::string GetNewLayerName() const;
    std::string GetNewDimStyleName() const;
    std::string GetNewTextStyleName() const;

    void Preview();
    /// The key of the selected node; empty for none.
    QString selectedKey() const;
    /// The preview's own drawing.
    cad::Document& previewDocument() { return *m_preview; }

    std::string memberDump() const;

public Q_SLOTS:
    /// Closing by any way: the items shown are let go and the drawing regenerated.
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    // the placement and splitter layout kept between showings
    void readLayout(Splitter& s, SplitterPropertyBag design);
    void storeLayout(const Splitter& s);
    void restorePlacement();
    void storeLayout();
    void Form_Unload();
    void FillArrayFonts();

    // rows and their values
    void LoadProperties(QTreeWidgetItem* node);
    void UpdateDrawingProperties();
    void UpdatePointStyle();
    void UpdateLayer(const cad::Layer& Layer);
    void UpdateDimStyle(const cad::DimStyle& DimStyle);
    void UpdateTextStyle(const cad::TextStyle& TextStyle);
    void UpdateView(const cad::NamedView& view);
    void UpdateBlock() {}
    /// Writes the rows of the node shown again, after an edit changed how they read.
    void refreshRows();
    void put(const std::string& caption, const QVariant& value);
    void putColor(const std::string& caption, int number);
    std::string rowText(const std::string& caption) const;

    // edits by kind; each throws EditRefused after telling the user
    void editDrawingSettings(const std::string& Name, const std::string& text);
    void editPointStyle(const std::string& Name, const std::string& text);
    void editLayer(const std::string& Name, const std::string& text);
    void editDimStyle(const std::string& Name, const std::string& text);
    void editTextStyle(const std::string& Name, const std::string& text);
    void editView(const std::string& Name, const std::string& text);

    // previews
    void PreviewTextStyle();
    void PreviewDimStyle();
    void PreviewPointStyle();
    void PreviewBlock();
    void CadPreview_SizeWindow();
    void fitPreview(double k, bool regenerate);

    /// Whether a design's own item, which its components need, may not be renamed or deleted.
    bool isDesignItem(QChar kind, const std::string& name) const;
    bool isProtected(QChar kind, const std::string& name) const;
    void showCategory(const QString& key);

    cad::Document& doc() const;
    const cad::Layer* layer() const;
    const cad::DimStyle* dimStyle() const;
    const cad::TextStyle* textStyle() const;
    const cad::NamedView* view() const;

    std::unique_ptr<cad::Document> m_preview;
    bool m_unloaded = false;
};
