#pragma once

#include <string_view>

/// text without the blanks (spaces only, as the program's texts trim) at either end.
inline std::string_view withoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
