#pragma once
// Text files read the way a fixed-size line buffer reads them: each chunk is at
// most maxChars characters and ends after a line end, so a longer line arrives
// as several chunks. Line ends of any kind (CR LF, LF, CR) arrive as "\n".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace murvane {

std::vector<std::string> splitChunks(std::string_view text, std::size_t maxChars);

/// Empty optional when the file cannot be read or is no regular file.
std::optional<std::vector<std::string>> readChunks(const std::string& path, std::size_t maxChars);

/// White space as the C library sees it in the C locale: blank, tab, CR, LF,
/// vertical tab, form feed.
bool isBlank(char c);

/// The text without white space at both ends.
std::string trimmed(std::string_view text);

/// Words are runs of characters other than white space.
std::vector<std::string> words(std::string_view text);

}  // namespace murvane
