#pragma once
// The properties pane: one row per property that every selected entity has,
// grouped under "General", "Pen", "Fill" and "Misc", with "Varies" where the
// entities differ; an edited row is applied to every selected entity on an
// unlocked layer, as one undo step. Rows are keyed and dispatched by their
// caption from the caption table.

#include "cadwindow/PropertiesPaneHost.h"
#include "core/text/ListHelpers.h"

#include <QMetaObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <string>
#include <vector>

namespace cad {
class Entity;
class SelectionSet;
}
namespace ui {
class PropertyGrid;
class PropertyRow;
}

class clsPropertiesWindow {
public:
    /// Fills the choice lists from the caption table.
    explicit clsPropertiesWindow(PropertiesPaneHost& host);
    ~clsPropertiesWindow();
    clsPropertiesWindow(const clsPropertiesWindow&) = delete;
    clsPropertiesWindow& operator=(const clsPropertiesWindow&) = delete;

    /// Takes over the grid: from now on its events reach the pane.
    void initialize(ui::PropertyGrid* ent_prop_in);
    void terminate();
    /// Rebuilds the rows for the entities of SelSet; none or an empty set leaves the grid empty.
    void RefreshProps(cad::SelectionSet* SelSet);

    /// The captions of one entity's rows, in display order, by its type name.
    std::vector<std::string> Getent_props(const cad::Entity& ent) const;

    /// What UpdateEntities did with an edit: Refused, an entity it would take beyond the
    /// drawing's reach, the whole edit taken back.
    enum class EditResult { Unchanged, Changed, AllLocked, Invalid, Refused };

    std::string memberDump() const;

private:

    // the grid's events
    void ent_props_AfterEdit(ui::PropertyRow* Item, const QVariant& NewValue, const QString& NewValueData, bool& Cancel);
    void ent_props_BeforeEdit(ui::PropertyRow* Item, bool& Cancel);
    void ent_props_CustomEdit(ui::PropertyRow* Item);
    void ent_props_RequestDisplayValue(ui::PropertyRow* Item, QString& DisplayValue);

    /// Applies the text to every selected entity on an unlocked layer, in one undo group.
    EditResult UpdateEntities(const std::string& prop_name, const std::string& sNewValue);
    /// UpdateEntities, then the one line the command history gets for it.
    EditResult applyEdit(const std::string& prop_name, const std::string& sNewValue);

    // row builders and value setters
    ui::PropertyRow& addHeader(const std::string& Name);
    ui::PropertyRow& addString(const std::string& Name, bool Locked);
    ui::PropertyRow& addList(const std::string& Name, const VariantArray& list);
    ui::PropertyRow& addNumeric(const std::string& Name, bool Locked);
    ui::PropertyRow& addBoolean(const std::string& Name);
    ui::PropertyRow& addColor(const std::string& Name);
    ui::PropertyRow& addPoint(const std::string& Name, bool Locked);
    ui::PropertyRow& addFilename(const std::string& Name);
    static void setStringValue(ui::PropertyRow& p, const std::string& new_value);
    static void setColorValue(ui::PropertyRow& p, std::int32_t new_color);

    bool isColorRow(const std::string& caption) const;
    bool isPointRow(const std::string& caption) const;

    PropertiesPaneHost& m_host;
    VariantArray aPenStyles;
    VariantArray aFillModes;
    VariantArray aHorJustifies;
    std::vector<std::int16_t> aHorJustValues;
    VariantArray aVerJustifies;
    std::vector<std::int16_t> aVerJustValues;
    VariantArray aDisplays;
    std::vector<std::int16_t> aDisplaysValues;
    ui::PropertyGrid* ent_props = nullptr;
    std::vector<QMetaObject::Connection> m_connections;
    std::string m_refusal;   // what the last Refused edit said
};
