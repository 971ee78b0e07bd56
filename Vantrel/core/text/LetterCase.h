#pragma once

#include <string>
#include <string_view>

/// text with its ASCII capitals made small: the words files store ("Piston", "TRUE") are ASCII,
/// and a byte of a UTF-8 letter is left as it is whatever the user's locale.
inline std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

/// text with its ASCII small letters made capitals: a view as a message names it ("top") as the
/// design's word for it ("TOP").
inline std::string upperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}
