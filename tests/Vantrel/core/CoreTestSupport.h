#pragma once
// Small helpers shared by the core's tests.

#include "core/text/ListHelpers.h"

#include <string>
#include <vector>

namespace core_test {

/// The texts of a list of names; none for an unset list.
inline std::vector<std::string> texts(const VariantArray& list) {
    std::vector<std::string> out;
    if (list)
        for (const Variant& v : *list) out.push_back(std::get<std::string>(v));
    return out;
}

}  // namespace core_test
