/*
 * Checks a list of numbers that sorts itself on insertion, silently drops a value just above one
 * it already holds, and also files each value under its text as a key. Values can be read by
 * position from 1, by key or by iterating. The two rules against repeats differ: a near repeat
 * within the tolerance is ignored, while a value that passes the tolerance but has a key already
 * in use raises an error.
 */
#include "core/numerics/SortedPointList.h"
#include "core/errors/VariableDump.h"

#include "ExpectVtError.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> valuesOf(const SortedPointList& list) { return {list.begin(), list.end()}; }

// Adds the values in the given order, so the order of the arguments is the order of insertion
// under test.
SortedPointList listOf(std::initializer_list<double> values) {
    SortedPointList list;
    for (double v : values) list.add(v);
    return list;
}

}  // namespace

TEST(SortedPointListTest, KeepsAscendingOrderAndDropsNearRepeats) {
    struct Case { std::initializer_list<double> added; std::vector<double> held; };
    const Case cases[] = {
        {{}, {}},
        {{2}, {2}},
        {{3, 1, 2}, {1, 2, 3}},
        {{1, 2, 5}, {1, 2, 5}},
        {{1, 1 + 5e-9}, {1}},
        {{1, 1 + 2e-8}, {1, 1 + 2e-8}},
        // the tolerance looks only at held values not above the new one
        {{1, 1 - 5e-9}, {1 - 5e-9, 1}},
        {{0.5, 0.25, 0.5, 0.75}, {0.25, 0.5, 0.75}},
    };
    for (const Case& c : cases) {
        const SortedPointList list = listOf(c.added);
        // The gap of 5e-9 above 1 is dropped and the gap of 2e-8 is kept. The same 5e-9 below 1 is
        // kept too, so the result depends on the order of insertion.
        EXPECT_EQ(valuesOf(list), c.held);
        EXPECT_EQ(list.count(), static_cast<std::int32_t>(c.held.size()));
    }
}

TEST(SortedPointListTest, ItemByPositionAndByKey) {
    const SortedPointList list = listOf({0.5, 0.125, 3});
    EXPECT_EQ(list.Item(1), 0.125);
    EXPECT_EQ(list.Item(3), 3);
    // The std::string selects the lookup by key; a plain number would be taken as a position.
    EXPECT_EQ(list.Item(std::string("0.5")), 0.5);
    EXPECT_EQ(list.Item(std::string("3")), 3);
    for (std::int32_t bad : {0, 4})
        EXPECT_TRUE(raisesVtError([&] { list.Item(bad); }, vtErrSubscriptOutOfRange, "SortedPointList.Item",
                                  "No value at position " + std::to_string(bad)));
    EXPECT_TRUE(raisesVtError([&] { list.Item(std::string("0.25")); }, vtErrBadArgument, "SortedPointList.Item",
                              "No value under the key 0.25"));
}

TEST(SortedPointListTest, AValueThatReadsLikeAHeldOneIsRefused) {
    SortedPointList list = listOf({1});
    // The nearest double to 1 - 1e-16 is one step below 1, so the tolerance does not drop it, but
    // its key reads the same as that of 1. The list must be unchanged after the error.
    EXPECT_TRUE(raisesVtError([&] { list.add(1 - 1e-16); }, vtErrBadArgument, "SortedPointList.add",
                              "This key is already associated with an element of this collection"));
    EXPECT_EQ(valuesOf(list), std::vector<double>{1});
}

TEST(SortedPointListTest, MemberDumpShowsTheValuesAsACollection) {
    const SortedPointList list = listOf({2, 1});
    // The values appear in sorted order, not in the order 2, 1 in which they were added.
    EXPECT_EQ(list.memberDump(), wdrFormatVariable("points", asCollection(std::vector<double>{1, 2})));
}
