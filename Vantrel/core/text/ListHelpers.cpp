#include "core/text/ListHelpers.h"

#include <algorithm>
#include <charconv>

namespace {

// The number a text begins with, "." its decimal point; 0 when it begins with none.
double leadingNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && *first == ' ') ++first;
    if (first != last && *first == '+') ++first;
    double value = 0.0;
    const auto result = std::from_chars(first, last, value);
    return result.ec == std::errc() ? value : 0.0;
}

double numericKey(const Variant& v) {
    if (const double* number = std::get_if<double>(&v)) return *number;
    return leadingNumber(std::get<std::string>(v));
}

template <class Items>
VariantArray namesOf(const Items& items) {
    VariantArray names;
    for (const auto& item : items) Functions::ArrayAdd(names, item.name);
    return names;
}

}  // namespace

namespace Functions {

void ArrayAdd(VariantArray& aTarget, Variant NewElement) {
    if (!aTarget) aTarget.emplace();
    aTarget->push_back(std::move(NewElement));
}

std::int32_t ArrayScan(const VariantArray& aTarget, const Variant& Search, std::int32_t defval) {
    if (!aTarget) return defval;
    const auto it = std::find(aTarget->begin(), aTarget->end(), Search);
    return it == aTarget->end() ? defval : static_cast<std::int32_t>(it - aTarget->begin());
}

void ArraySort1D(VariantArray& GridArray, bool lIsNumeric) {
    if (!GridArray) return;
    if (lIsNumeric)
        std::stable_sort(GridArray->begin(), GridArray->end(),
                         [](const Variant& a, const Variant& b) { return numericKey(a) < numericKey(b); });
    else
        std::stable_sort(GridArray->begin(), GridArray->end());
}

VariantArray GetLayersArray(const cad::Document& doc) {
    return namesOf(doc.layers().items());
}

VariantArray GetBlocksArray(const cad::Document& doc) {
    VariantArray names;
    for (const cad::Block* block : doc.blocks())
        if (block->name() != "CADDIM_NONE" && block->name() != "CADDIM_DEFAULT") ArrayAdd(names, block->name());
    return names;
}

VariantArray GetTextStylesArray(const cad::Document& doc) {
    return namesOf(doc.textStyles().items());
}

VariantArray GetDimStylesArray(const cad::Document& doc) {
    return namesOf(doc.dimStyles().items());
}

}  // namespace Functions

namespace Macros {

void addUnique(std::vector<Variant>& col, const Variant& var) {
    if (std::find(col.begin(), col.end(), var) == col.end()) col.push_back(var);
}

}  // namespace Macros
