#pragma once
// Reals as a file gives them: a plain decimal's text read as the correctly rounded double,
// the one std::from_chars gives, several times faster.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace cad::dxf {

namespace detail {

/// Eight digits from p read as a number; false when a byte is no digit.
inline bool eightDigits(const char* p, std::uint64_t& out) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    constexpr std::uint64_t zeros = 0x3030303030303030u, highs = 0x8080808080808080u;
    // No carry crosses from a digit byte: the lowest byte that is no digit sets its high bit.
    if (((w + 0x4646464646464646u) | (w - zeros)) & highs) return false;
    w -= zeros;
    w = w * 10 + (w >> 8);   // each pair of digits, in every other byte
    constexpr std::uint64_t pairs = 0x000000FF000000FFu;
    out = ((w & pairs) * (100 + (1000000ull << 32)) + ((w >> 16) & pairs) * (1 + (10000ull << 32))) >> 32;
    return true;
}

/// The correctly rounded double nearest digits / 10^decimals, for digits too wide for a double
/// to hold exactly: worked out in integers, as a division of doubles would round twice.
inline double exactQuotient(std::uint64_t digits, int decimals) {
    static constexpr std::uint64_t tens[20] = {1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u,
        1000000000u, 10000000000u, 100000000000u, 1000000000000u, 10000000000000u, 100000000000000u,
        1000000000000000u, 10000000000000000u, 100000000000000000u, 1000000000000000000u, 10000000000000000000u};
    const std::uint64_t divisor = tens[decimals];
    // Shifted so that the quotient lies between 2^62 and 2^64, and the dividend below 2^127.
    const int shift = std::bit_width(divisor) - std::bit_width(digits) + 63;
    __extension__ using Wide = unsigned __int128;
    const Wide dividend = static_cast<Wide>(digits) << shift;
    const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
    const bool inexact = static_cast<std::uint64_t>(dividend) != quotient * divisor;   // the remainder is below 2^64
    const int dropped = std::bit_width(quotient) - 53;
    std::uint64_t mantissa = quotient >> dropped;
    const std::uint64_t rest = quotient & ((std::uint64_t{1} << dropped) - 1), half = std::uint64_t{1} << (dropped - 1);
    if (rest > half || (rest == half && (inexact || (mantissa & 1)))) ++mantissa;   // to the nearest, a tie to even
    int exponent = dropped - shift;
    if (mantissa >> 53) {
        mantissa >>= 1;
        ++exponent;
    }
    // Between 10^-19 and 2^64: a normal double.
    return std::bit_cast<double>(static_cast<std::uint64_t>(exponent + 52 + 1023) << 52 | (mantissa & ((std::uint64_t{1} << 52) - 1)));
}

/// Appends the digits from p on to digits, eight at a time while it can; where they stop.
inline const char* readDigits(const char* p, const char* end, std::uint64_t& digits) {
    for (std::uint64_t eight = 0; end - p >= 8 && eightDigits(p, eight); p += 8) digits = digits * 100000000 + eight;
    for (; p < end && static_cast<unsigned>(*p - '0') < 10; ++p) digits = digits * 10 + static_cast<unsigned>(*p - '0');
    return p;
}

}  // namespace detail

/// A plain decimal such as -12.375 of at most 19 digits, as a double: the correctly rounded
/// value, the same as from_chars gives. False leaves anything else to from_chars.
inline bool plainDecimal(std::string_view v, double& out) {
    const char* p = v.data();
    const char* const end = p + v.size();
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    std::uint64_t digits = 0;   // wraps past 19 digits, which are refused
    const char* const whole = p;
    p = detail::readDigits(p, end, digits);
    int count = static_cast<int>(p - whole), decimals = 0;
    if (count == 0) return false;
    if (p < end && *p == '.') {
        const char* const fraction = ++p;
        p = detail::readDigits(p, end, digits);
        decimals = static_cast<int>(p - fraction);
        if (decimals == 0) return false;
        count += decimals;
    }
    if (p != end || count > 19) return false;
    // Digits of at most 53 bits and a power of ten up to 10^19 are exact doubles, and so one
    // division rounds correctly.
    static constexpr double powers[20] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                          1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
    const double magnitude = digits <= std::uint64_t{1} << 53 ? static_cast<double>(digits) / powers[decimals] : detail::exactQuotient(digits, decimals);
    out = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace cad::dxf
