#pragma once
// Short lists of names and values built at run time: the choices of the
// properties pane and the drawing explorer, the entities a command gathers.
// A list is unset until its first element is added; no helper here ever
// leaves an array without elements.

#include "cad/model/Document.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

/// A value of such a list: a name or a number. A text never equals a number.
using Variant = std::variant<std::string, double>;
/// Unset (std::nullopt) or one or more values, indexed from 0.
using VariantArray = std::optional<std::vector<Variant>>;

namespace Functions {

/// Appends one element; an unset list becomes a list of one.
void ArrayAdd(VariantArray& aTarget, Variant NewElement);
/// Index of the first element equal to Search (texts exactly, letter case
/// counting); defval when there is none or the list is unset.
std::int32_t ArrayScan(const VariantArray& aTarget, const Variant& Search, std::int32_t defval);
/// Ascending and stable: texts by character codes (capitals before small
/// letters), numbers by value; with lIsNumeric, texts by the number they begin with.
void ArraySort1D(VariantArray& GridArray, bool lIsNumeric = false);

/// Names of the document's tables, in table order; unset when the table gives none.
VariantArray GetLayersArray(const cad::Document& doc);
/// Leaves out the dimension blocks "CADDIM_NONE" and "CADDIM_DEFAULT".
VariantArray GetBlocksArray(const cad::Document& doc);
VariantArray GetTextStylesArray(const cad::Document& doc);
VariantArray GetDimStylesArray(const cad::Document& doc);

}  // namespace Functions

namespace Macros {

/// Appends var unless an equal value is there already.
void addUnique(std::vector<Variant>& col, const Variant& var);

/// Appends the object unless that very object is there already (equal
/// contents do not count).
template <class Pointer>
void addUniqueObj(std::vector<Pointer>& col, const Pointer& var) {
    for (const Pointer& item : col)
        if (std::to_address(item) == std::to_address(var)) return;
    col.push_back(var);
}

}  // namespace Macros
