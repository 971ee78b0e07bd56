#pragma once
// The INI-style airfoil data file. A section starts at a line beginning
// "[name]"; a key is a line of that section beginning "key=" with nothing
// between name and "="; the value is the rest of the line, line end included.
// Names compare byte for byte, the first matching line wins, and lines are seen
// 127 characters at a time. Anything missing reads as empty.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace murvane {

class IniFile {
public:
    /// A file that cannot be opened reads as empty.
    explicit IniFile(const std::string& path);

    std::string readIniValue(std::string_view section, std::string_view key) const;
    double readDouble(std::string_view section, std::string_view key) const;
    /// Negative counts read as 0.
    std::int32_t readCount(std::string_view section, std::string_view key) const;
    /// Number of lines as the reader sees them: no count of keys can exceed it.
    std::size_t lineCount() const { return m_lines.size(); }

private:
    std::size_t findIniSection(std::string_view section) const;   ///< line after it, or npos
    std::vector<std::string> m_lines;
};

/// The longest number at the start of the text after white space, as the C
/// library reads it in the C locale; `end` gets the characters used (0: none).
double parseCNumber(std::string_view text, std::size_t* end = nullptr);

}  // namespace murvane
