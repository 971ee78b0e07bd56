/*
 * Checks how a design's parameters get their starting values, how they travel through an XData set
 * under "Params." keys and back, and what is derived from them. A new design is filled by
 * initialize and a stored one by initializeFromFile, with different defaults for some members.
 * saveToFile may change the object it saves, and readParams reports a bad value for some keys but
 * not for others.
 */
#include "document/DesignParameters.h"

#include "EntryNames.h"
#include "core/settings/UnitSystems.h"
#include "core/errors/VtError.h"
#include "document/XData.h"
#include "factors/SizingFactorsList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class DesignParametersTest : public ::testing::Test {
protected:
    // One test switches to metric units; the setting is static and would otherwise carry over into
    // the tests that follow it.
    void SetUp() override { UnitSystems::SetBritishUnits(); }
};

}  // namespace

TEST_F(DesignParametersTest, ANewDesignHasItsDefaults) {
    DesignParameters p;
    p.initialize(nullptr, nullptr);
    EXPECT_EQ(p.LimitLoad, 4.4);
    EXPECT_EQ(p.FlapType, 1);
    EXPECT_EQ(p.Clmax, sf().approx_clmax_plain());
    EXPECT_EQ(p.DragArea, 0.0);
    EXPECT_EQ(p.DragAreaUnits, "ft^2");
    EXPECT_EQ(p.CruiseAltitude, 0.0);
    EXPECT_EQ(p.CruiseAltitudeUnits, "ft");
    EXPECT_FALSE(p.FixedGrossWeight || p.FixedWingSpan || p.FixedWingArea || p.FixedFusLength);
    EXPECT_EQ(p.AircraftName, "");
    EXPECT_EQ(p.GrossWeightUnits, "lbm");   // what its reading back gives, not an empty name
    UnitSystems::SetMetricUnits();   // a copy, not a link
    EXPECT_EQ(p.CruiseAltitudeUnits, "ft");
}

TEST_F(DesignParametersTest, SavesTheFortyThreeKeysInStoredOrderAndClampsSeating) {
    DesignParameters p;
    p.initialize(nullptr, nullptr);
    // Seating is one more than the passengers, so the save brings 3 down to 2. The second half has
    // it below them, 2 against 3, and it stays as it is.
    p.NumberPassengers = 2;
    p.Seating = 3;
    XData x;
    p.saveToFile(x);
    const std::vector<std::string> expected = {
        "AircraftName", "Designer", "DesignDate", "NumberPassengers", "PassengerWeight", "PassengerWeightUnits",
        "Cargo", "CargoUnits", "Range", "RangeUnits", "CruiseSpeed", "CruiseSpeedUnits", "MaxROC", "MaxROCUnits",
        "StallSpeed", "StallSpeedUnits", "EngineType", "EngineSelect", "WingConfiguration", "ForwardWingPlacement",
        "AftWingPlacement", "Empennage", "LandingGear", "Retractable", "CockpitEnclosure", "Seating",
        "EngineConfiguration", "GrossWeight", "GrossWeightUnits", "LimitLoad", "FixedGrossWeight", "FixedWingSpan",
        "FixedWingArea", "FixedFusLength", "WingSpan", "WingArea", "FusLength", "Clmax", "FlapType", "DragArea",
        "DragAreaUnits", "CruiseAltitude", "CruiseAltitudeUnits"};
    std::vector<std::string> keys;
    for (const std::string& e : expected) keys.push_back("Params." + e);
    EXPECT_EQ(entryNames(x), keys);
    EXPECT_EQ(x.getParam("Params.Seating"), "2");
    EXPECT_EQ(p.Seating, 2);   // the member itself is clamped

    p.Seating = 2;
    p.NumberPassengers = 3;
    XData y;
    p.saveToFile(y);
    EXPECT_EQ(y.getParam("Params.Seating"), "2");
}

TEST_F(DesignParametersTest, ASavedSetReadsBackEveryMember) {
    DesignParameters p;
    p.initialize(nullptr, nullptr);
    // The outer blanks are lost on the way through the set and the inner one stays, so this comes
    // back as "Kestrel 2".
    p.AircraftName = "  Kestrel 2 ";
    p.NumberPassengers = 3;
    p.PassengerWeight = 77.1;
    p.PassengerWeightUnits = "lbm";
    p.Range = 1.2345e6;
    p.Empennage = "T Tail";
    p.Retractable = true;
    p.Seating = 2;
    p.GrossWeight = 1088.6;
    // Kilograms and metres are set while British units are in force: value and unit name come back
    // as given, without conversion.
    p.GrossWeightUnits = "kg";
    // An absent key reads as true, so getting false back shows that the key was really written.
    p.FixedGrossWeight = false;
    p.FixedWingSpan = true;
    p.WingSpan = 10.5;
    p.FlapType = 3;
    p.Clmax = 2.1;
    p.DragArea = 0.35;
    p.CruiseAltitude = 2438.4;
    p.CruiseAltitudeUnits = "m";
    XData x;
    p.saveToFile(x);

    DesignParameters q;
    q.initializeFromFile(nullptr, nullptr, x, 20040402);
    EXPECT_EQ(q.AircraftName, "Kestrel 2");
    EXPECT_EQ(q.NumberPassengers, 3);
    EXPECT_DOUBLE_EQ(q.PassengerWeight, 77.1);
    EXPECT_EQ(q.PassengerWeightUnits, "lbm");
    EXPECT_DOUBLE_EQ(q.Range, 1.2345e6);
    EXPECT_EQ(q.Empennage, "T Tail");
    EXPECT_TRUE(q.Retractable);
    EXPECT_EQ(q.Seating, 2);
    EXPECT_DOUBLE_EQ(q.GrossWeight, 1088.6);
    EXPECT_EQ(q.GrossWeightUnits, "kg");
    EXPECT_FALSE(q.FixedGrossWeight);
    EXPECT_TRUE(q.FixedWingSpan);
    EXPECT_DOUBLE_EQ(q.WingSpan, 10.5);
    EXPECT_EQ(q.FlapType, 3);
    EXPECT_DOUBLE_EQ(q.Clmax, 2.1);
    EXPECT_DOUBLE_EQ(q.DragArea, 0.35);
    EXPECT_DOUBLE_EQ(q.CruiseAltitude, 2438.4);
    EXPECT_EQ(q.CruiseAltitudeUnits, "m");
}

TEST_F(DesignParametersTest, AbsentKeysReadAsTheFileDefaultsNotTheNewDesigns) {
    XData x;
    x.setParam("Params.CruiseAltitudeUnits", "m");   // without its value key: ignored
    DesignParameters p;
    EXPECT_TRUE(p.readParams(x, 20040402));
    p.initializeFromFile(nullptr, nullptr, x, 20040402);
    EXPECT_TRUE(p.FixedGrossWeight);
    EXPECT_EQ(p.LimitLoad, 0.0);
    EXPECT_EQ(p.Clmax, 0.0);
    EXPECT_EQ(p.DragAreaUnits, "");
    EXPECT_EQ(p.GrossWeightUnits, "lbm");
    EXPECT_EQ(p.CruiseAltitude, 0.0);
    EXPECT_EQ(p.CruiseAltitudeUnits, "ft");
}

// 0 is the wizard's "None"; a file without the key, or with a code no flap has, gets plain flaps.
TEST_F(DesignParametersTest, FlapTypeReadsBackNoneAndEachFlapAndOtherwisePlain) {
    // 4 and -1 are numbers outside 0 to 3, and the last two texts aren't numbers; these four end
    // as 1, while 0 must stay 0 rather than count as missing.
    const std::pair<const char*, int> cases[] = {{"0", 0},  {"1", 1}, {"2", 2},    {"3", 3},
                                                 {"4", 1},  {"-1", 1}, {"", 1},    {"none", 1}};
    for (const auto& [stored, read] : cases) {
        for (const std::int32_t version : {20020600, 20040402}) {
            XData x;
            x.setParam("Params.FlapType", std::string(stored));
            DesignParameters p;
            p.readParams(x, version);
            EXPECT_EQ(p.FlapType, read) << '"' << stored << "\" of " << version;
        }
    }
    XData absent;
    DesignParameters p;
    // Starts from 0 so that the 1 below can only come from the read.
    p.FlapType = 0;
    p.readParams(absent, 20040402);
    EXPECT_EQ(p.FlapType, 1);

    // what the wizard writes comes back unchanged
    for (const std::int16_t saved : {0, 1, 2, 3}) {
        DesignParameters q;
        q.initialize(nullptr, nullptr);
        q.FlapType = saved;
        XData x;
        q.saveToFile(x);
        DesignParameters back;
        back.initializeFromFile(nullptr, nullptr, x, 20040402);
        EXPECT_EQ(back.FlapType, saved);
    }
}

TEST_F(DesignParametersTest, AWholeNumberBeyondSixteenBitsKeepsTheMember) {
    XData x;
    // 40000 is above 32767, the largest signed 16-bit value. The member keeps its 4, and reading
    // goes on to Seating, which comes later in the stored order.
    x.setParam("Params.NumberPassengers", 40000);
    x.setParam("Params.Seating", 2);
    DesignParameters p;
    p.NumberPassengers = 4;
    EXPECT_FALSE(p.readParams(x, 20040402));   // among the first 31 keys: the result says so
    EXPECT_EQ(p.NumberPassengers, 4);
    EXPECT_EQ(p.Seating, 2);

    XData y;
    // FlapType is the 39th key in stored order, so its bad value gives plain flaps without turning
    // the result false.
    y.setParam("Params.FlapType", 70000);   // a later key: ignored
    EXPECT_TRUE(p.readParams(y, 20040402));
    EXPECT_EQ(p.FlapType, 1);
}

TEST_F(DesignParametersTest, DerivedQuestionsCompareTheTextsExactly) {
    struct Case { const char* empennage; bool vertical, horizontal, twin; };
    // The lower-case "v tail" matches no known text and gets the same answers as a conventional
    // tail. Twin tails needn't come with a horizontal one, as the wing tip case shows.
    const Case cases[] = {{"Conventional", true, true, false},      {"V Tail", false, true, false},
                          {"v tail", true, true, false},            {"H Tail", true, true, true},
                          {"Vertical Tail Only", true, false, false}, {"Wing Tip Vertical Tails", true, false, true}};
    for (const Case& c : cases) {
        DesignParameters p;
        p.Empennage = c.empennage;
        EXPECT_EQ(p.hasVerticalTail(), c.vertical) << c.empennage;
        EXPECT_EQ(p.hasHorizontalTail(), c.horizontal) << c.empennage;
        EXPECT_EQ(p.hasTwinVerticalTails(), c.twin) << c.empennage;
    }
    // Four exact texts mean two engines; the others tried here, even an empty text or "None",
    // count as one.
    const std::pair<const char*, int> engines[] = {
        {"Twin - Wing Nacelles", 2}, {"Push-Pull Twin", 2}, {"Side-by-Side Twin - Tractor", 2},
        {"Side-by-Side Twin - Pusher", 2}, {"Pusher", 1}, {"Single - in Tail", 1}, {"", 1}, {"None", 1}};
    for (const auto& [configuration, n] : engines) {
        DesignParameters p;
        p.EngineConfiguration = configuration;
        EXPECT_EQ(p.nEngines(), n) << configuration;
    }
}

TEST_F(DesignParametersTest, CleanStallSpeedScalesByTheRootOfTheLiftRatio) {
    DesignParameters p;
    p.StallSpeed = 20.0;
    p.Clmax = 2.0;
    // The speed is scaled by the root of Clmax over the flapless value: if that value were 1.28,
    // 2.0 / 1.28 = 1.5625 has the root 1.25 and 20 becomes 25. Equal coefficients leave the speed
    // unchanged.
    EXPECT_NEAR(p.cleanStallSpeed(), 20.0 * std::sqrt(2.0 / sf().approx_clmax_none()), 1e-9);
    p.Clmax = sf().approx_clmax_none();
    EXPECT_DOUBLE_EQ(p.cleanStallSpeed(), 20.0);
    // A negative ratio has no real root, so the call throws instead of returning NaN.
    p.Clmax = -1.0;
    EXPECT_THROW(p.cleanStallSpeed(), VtError);
}
