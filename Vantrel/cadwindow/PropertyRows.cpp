#include "cadwindow/PropertyRows.h"

#include "cad/view/Palette.h"
#include "ui/PropertyGrid.h"

namespace PropertyRows {

ui::PropertyRow& addHeader(ui::PropertyGrid& grid, const std::string& Name) {
    ui::PropertyRow& row = grid.add(QString::fromStdString(Name), ui::PropertyKind::Text, ui::propertyStyleHeader);
    row.setHeaderColor(QColor(192, 192, 255));
    return row;
}

ui::PropertyRow& addString(ui::PropertyGrid& grid, const std::string& Name, bool Locked) {
    ui::PropertyRow& row = grid.add(QString::fromStdString(Name), ui::PropertyKind::Text);
    row.setLocked(Locked);
    return row;
}

ui::PropertyRow& addNumeric(ui::PropertyGrid& grid, const std::string& Name, bool Locked) { return addString(grid, Name, Locked); }

ui::PropertyRow& addList(ui::PropertyGrid& grid, const std::string& Name, const VariantArray& list) {
    ui::PropertyRow& row = grid.add(QString::fromStdString(Name), ui::PropertyKind::List);
    if (list)
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            row.addListItem(std::holds_alternative<std::string>(*it) ? QString::fromStdString(std::get<std::string>(*it))
                                                                     : QString::number(std::get<double>(*it)));
    return row;
}

ui::PropertyRow& addBoolean(ui::PropertyGrid& grid, const std::string& Name) {
    return grid.add(QString::fromStdString(Name), ui::PropertyKind::YesNo);
}

ui::PropertyRow& addColor(ui::PropertyGrid& grid, const std::string& Name) {
    ui::PropertyRow& row = grid.add(QString::fromStdString(Name), ui::PropertyKind::Color);
    row.setLocked(true);
    return row;
}

ui::PropertyRow& addPoint(ui::PropertyGrid& grid, const std::string& Name, bool Locked) {
    ui::PropertyRow& row = grid.add(QString::fromStdString(Name), ui::PropertyKind::Custom);
    row.setLocked(Locked);
    return row;
}

void setColorValue(ui::PropertyRow& p, std::int32_t new_color) {
    // By layer and by block have no colour of their own: no swatch, only the index.
    const bool byLayerOrBlock = new_color == 0 || new_color == 256;
    p.setValue(byLayerOrBlock ? QVariant(QString()) : QVariant(ui::packedRgb(cad::paletteColor(new_color))));
    p.setValueData(QString::number(new_color));
}

}  // namespace PropertyRows
