// A design stores itself over the block it was read from: an entry keeps the block's text where
// the design still holds what it read it as, a number only the drawing's round-off moved included;
// any other change, however small, is written as held.
#include "document/StoredAsRead.h"

#include "document/drawing.h"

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

// What the design read the block as, at its opening: an entry whose text reads otherwise than the
// design holds it is taken as read only where the reading repaired nothing; a repair (a tank
// dropped, a lost outline drawn again) is written at once, or every later reading repairs it anew.
TEST(StoredAsRead, ReadingTakesTheBlockAsReadOnlyWhereNoRepairChangedIt) {
    const struct Case {
        const char* what;
        const char* block;   // the entry as stored
        const char* held;    // as the design holds it once read
        bool repairedNothing;
        bool readAs;   // whether the design read the block's text as it holds it
    } cases[] = {
        {"the same text", "Wing1.lsName = Main Wing", "Wing1.lsName = Main Wing", false, true},
        {"a number written otherwise", "Nacelle1.refX =  3.70840", "Nacelle1.refX = 3.7084", false, true},
        {"an empty unit read as the user's", "Params.GrossWeightUnits = ", "Params.GrossWeightUnits = lbm", true, true},
        {"an empty unit beside a repair", "Params.GrossWeightUnits = ", "Params.GrossWeightUnits = lbm", false, false},
        {"an empty handle drawn again", "Fuselage.topOutline = ", "Fuselage.topOutline = 1A3", false, false},
        {"a tank dropped, the next taking its place", "FuelTank1.lsHandle =  9999", "FuelTank1.lsHandle =  2", false, false},
        // a handle reads as no number: one written otherwise is another entity
        {"a handle of the same digits' value", "Wing1.topOutline = 1E2", "Wing1.topOutline = 100", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const XData readAs = readAsOf(setOf({c.block}), setOf({c.held}), drawing::fileVersion, c.repairedNothing);
        EXPECT_EQ(readAs.entries(), c.readAs ? std::vector<std::string>{c.held} : std::vector<std::string>{});
        // and so the next store keeps the block's text, or writes what the design holds
        const StoredAsRead kept = keepStoredWhereRead(setOf({c.held}), setOf({c.block}), readAs);
        EXPECT_EQ(kept.stored.entries(), std::vector<std::string>{c.readAs ? c.block : c.held});
    }
}

// What a design stores after a read-back: a number the read-back only rounded is the one it read or
// stored, text and all; a move a designer could draw, however small, is written as held.
TEST(StoredAsRead, ANumberTheDrawingOnlyRoundedStaysAsRead) {
    const struct Case {
        const char* what;
        const char* readAs;   // as the design read or last stored it
        const char* now;      // as it holds it after a read-back
        bool kept;            // whether the entry stays as read
    } cases[] = {
        {"a position in its last digit", "Nacelle1.refX =  3.7084", "Nacelle1.refX =  3.70840000000001", true},
        {"a chord rounded down", "CS3.meanChord =  0.25", "CS3.meanChord =  0.249999999999994", true},
        {"an angle", "Wing1.dihedral0 =  0.0349065850398865", "Wing1.dihedral0 =  0.0349065850398866", true},
        {"a tiny number within the drawing's round-off", "Fuselage.station1 =  0", "Fuselage.station1 =  1E-14", true},
        {"a micrometre moved", "Nacelle1.refX =  3.7084", "Nacelle1.refX =  3.708401", false},
        {"a nanometre moved", "Nacelle1.refX =  3.7084", "Nacelle1.refX =  3.708400001", false},
        {"a handle one apart", "Wing1.topOutline = 1000000", "Wing1.topOutline = 1000001", false},
        {"a key the design did not read", "Nacelle1.refY =  1", "Nacelle1.refX =  1.00000000000001", false},
        {"a name", "Wing1.lsName = Main Wing", "Wing1.lsName = Main Wing 2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const XData held = numbersAsRead(setOf({"Drawing.fileVersion = 1", c.now, "Drawing.currentView = TOP"}),
                                         setOf({c.readAs}), drawing::fileVersion);
        EXPECT_EQ(held.entries(), (std::vector<std::string>{"Drawing.fileVersion = 1", c.kept ? c.readAs : c.now,
                                                            "Drawing.currentView = TOP"}));
    }
}

}  // namespace
