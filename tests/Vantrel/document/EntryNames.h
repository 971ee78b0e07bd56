#pragma once
// The names of a parameter set's entries, in list order.

#include "document/XData.h"

#include <string>
#include <vector>

inline std::vector<std::string> entryNames(const XData& x) {
    std::vector<std::string> out;
    for (const std::string& e : x.entries()) out.push_back(e.substr(0, e.find(" = ")));
    return out;
}
