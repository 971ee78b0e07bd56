// The grid's rows for each kind of node, the values they show, and the grid's events.
#include "explorer/FrmDrawingExplorer.h"

#include "cad/model/Document.h"
#include "cadwindow/PropertyRows.h"
#include "cadwindow/UserMessages.h"
#include "core/text/NumberText.h"
#include "core/text/PropertyTexts.h"
#include "document/AppClass.h"
#include "explorer/ExplorerTree.h"
#include "mainwindow/frmColors.h"
#include "mainwindow/frmMain.h"
#include "ui/PropertyGrid.h"

#include <QTreeWidgetItem>

#include <algorithm>

using namespace PropertyRows;

namespace {

// Shows the selected node's properties in the grid and passes edits back to the drawing.
// LoadProperties builds the rows for a kind of node without values, and the Update methods then
// fill them from the drawing's records. Captions tie the parts together: put, putColor and rowText
// find a row by its caption, and the edit events choose their handling by it. An edit goes through
// UpdateEntities, and when that returns false the edit is cancelled or, for a colour, the row
// keeps its old value. GetPointMode and GetExtra work the other way, packing several rows into one
// number.
QString number(double v) { return QString::fromStdString(Macros::formatNumber(v)); }

/// The caption paired with a code; the first caption for a code in no position.
std::string caption(const VariantArray& captions, const std::vector<int>& values, int code) {
    // The two lists run in parallel: were the codes 1, 3 and 6, code 3 would give the second
    // caption and code 9 the first. Captions must therefore be at least as long as values and hold
    // strings, since std::get throws on another type.
    const auto it = std::find(values.begin(), values.end(), code);
    const std::size_t at = it == values.end() ? 0 : static_cast<std::size_t>(it - values.begin());
    return std::get<std::string>(captions->at(at));
}

std::string point(const cad::Point& p) { return Functions::FormatPoint(Point3{p.x, p.y, p.z}); }

}  // namespace

void FrmDrawingExplorer::LoadProperties(QTreeWidgetItem* node) {
    const UserMessages& m = Msg();
    ui::PropertyGrid& g = *PropList;
    g.clear();
    // Drawing is held back while the rows are added and must be turned on again below. No branch
    // returns early, so that line is reached for every kind; a block or an unlisted category just
    // leaves the grid empty.
    g.setRedraw(false);
    const QString key = ExplorerTree::key(node);
    const QChar kind = key.isEmpty() ? QChar() : key.front();
    if (kind == 'L') {
        addHeader(g, m.messageLayer);
        addBoolean(g, m.messageFrozen);
        addBoolean(g, m.messageLocked);
        addColor(g, m.messageColor);
        addList(g, m.messagePenStyle, aPenStyles);
        addNumeric(g, m.messageLineWeight, false);
    } else if (kind == 'D') {
        addHeader(g, m.messageDimStyle);
        addNumeric(g, m.messageScale, false);
        addNumeric(g, m.messageLinearScaleFactor, false);
        addHeader(g, m.messageExtendLine);
        addBoolean(g, m.messageVisible);
        addColor(g, m.messageColor);
        addNumeric(g, m.messageExtend, false);
        addNumeric(g, m.messageOriginOffset, false);
        addHeader(g, m.messageArrows);
        // The choices for the arrow are the names of all the drawing's blocks, collected anew on
        // each load, so a block added since then appears only after the node is loaded again.
        VariantArray dim_arrow_types;
        for (const cad::Block* b : doc().blocks()) Functions::ArrayAdd(dim_arrow_types, b->name());
        addList(g, m.messageName, dim_arrow_types);
        addNumeric(g, m.messageSize, false);
        addHeader(g, m.messageText);
        addColor(g, m.messageTextColor);
        // The order matches the codes UpdateDimStyle reads: zero is the first caption, any other
        // value the second. The same goes for the alignment list below.
        addList(g, m.messagePosition, VariantArray({m.messagePositionCenter, m.messagePositionAbove}));
        addList(g, m.messageAlign, VariantArray({m.messageAligned, m.messageHorizontal}));
        addList(g, m.messageStyle, VariantArray({std::string("STANDARD")}));
        addNumeric(g, m.messageHeight, false);
        addNumeric(g, m.messageDistance, false);
        addBoolean(g, m.messageTolerance);
        addNumeric(g, m.messageToleranceLimits, false);
        addNumeric(g, m.messageLinearPrecision, false);
        addList(g, m.messageLinearUnits, aLinearUnits);
        addNumeric(g, m.messageAngularPrecision, false);
        addList(g, m.messageAngularUnits, aAngularUnits);
    } else if (kind == 'T') {
        addHeader(g, m.messageTextStyle);
        addList(g, m.messageFont, aFonts);
        addNumeric(g, m.messageHeight, false);
        addBoolean(g, m.messageFontBold);
        addBoolean(g, m.messageFontItalic);
        addBoolean(g, m.messageFontUnderline);
        addBoolean(g, m.messageFontStrikethrough);
        addBoolean(g, m.messageBackwards);
        addBoolean(g, m.messageUpsideDown);
    } else if (key == "R:POINTS") {
        // UpdatePointStyle fills these rows, and GetPointMode reads the shape and the two
        // surrounds back from them.
        addHeader(g, m.messagePointStyle);
        addNumeric(g, m.messagePointSize, false);
        addHeader(g, m.messageStyle);
        addList(g, m.messageShape, aShapes);
        addBoolean(g, m.messageAroundSquare);
        addBoolean(g, m.messageAroundCircle);
    } else if (key == "R:DOC") {
        addHeader(g, m.messageDocument);
        // These three modes are lists with yes and no captions, unlike the boolean rows elsewhere,
        // so UpdateDrawingProperties has to give them caption text and not a bool.
        addList(g, m.messageOrthoMode, aYesNo);
        addList(g, m.messageGridMode, aYesNo);
        addList(g, m.messageSnapMode, aYesNo);
        addNumeric(g, m.messageGridSpaceX, false);
        addNumeric(g, m.messageGridSpaceY, false);
        addNumeric(g, m.messageSnapSpaceX, false);
        addNumeric(g, m.messageSnapSpaceY, false);
        addString(g, m.messageBasePoint, false);
        addHeader(g, m.messageActivePen);
        addList(g, m.messagePenStyle, aPenStyles);
        addNumeric(g, m.messageLineTypeScale, false);
        addColor(g, m.messagePenColor);
        addNumeric(g, m.messagePenWidth, false);
        addBoolean(g, m.messageUseLineWeight);
        addNumeric(g, m.messageDefaultLineWeight, false);
        addHeader(g, m.messageActiveFill);
        addList(g, m.messageFillMode, aFillModes);
        addColor(g, m.messageFillColor);
        addColor(g, m.messageFillBackColor);
        addHeader(g, m.messageActiveText);
        addNumeric(g, m.messageTextHeight, false);
        addList(g, m.messageHorJustify, aHorJustifies);
        addList(g, m.messageVerJustify, aVerJustifies);
        addHeader(g, m.messageLimits);
        addNumeric(g, m.messageXMin, false);
        addNumeric(g, m.messageYMin, false);
        addNumeric(g, m.messageXMax, false);
        addNumeric(g, m.messageYMax, false);
        addHeader(g, m.messageUnits);
        // The four unit and precision captions also occur among the dimension style rows, which is
        // why refreshRows looks at the selected key to choose the source of the values.
        addNumeric(g, m.messageLinearPrecision, false);
        addList(g, m.messageLinearUnits, aLinearUnits);
        addNumeric(g, m.messageAngularPrecision, false);
        addList(g, m.messageAngularUnits, aAngularUnits);
    } else if (kind == 'V') {
        addHeader(g, m.messageView);
        addString(g, m.messageViewCenter, false);
        addNumeric(g, m.messageViewSize, false);
    }
    g.setRedraw(true);
    g.refresh();
    // Done last, when the captions that decide the width of the first column are all there.
    g.resizeColumnToContents(0);
}

void FrmDrawingExplorer::put(const std::string& caption, const QVariant& value) {
    // A caption without a row is passed over silently, so an Update method does no harm to a grid
    // that lacks some of its rows, but a caption that differs from the one in LoadProperties
    // leaves its row blank.
    if (ui::PropertyRow* row = PropList->find(QString::fromStdString(caption))) row->setValue(value);
}

void FrmDrawingExplorer::putColor(const std::string& caption, int number) {
    // Colours need their own setter because the edit events read the colour number from the row's
    // valueData, not from its value.
    if (ui::PropertyRow* row = PropList->find(QString::fromStdString(caption))) setColorValue(*row, number);
}

std::string FrmDrawingExplorer::rowText(const std::string& caption) const {
    const ui::PropertyRow* row = PropList->find(QString::fromStdString(caption));
    // Going through propertyValueText lets boolean rows be compared with messageTrue as text. A
    // missing row reads as empty text.
    return row ? ui::propertyValueText(row->value()).toStdString() : std::string();
}

void FrmDrawingExplorer::UpdateDrawingProperties() {
    const UserMessages& m = Msg();
    const cad::DrawingSettings& s = doc().settings();
    // The list holds the caption for off at position 0 and the one for on at position 1.
    const auto onOff = [&](bool on) { return QString::fromStdString(std::get<std::string>(aYesNo->at(on ? 1 : 0))); };
    const auto text = [](const std::string& t) { return QString::fromStdString(t); };
    put(m.messageLineTypeScale, number(s.lineTypeScale));
    put(m.messageOrthoMode, onOff(s.orthoMode));
    put(m.messageGridMode, onOff(s.gridMode));
    put(m.messageSnapMode, onOff(s.snapMode));
    put(m.messageGridSpaceX, number(s.gridX));
    put(m.messageGridSpaceY, number(s.gridY));
    put(m.messageSnapSpaceX, number(s.snapX));
    put(m.messageSnapSpaceY, number(s.snapY));
    putColor(m.messagePenColor, s.currentColor);
    put(m.messagePenWidth, number(s.penWidth));
    putColor(m.messageFillColor, s.fillColor);
    putColor(m.messageFillBackColor, s.fillBkColor);
    put(m.messageTextHeight, number(s.textHeight));
    // The settings hold codes, the rows captions; a code the value list does not contain shows as
    // the first caption.
    put(m.messageHorJustify, text(caption(aHorJustifies, aHorJustValues, s.horJustify)));
    put(m.messageVerJustify, text(caption(aVerJustifies, aVerJustValues, s.verJustify)));
    put(m.messageFillMode, text(Functions::GetFillModeName(s.fillMode)));
    put(m.messagePenStyle, text(Functions::getPenStyleName(s.penStyle)));
    put(m.messageXMin, number(s.limitsMin.x));
    put(m.messageYMin, number(s.limitsMin.y));
    put(m.messageXMax, number(s.limitsMax.x));
    put(m.messageYMax, number(s.limitsMax.y));
    put(m.messageLinearPrecision, QString::number(s.linearPrecision));
    put(m.messageAngularPrecision, QString::number(s.angularPrecision));
    put(m.messageAngularUnits, text(caption(aAngularUnits, aAngularUnitsValues, s.angularUnits)));
    put(m.messageLinearUnits, text(caption(aLinearUnits, aLinearUnitsValues, s.linearUnits)));
    put(m.messageDefaultLineWeight, QString::number(s.defaultLineWeight));
    // This row is a boolean one, so it takes the bool itself and not a caption from aYesNo.
    put(m.messageUseLineWeight, s.useLineWeights);
    put(m.messageBasePoint, text(point(s.basePoint)));
    PropList->refresh();
}

void FrmDrawingExplorer::UpdatePointStyle() {
    const UserMessages& m = Msg();
    int i = PtMode;
    // Takes off the surrounds to leave the shape: 98 becomes 2 with both circle and square, 67
    // becomes 3 with the square alone. The order matters, since 96 stands for both bits and has to
    // be tried before 64 and 32.
    if (i >= 96) i -= 96;
    if (i >= 64) i -= 64;
    if (i >= 32) i -= 32;
    if (i < 0 || i > 4) i = 0;   // a shape the list has no name for reads as the dot
    put(m.messageShape, QString::fromStdString(std::get<std::string>(aShapes->at(static_cast<std::size_t>(i)))));
    // The surrounds are tested on PtMode itself, because i has lost those bits by now.
    put(m.messageAroundCircle, (PtMode & 32) != 0);
    put(m.messageAroundSquare, (PtMode & 64) != 0);
    // The size comes from the drawing's settings, whereas the mode comes from the PtMode member,
    // so PtMode must be up to date before this method is called.
    put(m.messagePointSize, number(doc().settings().pointSize));
    PropList->refresh();
}

void FrmDrawingExplorer::UpdateLayer(const cad::Layer& Layer) {
    const UserMessages& m = Msg();
    put(m.messageFrozen, Layer.frozen);
    putColor(m.messageColor, Layer.color);
    // The lock is kept as a number, and any value but zero counts as locked.
    put(m.messageLocked, Layer.locked != 0);
    put(m.messagePenStyle, QString::fromStdString(Functions::getPenStyleName(Layer.penStyle)));
    put(m.messageLineWeight, QString::number(Layer.lineWeight));
    PropList->refresh();
}

void FrmDrawingExplorer::UpdateDimStyle(const cad::DimStyle& DimStyle) {
    const UserMessages& m = Msg();
    const auto text = [](const std::string& t) { return QString::fromStdString(t); };
    put(m.messageScale, number(DimStyle.scale));
    put(m.messageLinearScaleFactor, number(DimStyle.linearScaleFactor));
    put(m.messageVisible, DimStyle.extLinesShown != 0);
    putColor(m.messageColor, DimStyle.extLineColor);
    put(m.messageExtend, number(DimStyle.extLineExtend));
    put(m.messageOriginOffset, number(DimStyle.extLineOffset));
    // Shows the block's name as stored, which matches a choice in the list only if the drawing has
    // a block of that name.
    put(m.messageName, text(DimStyle.arrowBlock));
    put(m.messageSize, number(DimStyle.arrowSize));
    // The text put here must be one of the two captions LoadProperties offered for the row; the
    // alignment below works alike.
    put(m.messagePosition, text(DimStyle.textPosition != 0 ? m.messagePositionAbove : m.messagePositionCenter));
    put(m.messageAlign, text(DimStyle.textAlign != 0 ? m.messageHorizontal : m.messageAligned));
    put(m.messageStyle, text(DimStyle.textStyle));
    put(m.messageHeight, number(DimStyle.textHeight));
    put(m.messageDistance, number(DimStyle.textDistance));
    putColor(m.messageTextColor, DimStyle.textColor);
    put(m.messageLinearPrecision, QString::number(DimStyle.linearPrecision));
    put(m.messageAngularPrecision, QString::number(DimStyle.angularPrecision));
    put(m.messageAngularUnits, text(caption(aAngularUnits, aAngularUnitsValues, DimStyle.angularUnits)));
    put(m.messageLinearUnits, text(caption(aLinearUnits, aLinearUnitsValues, DimStyle.linearUnits)));
    put(m.messageTolerance, DimStyle.toleranceShown != 0);
    put(m.messageToleranceLimits, number(DimStyle.toleranceLimits));
    PropList->refresh();
}

void FrmDrawingExplorer::UpdateTextStyle(const cad::TextStyle& TextStyle) {
    // The factor of two moves each bit up one place: a stored 5 becomes 10, which is 2 + 8, so the
    // bold and underline rows are on. GetExtra returns numbers in this same doubled form, not in
    // the form the drawing stores.
    const UserMessages& m = Msg();
    // the rows number the font styles 2, 4, 8, 16; the drawing keeps them one bit lower
    const int fontStyle = TextStyle.fontStyle * 2;
    put(m.messageFont, QString::fromStdString(TextStyle.fontName));
    put(m.messageHeight, number(TextStyle.height));
    put(m.messageFontBold, (fontStyle & 2) != 0);
    put(m.messageFontItalic, (fontStyle & 4) != 0);
    put(m.messageFontUnderline, (fontStyle & 8) != 0);
    put(m.messageFontStrikethrough, (fontStyle & 16) != 0);
    // The generation flags are used as stored, without the shift: 2 is backwards, 4 is upside down
    // and 6 is both.
    put(m.messageBackwards, (TextStyle.generationFlags & 2) != 0);
    put(m.messageUpsideDown, (TextStyle.generationFlags & 4) != 0);
    PropList->refresh();
}

void FrmDrawingExplorer::UpdateView(const cad::NamedView& view) {
    const UserMessages& m = Msg();
    put(m.messageViewCenter, QString::fromStdString(point(view.center)));
    put(m.messageViewSize, number(view.height));
    PropList->refresh();
}

void FrmDrawingExplorer::refreshRows() {
    // Only the document node and dimension styles have unit and precision rows, and an edit of one
    // of those is what calls this method, so other kinds need no refresh here.
    const QChar kind = selectedKey().isEmpty() ? QChar() : selectedKey().front();
    if (kind == 'R' && selectedKey() == "R:DOC") UpdateDrawingProperties();
    else if (kind == 'D')
        if (const cad::DimStyle* s = dimStyle()) UpdateDimStyle(*s);
}

// ---- the grid's events

namespace {

bool isColorCaption(const std::string& caption) {
    const UserMessages& m = Msg();
    // messageColor serves both a layer's colour and a dimension style's extension lines. A new
    // colour row needs its caption added here, or it would be edited as plain text.
    return caption == m.messageColor || caption == m.messagePenColor || caption == m.messageFillColor ||
           caption == m.messageFillBackColor || caption == m.messageTextColor;
}

/// Clears the after-edit guard when the handling ends, by any way.
struct GuardRelease {
    // Held by reference, so the flag has to outlive the guard; here it is a member of the
    // explorer.
    bool& flag;
    ~GuardRelease() { flag = false; }
};

}  // namespace

void FrmDrawingExplorer::PropList_BeforeEdit(ui::PropertyRow* Item, bool& Cancel) {
    // Rows of other kinds return with Cancel untouched and open their normal editor.
    if (!Item || !isColorCaption(Item->caption().toStdString())) return;
    Cancel = true;   // colours are picked in the colour window, never typed
    const ui::PropertyRow* current = PropList->currentRow();
    const int index = (current ? current : Item)->valueData().toInt();
    // The cast gives both branches of the conditional one pointer type; without an application
    // object the explorer itself is the parent.
    frmColors& picker = frmColors::instance(theApp ? theApp->fMainForm : static_cast<QWidget*>(this));
    // Numbers outside 0 to 256 start the picker at 7: both -1 and 300 do so, while 256 is passed
    // on as it is.
    picker.setColor(index >= 0 && index <= 256 ? index : 7);
    picker.exec();
    const int nColor = picker.clicked;
    // A negative number means that no colour was picked, and drawing and row stay as they are.
    if (nColor < 0) return;
    // the row shows the colour only once the drawing took it
    if (!UpdateEntities(Item->caption().toStdString(), std::to_string(nColor))) return;
    setColorValue(*Item, nColor);
    PropList->refresh();
}

void FrmDrawingExplorer::PropList_AfterEdit(ui::PropertyRow* Item, const QVariant& NewValue, bool& Cancel) {
    // This return has to come before the guard is built. Otherwise a nested call would clear the
    // flag on its way out while the outer edit was still running.
    if (in_value_changed) return;
    in_value_changed = true;
    const GuardRelease release{in_value_changed};
    if (!Item || !NewValue.isValid()) return;
    const UserMessages& m = Msg();
    const std::string caption = Item->caption().toStdString();
    std::string text = ui::propertyValueText(NewValue).toStdString();
    if (caption == m.messageViewCenter) {
        std::string formatted;
        // IsPoint both checks the typed text and writes the point to formatted; that version, not
        // the typed one, goes to the drawing.
        if (!Functions::IsPoint(text, formatted)) {
            Cancel = true;
            return;
        }
        if (!UpdateEntities(caption, formatted)) Cancel = true;
    } else if (caption == m.messageAngularUnits || caption == m.messageAngularPrecision || caption == m.messageLinearUnits ||
               caption == m.messageLinearPrecision) {
        if (!UpdateEntities(caption, text)) {
            Cancel = true;
            return;
        }
        // Reads the rows again from the drawing after an accepted change of units or precision.
        // Should setting those values raise this event again, in_value_changed makes the nested
        // call return at once.
        refreshRows();
    } else if (!isColorCaption(caption)) {
        if (!UpdateEntities(caption, text)) Cancel = true;
    }
}

void FrmDrawingExplorer::PropList_RequestDisplayValue(ui::PropertyRow* Item, QString& DisplayValue) {
    // Shows the number kept in valueData for colour rows; other rows keep the text the grid
    // proposed.
    if (Item && isColorCaption(Item->caption().toStdString())) DisplayValue = Item->valueData();
}

// ---- codes made of several rows

std::int16_t FrmDrawingExplorer::GetPointMode(const std::string* Shape, const std::string* lSquare, const std::string* lCircle) {
    // A null argument means "take it from the grid", so a caller can pass the one value being
    // edited, which its row may not hold yet, and leave the rest to the rows.
    const UserMessages& m = Msg();
    const std::string shape = Shape ? *Shape : rowText(m.messageShape);
    const std::string square = lSquare ? *lSquare : rowText(m.messageAroundSquare);
    const std::string circle = lCircle ? *lCircle : rowText(m.messageAroundCircle);
    const int code = Functions::ArrayScan(aShapes, shape, 0);
    // Shape code 3 with the square on and the circle off gives 3 + 64 = 67, which UpdatePointStyle
    // takes apart again. A surround counts as on only if its text equals messageTrue, so a missing
    // row counts as off.
    return static_cast<std::int16_t>(code + (square == m.messageTrue ? 64 : 0) + (circle == m.messageTrue ? 32 : 0));
}

std::int16_t FrmDrawingExplorer::GetExtra(const std::string* lBold, const std::string* lItalic, const std::string* lUnderline,
                                          const std::string* lStrikethrough) {
    const UserMessages& m = Msg();
    // Applies the same rule to each of the four styles: the given text if there is one, otherwise
    // the text of the row.
    const auto on = [&](const std::string* given, const std::string& caption) {
        return (given ? *given : rowText(caption)) == m.messageTrue;
    };
    // Bold and italic together give 2 + 4 = 6. That is twice the number a text style stores, 3 in
    // this case, so it must be halved before it is compared with or written to fontStyle.
    return static_cast<std::int16_t>((on(lBold, m.messageFontBold) ? 2 : 0) + (on(lItalic, m.messageFontItalic) ? 4 : 0) +
                                      (on(lUnderline, m.messageFontUnderline) ? 8 : 0) +
                                      (on(lStrikethrough, m.messageFontStrikethrough) ? 16 : 0));
}
