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

/// The double of a mantissa of 53 bits, or 2^53 after rounding up, times 2^exponent: a normal one.
inline double fromParts(std::uint64_t mantissa, int exponent) {
    if (mantissa >> 53) {
        mantissa >>= 1;
        ++exponent;
    }
    return std::bit_cast<double>(static_cast<std::uint64_t>(exponent + 52 + 1023) << 52 | (mantissa & ((std::uint64_t{1} << 52) - 1)));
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
    // Between 10^-19 and 2^64: a normal double.
    return fromParts(mantissa, dropped - shift);
}

/// The same as exactQuotient, mostly without its division, which is a call to a slow routine:
/// the digits times 10^-decimals cut to 128 bits. The cut product falls short of the exact one
/// by less than the digits, so it rounds the same unless a point where the rounding may change
/// lies in that gap, as an exact tie does; only then is the quotient worked out exactly.
inline double quotient(std::uint64_t digits, int decimals) {
    if (decimals == 0) return static_cast<double>(digits);   // the conversion rounds correctly
    // floor(2^(127 + scale) / 10^k), scale the least making it at least 2^127; 10^0's row only keeps the places.
    struct Reciprocal {
        std::uint64_t high, low;
        int scale;
    };
    static constexpr Reciprocal reciprocals[20] = {
        {0x8000000000000000u, 0x0000000000000000u, 0},
        {0xCCCCCCCCCCCCCCCCu, 0xCCCCCCCCCCCCCCCCu, 4},
        {0xA3D70A3D70A3D70Au, 0x3D70A3D70A3D70A3u, 7},
        {0x83126E978D4FDF3Bu, 0x645A1CAC083126E9u, 10},
        {0xD1B71758E219652Bu, 0xD3C36113404EA4A8u, 14},
        {0xA7C5AC471B478423u, 0x0FCF80DC33721D53u, 17},
        {0x8637BD05AF6C69B5u, 0xA63F9A49C2C1B10Fu, 20},
        {0xD6BF94D5E57A42BCu, 0x3D32907604691B4Cu, 24},
        {0xABCC77118461CEFCu, 0xFDC20D2B36BA7C3Du, 27},
        {0x89705F4136B4A597u, 0x31680A88F8953030u, 30},
        {0xDBE6FECEBDEDD5BEu, 0xB573440E5A884D1Bu, 34},
        {0xAFEBFF0BCB24AAFEu, 0xF78F69A51539D748u, 37},
        {0x8CBCCC096F5088CBu, 0xF93F87B7442E45D3u, 40},
        {0xE12E13424BB40E13u, 0x2865A5F206B06FB9u, 44},
        {0xB424DC35095CD80Fu, 0x538484C19EF38C94u, 47},
        {0x901D7CF73AB0ACD9u, 0x0F9D37014BF60A10u, 50},
        {0xE69594BEC44DE15Bu, 0x4C2EBE687989A9B3u, 54},
        {0xB877AA3236A4B449u, 0x09BEFEB9FAD487C2u, 57},
        {0x9392EE8E921D5D07u, 0x3AFF322E62439FCFu, 60},
        {0xEC1E4A7DB69561A5u, 0x2B31E9E3D06C32E5u, 64},
    };
    const Reciprocal& r = reciprocals[decimals];
    const int lead = std::countl_zero(digits);
    const std::uint64_t w = digits << lead;
    __extension__ using Wide = unsigned __int128;
    const Wide low = static_cast<Wide>(w) * r.low;
    const Wide top = static_cast<Wide>(w) * r.high + (low >> 64);   // the upper 128 of the product's 192 bits
    const auto high = static_cast<std::uint64_t>(top >> 64);   // at least 2^62
    const int dropped = std::bit_width(high) - 53;
    // The bits under the rounding bit: all ones but for less than w, and the exact product may cross a point.
    const std::uint64_t under = (std::uint64_t{1} << (dropped - 1)) - 1;
    if ((high & under) == under && static_cast<std::uint64_t>(top) == ~std::uint64_t{0} && static_cast<std::uint64_t>(low) > ~w)
        return exactQuotient(digits, decimals);
    // Never a tie here: the exact product lies strictly inside the same half of a step.
    return fromParts((high >> dropped) + ((high >> (dropped - 1)) & 1), dropped + 1 - r.scale - lead);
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
    const double magnitude = digits <= std::uint64_t{1} << 53 ? static_cast<double>(digits) / powers[decimals] : detail::quotient(digits, decimals);
    out = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace cad::dxf
