#include "viewtools/frmApplicationSettings.h"

#include "cad/commands/CadControl.h"
#include "cad/view/CadView.h"
#include "cadwindow/PropertyRows.h"
#include "cadwindow/UserMessages.h"
#include "commands/CADSettings.h"
#include "commands/CommandFramework.h"
#include "core/errors/ErrorCapture.h"
#include "document/AppClass.h"
#include "mainwindow/frmColors.h"
#include "mainwindow/frmMain.h"
#include "ui/MessageBox.h"
#include "ui/PropertyGrid.h"

#include <QVBoxLayout>

namespace {

constexpr int twips(int t) { return t / 15; }

std::string rowName(const ui::PropertyRow* row) { return row ? row->caption().toStdString() : std::string(); }

// Larger sizes overflow the view's 16-bit settings; a curve needs three points,
// and more than this many segments a circle would stall every repaint.
constexpr int kMaxSize = 32767;
constexpr int kMinCurveResolution = 3;
constexpr int kMaxCurveResolution = 100000;

bool refuse(const std::string& text) {
    ui::msgBox(text);
    return false;
}

/// The whole number a typed text stands for, within [lo, hi]; nothing, after a box, for any other text.
std::optional<int> typedNumber(const std::string& text, int lo, int hi) {
    const auto n = Actions::settingNumber(text, 32);
    if (!n) {
        refuse("Please enter a number.");
        return std::nullopt;
    }
    if (*n < lo || *n > hi) {
        refuse("Please enter a number from " + std::to_string(lo) + " to " + std::to_string(hi) + ".");
        return std::nullopt;
    }
    return *n;
}

cad::CadView& mainView() { return Actions::cadControl().view(); }

}  // namespace

frmApplicationSettings::frmApplicationSettings(QWidget* parent) : QDialog(parent) {
    // A sizable tool window: no minimise or maximise box, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(twips(4110), twips(4455));
    PropList = new ui::PropertyGrid(this);
    PropList->setObjectName("PropList");
    QFont gridFont("MS Sans Serif");
    gridFont.setPointSizeF(8.25);
    PropList->setFont(gridFont);
    PropList->setOwnerDraw(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(60), twips(60), twips(60), twips(60));
    layout->addWidget(PropList);

    connect(PropList, &ui::PropertyGrid::beforeEdit, this,
            [this](ui::PropertyRow* item, bool& cancel) { PropList_BeforeEdit(item, cancel); });
    connect(PropList, &ui::PropertyGrid::afterEdit, this,
            [this](ui::PropertyRow* item, const QVariant& value, const QString&, bool& cancel) {
                PropList_AfterEdit(item, value, cancel);
            });
    connect(PropList, &ui::PropertyGrid::requestDisplayValue, this,
            [this](ui::PropertyRow* item, QString& display) { PropList_RequestDisplayValue(item, display); });
    // The window has no buttons: Enter in a row's box is its OK, as in every desktop dialog.
    connect(PropList, &ui::PropertyGrid::enterCommitted, this, &QDialog::accept, Qt::QueuedConnection);
    guarded("frmApplicationSettings.Form_Load", *this, [&] { Form_Load(); });
}

void frmApplicationSettings::Form_Load() {
    const UserMessages& m = Msg();
    setWindowTitle(QString::fromStdString(m.messageApplicationSettings));
    const cad::DisplaySettings& s = mainView().displaySettings();
    const auto number = [](int v) { return QString::number(v); };
    PropList->setRedraw(false);
    addHeader(m.messageApplicationSettings);
    addList(m.messageBackgroundColor, {&m.messageBlack, &m.messageWhite})
        .setValue(QString::fromStdString(s.backgroundColor == 0 ? m.messageBlack : m.messageWhite));
    addNumeric(m.messageCrossSize, false).setValue(number(s.crossSize));
    addNumeric(m.messagePickSize, false).setValue(number(s.pickSize));
    setColorValue(addColor(m.messageGripColor), s.gripColor);
    addNumeric(m.messageGripSize, false).setValue(number(s.gripSize));
    addNumeric(m.messageCurveResolution, false).setValue(number(s.curveResolution));
    setColorValue(addColor(m.messageEntitySnapColor), s.entitySnapColor);
    addNumeric(m.messageEntitySnapSize, false).setValue(number(s.entitySnapSize));
    addList(m.messagePenCaps, {&m.messageRound, &m.messageFlat})
        .setValue(QString::fromStdString(s.penCaps == 0 ? m.messageRound : m.messageFlat));
    addBoolean(m.messageReverseWheelMouseZoom).setValue(s.reverseWheelMouseZoom);
    setColorValue(addColor(m.messageReferenceLineColor), theApp->ref_line_color);
    setColorValue(addColor(m.messageFrameLineColor), theApp->frame_line_color);
    PropList->setRedraw(true);
    PropList->resizeColumnToContents(0);   // whole captions; the values take what is left
}

bool frmApplicationSettings::isColorRow(const std::string& caption) const {
    const UserMessages& m = Msg();
    return caption == m.messageGripColor || caption == m.messageEntitySnapColor || caption == m.messageReferenceLineColor ||
           caption == m.messageFrameLineColor;
}

void frmApplicationSettings::PropList_BeforeEdit(ui::PropertyRow* Item, bool& Cancel) {
    int nColor = -1;
    guarded(Procedure("frmApplicationSettings.PropList_BeforeEdit")
                .parameters([&](VariableDump& d) { d.add("Item", rowName(Item)).add("Cancel", Cancel); })
                .locals([&](VariableDump& d) { d.add("nColor", nColor); }),
            *this, [&] {
                if (!Item || !isColorRow(rowName(Item))) return;
                Cancel = true;   // colours are chosen in the colour window, never typed
                const ui::PropertyRow* current = PropList->currentRow();
                const int index = (current ? current : Item)->valueData().toInt();
                frmColors& picker = frmColors::instance(theApp->fMainForm);
                // a stored number beyond the palette is drawn in white, so offer that
                picker.setColor(index >= 0 && index <= 256 ? index : 7);
                picker.exec();
                nColor = picker.clicked;
                if (nColor < 0) return;
                setColorValue(*Item, nColor);
                PropList->refresh();
                UpdateValues(rowName(Item), std::to_string(nColor));
            });
}

void frmApplicationSettings::PropList_AfterEdit(ui::PropertyRow* Item, const QVariant& NewValue, bool& Cancel) {
    guarded(Procedure("frmApplicationSettings.PropList_AfterEdit").parameters([&](VariableDump& d) {
                d.add("Item", rowName(Item)).add("NewValue", ui::propertyValueText(NewValue).toStdString()).add("Cancel", Cancel);
            }),
            *this, [&] {
                if (!Item || isColorRow(rowName(Item)) || !NewValue.isValid()) return;
                if (!UpdateValues(rowName(Item), ui::propertyValueText(NewValue).toStdString())) Cancel = true;
            });
}

void frmApplicationSettings::PropList_RequestDisplayValue(ui::PropertyRow* Item, QString& DisplayValue) {
    if (Item && isColorRow(rowName(Item))) DisplayValue = Item->valueData();
}

bool frmApplicationSettings::UpdateValues(const std::string& Name, const std::string& new_value) {
    const UserMessages& m = Msg();
    cad::CadView& view = mainView();
    cad::DisplaySettings s = view.displaySettings();
    const auto size = [&](int& field) {
        const auto n = typedNumber(new_value, 1, kMaxSize);
        if (n) field = *n;
        return n.has_value();
    };
    const auto colour = [&](auto& field) {
        const auto n = Actions::settingNumber(new_value, 32);
        if (n) field = *n;
        return n ? true : refuse("Please enter a number.");
    };
    bool ok = true;
    if (Name == m.messageBackgroundColor) {
        s.backgroundColor = new_value == m.messageBlack ? 0 : 255;
    } else if (Name == m.messageCrossSize) {
        ok = size(s.crossSize);
    } else if (Name == m.messagePickSize) {
        ok = size(s.pickSize);
    } else if (Name == m.messageGripColor) {
        ok = colour(s.gripColor);
    } else if (Name == m.messageGripSize) {
        ok = size(s.gripSize);
    } else if (Name == m.messageCurveResolution) {
        const auto n = typedNumber(new_value, kMinCurveResolution, kMaxCurveResolution);
        if (n) s.curveResolution = *n;
        ok = n.has_value();
    } else if (Name == m.messageEntitySnapColor) {
        ok = colour(s.entitySnapColor);
    } else if (Name == m.messageEntitySnapSize) {
        ok = size(s.entitySnapSize);
    } else if (Name == m.messagePenCaps) {
        s.penCaps = new_value == m.messageRound ? 0 : 1;
    } else if (Name == m.messageReverseWheelMouseZoom) {
        const auto b = Actions::settingBoolean(new_value);
        if (b) s.reverseWheelMouseZoom = *b;
        ok = b ? true : refuse("Please enter True or False.");
    } else if (Name == m.messageReferenceLineColor || Name == m.messageFrameLineColor) {
        std::int32_t& field = Name == m.messageReferenceLineColor ? theApp->ref_line_color : theApp->frame_line_color;
        if (!colour(field)) return false;
        if (theApp->CAD) theApp->CAD->redraw();   // the overlay reads its colours at each paint
        return true;
    } else {
        return true;   // the header
    }
    if (ok) view.setDisplaySettings(s);
    return ok;
}

void frmApplicationSettings::done(int result) {
    if (!m_unloaded) {
        m_unloaded = true;
        guarded("frmApplicationSettings.Form_Unload", *this, [&] { Form_Unload(); });
    }
    QDialog::done(result);
}

void frmApplicationSettings::Form_Unload() {
    if (theApp && theApp->CAD) theApp->CAD->regen();
    Actions::saveCADSettings();
}

// ---- row builders

ui::PropertyRow& frmApplicationSettings::addHeader(const std::string& Name) { return PropertyRows::addHeader(*PropList, Name); }

ui::PropertyRow& frmApplicationSettings::addList(const std::string& Name, std::initializer_list<const std::string*> list) {
    std::vector<Variant> items;
    for (const std::string* item : list) items.emplace_back(*item);
    return PropertyRows::addList(*PropList, Name, VariantArray(std::move(items)));
}

ui::PropertyRow& frmApplicationSettings::addNumeric(const std::string& Name, bool Locked) {
    return PropertyRows::addNumeric(*PropList, Name, Locked);
}

ui::PropertyRow& frmApplicationSettings::addBoolean(const std::string& Name) { return PropertyRows::addBoolean(*PropList, Name); }

ui::PropertyRow& frmApplicationSettings::addColor(const std::string& Name) { return PropertyRows::addColor(*PropList, Name); }

void frmApplicationSettings::setColorValue(ui::PropertyRow& p, std::int32_t new_color) { PropertyRows::setColorValue(p, new_color); }

std::string frmApplicationSettings::memberDump() const {
    VariableDump d;
    d.external("PropList");
    return d.text();
}
