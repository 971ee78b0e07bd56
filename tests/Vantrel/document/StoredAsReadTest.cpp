// A design stores itself over the block it was read from: an entry keeps the block's text where
// the design still holds what it read, a number within a read-back's round-off of it; any other
// change, however small its text, is written.
#include "document/StoredAsRead.h"

#include "document/drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

XData setOf(const std::vector<std::string>& entries) {
    XData x;
    for (const std::string& entry : entries) x.addEntry(entry);
    return x;
}

TEST(StoredAsRead, KeepsTheBlocksTextOnlyWhereTheDesignHoldsWhatItRead) {
    const struct Case {
        const char* what;
        const char* block;   // the entry as stored
        const char* readAs;   // as the design read it
        const char* now;      // as the design holds it now
        const char* stored;   // what goes into the block
    } cases[] = {
        {"a number moved by a rounding unit", "Nacelle1.refX =  3.7084", "Nacelle1.refX =  3.7084",
         "Nacelle1.refX =  3.70840000000001", "Nacelle1.refX =  3.7084"},
        {"a number changed", "Nacelle1.refX =  3.7084", "Nacelle1.refX =  3.7084", "Nacelle1.refX =  3.71",
         "Nacelle1.refX =  3.71"},
        {"an empty unit the design read as the user's", "Params.GrossWeightUnits = ", "Params.GrossWeightUnits = lbm",
         "Params.GrossWeightUnits = lbm", "Params.GrossWeightUnits = "},
        {"a unit changed", "Params.GrossWeightUnits = ", "Params.GrossWeightUnits = lbm",
         "Params.GrossWeightUnits = kg", "Params.GrossWeightUnits = kg"},
        // a handle and a count are no numbers of the design: one apart is another
        {"a handle one apart", "Wing1.topOutline = 1000000", "Wing1.topOutline = 1000000",
         "Wing1.topOutline = 1000001", "Wing1.topOutline = 1000001"},
        {"a count one apart", "Drawing.nextHandle =  9999999", "Drawing.nextHandle =  9999999",
         "Drawing.nextHandle =  10000000", "Drawing.nextHandle =  10000000"},
        {"a key the block lacks", "Nacelle1.refY =  1", "Nacelle1.refX =  3.7084", "Nacelle1.refX =  3.7084",
         "Nacelle1.refX =  3.7084"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StoredAsRead kept =
            keepStoredWhereRead(setOf({c.now}), setOf({c.block}), setOf({c.readAs}), drawing::fileVersion);
        EXPECT_EQ(kept.stored.entries(), std::vector<std::string>{c.stored});
        // what the design reads the stored text as, for the next store
        const bool keptTheBlock = std::string(c.stored) == c.block && std::string(c.now) != c.block;
        EXPECT_EQ(kept.readAs.entries(), std::vector<std::string>{keptTheBlock ? c.readAs : c.now});
    }
}

// A number kept within round-off of what was read, not of the last number held: a design moved a
// rounding unit at each of many read-backs is written whenever it has moved beyond the round-off,
// and the block stays within it of what the design holds.
TEST(StoredAsRead, RoundOffIsMeasuredFromWhatWasRead) {
    XData block = setOf({"Wing1.rootChord0 =  100"}), readAs = block;
    double held = 100.0;
    int written = 0;
    for (int i = 0; i < 400; ++i) {
        held *= 1.0 + 1e-8;   // a hundredth of the round-off a step
        XData now;
        now.setParam("Wing1.rootChord0", held);
        StoredAsRead kept = keepStoredWhereRead(now, block, readAs, drawing::fileVersion);
        if (kept.stored.entries() != block.entries()) ++written;
        block = std::move(kept.stored);
        readAs = std::move(kept.readAs);
        ASSERT_LE(std::abs(block.getDoubleParam("Wing1.rootChord0", drawing::fileVersion, 0.0) - held), 1e-6 * held) << i;
    }
    EXPECT_GE(written, 3);
    EXPECT_LE(written, 4);
}

}  // namespace
