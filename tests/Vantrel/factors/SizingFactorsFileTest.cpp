// The "SizingFactors" file grammar, checked through the factors it sets.
#include "factors/SizingFactor.h"
#include "factors/SizingFactorsList.h"

#include "ChildProcess.h"
#include "TempFolder.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <utility>

#include <sys/stat.h>

namespace {

// Stands in for the unit library: doubles the value for the one pair "in" -> "m",
// cannot convert anything else; every call is recorded.
struct FakeConverter {
    // One conversion as it was asked for, with the number before conversion.
    struct Call { double value; std::string from, to; };
    // A pointer, so that copies of the converter record into the same vector and the const call
    // operator can still add to it.
    std::vector<Call>* calls;
    double operator()(double value, const std::string& from, const std::string& to) const {
        calls->push_back({value, from, to});
        // Doubling is plainly not the real factor, so a result tells that this converter was used:
        // 36 in gives 72.0, not 0.9144. The default pitch of 50 in likewise becomes 100.0 in these
        // tests.
        if (from == "in" && to == "m") return value * 2.0;
        // A pair of ordinary words, to show that the grammar takes the two words after a number as
        // units without knowing them.
        if (from == "third" && to == "of") return value / 3.0;
        // NaN is the sign for a pair that cannot be converted.
        return std::numeric_limits<double>::quiet_NaN();
    }
};

// Writes a file, loads it with the fake converter and keeps what was converted and which boxes
// were shown. Both records grow over the loads of a test, so a test that looks at a single load
// clears them first.
class FactorFile : public ::testing::Test {
protected:
    std::string write(const std::string& bytes, const std::string& name = "SizingFactors") {
        const auto path = folder.path() / name;
        // Binary mode keeps the "\r\n", "\n" and "\r" of the tests as given on every platform. The
        // temporary stream closes the file at the end of the statement, before a list reads it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // Each load overwrites the same file. The returned list has done its reading by then, so an
    // earlier one keeps its values.
    std::unique_ptr<SizingFactorsList> load(const std::string& bytes) {
        return std::make_unique<SizingFactorsList>(write(bytes), FakeConverter{&calls});
    }
    std::vector<FakeConverter::Call> calls;
    testing_support::TempFolder folder;
    ui::MessageBoxRecorder boxes;
};

// The default of this factor is 1.5, so a row that expects 1.5 says that its line did not set the
// factor. A value that is no number gives 0 instead, and must not be confused with that. One word
// after the number is dropped, while two are a unit pair: "1.6 third of" goes through the
// converter and gives 1.6 / 3.
TEST_F(FactorFile, OneLineSetsADoubleFactorAsTheGrammarSays) {
    struct Case { const char* line; double approx_clmax_none; };
    const Case cases[] = {
        {"approx_clmax_none = 1.6", 1.6},
        {"   approx_clmax_none=1.6   ", 1.6},           // blanks around name and value
        {"approx_clmax_none = -2.5e-1", -0.25},
        {"approx_clmax_none = 1.6 typical", 1.6},       // one word after the number is ignored
        {"approx_clmax_none = 1 000", 1000.0},          // digits run together
        {"approx_clmax_none =\t1.6", 1.6},              // a tab inside the value is skipped
        {"approx_clmax_none = high", 0.0},              // not a number: 0, not the default
        {"approx_clmax_none = 1.6 third of", 1.6 / 3.0},
        {"approx_clmax_none =", 1.5},                   // empty value: the default
        {"approx_clmax_none", 1.5},                     // a key alone: the default
        {"Approx_Clmax_None = 1.6", 1.5},               // keys keep their case
        {"approx_clmax_none\t= 1.6", 1.5},              // a tab belongs to the name
        {"!approx_clmax_none = 1.6", 1.5},              // comment
        {" !approx_clmax_none = 1.6", 1.5},             // "!" after a blank is a name
        {"= 1.6", 1.5},
        {"", 1.5},
    };
    for (const Case& c : cases) {
        // A fresh list for each row, so no row profits from the one before.
        const auto list = load(std::string(c.line) + "\r\n");
        EXPECT_DOUBLE_EQ(list->approx_clmax_none(), c.approx_clmax_none) << '"' << c.line << '"';
    }
}

// Only a full pair converts: "36 in m" is doubled to 72.0, while "36 in" stays 36.0 because the
// single word is ignored.
TEST_F(FactorFile, AUnitPairConvertsTheNumberAndABareValueIsInTheHeldUnit) {
    struct Case { const char* line; double front_seat_pitch; };
    const Case cases[] = {
        {"front_seat_pitch = 0.9", 0.9},
        {"front_seat_pitch = 36 in m", 72.0},
        {"front_seat_pitch = 36 in", 36.0},                 // one unit alone is ignored
        {"front_seat_pitch = 36   in   m  ", 72.0},
    };
    for (const Case& c : cases) {
        const auto list = load(std::string(c.line) + "\r\n");
        EXPECT_DOUBLE_EQ(list->front_seat_pitch(), c.front_seat_pitch) << c.line;
    }
    // The loads above have left their own calls behind; without this, front() would show one of
    // those.
    calls.clear();
    load("front_seat_pitch = 36 in m\r\n");
    // An assertion that ends the test, as front() on an empty vector is undefined.
    ASSERT_FALSE(calls.empty());
    // The converter gets the number as written, before any conversion.
    EXPECT_EQ(calls.front().value, 36.0);
    EXPECT_EQ(calls.front().from, "in");
    EXPECT_EQ(calls.front().to, "m");
}

// A later line of the same key is not consulted, even when the first has no value:
// "front_seat_pitch =" settles on the default although 0.8 follows. A commented line does not
// count as the first, so "!max_size_iters = 7" leaves the 5 below it in force. The default pitch
// reads 2 * 50.0 because the fake converter doubles inches.
TEST_F(FactorFile, TheFirstLineOfAKeyDecides) {
    struct Case { const char* file; double front_seat_pitch; std::int32_t max_size_iters; };
    const Case cases[] = {
        {"front_seat_pitch = 0.9\r\nfront_seat_pitch = 0.8\r\n", 0.9, 20},
        {"front_seat_pitch =\r\nfront_seat_pitch = 0.8\r\n", 2 * 50.0, 20},
        {"max_size_iters\r\nmax_size_iters = 5\r\n", 2 * 50.0, 20},
        {"!max_size_iters = 7\r\nmax_size_iters = 5\r\n", 2 * 50.0, 5},
    };
    for (const Case& c : cases) {
        const auto list = load(c.file);
        EXPECT_DOUBLE_EQ(list->front_seat_pitch(), c.front_seat_pitch) << c.file;
        EXPECT_EQ(list->max_size_iters(), c.max_size_iters) << c.file;
    }
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding away from zero
// would give 3 and 4. Other fractions go to the nearest whole number, 20.7 to 21. A word after the
// number is ignored, and a value without a number gives 0.
TEST_F(FactorFile, IntegerFactorsRoundHalvesToEven) {
    struct Case { const char* value; std::int32_t num_prop_blades; };
    const Case cases[] = {{"2.5", 2}, {"3.5", 4}, {"20.7", 21}, {"-2.5", -2}, {"4", 4},
                          {"2 blades", 2}, {"many", 0}};
    for (const Case& c : cases) {
        const auto list = load(std::string("num_prop_blades = ") + c.value + "\r\n");
        EXPECT_EQ(list->num_prop_blades(), c.num_prop_blades) << c.value;
    }
}

// The speeds a sweep trims at: none would leave every chart empty without a word, and a
// million fill memory; a fine sweep of thousands of speeds runs.
TEST_F(FactorFile, TheSweepsSpeedCountStaysWithinItsRange) {
    // The last field tells whether the line must be named in a warning. Both ends, 1 and 100000,
    // are allowed; 0 and 100001 fall just outside and leave the default of 40.
    struct Case { const char* value; std::int32_t analysis_steps; bool named; };
    const Case cases[] = {{"1", 1, false},     {"1000", 1000, false}, {"3901", 3901, false}, {"100000", 100000, false},
                          {"60", 60, false},   {"0", 40, true},       {"-5", 40, true},      {"100001", 40, true},
                          {"1000000", 40, true}};
    for (const Case& c : cases) {
        // The recorder serves all rows, so the box of the row before has to go or the count below
        // would be wrong.
        boxes.clear();
        const auto list = load(std::string("analysis_steps = ") + c.value + "\r\n");
        EXPECT_EQ(list->analysis_steps(), c.analysis_steps) << c.value;
        // Ends the test on a mismatch, so that front() below is not reached without a box.
        ASSERT_EQ(boxes.shown().size(), c.named ? 1u : 0u) << c.value;
        if (c.named) {
            EXPECT_NE(boxes.shown().front().text.find("analysis_steps: " + std::string(c.value) +
                                                      " is outside the range from 1 to 100000; the default stays."),
                      std::string::npos)
                << boxes.shown().front().text;
        }
    }
}

// Blanks are cut at the ends only: "  Bench seat  " keeps the one between its words. An empty text
// value falls back to the default, like an empty number.
TEST_F(FactorFile, TextFactorsKeepTheWholeTrimmedValue) {
    const auto list = load("default_wing_airfoil = 4412\r\nseat_block_name =  Bench seat  \r\n"
                           "default_stab_airfoil =\r\n");
    EXPECT_EQ(list->default_wing_airfoil(), "4412");
    EXPECT_EQ(list->seat_block_name(), "Bench seat");
    EXPECT_EQ(list->default_stab_airfoil(), "0009");
}

// The key in the file and the name of the getter can differ. The first file uses the keys, where
// "ngear" is unknown because of its case and Ngear stays 3.0. The second uses the getter names:
// two of them are no keys and leave 1.1 and 0.5, while "Ngear" is both and sets 9.0.
TEST_F(FactorFile, RenamedKeysAreReadUnderTheirKeyNotTheirProperty) {
    auto list = load("fowlerFlapChordRatio = 1.25\r\ndefault_body_shape = 0.4\r\nngear = 9\r\n");
    EXPECT_DOUBLE_EQ(list->fowler_flap_chord_ratio(), 1.25);
    EXPECT_DOUBLE_EQ(list->body_shape(), 0.4);
    EXPECT_DOUBLE_EQ(list->Ngear(), 3.0);
    list = load("fowler_flap_chord_ratio = 1.25\r\nbody_shape = 0.4\r\nNgear = 9\r\n");
    EXPECT_DOUBLE_EQ(list->fowler_flap_chord_ratio(), 1.1);
    EXPECT_DOUBLE_EQ(list->body_shape(), 0.5);
    EXPECT_DOUBLE_EQ(list->Ngear(), 9.0);
}

TEST_F(FactorFile, AnyLineEndReadsTheSame) {
    const char* lines[] = {"! overrides", "front_seat_pitch = 0.9", "max_size_iters = 7",
                           "seat_block_name = Bench", "avgas_density = 720"};
    // A lone "\r" has to end a line too; otherwise the whole file would be one line, and a comment
    // at that.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        std::string file;
        for (const char* line : lines) file += std::string(line) + end;
        const auto list = load(file);
        // Five lines, of which the comment makes no entry. The message prints the character code,
        // 13 or 10, as the character itself would not be visible.
        EXPECT_EQ(list->entries().size(), 4u) << "line end " << int(end[0]);
        EXPECT_DOUBLE_EQ(list->front_seat_pitch(), 0.9);
        EXPECT_EQ(list->max_size_iters(), 7);
        EXPECT_EQ(list->seat_block_name(), "Bench");
        EXPECT_DOUBLE_EQ(list->avgas_density(), 720.0);
    }
}

// Comparing the dumps covers all factors at once, so no single getter has to be checked.
TEST_F(FactorFile, NoFileEmptyFileAndCommentsOnlyAllLeaveTheDefaults) {
    const SizingFactorsList none((folder.path() / "absent").string(), FakeConverter{&calls});
    const auto empty = load("");
    const auto comments = load("! front_seat_pitch = 0.9\r\n!max_size_iters = 5\r\n");
    EXPECT_TRUE(none.entries().empty());
    EXPECT_TRUE(comments->entries().empty());
    EXPECT_EQ(empty->memberDump(), none.memberDump());
    EXPECT_EQ(comments->memberDump(), none.memberDump());
    EXPECT_TRUE(boxes.shown().empty());
}

// A FIFO would hold the start-up in open() for good: the child is killed at the limit.
TEST_F(FactorFile, WhatIsNotARegularFileLeavesTheDefaultsAndIsNamed) {
    // The pipe has no writer, so a plain open for reading would wait for one without end.
    const std::string pipe = (folder.path() / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Taken here in the test process from an absent file, as the text that each child compares its
    // own list with.
    const std::string defaults = SizingFactorsList((folder.path() / "absent").string(), FakeConverter{&calls}).memberDump();
    for (const auto& [path, reason] : {std::pair{pipe, "Not a regular file"}, std::pair{std::string("/dev/zero"), "Not a regular file"},
                                       std::pair{folder.path().string(), "Is a directory"}}) {
        // The list is made in a child process, whose recorded boxes do not reach this one, so the
        // lambda returns the verdict and the box text as one string. The path is captured as p
        // because C++17 does not let a lambda capture a structured binding by name.
        const std::string outcome = testing_support::runWithin(std::chrono::seconds(5), [&, p = path] {
            const SizingFactorsList list(p, FakeConverter{&calls});
            return std::string(list.memberDump() == defaults ? "defaults" : "changed") + " | " +
                   (boxes.shown().empty() ? std::string() : boxes.shown().back().text);
        });
        EXPECT_EQ(outcome, "defaults | Some lines of the sizing factors file \"" + path +
                               "\" cannot be used as written:\n\nthe file was not read (" + reason +
                               "); every factor keeps its default.");
    }
}

// Each bad line fails in its own way. "typical value" is taken as a unit pair that the converter
// answers with NaN, so 1.5 stays. "high" is no number and gives 0. 1e12 exceeds a 32-bit integer
// and 1e999 a double, so their defaults stay. The good line at the end still counts.
TEST_F(FactorFile, LinesThatCannotBeUsedAreNamedInOneWarning) {
    const auto list = load("approx_clmax_none = 1.6 typical value\r\n"
                           "approx_clmax_plain = high\r\n"
                           "max_size_iters = 1e12\r\n"
                           "prop_efficiency = 1e999\r\n"
                           "unknown_key = 3 parsecs fortnights\r\n"
                           "front_seat_pitch = 0.9\r\n");
    EXPECT_DOUBLE_EQ(list->approx_clmax_none(), 1.5);
    EXPECT_DOUBLE_EQ(list->approx_clmax_plain(), 0.0);
    EXPECT_EQ(list->max_size_iters(), 20);
    EXPECT_DOUBLE_EQ(list->prop_efficiency(), 0.85);
    EXPECT_DOUBLE_EQ(list->front_seat_pitch(), 0.9);
    // One box for all four lines, not one for each; the assertion also guards front() below.
    ASSERT_EQ(boxes.shown().size(), 1u);
    const ui::MessageBoxRequest& box = boxes.shown().front();
    EXPECT_EQ(box.title, "Vantrel Warning");
    EXPECT_EQ(box.icon, ui::Icon::Exclamation);
    for (const char* named : {"approx_clmax_none", "approx_clmax_plain", "max_size_iters",
                              "prop_efficiency"})
        EXPECT_NE(box.text.find(named), std::string::npos) << named;
    EXPECT_EQ(box.text.find("unknown_key"), std::string::npos);   // never looked up
    EXPECT_EQ(box.text.find("front_seat_pitch"), std::string::npos);
}

// Digits are needed on at least one side of the point and after an exponent letter; a sign may
// lead. Hexadecimal is refused, as the "x" is no part of a decimal number. The two very long words
// check that length alone neither breaks the check nor hides a bad last character.
TEST(FactorNumber, WellFormedNumbersInOnePass) {
    const std::pair<std::string, bool> cases[] = {
        {"1", true},     {"-2.5e-1", true}, {"+.5", true},  {"3.", true},  {"1E+9", true},
        {"", false},     {".", false},      {"-", false},   {"1e", false}, {"1e+", false},
        {"1.2.3", false}, {"e5", false},    {"1x", false},  {"0x10", false},
        {std::string(1000000, '7'), true},   // a pattern matcher recursed once per digit
        {std::string(1000000, '7') + "x", false},
    };
    // The message is cut to 20 characters, since a failure would otherwise print a million digits.
    for (const auto& [word, wellFormed] : cases) EXPECT_EQ(isWellFormedNumber(word), wellFormed) << word.substr(0, 20);
}

// A million nines exceed the range of a double, so the converter is handed infinity. The next line
// must still be read, which shows that the long value ends where its line does.
TEST_F(FactorFile, AMegabyteOfDigitsIsReadLikeAnyOtherValue) {
    const auto list = load("front_seat_pitch = " + std::string(1000000, '9') + " in m\r\napprox_clmax_none = 1.6\r\n");
    EXPECT_DOUBLE_EQ(list->approx_clmax_none(), 1.6);
    // Unlike [], at() throws if nothing was recorded, which fails the test cleanly.
    EXPECT_DOUBLE_EQ(calls.at(0).value, std::numeric_limits<double>::infinity());
}

// Entries are kept as the file gives them: unknown keys and the repeated "b" stay in, the comment
// does not, so four lines make three boxes.
TEST_F(FactorFile, ShowListGivesOneBoxPerEntryInFileOrder) {
    const auto list = load("b = 1\r\n! c = 2\r\na = 3\r\nb = 4\r\n");
    // Drops whatever loading may have shown, so that only the boxes of the listing are counted.
    boxes.clear();
    list->showSizingFactorsList();
    ASSERT_EQ(boxes.shown().size(), 3u);
    const char* names[] = {"b", "a", "b"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes.shown()[i].text, names[i]);
        EXPECT_EQ(boxes.shown()[i].title, "Vantrel");
        EXPECT_EQ(boxes.shown()[i].buttons, ui::Buttons::OK);
    }
}

// Collects the tag names of the outer level from the dump and checks their number, both ends and
// two positions between.
TEST_F(FactorFile, MemberDumpListsTheEntriesThenEveryFactorInDeclarationOrder) {
    const auto list = load("front_seat_pitch = 0.9\r\n");
    const std::string dump = list->memberDump();
    std::vector<std::string> names;
    // The pattern has exactly four blanks before "<", so the nested list[1] line with six does not
    // match. The opening list tag stands at the very start with no line break before it and is not
    // found either.
    for (std::size_t pos = 0; (pos = dump.find("\n    <", pos)) != std::string::npos;) {
        // Steps over the six characters of the pattern, a line break, four blanks and "<", to the
        // first letter of the name.
        pos += 6;
        // A "/" here belongs to a closing tag, such as that of the list.
        if (dump[pos] != '/') names.push_back(dump.substr(pos, dump.find('>', pos) - pos));
    }
    // With position 0, rfind tests whether the dump begins with this text.
    EXPECT_EQ(dump.rfind("    <list>\r\n      <list[1]>{SizingFactor}</list[1]>\r\n    </list>", 0), 0u);
    ASSERT_EQ(names.size(), 197u);
    EXPECT_EQ(names.front(), "f_approx_clmax_none");
    // Together with the ends, these positions catch a factor that was moved, added or dropped in
    // the middle.
    EXPECT_EQ(names[169], "f_fowler_flap_chord_ratio");
    EXPECT_EQ(names[181], "f_body_shape");
    EXPECT_EQ(names.back(), "f_jetfuel_density");
    EXPECT_NE(dump.find("<f_front_seat_pitch>0.9</f_front_seat_pitch>"), std::string::npos);
    EXPECT_NE(dump.find("<f_seat_block_name>Seat</f_seat_block_name>"), std::string::npos);
}

}  // namespace
