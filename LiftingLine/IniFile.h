#pragma once
// The INI-style airfoil data file. A section starts at a line beginning
// "[name]"; a key is a line of that section beginning "key=" with nothing
// between name and "="; the value is the rest of the line, line end included.
// Names compare byte for byte, the first matching line wins, and lines are seen
// 127 characters at a time. Anything missing reads as empty. Sections and keys are
// indexed once, so reading a file takes time in proportion to its size.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace murvane {

class IniFile {
public:
    /// A file that cannot be read reads as empty, and readable() says so.
    explicit IniFile(const std::string& path);

    bool readable() const { return m_readable; }

    std::string readIniValue(std::string_view section, std::string_view key) const;
    double readDouble(std::string_view section, std::string_view key) const;
    /// Negative counts read as 0.
    std::int32_t readCount(std::string_view section, std::string_view key) const;
    /// Number of lines as the reader sees them: no count of keys can exceed it.
    std::size_t lineCount() const { return m_lines.size(); }

private:
    std::vector<std::string> m_lines;
    bool m_readable = false;
    /// Per section (its first heading): each key's first line.
    std::unordered_map<std::string, std::unordered_map<std::string, std::size_t>> m_keys;
};

/// The longest number at the start of the text after white space, as the C
/// library reads it in the C locale; `end` gets the characters used (0: none).
double parseCNumber(std::string_view text, std::size_t* end = nullptr);

}  // namespace murvane
