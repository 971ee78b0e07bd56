#pragma once
// The row builders of a property grid: every row keyed and captioned by its name, headers
// in their colour, colour rows locked (their colour is picked, never typed) and holding the
// colour number as their value data.

#include "core/text/ListHelpers.h"

#include <cstdint>
#include <string>

namespace ui {
class PropertyGrid;
class PropertyRow;
}  // namespace ui

namespace PropertyRows {

ui::PropertyRow& addHeader(ui::PropertyGrid& grid, const std::string& Name);
ui::PropertyRow& addString(ui::PropertyGrid& grid, const std::string& Name, bool Locked);
/// A number row is a text row: what is typed is converted where it is applied.
ui::PropertyRow& addNumeric(ui::PropertyGrid& grid, const std::string& Name, bool Locked);
/// The elements of list as the row's choices, in their order; none for an unset list.
ui::PropertyRow& addList(ui::PropertyGrid& grid, const std::string& Name, const VariantArray& list);
ui::PropertyRow& addBoolean(ui::PropertyGrid& grid, const std::string& Name);
ui::PropertyRow& addColor(ui::PropertyGrid& grid, const std::string& Name);
/// Edited through the grid's "…" button.
ui::PropertyRow& addPoint(ui::PropertyGrid& grid, const std::string& Name, bool Locked);
/// The palette colour of the number as the row's swatch, the number as its value data;
/// throws an overflow error beyond 16 bits before the row changes.
void setColorValue(ui::PropertyRow& p, std::int32_t new_color);

}  // namespace PropertyRows
