#include "cad/dxf/DxfInput.h"

#include "cad/model/CadError.h"
#include "files/RegularFile.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

namespace cad::dxf {

namespace {

/// The first piece read; the buffer grows only while the reader holds more than it.
constexpr std::size_t firstCapacity = 256 * 1024;

/// The first LF or CR from p on, or end: eight bytes a step, with the usual test for a zero byte.
const char* lineBreak(const char* p, const char* end) {
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        const std::uint64_t lf = word ^ (ones * '\n'), cr = word ^ (ones * '\r');
        // A borrow can mark a byte above a zero byte, never one below: the lowest mark is exact.
        if (const std::uint64_t found = (((lf - ones) & ~lf) | ((cr - ones) & ~cr)) & highs)
            return p + std::countr_zero(found) / 8;
    }
    while (p < end && *p != '\n' && *p != '\r') ++p;
    return p;
}

}  // namespace

std::string damageText(int line, const std::string& what) { return "The drawing file is damaged at line " + std::to_string(line) + ": " + what; }

void damaged(int line, const std::string& what) { throw CadError(damageText(line, what)); }

TagInput::TagInput(std::string_view text) : m_data(text.data()), m_end(text.size()), m_atEnd(true) {}

TagInput::TagInput(files::RegularFileReader& file)
    : m_file(&file), m_owned(new char[firstCapacity]), m_capacity(firstCapacity), m_data(m_owned.get()) {}

TagInput::~TagInput() = default;

bool TagInput::lineAt(std::size_t from, std::size_t& stop, std::size_t& next) {
    const char* const begin = m_data + from;
    const char* const end = m_data + m_end;
    if (begin >= end) return false;
    const char* p = from == m_openLine && m_openScanned > from ? m_data + m_openScanned : begin;   // a long line is scanned once
    p = lineBreak(p, end);
    if (p == end) {
        m_openLine = from;
        m_openScanned = m_end;
        if (!m_atEnd) return false;
        stop = next = m_end;
        return true;
    }
    stop = static_cast<std::size_t>(p - m_data);
    if (*p == '\n') {
        next = stop + 1;
        return true;
    }
    if (p + 1 == end && !m_atEnd) return false;   // CR LF or a lone CR: the next piece tells
    next = stop + (p + 1 < end && p[1] == '\n' ? 2 : 1);
    return true;
}

void TagInput::refill(std::vector<Tag>& window) {
    if (m_capacity - m_end < m_capacity / 4) {   // the end is near: move what is still needed to the front
        char* const old = m_owned.get();
        const std::size_t keep = window.empty() ? m_pos : std::min(m_pos, static_cast<std::size_t>(window.front().text - old));
        char* target = old;
        if (m_end - keep > m_capacity / 2) {   // the window holds most of it: grow
            m_capacity *= 2;
            target = new char[m_capacity];
        }
        std::memmove(target, old + keep, m_end - keep);
        for (Tag& t : window) t.text = target + (t.text - old - static_cast<std::ptrdiff_t>(keep));
        if (target != old) m_owned.reset(target);
        m_data = target;
        m_pos -= keep;
        m_end -= keep;
        if (m_openLine >= keep) {
            m_openLine -= keep;
            m_openScanned -= keep;
        } else {
            m_openLine = m_openScanned = 0;
        }
    }
    m_end += readOn(m_owned.get() + m_end, m_capacity - m_end);
}

std::string_view TagInput::takeRest() {
    const std::string_view rest(m_data + m_pos, m_end - m_pos);
    m_pos = m_end;
    return rest;
}

std::size_t TagInput::readOn(char* into, std::size_t size) {
    if (!m_file || m_atEnd) return 0;
    std::size_t got = 0;
    if (const std::error_code ec = m_file->read(into, size, got))
        throw CadError("The drawing file cannot be read to its end: " + ec.message() + ".");
    m_atEnd = got == 0;
    return got;
}

void TagInput::giveBack(std::string_view bytes, int line) {
    if (!m_owned || m_capacity < bytes.size()) {
        m_capacity = std::max({m_capacity, bytes.size(), firstCapacity});
        m_owned.reset(new char[m_capacity]);
    }
    std::memcpy(m_owned.get(), bytes.data(), bytes.size());
    m_data = m_owned.get();
    m_pos = 0;
    m_end = bytes.size();
    m_line = line;
    m_openLine = m_openScanned = 0;
}

bool TagInput::startsWith(std::string_view prefix) {
    std::vector<Tag> none;
    while (m_end - m_pos < prefix.size() && !m_atEnd) refill(none);
    return std::string_view(m_data + m_pos, m_end - m_pos).starts_with(prefix);
}

namespace {

/// Where the next line starts when p ends a line with LF or CR LF; nullptr otherwise.
const char* afterLineEnd(const char* p, const char* end) {
    if (p < end && *p == '\n') return p + 1;
    if (end - p >= 2 && p[0] == '\r' && p[1] == '\n') return p + 2;
    return nullptr;
}

}  // namespace

inline bool TagInput::plainGroup(std::vector<Tag>& window) {
    const char* p = m_data + m_pos;
    const char* const end = m_data + m_end;
    while (p < end && *p == ' ') ++p;
    const char* const digits = p;
    const char* const digitsEnd = p + std::min<std::ptrdiff_t>(end - p, 6);
    int code = 0;
    for (unsigned d; p < digitsEnd && (d = static_cast<unsigned>(*p - '0')) < 10; ++p) code = code * 10 + static_cast<int>(d);
    if (p == digits) return false;
    while (p < end && *p == ' ') ++p;
    if (!(p = afterLineEnd(p, end))) return false;
    const char* const value = p;
    const char* const valueEnd = p = lineBreak(p, end);
    if (!(p = afterLineEnd(p, end))) return false;
    window.push_back({value, static_cast<std::uint32_t>(valueEnd - value), code, m_line + 1});
    m_pos = static_cast<std::size_t>(p - m_data);
    m_line += 2;
    return true;
}

bool TagInput::next(std::vector<Tag>& window) { return plainGroup(window) || anyGroup(window); }

bool TagInput::anyGroup(std::vector<Tag>& window) {
    for (;;) {
        std::size_t codeStop = 0, valueAt = 0, valueStop = 0, after = 0;
        if (!lineAt(m_pos, codeStop, valueAt)) {
            if (m_atEnd) return false;
            refill(window);
            continue;
        }
        const std::string_view codeText(m_data + m_pos, codeStop - m_pos);
        const std::string_view digits = trimmed(codeText);
        if (digits.empty() && valueAt >= m_end && m_atEnd) {   // a last empty line
            m_pos = valueAt;
            return false;
        }
        const bool hasValue = lineAt(valueAt, valueStop, after);
        if (!hasValue && !m_atEnd) {
            refill(window);
            continue;
        }
        const int line = m_line + 1;
        int code = 0;
        const auto [q, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
        if (ec != std::errc() || q != digits.data() + digits.size())
            damaged(line, "a group code was expected, found \"" + std::string(codeText.substr(0, 40)) + "\".");
        if (!hasValue) damaged(line, "the file ends after group code " + std::to_string(code) + "; it is truncated.");
        window.push_back({m_data + valueAt, static_cast<std::uint32_t>(valueStop - valueAt), code, line});
        m_pos = after;
        m_line += 2;
        return true;
    }
}

}  // namespace cad::dxf
