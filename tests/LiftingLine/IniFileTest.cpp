#include "LiftingLine/IniFile.h"
#include "LiftingLine/TextChunks.h"

#include "FileContents.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace murvane;
using testing_support::writeFile;

namespace {

std::string valueIn(const std::string& fileText, const char* section, const char* key) {
    testing_support::TempFolder folder;
    const auto path = folder.path() / "a.dat";
    writeFile(path, fileText);
    return IniFile(path.string()).readIniValue(section, key);
}

}  // namespace

TEST(IniFile, KeyLookupRules) {
    struct Case { const char* text; const char* section; const char* key; const char* value; };
    const Case cases[] = {
        {"[Airfoil]\nThickness=0.12\n", "Airfoil", "Thickness", "0.12\n"},
        {"[Airfoil]\nThickness=0.12", "Airfoil", "Thickness", "0.12"},                    // no line end
        {"[Airfoil]\r\nThickness=0.12\r\n", "Airfoil", "Thickness", "0.12\n"},            // CR LF
        {"[Airfoil]\rThickness=0.12\rNumberSets=2\r", "Airfoil", "NumberSets", "2\n"},   // CR alone
        {"[Airfoil]\nThickness = 0.12\n", "Airfoil", "Thickness", ""},                     // blank before "="
        {"[Airfoil]\n Thickness=0.12\n", "Airfoil", "Thickness", ""},                      // not in column 1
        {"[Airfoil]\nthickness=0.12\n", "Airfoil", "Thickness", ""},                       // case matters
        {"[airfoil]\nThickness=0.12\n", "Airfoil", "Thickness", ""},
        {"[Airfoil]\nThickness=1\nThickness=2\n", "Airfoil", "Thickness", "1\n"},          // first wins
        {"[Airfoil]\n[Set1]\nThickness=1\n", "Airfoil", "Thickness", ""},                  // stops at next section
        {"Thickness=1\n[Airfoil]\n", "Airfoil", "Thickness", ""},                          // before its section
        {"[Set1-Polar1]\nNumberPoints=3\n[Set1]\nNumberPoints=4\n", "Set1", "NumberPoints", "4\n"},
        {"[Set10]\nOrigin=x\n[Set1]\nOrigin=y\n", "Set1", "Origin", "y\n"},
        {"[Set1]\nValue100=1\nValue10=2\n", "Set1", "Value10", "2\n"},
        {"[Airfoil]\nDescription1=A =B\n", "Airfoil", "Description1", "A =B\n"},
        {"", "Airfoil", "Thickness", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valueIn(c.text, c.section, c.key), c.value) << testing::PrintToString(std::string(c.text));
}

TEST(IniFile, LongLinesAreSeenAsSeveral) {
    // A 127-character line end leaves the line end as a line of its own, and the
    // rest of a longer line can look like a key or a section of its own.
    EXPECT_EQ(valueIn("[A]\nDesc=" + std::string(200, 'd') + "\n", "A", "Desc"), std::string(122, 'd'));
    EXPECT_EQ(valueIn("[A]\nK=" + std::string(125, 'k') + "Q=5\n", "A", "Q"), "5\n");
    EXPECT_EQ(valueIn("[A]\nK=" + std::string(125, 'k') + "[B]\nQ=1\n", "A", "Q"), "");
    EXPECT_EQ(valueIn("[A]\nK=" + std::string(120, 'k') + "\nQ=1\n", "A", "Q"), "1\n");
}

TEST(IniFile, MissingFileReadsEmpty) {
    const IniFile file("/nonexistent/folder/a.dat");
    EXPECT_EQ(file.readIniValue("Airfoil", "Thickness"), "");
    EXPECT_EQ(file.readDouble("Airfoil", "Thickness"), 0.0);
    EXPECT_EQ(file.readCount("Airfoil", "NumberSets"), 0);
}

TEST(IniFile, NumbersReadAsTheCLibraryReadsThem) {
    struct Case { const char* text; double value; std::size_t used; };
    const Case cases[] = {
        {"0.12\n", 0.12, 4},  {"  -3.5e2x", -350.0, 8}, {"+7", 7.0, 2},   {"abc", 0.0, 0},
        {"", 0.0, 0},         {"+-1", 0.0, 0},          {".5", 0.5, 2},   {"1,5", 1.0, 1},
        {"\t6e6 ", 6e6, 4},   {"1e999", HUGE_VAL, 5},   {"-1e999", -HUGE_VAL, 6}, {"1e-999", 0.0, 6},
    };
    for (const Case& c : cases) {
        std::size_t used = 99;
        EXPECT_EQ(parseCNumber(c.text, &used), c.value) << c.text;
        EXPECT_EQ(used, c.used) << c.text;
    }
}

TEST(IniFile, CountsAreWholeAndNeverNegative) {
    struct Case { const char* value; std::int32_t count; };
    const Case cases[] = {{"3", 3}, {" 12\n", 12}, {"2.9", 2}, {"-4", 0}, {"x", 0}, {"", 0},
                          {"99999999999", 2147483647}, {"-99999999999", 0}, {"+5", 5}};
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        writeFile(folder.path() / "a.dat", std::string("[S]\nN=") + c.value + "\n");
        EXPECT_EQ(IniFile((folder.path() / "a.dat").string()).readCount("S", "N"), c.count) << c.value;
    }
}

TEST(TextChunks, LineEndsOfEveryKindBecomeNewlines) {
    EXPECT_EQ(splitChunks("a\r\nb\rc\nd", 255), (std::vector<std::string>{"a\n", "b\n", "c\n", "d"}));
    EXPECT_EQ(splitChunks("\n\r\n\r", 255), (std::vector<std::string>{"\n", "\n", "\n"}));
    EXPECT_EQ(splitChunks("abcdefg\n", 3), (std::vector<std::string>{"abc", "def", "g\n"}));
    EXPECT_EQ(splitChunks("abc\r\n", 3), (std::vector<std::string>{"abc", "\n"}));
    EXPECT_EQ(words(" \t0012  0012.dat\v0012.dxf extra\n"),
              (std::vector<std::string>{"0012", "0012.dat", "0012.dxf", "extra"}));
    EXPECT_EQ(trimmed(" \t\r\n\v\f x y \n"), "x y");
}
