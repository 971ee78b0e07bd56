/*
 * Looks up field and constant descriptors by name through index lists sorted by name, so the
 * descriptor tables themselves can stay in another order.
 */
#include "Dorvex/RecordLayout.h"

#include <algorithm>

namespace dorvex {

namespace {

// Binary search over indexes kept in the byte order of the names.
template <class Entry>
const Entry* findByName(std::span<const Entry> entries, std::span<const std::uint16_t> byName,
                        std::string_view name) {
    const auto it = std::lower_bound(byName.begin(), byName.end(), name, [&](std::uint16_t i, std::string_view n) {
        return std::string_view(entries[i].name) < n;
    });
    // The search yields the first name not less than the wanted one, which may be a different name
    // or the end, hence both checks.
    if (it == byName.end() || std::string_view(entries[*it].name) != name) return nullptr;
    return &entries[*it];
}

}  // namespace

const FieldDescriptor* RecordLayout::findField(std::string_view name) const {
    return findByName(fields, fieldsByName, name);
}

const ConstantDescriptor* RecordLayout::findConstant(std::string_view name) const {
    return findByName(constants, constantsByName, name);
}

}  // namespace dorvex
