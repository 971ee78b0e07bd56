// The data/SizingFactors installed beside the program documents every factor
// with its default and changes none of them.
#include "factors/SizingFactorsList.h"

#include "TempFolder.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

const std::filesystem::path shipped = std::filesystem::path(VANTREL_SOURCE_DIR) / "data" / "SizingFactors";

// A file that cannot be opened gives an empty vector and no error.
std::vector<std::string> linesOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Two NaNs count as equal here, which == would deny. The tolerance is relative to b, so b = 0
// demands an exact 0.
bool sameValue(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::abs(a - b) <= 1e-8 * std::abs(b);
}
bool sameValue(std::int32_t a, std::int32_t b) { return a == b; }
bool sameValue(const std::string& a, const std::string& b) { return a == b; }

TEST(ShippedSizingFactors, EveryKeyIsListedOnceAndEveryLineIsAComment) {
    std::map<std::string, int> listed;
    const auto lines = linesOf(shipped);
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        // With position 0, rfind looks at the start of the line only. An empty line gives npos and
        // fails as well.
        ASSERT_EQ(line.rfind('!', 0), 0u) << line;
        const auto eq = line.find(" = ");
        // A blank after the "!" marks prose, anything else a possible factor line. In "!seat_sep =
        // 2" the " = " is found at 9, and substr(1, 8) gives "seat_sep".
        if (line.size() > 1 && line[1] != ' ' && eq != std::string::npos)
            ++listed[line.substr(1, eq - 1)];
    }
    std::vector<std::string> keys;
// The rows header expands this macro for each of its rows, so a new row is looked for in the
// shipped file without a change here.
#define VT_SIZING_FACTOR(kind, property, key, def, from, to) keys.push_back(key);
#include "factors/SizingFactorRows.h"
#undef VT_SIZING_FACTOR
    // Compared before the loop below, because listed[key] adds a missing key with a count of 0.
    EXPECT_EQ(listed.size(), keys.size());
    for (const std::string& key : keys) EXPECT_EQ(listed[key], 1) << key;
}

TEST(ShippedSizingFactors, ItsLinesUncommentedGiveTheDefaults) {
    testing_support::TempFolder folder;
    std::ofstream out(folder.path() / "SizingFactors");
    for (const std::string& line : linesOf(shipped))
        if (line.size() > 1 && line[1] != ' ') out << line.substr(1) << "\n";
    // Closed before the lists are made, so that the whole text can be read back.
    out.close();
    ui::MessageBoxRecorder boxes;
    const SizingFactorsList defaults((folder.path() / "absent").string());
    const SizingFactorsList uncommented((folder.path() / "SizingFactors").string());
    EXPECT_EQ(uncommented.entries().size(), 197u);
// The type of the property selects the sameValue overload: near for doubles, exact for whole
// numbers and texts.
#define VT_SIZING_FACTOR(kind, property, key, def, from, to)                         \
    EXPECT_TRUE(sameValue(uncommented.property(), defaults.property())) << key << ": " \
        << ::testing::PrintToString(uncommented.property());
#include "factors/SizingFactorRows.h"
#undef VT_SIZING_FACTOR
}

TEST(ShippedSizingFactors, TheProgramsListIsMadeOnceAndKeepsTheDefaults) {
    ui::MessageBoxRecorder boxes;
    const SizingFactorsList defaults("");
    EXPECT_EQ(sf().memberDump(), defaults.memberDump());
    // The same address twice means that sf() hands out one object and not a new list per call.
    EXPECT_EQ(&sf(), &sf());
    EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
