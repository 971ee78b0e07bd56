#include "cad/dxf/DxfCodes.h"


#include <cstdio>
#include <cstdint>

namespace cad::dxf {

std::string encodeText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20) {
            out += '^';
            out += static_cast<char>(c + 0x40);
            ++i;
        } else if (c == '^') {
            out += "^ ";
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else {
            int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
            std::uint32_t cp = extra == 3 ? c & 0x07u : extra == 2 ? c & 0x0Fu : c & 0x1Fu;
            std::size_t j = i + 1;
            for (int k = 0; k < extra && j < s.size(); ++k, ++j) cp = cp << 6 | (static_cast<unsigned char>(s[j]) & 0x3Fu);
            if (extra == 0) cp = c;
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(cp));
            out += buf;
            i = j;
        }
    }
    return out;
}

namespace {
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Windows-1252 for the bytes 0x80-0x9F; the rest of the upper half is Latin-1.
constexpr std::uint16_t cp1252[32] = {0x20AC, 0x81, 0x201A, 0x192, 0x201E, 0x2026, 0x2020, 0x2021, 0x2C6, 0x2030, 0x160,
                                      0x2039, 0x152, 0x8D, 0x17D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                      0x2013, 0x2014, 0x2DC, 0x2122, 0x161, 0x203A, 0x153, 0x9D, 0x17E, 0x178};

bool validUtf8At(std::string_view s, std::size_t i, std::size_t& len) {
    const auto c = static_cast<unsigned char>(s[i]);
    len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    return true;
}
}  // namespace

std::string decodeText(std::string_view v) {
    bool plain = true;
    for (char c : v) plain = plain && c != '^' && c != '\\' && static_cast<unsigned char>(c) < 0x80;
    if (plain) return std::string(v);
    std::string out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size();) {
        const auto c = static_cast<unsigned char>(v[i]);
        if (c == '^' && i + 1 < v.size()) {
            const char n = v[i + 1];
            out += n == ' ' ? '^' : static_cast<char>(n - 0x40);
            i += 2;
        } else if (c == '\\' && i + 6 < v.size() + 0 && (v[i + 1] == 'U' || v[i + 1] == 'u') && v[i + 2] == '+') {
            std::uint32_t cp = 0;
            bool ok = true;
            for (int k = 0; k < 4; ++k) {
                const int d = hexDigit(v[i + 3 + k]);
                ok = ok && d >= 0;
                cp = cp << 4 | static_cast<std::uint32_t>(d < 0 ? 0 : d);
            }
            if (ok) {
                appendUtf8(out, cp);
                i += 7;
            } else {
                out += '\\';
                ++i;
            }
        } else if (c >= 0x80) {
            std::size_t len = 0;
            if (validUtf8At(v, i, len)) {   // a file written as UTF-8
                out.append(v.substr(i, len));
                i += len;
            } else {
                appendUtf8(out, c < 0xA0 ? cp1252[c - 0x80] : c);
                ++i;
            }
        } else {
            out += static_cast<char>(c);
            ++i;
        }
    }
    return out;
}

}  // namespace cad::dxf
