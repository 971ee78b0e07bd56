// The record codes by name, against the library's published table of them.
#include "Dorvex/DorvexTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

using namespace dorvex;

// Checked at compile time. Without a fixed base, the underlying type of an unscoped enumeration is
// left to the compiler, so a changed declaration breaks the build here before a test can run.
static_assert(std::is_same_v<std::underlying_type_t<AircraftTypes>, std::int32_t> &&
              std::is_same_v<std::underlying_type_t<PropTypes>, std::int32_t> &&
              std::is_same_v<std::underlying_type_t<FlapTypes>, std::int32_t> &&
              std::is_same_v<std::underlying_type_t<StabilizerTypes>, std::int32_t> &&
              std::is_same_v<std::underlying_type_t<HUDTypes>, std::int32_t> &&
              std::is_same_v<std::underlying_type_t<PanelTypes>, std::int32_t>);

TEST(DorvexTypes, EveryMemberHasThePublishedValue) {
    // Holds the value the header gives next to the expected one; the name serves the failure
    // message.
    struct Member {
        const char* name;
        std::int32_t value;
        std::int32_t published;
    };
    // The expected numbers are written out instead of counted, so inserting or reordering an
    // enumerator shows up. A new entry ahead of ptNone, for instance, would move it from 8 to 9.
    // The GEO panels repeat the six plain ones shifted by 6: panelHelo is 4 and panelHeloGEO is
    // 10.
    const Member members[] = {
        {"atAirplane", atAirplane, 0},
        {"atHelicopter", atHelicopter, 1},
        {"atGyrocopter", atGyrocopter, 2},
        {"ptFixed", ptFixed, 0},
        {"ptConstantSpeed", ptConstantSpeed, 1},
        {"ptManualPitch", ptManualPitch, 2},
        {"ptCollective", ptCollective, 3},
        {"ptConstTipMach", ptConstTipMach, 4},
        {"ptTailRotor", ptTailRotor, 5},
        {"ptLiftFan", ptLiftFan, 6},
        {"ptVTOLCyclic", ptVTOLCyclic, 7},
        {"ptNone", ptNone, 8},
        {"ftPlain", ftPlain, 0},
        {"ftSlotted", ftSlotted, 1},
        {"ftFowler", ftFowler, 2},
        {"ftDoubleSlotted", ftDoubleSlotted, 3},
        {"ftTripleSlotted", ftTripleSlotted, 4},
        {"ftSplit", ftSplit, 5},
        {"stabStabilizer", stabStabilizer, 0},
        {"stabStabilator", stabStabilator, 1},
        {"hudNone", hudNone, 0},
        {"hudNormal", hudNormal, 1},
        {"hudHoop", hudHoop, 2},
        {"panelGenAviation", panelGenAviation, 0},
        {"panelHeavy", panelHeavy, 1},
        {"panelFighter", panelFighter, 2},
        {"panelGlider", panelGlider, 3},
        {"panelHelo", panelHelo, 4},
        {"panelGyro", panelGyro, 5},
        {"panelGenAviationGEO", panelGenAviationGEO, 6},
        {"panelHeavyGEO", panelHeavyGEO, 7},
        {"panelFighterGEO", panelFighterGEO, 8},
        {"panelGliderGEO", panelGliderGEO, 9},
        {"panelHeloGEO", panelHeloGEO, 10},
        {"panelGyroGEO", panelGyroGEO, 11},
    };
    // The six groups add up as 3 + 9 + 6 + 2 + 3 + 12 = 35, so a row dropped from the table is
    // noticed.
    EXPECT_EQ(std::size(members), 35u);
    for (const Member& m : members) EXPECT_EQ(m.value, m.published) << m.name;
}
