#include "cad/model/Handle.h"

namespace cad {

std::optional<Handle> Handle::parse(std::string_view text) {
    if (text.empty() || text.size() > 16) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else return std::nullopt;
        v = v << 4 | static_cast<std::uint64_t>(d);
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
