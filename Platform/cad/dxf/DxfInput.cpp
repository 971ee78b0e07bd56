#include "cad/dxf/DxfInput.h"

#include "cad/model/CadError.h"
#include "cad/model/ReadProgress.h"
#include "files/RegularFile.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cad::dxf {

namespace {

/// The first piece read; the buffer grows only while the reader holds more than it.
constexpr std::size_t firstCapacity = 256 * 1024;

}  // namespace

TagInput::BlockBytes TagInput::breaksIn(const char* p) {
    BlockBytes found{0, 0};
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (std::size_t i = 0; i < blockBytes; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        found.lf |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)))} << i;
        found.cr |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)))} << i;
    }
#else
    for (std::size_t i = 0; i < blockBytes; ++i) {
        found.lf |= std::uint64_t{p[i] == '\n'} << i;
        found.cr |= std::uint64_t{p[i] == '\r'} << i;
    }
#endif
    return found;
}

const char* TagInput::lineBreak(const char* p, const char* end) {
    for (; static_cast<std::size_t>(end - p) >= blockBytes; p += blockBytes)
        if (const BlockBytes found = breaksIn(p); found.lf | found.cr) return p + std::countr_zero(found.lf | found.cr);
    while (p < end && *p != '\n' && *p != '\r') ++p;
    return p;
}

std::string damageText(int line, const std::string& what) { return "The drawing file is damaged at line " + std::to_string(line) + ": " + what; }

std::string quotedValue(std::string_view value) {
    std::string shown(value.substr(0, 40));
    for (char& c : shown)
        if (c < 0x20 || c > 0x7e) c = '?';
    return "\"" + shown + "\"";
}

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
        m_breaks = 0;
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
    m_breaks = 0;
    return rest;
}

std::size_t TagInput::readOn(char* into, std::size_t size) {
    if (!m_file || m_atEnd) return 0;
    std::size_t got = 0;
    if (const std::error_code ec = m_file->read(into, size, got))
        throw CadError("The drawing file cannot be read to its end: " + ec.message() + ".");
    m_atEnd = got == 0;
    m_bytesRead += got;
    reportReadProgress(m_bytesRead, m_file->size());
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
    m_breaks = 0;
}

std::string_view TagInput::opening(std::size_t size) {
    std::vector<Tag> none;
    while (m_end - m_pos < size && !m_atEnd) refill(none);
    return std::string_view(m_data + m_pos, std::min(size, m_end - m_pos));
}

bool TagInput::newBlock() {
    m_breaks = 0;
    if (m_end - m_pos < blockBytes) return false;
    const BlockBytes found = breaksIn(m_data + m_pos);
    m_blockAt = m_pos;
    m_crlf = found.lf & found.cr << 1;
    // A line ends at an LF, or at a CR that no LF follows; what follows a CR in the last byte is not known yet.
    m_breaks = found.lf | (found.cr & ~(found.lf >> 1) & ~(std::uint64_t{1} << (blockBytes - 1)));
    return (m_breaks & (m_breaks - 1)) != 0;
}

bool TagInput::anyGroup(std::vector<Tag>& window) {
    m_breaks = 0;   // it moves on by lines of its own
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
            damaged(line, "a group code was expected, found " + quotedValue(codeText) + ".");
        if (code < 0) damaged(line, "a group code was expected, found " + quotedValue(digits) + ": group codes are never negative.");
        if (!hasValue) damaged(line, "the file ends after group code " + std::to_string(code) + "; it is truncated.");
        window.push_back({m_data + valueAt, static_cast<std::uint32_t>(valueStop - valueAt), code, line});
        m_pos = after;
        m_line += 2;
        return true;
    }
}

}  // namespace cad::dxf
