#include "document/XData.h"

#include "ChildProcess.h"
#include "FileContents.h"
#include "TempFolder.h"
#include "WithLocale.h"

#include "cad/model/Document.h"
#include "cad/model/CadError.h"
#include "ui/MessageBoxRecorder.h"
#include "core/errors/VtError.h"
#include "files/AtomicWrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

using Entries = std::vector<std::string>;

XData setOf(const Entries& entries) {
    XData set;
    for (const std::string& entry : entries) {
        const auto eq = entry.find(" = ");
        set.setParam(entry.substr(0, eq), entry.substr(eq + 3));
    }
    return set;
}

// The stored strings of one entity, in stored order.
std::vector<std::string> storedStrings(const cad::Entity& e) {
    std::vector<std::string> out;
    for (const auto& item : e.xdata().items(XData::applicationName)) out.push_back(std::get<std::string>(item.value));
    return out;
}

cad::Entity& carrierWith(cad::Document& doc, std::vector<cad::ExtendedDataItem> items) {
    cad::Entity& e = doc.add(cad::PointData{});
    for (auto& item : items) e.changeXData().add(std::move(item));
    return e;
}

cad::ExtendedDataItem ours(std::string s, int code = 1000) { return {XData::applicationName, code, std::move(s)}; }

}  // namespace

TEST(XDataSetParam, ValueTextByKind) {
    testing_support::WithLocale german("de_DE");
    XData set;
    set.setParam("int", 4);
    set.setParam("neg", -2.25);
    set.setParam("byte", static_cast<unsigned char>(200));
    set.setParam("short", static_cast<short>(-7));
    set.setParam("single", 0.1f);
    set.setParam("double", 1.0 / 3.0);
    set.setParam("big", 1.5e20);
    set.setParam("small", -2.5e-7);
    set.setParam("zero", 0.0);
    set.setParam("flag", true);
    set.setParam("off", false);
    set.setParam("text", "  inner  blanks kept  ");
    set.setParam(" x ", std::string("trimmed name"));
    EXPECT_EQ(set.entries(), (Entries{"int =  4", "neg = -2.25", "byte =  200", "short = -7", "single =  0.1",
                                      "double =  0.333333333333333", "big =  1.5E+20", "small = -2.5E-07",
                                      "zero =  0", "flag = True", "off = False", "text = inner  blanks kept",
                                      "x = trimmed name"}));
    EXPECT_TRUE(set.isSet("x"));
}

TEST(XDataSetParam, WholeNameMatchingAndOrder) {
    XData set;
    set.setParam("Cabin.seatsAcross", 2);
    set.setParam("Cabin.seats", 4);
    set.setParam("Params.RangeUnits", "nm");
    EXPECT_EQ(set.entries(), (Entries{"Cabin.seatsAcross =  2", "Cabin.seats =  4", "Params.RangeUnits = nm"}));
    EXPECT_EQ(set.getParam("Cabin.seats"), "4");
    EXPECT_EQ(set.getParam("Cabin.seatsAcross"), "2");
    EXPECT_FALSE(set.isSet("Params.Range"));
    EXPECT_EQ(set.getParam("Params.Range"), "");

    set.setParam("Cabin.seatsAcross", 3);   // setting again moves the entry to the end
    EXPECT_EQ(set.entries(), (Entries{"Cabin.seats =  4", "Params.RangeUnits = nm", "Cabin.seatsAcross =  3"}));
}

TEST(XDataGetParam, LookupOfEntriesAsRead) {
    // read lists are taken as they are: duplicates, blanks around entries, odd spacing
    cad::Document doc;
    XData set;
    ASSERT_TRUE(set.readXData(carrierWith(doc, {ours("  a =  1  \ra = 2\rempty = \rb =7\rc =\r")})));
    EXPECT_EQ(set.getParam("a"), "1");   // the first entry of a name wins
    EXPECT_EQ(set.getParam("empty"), "");
    EXPECT_TRUE(set.isSet("empty"));
    EXPECT_EQ(set.getParam("b"), "7");
    EXPECT_EQ(set.getParam("c"), "");
    EXPECT_EQ(set.getParam("missing"), "");
}

// Names are looked up through a table made at the first question: every change of the list,
// by a set or a read, answers from the list as it is now.
TEST(XDataGetParam, AnswersFollowEachChangeOfTheList) {
    cad::Document doc;
    XData set;
    ASSERT_TRUE(set.readXData(carrierWith(doc, {ours("a = x = y\rb = 1\r")})));
    EXPECT_EQ(set.getParam("a"), "x = y");
    EXPECT_EQ(set.getParam("a = x"), "y");   // a name may hold " =" itself
    EXPECT_EQ(set.getParam("b"), "1");
    set.setParam("b", 2);
    EXPECT_EQ(set.getParam("b"), "2");
    set.setParam("c", "new");
    EXPECT_EQ(set.getParam("c"), "new");
    EXPECT_EQ(set.getParam("a"), "x = y");
    ASSERT_TRUE(set.readMoreXData(carrierWith(doc, {ours("d = 4\ra = later\r")})));
    EXPECT_EQ(set.getParam("d"), "4");
    EXPECT_EQ(set.getParam("a"), "x = y");   // still the first
    ASSERT_TRUE(set.readXData(carrierWith(doc, {ours("e = 5\r")})));
    EXPECT_FALSE(set.isSet("a"));
    EXPECT_EQ(set.getParam("e"), "5");
}

// A stored form is written key by key, each key asked for before it is added: the table grows
// many times over, is given room ahead (reserve), and is made anew when a key is set again.
TEST(XDataGetParam, ALongSetWrittenKeyByKeyAnswersEveryKey) {
    XData set;
    const auto name = [](int i) { return "Part" + std::to_string(i % 37) + ".key" + std::to_string(i); };
    for (int i = 0; i < 3000; ++i) {
        if (i == 1000) set.reserve(5000);
        ASSERT_FALSE(set.isSet(name(i))) << i;
        set.setParam(name(i), i);
    }
    const auto answersEach = [&](int changed) {
        for (int i = 0; i < 3000; ++i)
            if (set.getParam(name(i)) != (i == changed ? "-1" : std::to_string(i))) return ::testing::AssertionFailure() << i;
        return ::testing::AssertionSuccess();
    };
    EXPECT_TRUE(answersEach(-1));
    set.setParam(name(1234), -1);   // moved to the end
    ASSERT_EQ(set.entries().size(), 3000u);
    EXPECT_EQ(set.entries().back(), name(1234) + " = -1");
    EXPECT_TRUE(answersEach(1234));
    EXPECT_FALSE(set.isSet("Part1.key"));
}

// An entry put in place of another keeps the set's order; the look-up follows it wherever its
// name lies in it (blanks before it), and a name changed by it, repeated or appended after it.
TEST(XDataGetParam, AnEntryPutInPlaceOfAnotherIsLookedUpWhereItLies) {
    cad::Document doc;
    XData set;
    ASSERT_TRUE(set.readXData(carrierWith(doc, {ours("  a = 1\rb = 2\rab = 3\rc = 4\r")})));
    ASSERT_EQ(set.getParam("a"), "1");   // the table made, the names placed
    const struct {
        const char* why;
        std::size_t position;
        const char* entry;
        Entries after;
        std::vector<std::pair<const char*, const char*>> answers;   // name, value ("-": not set)
    } cases[] = {
        {"blanks taken away before the name", 0, "a = 10", {"a = 10", "b = 2", "ab = 3", "c = 4"}, {{"a", "10"}, {"ab", "3"}}},
        {"blanks put before the name", 1, "     b = 20", {"a = 10", "     b = 20", "ab = 3", "c = 4"}, {{"b", "20"}, {"a", "10"}}},
        {"another name", 2, "d = 30", {"a = 10", "     b = 20", "d = 30", "c = 4"}, {{"ab", "-"}, {"d", "30"}, {"c", "4"}}},
        {"a name the set holds already", 3, "a = 40", {"a = 10", "     b = 20", "d = 30", "a = 40"}, {{"a", "10"}, {"c", "-"}}},
    };
    for (const auto& c : cases) {
        set.replaceEntry(c.position, c.entry);
        EXPECT_EQ(set.entries(), c.after) << c.why;
        for (const auto& [name, value] : c.answers) {
            EXPECT_EQ(set.isSet(name), std::string(value) != "-") << c.why << ": " << name;
            if (std::string(value) != "-") {
                EXPECT_EQ(set.getParam(name), value) << c.why << ": " << name;
            }
        }
    }
    EXPECT_FALSE(set.namesEachOnce());
    set.setParam("d", 5);   // set again: the entry of the name goes, the new one last
    EXPECT_EQ(set.entries(), (Entries{"a = 10", "     b = 20", "a = 40", "d =  5"}));
    set.addEntry("e = 6");
    EXPECT_EQ(set.getParam("e"), "6");
    EXPECT_EQ(set.getParam("a"), "10");
    EXPECT_EQ(set.getParam("b"), "20");
    EXPECT_EQ(set.getParam("d"), "5");
}

TEST(XDataGetParam, TypedGetters) {
    XData set;
    set.setParam("half", " 2.5");
    set.setParam("threehalves", " 3.5");
    set.setParam("abc", "abc");
    set.setParam("comma", "1,5");
    set.setParam("exp", "1.5E+3xyz");
    set.setParam("huge", "1E400");
    set.setParam("out", "3000000000");
    set.setParam("neg", "-2.5");
    const std::int32_t now = 20040402, old = 20020700;
    {
        testing_support::WithLocale c("C");
        EXPECT_EQ(set.getDoubleParam("missing", now, 9.0), 9.0);
        EXPECT_EQ(set.getDoubleParam("abc", now, 9.0), 0.0);
        EXPECT_EQ(set.getDoubleParam("abc", old, 9.0), 9.0);
        EXPECT_EQ(set.getDoubleParam("exp", now, 9.0), 1500.0);
        EXPECT_EQ(set.getDoubleParam("huge", now, 9.0), 9.0);
        EXPECT_EQ(set.getLongParam("missing", now), 0);
        EXPECT_EQ(set.getLongParam("half", now), 2);
        EXPECT_EQ(set.getLongParam("threehalves", now), 4);
        EXPECT_EQ(set.getLongParam("neg", now), -2);
        EXPECT_EQ(set.getLongParam("out", now), 0);
        EXPECT_EQ(set.getLongParam("abc", old), 0);
    }
    {
        testing_support::WithLocale german("de_DE");
        EXPECT_EQ(set.getDoubleParam("comma", old, 9.0), 1.5);   // old files wrote the user's separator
        EXPECT_EQ(set.getDoubleParam("comma", now, 9.0), 1.0);
        EXPECT_EQ(set.getLongParam("comma", old), 2);
    }
}

// A number no design holds reads as the fallback and is noted, so the opening can name it.
TEST(XDataGetParam, NumbersNoDesignHoldsAreNoted) {
    const std::int32_t now = 20040402, old = 20020700;
    testing_support::WithLocale c("C");
    for (const char* text : {"inf", "-inf", "nan", "-nan", "1E400", "1E+30", "-1E+16", "Infinity"}) {
        for (const std::int32_t version : {now, old}) {
            XData set;
            set.setParam("Wing1.semiSpan0", text);
            EXPECT_EQ(set.getDoubleParam("Wing1.semiSpan0", version, 9.0), 9.0) << text;
            EXPECT_EQ(set.unholdable(), std::string("Wing1.semiSpan0 = ") + text) << version;
            set.forgetUnholdable();
            EXPECT_TRUE(set.unholdable().empty());
        }
    }
    XData set;
    set.setParam("span", 1e14);
    set.setParam("first", "inf");
    set.setParam("second", "1E+99");
    EXPECT_EQ(set.getDoubleParam("span", now, 9.0), 1e14);
    EXPECT_EQ(set.getDoubleParam("missing", now, 9.0), 9.0);
    EXPECT_TRUE(set.unholdable().empty());
    set.getDoubleParam("first", now, 0.0);
    set.getDoubleParam("second", now, 0.0);
    EXPECT_EQ(set.unholdable(), "first = inf");   // the first one met
}

// A flag reads as its writer meant in the words of the languages older programs wrote it in;
// any other word, like a missing entry, reads as the caller's default.
TEST(XDataGetParam, Booleans) {
    const struct {
        const char* word;
        std::optional<bool> value;
    } cases[] = {
        {"TRUE", true},      {"false", false},   {"Wahr", true},  {"FALSCH", false}, {"Vrai", true},
        {"Faux", false},     {"verdadero", true}, {"Falso", false}, {"Vero", true},   {"Verdadeiro", true},
        {"Waar", true},      {"Onwaar", false},  {"yes", {}},     {"Oui", {}},       {"1", {}},
        {"nan", {}},         {"", {}},           {"Vraiment", {}},
    };
    XData set;
    for (const auto& c : cases) set.setParam(std::string("key ") + c.word, c.word);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(XData::flagValue(c.word), c.value);
        for (const bool fallback : {false, true})
            EXPECT_EQ(set.getBooleanParam(std::string("key ") + c.word, fallback), c.value.value_or(fallback));
    }
    EXPECT_TRUE(set.getBooleanParam("missing", true));
}

// An older layout stored numbers as its writer's locale wrote them, never grouped: its one point
// or comma is the decimal separator whatever the user's locale is now. Anything else is no
// number and reads as the fallback (the whole number as 0).
TEST(XDataGetParam, OlderLayoutNumbersReadAsTheirWriterWroteThem) {
    const std::int32_t old = 20020700;
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0.305", 0.305},       {"0,305", 0.305},       {"130109,62", 130109.62}, {"130109.62", 130109.62},
        {"-2,5", -2.5},         {"1,5E-03", 1.5e-3},    {"1.5E+2", 150.0},        {"305", 305.0},
        {" 4", 4.0},            {"1.234,5", {}},        {"1,234.5", {}},          {"1,234,567", {}},
        {"1.234.567", {}},      {"12 in", {}},          {"abc", {}},              {"1,", 1.0},
    };
    for (const char* locale : {"C", "en_US", "de_DE", "fr_FR"}) {
        testing_support::WithLocale user(locale);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(locale) + ": " + c.text);
            XData set;
            set.setParam("n", std::string(c.text));
            EXPECT_EQ(set.getDoubleParam("n", old, 9.0), c.value.value_or(9.0));
            EXPECT_EQ(set.getLongParam("n", old), c.value ? static_cast<std::int32_t>(std::nearbyint(*c.value)) : 0);
        }
    }
}

TEST(XDataStorage, ChecksumEntryOfOneEntry) {
    cad::Document doc;
    XData set = setOf({"a = 1"});
    set.setParam("a", 1);
    ASSERT_TRUE(set.saveVTLParameters(doc));
    const cad::Block* block = doc.findBlock(XData::blockName);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->count(), 1);
    EXPECT_EQ(storedStrings(*block->entityAt(0)), (Entries{"a =  1\rParameterCheckSum =  303\r"}));
    EXPECT_EQ(block->entityAt(0)->kind(), cad::EntityKind::Point);

    // an earlier checksum entry, wherever it stands, neither counts nor stays
    XData again;
    again.setParam("ParameterCheckSum", 5);
    again.setParam("a", 1);
    ASSERT_TRUE(again.saveVTLParameters(doc));
    EXPECT_EQ(storedStrings(*block->entityAt(0)), (Entries{"a =  1\rParameterCheckSum =  303\r"}));

    // characters count by their code in the 8-bit code page: u-umlaut is 252
    XData accented = setOf({"x = \u00fc"});
    ASSERT_TRUE(accented.saveVTLParameters(doc));
    EXPECT_EQ(accented.getParam("ParameterCheckSum"), "497");
}

TEST(XDataStorage, ASaveIsOneUndoStep) {
    cad::Document doc;
    XData set;
    for (int i = 0; i < 30; ++i) set.setParam("k" + std::to_string(i), std::string(200, 'v'));
    ASSERT_TRUE(set.saveVTLParameters(doc));
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.findBlock(XData::blockName), nullptr);
    EXPECT_FALSE(doc.canUndo());
}

TEST(XDataStorage, StringLengthsAtTheLimit) {
    struct Case {
        const char* what;
        std::vector<std::size_t> entryLengths;
        std::vector<std::size_t> stringLengths;
    };
    const Case cases[] = {
        {"a pending 200 and an entry of 50 share a string of 251", {199, 50}, {251}},
        {"a pending 200 and an entry of 51 do not", {199, 51}, {200, 52}},
        {"an entry of 300 stands alone", {300, 10}, {301, 11}},
    };
    for (const Case& c : cases) {
        cad::Document doc;
        XData set;
        for (std::size_t i = 0; i < c.entryLengths.size(); ++i)
            set.setParam("k" + std::to_string(i), std::string(c.entryLengths[i] - 5, 'v'));   // "kN = " and the value
        cad::Entity& e = doc.add(cad::PointData{});
        ASSERT_TRUE(set.writeXData(e));
        std::vector<std::size_t> lengths;
        for (const auto& s : storedStrings(e)) lengths.push_back(s.size());
        EXPECT_EQ(lengths, c.stringLengths) << c.what;
    }
}

TEST(XDataStorage, CarriersFilledTenStringsEach) {
    cad::Document doc;
    // 24 entries of 250 characters and the checksum: 25 strings
    XData set;
    for (int i = 0; i < 24; ++i) set.setParam("k" + std::to_string(i), std::string(240, 'v'));
    ASSERT_TRUE(set.saveVTLParameters(doc));
    const cad::Block* block = doc.findBlock(XData::blockName);
    ASSERT_EQ(block->count(), 3);
    EXPECT_EQ(storedStrings(*block->entityAt(0)).size(), 10u);
    EXPECT_EQ(storedStrings(*block->entityAt(1)).size(), 10u);
    EXPECT_EQ(storedStrings(*block->entityAt(2)).size(), 5u);

    // a smaller save keeps the carriers, the unused ones emptied of every item
    block->entityAt(2)->changeXData().add({"OTHER", 1000, std::string("kept until a save")});
    XData small = setOf({"a = 1"});
    ASSERT_TRUE(small.saveVTLParameters(doc));
    ASSERT_EQ(block->count(), 3);
    EXPECT_EQ(storedStrings(*block->entityAt(0)).size(), 1u);
    EXPECT_TRUE(block->entityAt(1)->xdata().empty());
    EXPECT_TRUE(block->entityAt(2)->xdata().empty());

    XData back;
    ui::MessageBoxRecorder boxes;
    ASSERT_TRUE(back.loadVTLParameters(doc));
    EXPECT_EQ(back.entries(), (Entries{"a = 1", "ParameterCheckSum =  271"}));
    EXPECT_TRUE(boxes.shown().empty());
}

// A save keeps for its undo only the carriers it changes, each once: a change of one value
// rewrites the carrier that holds it and the last one (the checksum), not the whole block.
TEST(XDataStorage, ASaveChangesOnlyTheCarriersWhoseEntriesChanged) {
    // 60 entries of 250 characters and the checksum: seven carriers; written anew key by key,
    // as a design writes itself, with one value changed
    const auto written = [](int changedKey) {
        XData set;
        for (int i = 0; i < 60; ++i) set.setParam("k" + std::to_string(i), std::string(240, i == changedKey ? 'w' : 'v'));
        return set;
    };
    cad::Document doc;
    XData set = written(-1), changed = written(25);
    ASSERT_TRUE(set.saveVTLParameters(doc));
    const cad::Block* block = doc.findBlock(XData::blockName);
    ASSERT_EQ(block->count(), 7);
    ASSERT_TRUE(changed.saveVTLParameters(doc));

    std::vector<cad::Handle> touched = doc.lastStepEntities();
    std::ranges::sort(touched);
    std::vector<cad::Handle> expected{block->entityAt(2)->handle(), block->entityAt(6)->handle()};   // k25's, the checksum's
    std::ranges::sort(expected);
    EXPECT_EQ(touched, expected);

    const auto loaded = [&] {
        XData back;
        back.loadVTLParameters(doc);
        return back.entries();
    };
    EXPECT_EQ(loaded(), changed.entries());
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(loaded(), set.entries());
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(loaded(), changed.entries());
}

TEST(XDataStorage, SaveThenLoadGivesTheSameList) {
    ui::MessageBoxRecorder boxes;
    cad::Document doc;
    XData set;
    set.setParam("Drawing.fileVersion", 20040402);
    set.setParam("Cabin.seats", 4);
    set.setParam("Params.DragAreaUnits", "ft^2");
    set.setParam("Note", "Zürich ^ caret");
    for (int i = 0; i < 60; ++i) set.setParam("Wing" + std::to_string(i) + ".span", 10.5 + i);
    ASSERT_TRUE(set.saveVTLParameters(doc));

    XData back;
    ASSERT_TRUE(back.loadVTLParameters(doc));
    EXPECT_EQ(back.entries(), set.entries());
    EXPECT_EQ(back.entries().back().rfind("ParameterCheckSum = ", 0), 0u);
    EXPECT_EQ(back.getLongParam("Drawing.fileVersion", 20040402), 20040402);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(XDataStorage, ValuesWithSeparatorsReadBackExactly) {
    ui::MessageBoxRecorder boxes;
    cad::Document doc;
    XData set;
    set.setParam("cr", "two\rlines");
    set.setParam("caret", "a^Mb and ^~ and ^~M");
    set.setParam("units", "ft^2");
    ASSERT_TRUE(set.saveVTLParameters(doc));
    const auto strings = storedStrings(*doc.findBlock(XData::blockName)->entityAt(0));
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_NE(strings[0].find("units = ft^2\r"), std::string::npos);   // ordinary entries keep their form

    XData back;
    ASSERT_TRUE(back.loadVTLParameters(doc));
    EXPECT_EQ(back.entries(), set.entries());
    EXPECT_EQ(back.getParam("cr"), "two\rlines");
    EXPECT_EQ(back.getParam("caret"), "a^Mb and ^~ and ^~M");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(XDataReading, SeparatorsOfStoredStrings) {
    struct Case {
        const char* what;
        std::vector<std::string> strings;
        Entries entries;
    };
    const Case cases[] = {
        {"caret separators", {"a = 1^Mb = 2^M"}, {"a = 1", "b = 2"}},
        {"caret is text before a CR", {"a = ^M1\rb = 2\r"}, {"a = ^M1", "b = 2"}},
        {"two separators end the string", {"a = 1\r\rb = 2\r", "c = 3\r"}, {"a = 1", "c = 3"}},
        {"no final separator", {"a = 1\rb = 2"}, {"a = 1", "b = 2"}},
    };
    for (const Case& c : cases) {
        cad::Document doc;
        std::vector<cad::ExtendedDataItem> items;
        for (const auto& s : c.strings) items.push_back(ours(s));
        XData set;
        EXPECT_TRUE(set.readXData(carrierWith(doc, items))) << c.what;
        EXPECT_EQ(set.entries(), c.entries) << c.what;
    }
}

TEST(XDataReading, OnlyOurTextItemsCount) {
    cad::Document doc;
    cad::Entity& e = carrierWith(doc, {{"OTHER", 1000, std::string("x = 1\r")}, ours("a = 1\r"),
                                       {XData::applicationName, 1070, std::int32_t{5}},
                                       {XData::applicationName, 1001 + 4, std::string("y = 2\r")}, ours("b = 2\r")});
    XData set;
    set.setParam("old", 1);
    ASSERT_TRUE(set.readMoreXData(e));
    EXPECT_EQ(set.entries(), (Entries{"old =  1", "a = 1", "b = 2"}));
    ASSERT_TRUE(set.readXData(e));
    EXPECT_EQ(set.entries(), (Entries{"a = 1", "b = 2"}));
    EXPECT_FALSE(set.readMoreXData(doc.add(cad::PointData{})));
}

TEST(XDataMarks, WriteXDataReplacesOnlyOurItems) {
    cad::Document doc;
    cad::Entity& e = carrierWith(doc, {{"OTHER", 1000, std::string("theirs")}, ours("Old = 1\r")});
    XData mark;
    mark.setParam("Mirror", true);
    ASSERT_TRUE(mark.writeXData(e));
    ASSERT_EQ(e.xdata().count(), 2);
    EXPECT_EQ(e.xdata().items()[0].application, "OTHER");
    EXPECT_EQ(storedStrings(e), (Entries{"Mirror = True\r"}));

    // an empty set removes our items and nothing else
    ASSERT_TRUE(XData().writeXData(e));
    EXPECT_EQ(e.xdata().count(), 1);
}

TEST(XDataMarks, WriteNXDataStopsAfterMaxStrings) {
    cad::Document doc;
    cad::Entity& e = doc.add(cad::PointData{});
    XData set;
    for (int i = 0; i < 5; ++i) set.setParam("k" + std::to_string(i), std::string(200, 'v'));
    std::int32_t last = -1;
    ASSERT_TRUE(set.writeNXData(e, 2, last, 2));
    EXPECT_EQ(last, 3);
    EXPECT_EQ(storedStrings(e).size(), 2u);
    last = -1;
    ASSERT_TRUE(set.writeNXData(e, 9, last, 2));   // nothing left: last stays
    EXPECT_EQ(last, -1);
    EXPECT_TRUE(storedStrings(e).empty());
}

TEST(XDataStorage, DamagedChecksumWarnsAndKeepsEntries) {
    struct Case {
        const char* what;
        std::string stored;
    };
    const Case cases[] = {
        {"wrong sum", "a =  1\rParameterCheckSum =  304\r"},
        {"no sum", "a =  1\r"},
    };
    for (const Case& c : cases) {
        ui::MessageBoxRecorder boxes;
        cad::Document doc;
        doc.addBlock(XData::blockName, {}).add(cad::EntityValue{{}, cad::PointData{}, {}}).changeXData().add(ours(c.stored));
        XData set;
        EXPECT_TRUE(set.loadVTLParameters(doc)) << c.what;
        EXPECT_EQ(set.getParam("a"), "1") << c.what;
        EXPECT_TRUE(boxes.shown().empty()) << c.what;   // loading is quiet: an open warns once itself
        set.warnIfDamaged();
        ASSERT_EQ(boxes.shown().size(), 1u) << c.what;
        const auto& box = boxes.shown()[0];
        EXPECT_EQ(box.title, "Vantrel Warning");
        EXPECT_EQ(box.text, "Warning: file appears to have been damaged.  Please contact technical support for help.");
        EXPECT_EQ(box.icon, ui::Icon::Critical);
        EXPECT_EQ(box.buttons, ui::Buttons::OK);
    }
}

TEST(XDataStorage, OlderDrawingsAndDrawingsWithoutASet) {
    ui::MessageBoxRecorder boxes;
    {
        cad::Document doc;   // the set on the layer "0", no checksum, no warning
        doc.layers().change("0").xdata.add(ours("a = 1\rb = 2\r"));
        XData set;
        set.setParam("stale", 1);
        EXPECT_TRUE(set.loadVTLParameters(doc));
        EXPECT_EQ(set.entries(), (Entries{"a = 1", "b = 2"}));
    }
    {
        cad::Document doc;   // a block without entries hides the layer's
        doc.layers().change("0").xdata.add(ours("a = 1\r"));
        doc.addBlock(XData::blockName, {}).add(cad::EntityValue{{}, cad::PointData{}, {}});
        XData set;
        EXPECT_FALSE(set.loadVTLParameters(doc));
    }
    {
        cad::Document doc;
        XData set;
        EXPECT_FALSE(set.loadVTLParameters(doc));
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(XDataStorage, FailedWriteIsAFailedSaveAndTheUserIsTold) {
    ui::MessageBoxRecorder boxes;
    cad::Document doc;
    XData first = setOf({"a = 1"});
    ASSERT_TRUE(first.saveVTLParameters(doc));
    // a view that cannot take a new carrier fails the write that needs one
    doc.entityAdded.connect([](const cad::Entity&) { throw cad::CadError("The carrier cannot be shown."); });
    XData set;
    for (int i = 0; i < 35; ++i) set.setParam("k" + std::to_string(i), std::string(200, 'v'));
    EXPECT_FALSE(set.saveVTLParameters(doc));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "The carrier cannot be shown.");
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel");
    EXPECT_EQ(boxes.shown()[0].icon, ui::Icon::None);
    // what the first carrier took stays, and the carrier that failed stores nothing
    const cad::Block& carriers = *doc.findBlock(XData::blockName);
    ASSERT_EQ(carriers.count(), 2);
    EXPECT_FALSE(carriers.entityAt(0)->xdata().empty());
    EXPECT_TRUE(carriers.entityAt(1)->xdata().empty());
}

TEST(XDataText, DumpAndLoad) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "params.txt").string();
    XData set = setOf({"a = 1", "b = two words"});
    set.setParam("c", 3);
    set.dumpParams(path);
    EXPECT_EQ(testing_support::readFile(path), "a = 1\r\nb = two words\r\nc =  3\r\n");

    XData back;
    ASSERT_TRUE(back.loadParams(path));
    EXPECT_EQ(back.entries(), set.entries());
}

TEST(XDataText, AFailedExportSaysWhyAndKeepsTheOldFile) {
    testing_support::TempFolder folder;
    const auto old = folder.path() / "params.txt";
    testing_support::writeFile(old, "kept\r\n");
    const XData set = setOf({"a = 1", "b = two words"});
    const struct {
        std::filesystem::path path;
        int injected;
        const char* reason;
    } cases[] = {
        {folder.path() / "missing" / "params.txt", 0, "No such file or directory"},
        {old, ENOSPC, "No space left on device"},
    };
    for (const auto& c : cases) {
        std::optional<files::testing::InjectedWriteFailure> failure;
        if (c.injected) failure.emplace(c.injected, 3);
        try {
            set.dumpParams(c.path.string());
            ADD_FAILURE() << c.path << " written";
        } catch (const VtError& e) {
            EXPECT_NE(e.description().find(c.reason), std::string::npos) << e.description();
        }
    }
    EXPECT_EQ(testing_support::readFile(old), "kept\r\n");
}

// Imports of a text file: each line an entry, stored in the drawing and read back as it was.
TEST(XDataText, ImportedLinesStoreAndReadBackAsTheyWere) {
    const struct {
        const char* what;
        std::string bytes;
        Entries entries;
    } cases[] = {
        // lines too short for the stored form are left out, so the rest still reads back
        {"lines as they are", "  spaced = 1 \nno equals sign\n\nx\r\nlast = 2", {"  spaced = 1 ", "no equals sign", "last = 2"}},
        // text in memory is UTF-8: a line of an 8-bit editor is read as Windows-1252
        {"an 8-bit file", "Name = caf\xe9 \x80\r\nMaker = Ren\xc3\xa9\r\nFlag =\x8eTrue\r\n",
         {"Name = caf\u00e9 \u20ac", "Maker = Ren\u00e9", "Flag =\u017dTrue"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder folder;
        const auto path = folder.path() / "imported.txt";
        std::ofstream(path, std::ios::binary) << c.bytes;
        XData set;
        ASSERT_TRUE(set.loadParams(path.string()));
        EXPECT_EQ(set.entries(), c.entries);

        ui::MessageBoxRecorder boxes;
        cad::Document doc;
        ASSERT_TRUE(set.saveVTLParameters(doc));
        XData back;
        ASSERT_TRUE(back.loadVTLParameters(doc));
        EXPECT_EQ(back.entries(), set.entries());
        EXPECT_TRUE(boxes.shown().empty());
    }
}

TEST(XDataText, ImportRefusesWhatIsNoRegularFileWithTheReason) {
    testing_support::TempFolder folder;
    ASSERT_EQ(::mkfifo((folder.path() / "pipe.txt").c_str(), 0600), 0);
    for (const auto& [path, reason] : {std::pair{(folder.path() / "pipe.txt").string(), "Not a regular file"},
                                       std::pair{folder.path().string(), "Is a directory"}}) {
        const std::string outcome = testing_support::runWithin(std::chrono::seconds(5), [&, p = path] {
            XData set;
            try {
                set.loadParams(p);
            } catch (const VtError& e) {
                return e.description();
            }
            return std::string("read");
        });
        EXPECT_EQ(outcome, "The file \"" + path + "\" cannot be read: " + reason + ".");
    }
}

TEST(XDataText, ImportOfNothingKeepsTheList) {
    testing_support::TempFolder folder;
    const auto empty = folder.path() / "empty.txt";
    std::ofstream(empty, std::ios::binary) << "";
    const auto blank = folder.path() / "blank.txt";
    std::ofstream(blank, std::ios::binary) << "\r\n\r\n";
    XData set = setOf({"a = 1"});
    EXPECT_FALSE(set.loadParams(empty.string()));
    EXPECT_FALSE(set.loadParams(blank.string()));
    EXPECT_FALSE(set.loadParams((folder.path() / "missing.txt").string()));
    EXPECT_EQ(set.entries(), (Entries{"a = 1"}));
}

TEST(XDataText, ListShowsEveryEntryInItsOwnBox) {
    ui::MessageBoxRecorder boxes;
    setOf({"a = 1", "b = 2"}).listParams();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "a = 1");
    EXPECT_EQ(boxes.shown()[1].text, "b = 2");
    EXPECT_EQ(boxes.shown()[1].title, "Vantrel");
}
