// Stored keys as the designer reads them in a message: words for the field, the segment or
// frame counted from 1, and each number with its quantity's unit.
#include "document/KeyWords.h"

#include <gtest/gtest.h>

TEST(KeyWords, KeysReadAsWords) {
    const struct {
        const char* key;
        const char* words;
    } cases[] = {
        {"Wing2.semiSpan0", "semi-span of segment 1"},
        {"Wing1.rootChord3", "root chord of segment 4"},
        {"LandingGear.track", "track"},
        {"LandingGear.mainRRadius", "main wheel rolling radius"},
        {"Wing1.refY", "reference position y"},
        {"Engine1.engineSFC", "engine SFC"},
        {"Fuselage.nStations", "number of stations"},
        {"Fuselage.heightMaxWidth2", "height max width of frame 2"},   // frames are stored from 1
        {"Nacelle1.station1", "station of frame 1"},
        {"Params.GrossWeight", "gross weight"},
        {"Wing1.spanEfficiency", "span efficiency"},
        {"CS12.spanStart", "span start"},
        {"Cabin.width", "cabin width"},   // named under the fuselage
    };
    for (const auto& c : cases) EXPECT_EQ(keyInWords(c.key), c.words) << c.key;
}

TEST(KeyWords, EntriesReadWithTheirUnits) {
    EXPECT_EQ(entryInWords("Wing2.semiSpan0 = 1E-08"), "semi-span of segment 1 = 1E-08 m");
    EXPECT_EQ(entryInWords("LandingGear.track = -2.197"), "track = -2.197 m");
    EXPECT_EQ(entryInWords("Wing1.sweep0 = 1.5708"), "sweep of segment 1 = 1.5708 rad (90°)");
    EXPECT_EQ(entryInWords("Wing1.spanEfficiency = 0"), "span efficiency = 0");   // no unit
    EXPECT_EQ(entryInWords("Prop1.pitch = -inf"), "pitch = -inf m");
    // A relation names both keys; a value that is no number keeps no unit.
    EXPECT_EQ(entryInWords("LandingGear.mainRRadius = 0.3 and LandingGear.mainDiameter = 0.4"),
              "main wheel rolling radius = 0.3 m and main wheel diameter = 0.4 m");
    EXPECT_EQ(entryInWords("Wing1.lsName = x"), "ls name = x");
}
