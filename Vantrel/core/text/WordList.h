#pragma once

#include <string>
#include <vector>

/// Names joined as a sentence lists them: "A", "A and B", "A, B and C".
inline std::string wordList(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}
