#include "core/numerics/TableLookup1D.h"
#include "core/errors/VariableDump.h"

#include "ExpectVtError.h"

#include <gtest/gtest.h>

namespace {

// Pieces: slope 2 on [0, 1], slope -1 on [1, 3], slope 0.5 on [3, 5].
TableLookup1D makeTable(bool extrapolate) {
    TableLookup1D table;
    table.initialize({0, 1, 3, 5}, {0, 2, 0, 1}, extrapolate);
    return table;
}

}  // namespace

TEST(TableLookup1DTest, InterpolatesAndGivesPieceSlopes) {
    struct Case { double x, withoutExtrapolation, withExtrapolation, slope; };
    const Case cases[] = {
        {-1, 0, -2, 2},       // below the table
        {0, 0, 0, 2},         // first breakpoint: first piece
        {0.25, 0.5, 0.5, 2},
        {1, 2, 2, 2},         // inner breakpoint: the piece that ends there
        {2, 1, 1, -1},
        {3, 0, 0, -1},
        {4, 0.5, 0.5, 0.5},
        {5, 1, 1, 0.5},       // last breakpoint: last piece
        {9, 1, 3, 0.5},       // above: slope of the end piece, extrapolated or not
    };
    const TableLookup1D flat = makeTable(false), extended = makeTable(true);
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(flat.lookup(c.x), c.withoutExtrapolation) << "x = " << c.x;
        EXPECT_DOUBLE_EQ(extended.lookup(c.x), c.withExtrapolation) << "x = " << c.x;
        EXPECT_DOUBLE_EQ(flat.slope(c.x), c.slope) << "x = " << c.x;
        EXPECT_DOUBLE_EQ(extended.slope(c.x), c.slope) << "x = " << c.x;
    }
}

TEST(TableLookup1DTest, TableOfTwoPoints) {
    TableLookup1D table;
    table.initialize({1, 3}, {10, 20}, false);
    EXPECT_EQ(table.lookup(0), 10);
    EXPECT_EQ(table.lookup(2), 15);
    EXPECT_EQ(table.lookup(4), 20);
    for (double x : {0.0, 2.0, 4.0}) EXPECT_EQ(table.slope(x), 5);
}

TEST(TableLookup1DTest, KeepsItsOwnCopyAndSurvivesABadInitialize) {
    std::vector<double> xs{0, 1}, ys{0, 4};
    TableLookup1D table;
    table.initialize(xs, ys, false);
    xs[1] = 100;
    ys[1] = -7;
    EXPECT_EQ(table.lookup(0.5), 2);
    EXPECT_TRUE(raisesVtError([&] { table.initialize({0, 1, 2}, {0, 1}, true); }, vtErrBadArgument, "initialize",
                              "argument dimensions don't match"));
    EXPECT_EQ(table.lookup(0.5), 2);
    EXPECT_EQ(table.lookup(3), 4) << "still without extrapolation";
}

TEST(TableLookup1DTest, Errors) {
    const std::string text = "lookup tables aren't initialized";
    TableLookup1D never, single;
    single.initialize({1}, {2}, false);
    for (TableLookup1D* table : {&never, &single}) {
        EXPECT_TRUE(raisesVtError([&] { table->lookup(1); }, vtErrBadArgument, "lookup", text));
        EXPECT_TRUE(raisesVtError([&] { table->slope(1); }, vtErrBadArgument, "lookup", text));
    }
    // a zero-width piece that is used divides by zero
    TableLookup1D step;
    step.initialize({0, 0, 1}, {0, 5, 5}, true);
    EXPECT_EQ(step.lookup(0.5), 5);
    EXPECT_TRUE(raisesVtError([&] { step.lookup(0.0); }, vtErrBadArgument, "lookup", "Division by zero"));
    EXPECT_TRUE(raisesVtError([&] { step.lookup(-1.0); }, vtErrBadArgument, "lookup", "Division by zero"));
    EXPECT_TRUE(raisesVtError([&] { step.slope(-1.0); }, vtErrBadArgument, "lookup", "Division by zero"));
}

TEST(TableLookup1DTest, DescendingBreakpointsAreNotSupported) {
    TableLookup1D table;
    table.initialize({3, 2, 1}, {30, 20, 10}, false);
    EXPECT_EQ(table.lookup(2), 30) << "below the first breakpoint counts as below the table";
    EXPECT_EQ(table.lookup(3), 10) << "at or above it counts as above the table";
}

TEST(TableLookup1DTest, MemberDumpListsTheTableInDeclarationOrder) {
    TableLookup1D table;
    table.initialize({1, 2}, {3, 4}, true);
    EXPECT_EQ(table.memberDump(), wdrFormatVariable("n", 2) + wdrFormatVariable("xvals", std::vector<double>{1, 2}) +
                                      wdrFormatVariable("yvals", std::vector<double>{3, 4}) +
                                      wdrFormatVariable("extrapolate", true));
}
