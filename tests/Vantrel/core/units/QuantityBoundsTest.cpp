// The ranges that stop numbers no airplane has where they come in: what a typed entry
// reads as, and which entries are refused with a message naming the entry and its range.
#include "core/text/NumberText.h"
#include "core/units/DesignQuantities.h"
#include "core/units/QuantityBounds.h"

#include "WithLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class QuantityBoundsTest : public testing::Test {
protected:
    testing_support::WithLocale locale{"en_US"};
};

}  // namespace

TEST_F(QuantityBoundsTest, EntriesOfALengthShownInFeet) {
    struct Case {
        const char* text;
        const char* why;   ///< how the message ends
        bool inMetres;     ///< the range is told in the unit typed
    };
    const char* beyond = " is beyond what the design can hold.";
    const char* below = " is below that.";
    const char* noNumber = " is not a number.";
    const char* tiny = " is too small for the design to hold; enter 0 or a larger number.";
    // 1000 m = 3280.84 ft (1 ft = 0.3048 m exactly).
    const Case refused[] = {
        {"1e308", beyond, false},       {"-1e308", below, false},     {"nan", beyond, false},
        {"inf", beyond, false},         {"1e30", beyond, false},       {"1e160", beyond, false},
        {"-Infinity", beyond, false},   {" NaN ", beyond, false},      {"1e400", beyond, false},
        {"-1e400", beyond, false},      {"1e160 m", beyond, true},     {"3290", beyond, false},
        {"-3290", below, false},       {"1001 m", beyond, true},      {"1e-320", tiny, false},
        {"-1e-400 m", tiny, true},      {"1e-310 m", tiny, true},    {"abc", noNumber, false},
        {"n/a", noNumber, false},       {"1-2", noNumber, false},      {"1e", noNumber, false},
        {"0x10", noNumber, false},      {"1,5", noNumber, false},      {"", "the box is empty.", false},
        {"12abc", ": \"abc\" does not convert to ft.", false},
        {"12 kg", ": \"kg\" does not convert to ft.", false},
    };
    for (const Case& c : refused) {
        const auto refusal = boundsRefusal(c.text, "ft", "Span", quantity::length);
        ASSERT_TRUE(refusal) << c.text;
        const std::string range = c.inMetres ? "-1,000 to 1,000 m;"
                                             : Macros::formatNumber(-1000 / 0.3048) + " to " +
                                                   Macros::formatNumber(1000 / 0.3048) + " ft;";
        EXPECT_TRUE(refusal->starts_with("Span: enter a number from " + range)) << *refusal;
        EXPECT_TRUE(refusal->ends_with(c.why)) << *refusal;
        if (*c.text) {
            EXPECT_NE(refusal->find(std::string("\"") + c.text + "\""), std::string::npos) << *refusal;
        }
    }
    // A length, but far too long: told in the unit typed.
    const auto parsecs = boundsRefusal("12 parsecs", "ft", "Span", quantity::length);
    ASSERT_TRUE(parsecs);
    EXPECT_NE(parsecs->find(" parsecs; \"12 parsecs\" is beyond"), std::string::npos) << *parsecs;
    for (const char* text : {"3280", "-3280", "0", "-0", "12.5", "1000 m", "3e-5 in", "1.5E-2"})
        EXPECT_FALSE(boundsRefusal(text, "ft", "Span", quantity::length)) << text;
}

// A number below a double's precision in a box whose range starts above 0 is below that
// range: the message gives the range's own lower end, never "enter 0", which the box refuses too.
TEST_F(QuantityBoundsTest, ANumberBelowADoublesPrecisionIsBelowARangeThatStartsAboveZero) {
    const struct {
        const char* unit;
        const QuantityBounds* range;
        double scale;
        const char* range_text;
    } boxes[] = {
        {"knots", &quantity::cruiseSpeedGoal, 1.0, "from 1.944 to 583.2 knots;"},
        {"nmi", &quantity::rangeGoal, 1.0, "from 0.54 to 10,799.1 nmi;"},
        {"", &quantity::controlSurfaceShare, 100.0, "from 3 to 100;"},
        {"", &quantity::blades, 1.0, "from 1 to 12;"},
    };
    for (const auto& b : boxes)
        for (const char* text : {"1e-320", "-1e-320", "1e-400", "4.9e-324"}) {
            const auto refusal = boundsRefusal(text, b.unit, "Box", *b.range, b.scale);
            ASSERT_TRUE(refusal) << text;
            EXPECT_NE(refusal->find(b.range_text), std::string::npos) << *refusal;
            EXPECT_TRUE(refusal->ends_with(std::string("\"") + text + "\" is below that.")) << *refusal;
            EXPECT_EQ(refusal->find("enter 0"), std::string::npos) << *refusal;
        }
}

TEST_F(QuantityBoundsTest, WhatATypedEntryReadsAs) {
    EXPECT_DOUBLE_EQ(*typedQuantity("10", "ft", "m"), 3.048);
    EXPECT_DOUBLE_EQ(*typedQuantity("10 m", "ft", "m"), 10.0);   // a unit typed with the number wins
    EXPECT_DOUBLE_EQ(*typedQuantity("45", "deg", "rad"), std::atan(1.0));
    EXPECT_TRUE(std::isnan(*typedQuantity("-nan", "ft", "m")));
    EXPECT_TRUE(std::isinf(*typedQuantity("1e999", "ft", "m")));
    EXPECT_FALSE(quantity::length.holds(*typedQuantity("1e-320", "ft", "m")));
    EXPECT_FALSE(quantity::factor.holds(*typedQuantity("1e-320", "", "")));
    EXPECT_FALSE(std::signbit(*typedQuantity("-0", "ft", "m")));
    EXPECT_FALSE(typedQuantity("n/a", "lbm", "kg"));
    EXPECT_FALSE(typedQuantity("12 wombats", "ft", "m"));
    EXPECT_FALSE(typedQuantity("5 m", "", ""));   // a number without unit takes none
    // A label whose unit does not convert is the entry's own business.
    EXPECT_FALSE(typedQuantity("5", "furlongs per fortnight", "m"));
    EXPECT_FALSE(boundsRefusal("5", "furlongs per fortnight", "Span", quantity::length));
}

TEST_F(QuantityBoundsTest, ADecimalCommaReadsInALocaleThatWritesOne) {
    testing_support::WithLocale german{"de_DE"};
    EXPECT_DOUBLE_EQ(*typedQuantity("1,5", "m", "m"), 1.5);
    EXPECT_FALSE(boundsRefusal("1,5", "m", "Span", quantity::length));
    const auto refusal = boundsRefusal("1.5", "m", "Span", quantity::length);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->ends_with("\"1.5\" is not a number.")) << *refusal;
}

TEST_F(QuantityBoundsTest, PercentBoxesAndNumbersWithoutUnit) {
    // A percent box reads its number / 100 against a fraction, and shows the range in percent.
    EXPECT_FALSE(boundsRefusal("1000", "", "Span Extent (% Semi-Span)", quantity::fraction, 100.0));
    const auto refusal = boundsRefusal("1001", "", "Span Extent (% Semi-Span)", quantity::fraction, 100.0);
    ASSERT_TRUE(refusal);
    // Whole bounds read without the display's trailing separator, which would end the sentence.
    EXPECT_TRUE(refusal->starts_with("Span Extent (% Semi-Span): enter a number from -1,000 to 1,000; ")) << *refusal;
    EXPECT_TRUE(boundsRefusal("inf", "", "Taper Ratio", quantity::factor));
    EXPECT_FALSE(boundsRefusal("0.5", "", "Taper Ratio", quantity::factor));
    for (const char* text : {"0.5 m", "12abc", "1e", ""}) EXPECT_TRUE(boundsRefusal(text, "", "Taper Ratio", quantity::factor)) << text;
}

TEST_F(QuantityBoundsTest, TheAtmosphereBoundsAltitudes) {
    // The 1976 standard atmosphere's table runs from -5 km to 86 km.
    EXPECT_FALSE(boundsRefusal("-5000", "m", "Cruise Altitude", quantity::altitude));
    EXPECT_FALSE(boundsRefusal("86", "km", "Cruise Altitude", quantity::altitude));
    EXPECT_TRUE(boundsRefusal("-5001", "m", "Cruise Altitude", quantity::altitude));
    EXPECT_TRUE(boundsRefusal("300000", "ft", "Cruise Altitude", quantity::altitude));
}

TEST_F(QuantityBoundsTest, NonFiniteWordsAreNamed) {
    for (const char* word : {"nan", "NaN", "-nan", "inf", "+inf", "-INF", "Infinity", "  inf"})
        EXPECT_TRUE(Functions::namesNotFinite(word)) << word;
    for (const char* text : {"", "12", "n/a", "Main Wing", "-", "1e308"}) EXPECT_FALSE(Functions::namesNotFinite(text)) << text;
}

TEST_F(QuantityBoundsTest, QuantitiesInMessagesAsTheirBoxesShowThem) {
    const struct {
        double si;
        const char* unit;
        const char* spoken;
    } cases[] = {
        {0.675 / 2.0, "ft", "1.107 ft"},   // the radius of a tyre whose box shows 2.215 ft
        {1.6764, "ft", "5.5 ft"},
        {1000.0, "m", "1,000 m"},          // no separator left to end the sentence early
        {2.5, "", "2.5 m"},                // no unit of the user's: in its SI unit
        {2.5, "parsec-ish", "2.5 m"},
    };
    for (const auto& c : cases) EXPECT_EQ(spokenQuantity(c.si, "m", c.unit), c.spoken) << c.si << " " << c.unit;
    // in plain digits, where a box writes an exponent
    EXPECT_EQ(spokenNumber(1.0e6), "1,000,000");
    EXPECT_EQ(spokenQuantity(1.0e6, "kg", "lbm"), "2,204,623 lbm");
    EXPECT_EQ(spokenQuantity(7.2034e-4, "rad", "rad"), "0.0007203 rad");

    // Two numbers a box would show alike are told apart, each with its unit.
    EXPECT_EQ(spokenApart(1.1176, 1.6764, "m", "ft"), std::make_pair(std::string("3.667 ft"), std::string("5.5 ft")));
    const auto [a, b] = spokenApart(0.3048, 0.30481, "m", "ft");
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.ends_with(" ft") && b.ends_with(" ft")) << a << ", " << b;
    // as many digits as it takes, never an exponent in between
    EXPECT_EQ(spokenApart(7.20341e-5, 7.20342e-5, "rad", "rad"),
              std::make_pair(std::string("0.0000720341 rad"), std::string("0.0000720342 rad")));
    EXPECT_EQ(spokenApart(1.0e6, 1.0e6 + 0.25, "kg", "kg"),
              std::make_pair(std::string("1,000,000 kg"), std::string("1,000,000.3 kg")));
    // a half rounds away from zero, as the decimal reads: seven digits tell these apart
    EXPECT_EQ(spokenApart(1.0e6, 1.0e6 + 0.5, "kg", "kg"),
              std::make_pair(std::string("1,000,000 kg"), std::string("1,000,001 kg")));
}
