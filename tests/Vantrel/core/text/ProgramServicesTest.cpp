/*
 * Checks small services of the program: stepping through a comma-separated line, handing documents
 * to the desktop, naming releases and numbering flight conditions. The CSV reader keeps no state
 * of its own; the caller's 1-based position goes in and comes back moved past the field. The
 * document opener is a replaceable global hook, which the test swaps for a recorder and must put
 * back.
 */
#include "core/text/ProgramServices.h"

#include "core/files/Paths.h"
#include "core/errors/VtError.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace {

struct Step { std::string field; std::int16_t idx; };

// Records each field with the position left after reading it. Asking for more calls than there are
// fields shows what happens at the end of the line.
std::vector<Step> walk(std::string_view line, int calls) {
    std::vector<Step> steps;
    std::int16_t idx = 1;
    for (int i = 0; i < calls; ++i) {
        std::string field = Macros::csvNextWord(line, idx);
        steps.push_back({field, idx});
    }
    return steps;
}

// The vector comparison and the test framework find these two functions through Step's own
// namespace, so they must stay beside it.
bool operator==(const Step& a, const Step& b) { return a.field == b.field && a.idx == b.idx; }
void PrintTo(const Step& s, std::ostream* os) { *os << '"' << s.field << "\"@" << s.idx; }

}  // namespace

TEST(ProgramServicesTest, CsvFieldsAreTrimmedAndUnquoted) {
    struct Case { std::string line; std::vector<Step> steps; };
    // In "a, b ,,c" the first comma is at 2, so reading goes on at 3, then 7, 8 and 9. Position 9,
    // one past the end, is valid and keeps giving empty fields. Quotes neither protect a comma nor
    // get removed.
    const Case cases[] = {
        {"a, b ,,c", {{"a", 3}, {"b", 7}, {"", 8}, {"c", 9}, {"", 9}, {"", 9}}},
        {"  whole line  ", {{"whole line", 15}, {"", 15}}},
        {"\"x,y\",z", {{"\"x", 4}, {"y\"", 7}, {"z", 8}}},
        {"a,b,", {{"a", 3}, {"b", 5}, {"", 5}}},
        {"", {{"", 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walk(c.line, static_cast<int>(c.steps.size())), c.steps) << c.line;
}

TEST(ProgramServicesTest, CsvPositionOutsideTheLineIsAnError) {
    // For "abc" the valid positions are 1 to 4, so 0 and 5 are the nearest ones outside.
    for (std::int16_t start : {std::int16_t(0), std::int16_t(5)}) {
        std::int16_t idx = start;
        EXPECT_THROW(Macros::csvNextWord("abc", idx), VtError) << start;
    }
    std::int16_t idx = 1;
    // The position after 40000 characters does not fit a 16-bit index, whose maximum is 32767.
    EXPECT_THROW(Macros::csvNextWord(std::string(40000, 'a'), idx), VtError);
}

TEST(ProgramServicesTest, OpenDocumentHandsFilesAndAddressesToTheDesktop) {
    std::vector<QUrl> opened;
    const Macros::DocumentOpener previous = Macros::setDocumentOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    Macros::openDocument("");
    Macros::openDocument("/tmp/report.htm");
    Macros::openDocument("help\\Unit Types.htm");
    Macros::openDocument("mailto:support@example.com");
    Macros::openDocument("https://example.com/a?b=1");
    // Restored before the assertion, which returns from the test on failure and would leave an
    // opener referring to the destroyed vector.
    Macros::setDocumentOpener(previous);
    // Five calls give four entries: the empty name opens nothing.
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile("/tmp/report.htm"));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(QString::fromStdString(Paths::programFolder() + "/help/Unit Types.htm")));
    EXPECT_EQ(opened[2].toString(), "mailto:support@example.com");
    EXPECT_EQ(opened[3].toString(), "https://example.com/a?b=1");
}

TEST(ProgramServicesTest, ReleaseNames) {
    struct Case { int major, minor; const char* name; };
    // Months 1 to 12 give a name and a year padded to four digits; other values fall back to
    // "major.minor".
    const Case cases[] = {
        {2004, 7, "July 2004"}, {5, 1, "January 0005"}, {2004, 12, "December 2004"},
        {3, 15, "3.15"}, {2004, 0, "2004.0"}, {2004, 13, "2004.13"},
    };
    for (const Case& c : cases) EXPECT_EQ(Functions::releaseName(c.major, c.minor), c.name);
    EXPECT_FALSE(Functions::runningFromIDE());
}

TEST(ProgramServicesTest, FlightConditionNumbersCountFromZero) {
    // The count carries over between calls, so expecting 0 relies on no earlier call in this
    // process.
    EXPECT_EQ(Functions::getNextFCIndex(), 0);
    EXPECT_EQ(Functions::getNextFCIndex(), 1);
    EXPECT_EQ(Functions::getNextFCIndex(), 2);
}
