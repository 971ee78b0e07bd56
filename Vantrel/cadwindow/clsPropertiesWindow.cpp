#include "cadwindow/clsPropertiesWindow.h"

#include "cadwindow/PropertyRows.h"
#include "cadwindow/UserMessages.h"
#include "cad/view/Palette.h"
#include "core/errors/ErrorCapture.h"
#include "core/text/NumberText.h"
#include "core/text/PropertyTexts.h"
#include "mainwindow/ComDlg.h"
#include "progress/Stopping.h"
#include "ui/PropertyGrid.h"


namespace {

constexpr const char* kVaries = "Varies";

std::string text(const QVariant& v) { return ui::propertyValueText(v).toStdString(); }

std::string rowName(const ui::PropertyRow* row) { return row ? row->caption().toStdString() : std::string(); }

/// A value the row does not take: the grid keeps showing what the entities hold.
bool refused(clsPropertiesWindow::EditResult result) {
    return result == clsPropertiesWindow::EditResult::Invalid || result == clsPropertiesWindow::EditResult::Refused;
}

/// The colour the grid paints for a palette index: packed RGB, red in the low byte.
qlonglong paletteRgb(int index) { return ui::packedRgb(cad::paletteColor(index)); }

VariantArray texts(std::initializer_list<const std::string*> items) {
    VariantArray out;
    for (const std::string* item : items) Functions::ArrayAdd(out, *item);
    return out;
}

std::string listText(const VariantArray& list) {
    std::string out;
    if (!list) return "{Empty}";
    for (const Variant& v : *list) {
        if (!out.empty()) out += ", ";
        out += std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : Functions::real2String(std::get<double>(v));
    }
    return out;
}

template <class T>
std::string numbersText(const std::vector<T>& values) {
    std::string out;
    for (T v : values) out += (out.empty() ? "" : ", ") + std::to_string(v);
    return out;
}

}  // namespace

clsPropertiesWindow::clsPropertiesWindow(PropertiesPaneHost& host) : m_host(host) {
    guarded("clsPropertiesWindow.Class_Initialize", *this, [&] {
        const UserMessages& m = Msg();
        aPenStyles = Functions::GetPenStyles();
        aFillModes = Functions::GetFillModes();
        aHorJustifies = texts({&m.messageLeft, &m.messageRight, &m.messageCenter});
        aHorJustValues = {0, 2, 6};
        aVerJustifies = texts({&m.messageTop, &m.messageBottom, &m.messageBaseLine, &m.messageCenter});
        aVerJustValues = {0, 8, 24, 100};
        aDisplays = texts({&m.messageRect, &m.messageImageAndRect, &m.messageNothing, &m.messageImage});
        aDisplaysValues = {0, 1, 16, 17};
    });
}

clsPropertiesWindow::~clsPropertiesWindow() { terminate(); }

void clsPropertiesWindow::initialize(ui::PropertyGrid* ent_prop_in) {
    terminate();
    ent_props = ent_prop_in;
    if (!ent_props) return;
    ent_props->setOwnerDraw(1);   // colour rows take their text from the pane
    m_connections = {
        QObject::connect(ent_props, &ui::PropertyGrid::afterEdit, ent_props,
                         [this](ui::PropertyRow* item, const QVariant& v, const QString& data, bool& cancel) {
                             ent_props_AfterEdit(item, v, data, cancel);
                         }),
        QObject::connect(ent_props, &ui::PropertyGrid::beforeEdit, ent_props,
                         [this](ui::PropertyRow* item, bool& cancel) { ent_props_BeforeEdit(item, cancel); }),
        QObject::connect(ent_props, &ui::PropertyGrid::customEdit, ent_props,
                         [this](ui::PropertyRow* item) { ent_props_CustomEdit(item); }),
        QObject::connect(ent_props, &ui::PropertyGrid::requestDisplayValue, ent_props,
                         [this](ui::PropertyRow* item, QString& display) { ent_props_RequestDisplayValue(item, display); }),
    };
}

void clsPropertiesWindow::terminate() {
    for (const QMetaObject::Connection& c : m_connections) QObject::disconnect(c);
    m_connections.clear();
    ent_props = nullptr;
}

bool clsPropertiesWindow::isColorRow(const std::string& caption) const {
    const UserMessages& m = Msg();
    return caption == m.messagePenColor || caption == m.messageFillColor || caption == m.messageFillBackColor;
}

bool clsPropertiesWindow::isPointRow(const std::string& caption) const {
    const UserMessages& m = Msg();
    return caption == m.messageCenterPoint || caption == m.messageEndPoint || caption == m.messageStartPoint ||
           caption == m.messageInsertionPoint || caption == m.messageAlignmentPoint;
}

clsPropertiesWindow::EditResult clsPropertiesWindow::applyEdit(const std::string& prop_name, const std::string& sNewValue) {
    EditResult result = EditResult::Unchanged;
    {
        // Escape, or a request to end the program, stops the edit of a large selection, taken back whole.
        const progress::StopScope stoppable;
        try {
            result = UpdateEntities(prop_name, sNewValue);
        } catch (const progress::Stopped&) {
            if (!stoppable.catches()) throw;
            if (ent_props) ent_props->refresh();
            m_host.addHistory("\r\nEditing the drawing: stopped", false);
            m_host.showPrompt();
            return EditResult::Unchanged;
        }
    }
    switch (result) {
    case EditResult::Changed: m_host.addHistory("\r\nEntity value changed.", false); break;
    case EditResult::AllLocked: m_host.addHistory("\r\nCan't modify entities on locked layers.", false); break;
    case EditResult::Invalid: m_host.addHistory("\r\nInvalid value: " + sNewValue, false); break;
    case EditResult::Refused: m_host.addHistory("\r\n" + prop_name + " " + sNewValue + ": " + m_refusal, false); break;
    case EditResult::Unchanged: return result;
    }
    m_host.showPrompt();
    return result;
}

void clsPropertiesWindow::ent_props_BeforeEdit(ui::PropertyRow* Item, bool& Cancel) {
    int nColor = 0;
    guarded(Procedure("clsPropertiesWindow.ent_props_BeforeEdit")
                .parameters([&](VariableDump& d) { d.add("Item", rowName(Item)).add("Cancel", Cancel); })
                .locals([&](VariableDump& d) { d.add("nColor", nColor); }),
            *this, [&] {
                if (!Item || !isColorRow(rowName(Item))) return;
                ui::PropertyRow* current = ent_props ? ent_props->currentRow() : Item;
                nColor = m_host.pickColor(static_cast<int>(Functions::getNumber(current->valueData().toStdString())));
                Cancel = true;   // the grid never opens its own editor on a colour row
                if (nColor < 0) return;
                Item->setValue(paletteRgb(nColor));
                Item->setValueData(QString::number(nColor));
                if (ent_props) ent_props->refresh();
                applyEdit(rowName(Item), std::to_string(nColor));
            });
}

void clsPropertiesWindow::ent_props_AfterEdit(ui::PropertyRow* Item, const QVariant& NewValue, const QString& NewValueData,
                                              bool& Cancel) {
    std::string sval;
    guarded(Procedure("clsPropertiesWindow.ent_props_AfterEdit")
                .parameters([&](VariableDump& d) {
                    d.add("Item", rowName(Item)).add("NewValue", text(NewValue)).add("NewValueData", NewValueData.toStdString())
                        .add("Cancel", Cancel);
                })
                .locals([&](VariableDump& d) { d.add("sval", sval); }),
            *this, [&] {
                if (!Item) return;
                const std::string caption = rowName(Item);
                if (isPointRow(caption) || caption == Msg().messageExtrusion) {
                    sval = text(NewValue);
                    std::string point;
                    if (!Functions::IsPoint(sval, point)) {
                        m_host.addHistory("\r\nInvalid value: " + text(NewValue), false);
                        m_host.showPrompt();
                        Cancel = true;
                        return;
                    }
                    if (refused(applyEdit(caption, point))) Cancel = true;
                    return;
                }
                if (isColorRow(caption) || !NewValue.isValid()) return;
                if (refused(applyEdit(caption, text(NewValue)))) Cancel = true;
            });
}

void clsPropertiesWindow::ent_props_CustomEdit(ui::PropertyRow* Item) {
    std::string spt;
    std::optional<cad::Point> pt;
    guarded(Procedure("clsPropertiesWindow.ent_props_CustomEdit")
                .parameters([&](VariableDump& d) { d.add("Item", rowName(Item)); })
                .locals([&](VariableDump& d) { d.add("pt", pt ? Functions::FormatPoint(*pt) : "{Empty}").add("spt", spt); }),
            *this, [&] {
                if (!Item) return;
                const UserMessages& m = Msg();
                const std::string caption = rowName(Item);
                if (isPointRow(caption)) {
                    m_host.showCADPrompt(m.messageSelectPoint);
                    std::string current = text(Item->value());
                    std::string formatted;
                    cad::Point base;
                    if (Functions::IsPoint(current, formatted)) {
                        const auto xy = Functions::GetPointFromFormat(current);
                        base = {xy[0], xy[1], 0.0};
                    }
                    pt = m_host.pickPoint(base);
                    if (!pt) {
                        m_host.addHistory("no point selected!", true);
                        m_host.showPrompt();
                        return;
                    }
                    spt = Functions::FormatPoint(*pt);
                    if (refused(applyEdit(caption, spt))) return;
                    Item->setValue(QString::fromStdString(spt));
                    if (ent_props) ent_props->refresh();
                    m_host.showPrompt();
                } else if (caption == m.messageFileName) {
                    ComDlg Cd = ComDlg::imageFileOpen("Image File Name");
                    Cd.setFilename(text(Item->value()));
                    Cd.setExtension("*.bmp");
                    Cd.ShowOpen();
                    const std::string Filename = Cd.Filename();
                    if (Filename.empty()) return;
                    applyEdit(m.messageFileName, Filename);
                    Item->setValue(QString::fromStdString(Filename));
                    if (ent_props) ent_props->refresh();
                }
            });
}

void clsPropertiesWindow::ent_props_RequestDisplayValue(ui::PropertyRow* Item, QString& DisplayValue) {
    if (Item && isColorRow(rowName(Item))) DisplayValue = Item->valueData();
}

// ---- row builders

ui::PropertyRow& clsPropertiesWindow::addHeader(const std::string& Name) { return PropertyRows::addHeader(*ent_props, Name); }

ui::PropertyRow& clsPropertiesWindow::addString(const std::string& Name, bool Locked) {
    return PropertyRows::addString(*ent_props, Name, Locked);
}

ui::PropertyRow& clsPropertiesWindow::addNumeric(const std::string& Name, bool Locked) {
    return PropertyRows::addNumeric(*ent_props, Name, Locked);
}

ui::PropertyRow& clsPropertiesWindow::addList(const std::string& Name, const VariantArray& list) {
    return PropertyRows::addList(*ent_props, Name, list);
}

ui::PropertyRow& clsPropertiesWindow::addBoolean(const std::string& Name) { return PropertyRows::addBoolean(*ent_props, Name); }

ui::PropertyRow& clsPropertiesWindow::addColor(const std::string& Name) { return PropertyRows::addColor(*ent_props, Name); }

ui::PropertyRow& clsPropertiesWindow::addPoint(const std::string& Name, bool Locked) {
    return PropertyRows::addPoint(*ent_props, Name, Locked);
}

ui::PropertyRow& clsPropertiesWindow::addFilename(const std::string& Name) {
    return ent_props->add(QString::fromStdString(Name), ui::PropertyKind::Custom);
}

void clsPropertiesWindow::setStringValue(ui::PropertyRow& p, const std::string& new_value) {
    const QString current = p.value().toString();
    if (current.isEmpty()) p.setValue(QString::fromStdString(new_value));
    else if (current.toStdString() != new_value) p.setValue(QString(kVaries));
}

void clsPropertiesWindow::setColorValue(ui::PropertyRow& p, std::int32_t new_color) {
    if (!p.valueData().isEmpty()) return;   // the first entity's colour stays
    PropertyRows::setColorValue(p, new_color);
}

std::string clsPropertiesWindow::memberDump() const {
    VariableDump d;
    d.add("aPenStyles", listText(aPenStyles))
        .add("aFillModes", listText(aFillModes))
        .add("aHorJustifies", listText(aHorJustifies))
        .add("aHorJustValues", numbersText(aHorJustValues))
        .add("aVerJustifies", listText(aVerJustifies))
        .add("aVerJustValues", numbersText(aVerJustValues))
        .add("aDisplays", listText(aDisplays))
        .add("aDisplaysValues", numbersText(aDisplaysValues))
        .external("ent_props");
    return d.text();
}
