#pragma once
// Text is UTF-8 in memory; where a file format is 8-bit, it is Windows-1252.

#include <functional>
#include <string>
#include <string_view>

/// One byte per character; a character the code page lacks becomes '?'.
std::string toWindows1252(std::string_view utf8);
/// The same, each character the code page lacks written as outside spells it (in ASCII).
std::string toWindows1252(std::string_view utf8, const std::function<std::string(char32_t)>& outside);
/// utf8, still UTF-8, with each character the code page lacks spelt by outside.
std::string spellOutsideWindows1252(std::string_view utf8, const std::function<std::string(char32_t)>& outside);
/// Each byte as the code page's character; the row's five unused bytes keep their own code.
std::string fromWindows1252(std::string_view bytes);
/// Whether the bytes are well-formed UTF-8.
bool isUtf8(std::string_view bytes);
/// Text from outside in memory's UTF-8: the bytes as they are when they are UTF-8,
/// else read as Windows-1252 (what the 8-bit files of earlier versions hold).
std::string utf8FromEither(std::string_view bytes);
