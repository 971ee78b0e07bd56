#include "LiftingLine/IniFile.h"

#include "LiftingLine/TextChunks.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace murvane {

namespace {

constexpr std::size_t kLineChars = 127;
constexpr std::size_t kValueChars = 256;

bool startsWith(std::string_view text, std::string_view head) {
    return text.substr(0, head.size()) == head;
}

std::size_t skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    return i;
}

}  // namespace

double parseCNumber(std::string_view text, std::size_t* end) {
    std::size_t i = skipBlanks(text);
    const std::size_t signAt = i;
    if (i < text.size() && text[i] == '+') ++i;
    double value = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    if (i > signAt && first < last && *first == '-') first = last;   // "+-1" is no number
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ptr == first) {
        if (end) *end = 0;
        return 0.0;
    }
    if (ec == std::errc::result_out_of_range) {
        // As strtod: too large is infinite, too small is zero, the sign kept.
        const std::string_view digits(first, static_cast<std::size_t>(ptr - first));
        const std::size_t e = digits.find_first_of("eE");
        const bool tooSmall = e != std::string_view::npos && e + 1 < digits.size() && digits[e + 1] == '-';
        value = tooSmall ? 0.0 : std::numeric_limits<double>::infinity();
        if (digits.front() == '-') value = -value;
    }
    const std::size_t used = static_cast<std::size_t>(ptr - text.data());
    if (end) *end = used;
    return value;
}

IniFile::IniFile(const std::string& path) {
    auto lines = readChunks(path, kLineChars);
    m_readable = lines.has_value();
    if (!lines) return;
    m_lines = std::move(*lines);
    // A line "[name]..." heads section name; the keys up to the next line that
    // begins "[" are its own. A heading seen before wins, and so does a key.
    std::unordered_map<std::string, std::size_t>* keys = nullptr;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const std::string& line = m_lines[i];
        if (startsWith(line, "[")) {
            keys = nullptr;
            const std::size_t close = line.find(']');
            if (close == std::string::npos) continue;
            auto [it, inserted] = m_keys.try_emplace(line.substr(1, close - 1));
            if (inserted) keys = &it->second;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (keys && equals != std::string::npos) keys->try_emplace(line.substr(0, equals), i);
    }
}

std::string IniFile::readIniValue(std::string_view section, std::string_view key) const {
    const auto keys = m_keys.find(std::string(section));
    if (keys == m_keys.end()) return {};
    const auto line = keys->second.find(std::string(key));
    if (line == keys->second.end()) return {};
    return m_lines[line->second].substr(key.size() + 1, kValueChars);
}

double IniFile::readDouble(std::string_view section, std::string_view key) const {
    return parseCNumber(readIniValue(section, key));
}

std::int32_t IniFile::readCount(std::string_view section, std::string_view key) const {
    const std::string value = readIniValue(section, key);
    std::size_t i = skipBlanks(value);
    if (i < value.size() && value[i] == '+') ++i;
    std::int64_t count = 0;
    const auto [ptr, ec] = std::from_chars(value.data() + i, value.data() + value.size(), count);
    if (ptr == value.data() + i) return 0;
    if (ec == std::errc::result_out_of_range) return value[i] == '-' ? 0 : std::numeric_limits<std::int32_t>::max();
    if (count <= 0) return 0;
    return static_cast<std::int32_t>(std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace murvane
