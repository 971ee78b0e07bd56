#include "core/text/Windows1252.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

// The code page's 0x80..0x9F row; 0 where it has no character.
constexpr std::array<char32_t, 32> kHighRow = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// The next code point of a UTF-8 text; a malformed byte counts as one unknown character.
// Overlong forms, surrogates and codes past U+10FFFF are malformed: other readers refuse them.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    const int length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0) return 0xFFFD;
    char32_t code = lead & (0x7F >> length);
    for (int extra = length - 1; extra > 0; --extra) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0xFFFD;
    return code;
}

/// The code page's byte for code; nothing where it has none.
std::optional<char> toByte(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    // The row's unused bytes were read as their own code: give them back unchanged.
    if (code < 0xA0 && kHighRow[code - 0x80] == 0) return static_cast<char>(code);
    for (std::size_t k = 0; k < kHighRow.size(); ++k)
        if (kHighRow[k] == code) return static_cast<char>(0x80 + k);
    return std::nullopt;
}

}  // namespace

std::string toWindows1252(std::string_view utf8) {
    return toWindows1252(utf8, [](char32_t) { return std::string("?"); });
}

std::string toWindows1252(std::string_view utf8, const std::function<std::string(char32_t)>& outside) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t code = nextCodePoint(utf8, i);
        if (const std::optional<char> byte = toByte(code)) bytes.push_back(*byte);
        else bytes += outside(code);
    }
    return bytes;
}

std::string spellOutsideWindows1252(std::string_view utf8, const std::function<std::string(char32_t)>& outside) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t code = nextCodePoint(utf8, i);
        if (toByte(code)) out.append(utf8.substr(start, i - start));
        else out += outside(code);
    }
    return out;
}

std::string fromWindows1252(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        char32_t code = b;
        if (b >= 0x80 && b < 0xA0 && kHighRow[b - 0x80] != 0) code = kHighRow[b - 0x80];
        if (code < 0x80) {
            utf8.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (code >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xE0 | (code >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return utf8;
}

bool isUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t start = i;
        if (nextCodePoint(bytes, i) == 0xFFFD && bytes.substr(start, i - start) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

std::string utf8FromEither(std::string_view bytes) {
    return isUtf8(bytes) ? std::string(bytes) : fromWindows1252(bytes);
}
