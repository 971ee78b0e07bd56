// A design stores itself over the block it was read from: an entry keeps the block's text where
// the design still holds what it read it as; any change, however small, is written as held.
#include "document/StoredAsRead.h"

#include <gtest/gtest.h>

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
        const char* block;    // the entry as stored
        const char* readAs;   // as the design read it
        const char* now;      // as the design holds it now
        const char* stored;   // what goes into the block
    } cases[] = {
        {"an empty unit the design read as the user's", "Params.GrossWeightUnits = ", "Params.GrossWeightUnits = lbm",
         "Params.GrossWeightUnits = lbm", "Params.GrossWeightUnits = "},
        {"a unit changed", "Params.GrossWeightUnits = ", "Params.GrossWeightUnits = lbm",
         "Params.GrossWeightUnits = kg", "Params.GrossWeightUnits = kg"},
        {"a number written otherwise, read alike", "Nacelle1.refX = 3.70840", "Nacelle1.refX =  3.7084",
         "Nacelle1.refX =  3.7084", "Nacelle1.refX = 3.70840"},
        // an undo reads the block back: it must give what the design holds
        {"a number moved by a rounding unit", "Nacelle1.refX =  3.7084", "Nacelle1.refX =  3.7084",
         "Nacelle1.refX =  3.70840000000001", "Nacelle1.refX =  3.70840000000001"},
        {"a handle one apart", "Wing1.topOutline = 1000000", "Wing1.topOutline = 1000000", "Wing1.topOutline = 1000001",
         "Wing1.topOutline = 1000001"},
        {"a key the block lacks", "Nacelle1.refY =  1", "Nacelle1.refX =  3.7084", "Nacelle1.refX =  3.7084",
         "Nacelle1.refX =  3.7084"},
        {"a key the design did not read", "Nacelle1.refX =  1", "Nacelle1.refY =  1", "Nacelle1.refX =  1",
         "Nacelle1.refX =  1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StoredAsRead kept = keepStoredWhereRead(setOf({c.now}), setOf({c.block}), setOf({c.readAs}));
        EXPECT_EQ(kept.stored.entries(), std::vector<std::string>{c.stored});
        // what the design reads the stored text as, for the next store
        const bool keptTheBlock = std::string(c.stored) == c.block && std::string(c.now) != c.block;
        EXPECT_EQ(kept.readAs.entries(), std::vector<std::string>{keptTheBlock ? c.readAs : c.now});
    }
}

}  // namespace
