#include "cad/dxf/DxfCodes.h"


#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <iconv.h>

namespace cad::dxf {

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

/// Whether "\\U+XXXX" stands at i, and the code it names.
bool escapeAt(std::string_view s, std::size_t i, std::uint32_t& cp) {
    if (i + 7 > s.size() || s[i] != '\\' || (s[i + 1] != 'U' && s[i + 1] != 'u') || s[i + 2] != '+') return false;
    cp = 0;
    for (int k = 0; k < 4; ++k) {
        const int d = hexDigit(s[i + 3 + k]);
        if (d < 0) return false;
        cp = cp << 4 | static_cast<std::uint32_t>(d);
    }
    return true;
}

bool validUtf8At(std::string_view s, std::size_t i, std::size_t& len) {
    const auto c = static_cast<unsigned char>(s[i]);
    len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    return true;
}
}  // namespace

namespace {
/// Whether none of the bytes in a word has its top bit set or is '^' (0x5E) or '\\' (0x5C),
/// which differ in one bit only.
bool plainWord(std::uint64_t w) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    const std::uint64_t x = (w | ones * 0x02) ^ ones * 0x5E;   // a zero byte where either stood
    return ((w | ((x - ones) & ~x)) & ones * 0x80) == 0;
}

std::uint64_t wordAt(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

std::uint64_t halfWordAt(const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}
}  // namespace

/// Eight bytes at a time, the last eight overlapping those before; a short text in one word.
/// Most texts are plain, and short.
bool decodesAsIs(std::string_view v) {
    const char* const p = v.data();
    const std::size_t n = v.size();
    if (n >= 8) {
        for (std::size_t at = 0; at + 8 < n; at += 8)
            if (!plainWord(wordAt(p + at))) return false;
        return plainWord(wordAt(p + n - 8));
    }
    if (n >= 4) return plainWord(halfWordAt(p) | halfWordAt(p + n - 4) << 32);
    if (n == 0) return true;
    const auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
    return plainWord(byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16);   // the zeros above are plain
}

std::string decodeText(std::string_view v) {
    if (decodesAsIs(v)) return std::string(v);
    std::string out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size();) {
        const auto c = static_cast<unsigned char>(v[i]);
        if (c == '^' && i + 1 < v.size() && (v[i + 1] == ' ' || (v[i + 1] >= 0x40 && v[i + 1] <= 0x5F))) {
            const char n = v[i + 1];   // caret notation: "^J" a control character, "^ " a caret
            out += n == ' ' ? '^' : static_cast<char>(n - 0x40);
            i += 2;
        } else if (std::uint32_t cp = 0; c == '\\' && escapeAt(v, i, cp)) {
            std::uint32_t low = 0;
            if (cp >= 0xD800 && cp <= 0xDBFF && escapeAt(v, i + 7, low) && low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));   // a surrogate pair: one character
                i += 14;
            } else {
                appendUtf8(out, cp);
                i += 7;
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

namespace {
/// The iconv name of a code page a drawing file may name.
std::string iconvName(std::string_view name) {
    std::string upper;
    for (char c : name) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (upper.rfind("ANSI_", 0) != 0) return {};
    const std::string number = upper.substr(5);
    static const char* const known[] = {"874", "932", "936", "949", "950", "1250", "1251", "1253", "1254", "1255", "1256", "1257", "1258"};
    for (const char* k : known)
        if (number == k) return "CP" + number;
    return {};   // 1252 and anything unknown: the built-in table
}
}  // namespace

CodePage::CodePage() : m_readsUtf8(true) {}

CodePage::CodePage(std::string_view dwgCodePage) {
    m_utf8 = m_readsUtf8 = dwgCodePage == "UTF-8";
    const std::string name = m_utf8 ? std::string() : iconvName(dwgCodePage);
    if (name.empty()) return;
    const iconv_t in = iconv_open("UTF-8", name.c_str());
    const iconv_t out = iconv_open(name.c_str(), "UTF-8");
    const iconv_t failed = reinterpret_cast<iconv_t>(-1);
    if (in != failed && out != failed) {
        m_in = in;
        m_out = out;
        return;
    }
    if (in != failed) iconv_close(in);
    if (out != failed) iconv_close(out);
}

CodePage::~CodePage() {
    if (m_in) iconv_close(static_cast<iconv_t>(m_in));
    if (m_out) iconv_close(static_cast<iconv_t>(m_out));
}

namespace {
/// All of `in` through iconv; a byte it cannot take becomes `replacement`. False when nothing converts.
bool convert(void* handle, std::string_view in, std::string& out, const char* replacement) {
    const auto cd = static_cast<iconv_t>(handle);
    std::string buffer(in);
    out.assign(in.size() * 4 + 8, '\0');
    char* src = buffer.data();
    char* dst = out.data();
    std::size_t left = buffer.size(), room = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (left > 0) {
        if (iconv(cd, &src, &left, &dst, &room) != static_cast<std::size_t>(-1)) break;
        if ((errno != EILSEQ && errno != EINVAL) || !replacement) return false;
        for (const char* r = replacement; *r && room > 0; ++r, --room) *dst++ = *r;
        ++src;
        --left;
    }
    // A converter that composes letters holds the last one back until told the text ends.
    iconv(cd, nullptr, nullptr, &dst, &room);
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return true;
}

bool ascii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

/// The escape has four digits: a character beyond them goes as its two UTF-16 surrogates.
void appendEscape(std::string& out, std::uint32_t cp) {
    if (cp > 0xFFFF) {
        appendEscape(out, 0xD800 + ((cp - 0x10000) >> 10));
        appendEscape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        return;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(cp));
    out += buf;
}
}  // namespace

std::string CodePage::toUtf8(std::string_view value) const {
    if (ascii(value)) return std::string(value);
    std::string out;
    if (m_in) {
        const std::lock_guard lock(m_converting);
        convert(m_in, value, out, "?");
        return out;
    }
    out.reserve(value.size() + 8);
    // A Windows-1252 byte pair can form valid UTF-8 ("\xC3\xBC" is "Ã¼"), so a file that names
    // Windows-1252 is read as it says; only UTF-8 files and those that say nothing are guessed.
    for (std::size_t i = 0; i < value.size();) {
        const auto c = static_cast<unsigned char>(value[i]);
        std::size_t len = 0;
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (m_readsUtf8 && validUtf8At(value, i, len)) {
            out.append(value.substr(i, len));
            i += len;
        } else {
            appendUtf8(out, c < 0xA0 ? cp1252[c - 0x80] : c);
            ++i;
        }
    }
    return out;
}

bool CodePage::encoded(std::string_view character, std::string& bytes) const {
    const std::lock_guard lock(m_converting);
    return convert(m_out, character, bytes, nullptr) && !bytes.empty();
}

std::string CodePage::decode(std::string_view value) const {
    if (m_readsUtf8) return decodeText(value);   // guesses the same way
    return decodesAsIs(value) ? std::string(value) : decodeText(toUtf8(value));
}

std::string CodePage::encode(std::string_view s, bool carets) const {
    std::string out;
    out.reserve(s.size() + 8);
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (carets && c < 0x20) {
            out += '^';
            out += static_cast<char>(c + 0x40);
            ++i;
        } else if (carets && c == '^') {
            out += "^ ";
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else {
            std::size_t len = 0;
            if (!validUtf8At(s, i, len)) {   // not UTF-8: no character to name
                out += '?';
                ++i;
                continue;
            }
            std::uint32_t cp = c >= 0xF0 ? c & 0x07u : c >= 0xE0 ? c & 0x0Fu : c & 0x1Fu;
            for (std::size_t k = 1; k < len; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
            std::string bytes;
            if (m_utf8) out.append(s.substr(i, len));
            else if (m_out && encoded(s.substr(i, len), bytes)) out += bytes;
            else if (!m_out && cp >= 0xA0 && cp <= 0xFF) out += static_cast<char>(cp);
            else {
                int in1252 = -1;
                for (int k = 0; k < 32 && !m_out; ++k)
                    if (cp1252[k] == cp) in1252 = k;
                if (in1252 >= 0) out += static_cast<char>(0x80 + in1252);
                else appendEscape(out, cp);
            }
            i += len;
        }
    }
    return out;
}

}  // namespace cad::dxf
