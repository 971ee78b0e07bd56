#pragma once
// Reals as a file writes them: the shortest text that reads back as the same number.

#include <charconv>
#include <cmath>
#include <cstdint>

namespace cad::dxf {

namespace detail {

/// For a number of at most four decimals and fewer than 16 digits with them, as most coordinates are:
/// the text std::to_chars writes, put together from its digits, which is several times
/// faster. Null when the number is another or its shortest text is in scientific form.
inline char* shortDecimal(char* out, double v) {
    // Scaled to four decimals at once: when the whole number nearest reads back as v, v has at
    // most four, and below 10^15 no other text of as few digits reads as v.
    const double scaled = std::fabs(v) * 10000.0;
    if (!(scaled < 1e15)) return nullptr;
    // the nearest whole number, without a call: below 2^52 adding a half is exact
    std::uint64_t digits = static_cast<std::uint64_t>(scaled + 0.5);
    // exact numerator and power of ten: the quotient is what reading the text gives
    if (static_cast<double>(digits) / 10000.0 != std::fabs(v)) return nullptr;
    int decimals = 4;
    if (digits == 0) return nullptr;
    while (decimals > 0 && digits % 10 == 0) {
        digits /= 10;
        --decimals;
    }
    char text[16];
    const int length = static_cast<int>(std::to_chars(text, text + sizeof text, digits).ptr - text);
    int significant = length;
    while (text[significant - 1] == '0') --significant;
    // to_chars takes the fixed form unless the scientific one is shorter ("1e+05", "1e-04")
    const int exponent = length - 1 - decimals;
    const int fixedLength = exponent >= 0 ? length + (decimals > 0 ? 1 : 0) : 2 + decimals;
    const int scientificLength = significant + (significant > 1 ? 1 : 0) + 4;
    if (fixedLength > scientificLength) return nullptr;
    if (std::signbit(v)) *out++ = '-';
    if (decimals == 0) {
        for (int i = 0; i < length; ++i) *out++ = text[i];
        return out;
    }
    const int wholeDigits = length - decimals;
    if (wholeDigits > 0) {
        for (int i = 0; i < wholeDigits; ++i) *out++ = text[i];
    } else {
        *out++ = '0';
    }
    *out++ = '.';
    for (int i = wholeDigits; i < 0; ++i) *out++ = '0';
    for (int i = wholeDigits > 0 ? wholeDigits : 0; i < length; ++i) *out++ = text[i];
    return out;
}

}  // namespace detail

/// What std::to_chars writes for v, shortest form: out needs room for 24 characters.
inline char* realText(char* out, double v) {
    if (char* end = detail::shortDecimal(out, v)) return end;
    return std::to_chars(out, out + 24, v).ptr;
}

/// The same as a real group holds it: a whole number with ".0", so that it reads as a real;
/// out needs room for 26 characters.
inline char* realGroupText(char* out, double v) {
    char* end = realText(out, v);
    bool plain = true;
    for (const char* p = out; p < end; ++p) plain = plain && *p != '.' && *p != 'e' && *p != 'E' && *p != 'n';
    if (plain) {
        *end++ = '.';
        *end++ = '0';
    }
    return end;
}

}  // namespace cad::dxf
