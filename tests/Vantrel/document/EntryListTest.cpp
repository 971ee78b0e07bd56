#include "document/EntryList.h"
#include "document/XData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Random edits against a plain vector of strings: longer and shorter replacements, removals
// from anywhere, entries copied from the list itself while it grows, and the text rewritten
// once most of it is dead, all keep each entry and the order.
TEST(EntryList, EditsKeepWhatAVectorOfStringsKeeps) {
    std::mt19937 random(130);
    for (int round = 0; round < 20; ++round) {
        EntryList list;
        Strings model;
        const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
        const auto text = [&] { return std::string(pick(40), static_cast<char>('a' + pick(26))) + std::to_string(pick(1000)); };
        for (int step = 0; step < 400; ++step) {
            const std::size_t kind = model.empty() ? 0 : pick(6);
            if (kind == 0) {
                const std::string t = text();
                list.push_back(t);
                model.push_back(t);
            } else if (kind == 1) {   // an entry of the list itself, joined with a part of another
                const std::size_t a = pick(model.size()), b = pick(model.size());
                const std::string_view tail = std::string_view(list[b]).substr(list[b].size() / 2);
                list.push_back({list[a], " = ", tail});
                model.push_back(model[a] + " = " + model[b].substr(model[b].size() / 2));
            } else if (kind == 2) {
                const std::size_t i = pick(model.size());
                const std::string t = text();
                list.replace(i, t);
                model[i] = t;
            } else if (kind == 3) {   // in place of one entry, a part of another: shorter or longer
                const std::size_t i = pick(model.size()), j = pick(model.size());
                list.replace(i, std::string_view(list[j]).substr(std::min<std::size_t>(1, list[j].size())));
                model[i] = model[j].substr(std::min<std::size_t>(1, model[j].size()));
            } else if (kind == 4) {
                const char gone = static_cast<char>('a' + pick(26));
                list.eraseIf([&](std::string_view e) { return !e.empty() && e[0] == gone; });
                std::erase_if(model, [&](const std::string& e) { return !e.empty() && e[0] == gone; });
            } else {
                list.pop_back();
                model.pop_back();
            }
            ASSERT_EQ(list, model) << "round " << round << ", step " << step << ", edit " << kind;
        }
        const EntryList copy = list;
        EXPECT_EQ(copy, list);
        EXPECT_EQ(static_cast<Strings>(copy), model);
    }
}

TEST(EntryList, ListsAreEqualByTheirEntriesAlone) {
    EntryList ab, a_b, edited;
    ab.push_back("ab");
    ab.push_back("c");
    a_b.push_back("a");
    a_b.push_back("bc");
    EXPECT_NE(ab, a_b) << "the same text in other entries";
    edited.push_back("a much longer entry than the one it becomes");
    edited.push_back("c");
    edited.replace(0, "ab");
    EXPECT_EQ(edited, ab) << "text left behind by an edit";
    edited.push_back("d");
    EXPECT_NE(edited, ab);
    EXPECT_EQ(EntryList(), Strings());
}

// A value read from the set and written back into it under another name, as the set grows
// past its room: the entry keeps the value whatever the set's text moved to.
TEST(EntryList, ASetWrittenFromItsOwnValuesKeepsThem) {
    XData set;
    set.setParam("Wing1.span", 11.25);
    for (int i = 0; i < 2000; ++i) set.setParam("Copy" + std::to_string(i) + ".span", set.valueOf(i == 0 ? "Wing1.span" : "Copy" + std::to_string(i - 1) + ".span"));
    EXPECT_EQ(set.getParam("Copy1999.span"), "11.25");
    set.addEntry(set.entries()[5]);   // its name set twice: the entry moves to the end
    EXPECT_EQ(set.entries().size(), 2001u);
    EXPECT_EQ(set.entries().back(), "Copy4.span = 11.25");
    EXPECT_EQ(set.entries()[5], "Copy5.span = 11.25");
    set.replaceEntry(0, set.entries()[1]);
    EXPECT_FALSE(set.namesEachOnce());
    EXPECT_EQ(set.getParam("Wing1.span"), "");
}

}  // namespace
