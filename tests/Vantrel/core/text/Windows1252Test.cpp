#include "core/text/Windows1252.h"

#include <gtest/gtest.h>

#include <string>

// Text from outside is kept as it is only when it is UTF-8 that any reader takes: forms other
// readers refuse (overlong, surrogates, past U+10FFFF) are read as Windows-1252 instead, so a
// parameter file's text reaches a drawing and comes back the same.
TEST(Windows1252, OnlyWellFormedUtf8IsKeptAsItIs) {
    const struct {
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"plain", true},
        {"caf\xc3\xa9", true},
        {"\xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf", true},   // euro, an emoji, U+10FFFF
        {"\xef\xbf\xbd", true},                                       // U+FFFD written as such
        {"caf\xe9", false},
        {"\xc0\x83", false},               // U+0003 in two bytes, as the fuzzer found it
        {"\xe0\x80\xaf", false},           // "/" in three
        {"\xf0\x82\x82\xac", false},       // the euro sign in four
        {"\xed\xa0\x80", false},           // a surrogate
        {"\xf4\x90\x80\x80", false},       // past U+10FFFF
        {"\xf8\x88\x80\x80\x80", false},   // five bytes
        {"\xc3", false},                   // cut short
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isUtf8(c.bytes), c.utf8) << c.bytes;
        EXPECT_EQ(utf8FromEither(c.bytes), c.utf8 ? c.bytes : fromWindows1252(c.bytes)) << c.bytes;
    }
    EXPECT_EQ(utf8FromEither("\xc0\x83"), "\xc3\x80\xc6\x92");   // "Àƒ"
}

// A character the code page lacks is '?' unless the caller spells it; what the page holds is
// one byte, and the spelling alone may keep the text UTF-8.
TEST(Windows1252, CharactersBeyondTheCodePageAreSpeltAsTheCallerSays) {
    const auto code = [](char32_t c) { return "[" + std::to_string(c) + "]"; };
    const std::string text = "\xC3\x85 \xCE\xA8 \xE2\x82\xAC \xF0\x9F\x98\x80 \xC2\x81";
    EXPECT_EQ(toWindows1252(text), "\xC5 ? \x80 ? \x81");
    EXPECT_EQ(toWindows1252(text, code), "\xC5 [936] \x80 [128512] \x81");
    EXPECT_EQ(spellOutsideWindows1252(text, code), "\xC3\x85 [936] \xE2\x82\xAC [128512] \xC2\x81");
    EXPECT_EQ(toWindows1252("caf\xE9", code), "caf[65533]");   // not UTF-8: no letter to keep
}
