#include "cad/model/Handle.h"

#include <array>

namespace cad {

namespace {
/// Each byte's value as a hex digit plus one, 0 for a byte that is none: looked up, as a reader
/// parses a handle for every entity.
constexpr std::array<std::uint8_t, 256> hexDigitPlusOne = [] {
    std::array<std::uint8_t, 256> t{};
    for (int d = 0; d < 16; ++d) {
        t[static_cast<std::size_t>("0123456789ABCDEF"[d])] = static_cast<std::uint8_t>(d + 1);
        t[static_cast<std::size_t>("0123456789abcdef"[d])] = static_cast<std::uint8_t>(d + 1);
    }
    return t;
}();
}  // namespace

std::optional<Handle> Handle::parse(std::string_view text) {
    if (text.empty() || text.size() > 16) return std::nullopt;
    std::uint64_t v = 0;
    for (const char c : text) {
        const unsigned d = hexDigitPlusOne[static_cast<unsigned char>(c)];
        if (d == 0) return std::nullopt;
        v = v << 4 | (d - 1);
    }
    if (v == 0) return std::nullopt;
    return Handle(v);
}

std::optional<Handle> Handle::fromText(std::string_view text) {
    auto h = parse(text);
    if (!h || h->text() != text) return std::nullopt;
    return h;
}

std::string Handle::text() const {
    if (m_value == 0) return {};
    static constexpr char digits[] = "0123456789ABCDEF";
    char buffer[16];
    int n = 0;
    for (std::uint64_t v = m_value; v != 0; v >>= 4) buffer[n++] = digits[v & 15];
    std::string out(static_cast<std::size_t>(n), '0');
    for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = buffer[n - 1 - i];
    return out;
}

}  // namespace cad
