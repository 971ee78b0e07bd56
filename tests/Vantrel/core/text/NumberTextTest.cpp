/*
 * Checks the conversions between numbers and text under en_US and de_DE, where the point and the
 * comma swap their roles as decimal and grouping characters. One shared table of values and
 * expected texts drives the formatter test, and the same table is sent back through the parser, so
 * a row added there is checked in both directions. The remaining tables hold refused input, limits
 * of magnitude and typed text with a unit. A locale has to be pinned before a conversion runs,
 * because the same text can mean different numbers: "1.235e+05" is 123500 in English and 123500000
 * in German.
 */
#include "core/text/NumberText.h"

#include "WithLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using testing_support::WithLocale;

namespace {

// One value with the text expected in each locale. The display, in-text and read-back tests share
// this type, but the in-text test brings its own rows because its patterns differ.
struct FormatCase {
    double value;
    const char* enUS;
    const char* deDE;
};

// Every band, its bounds and the values just below them.
const FormatCase kFormatCases[] = {
    {0, "0.0", "0,0"},
    {-5e-13, "0.0", "0,0"},
    {9e-13, "0.0", "0,0"},
    {-9e-13, "0.0", "0,0"},
    {1e-12, "1.e-12", "1,e-12"},
    {1.23e-6, "1.23e-06", "1,23e-06"},
    {0.000999, "9.99e-04", "9,99e-04"},
    {0.001, "0.001", "0,001"},
    {0.0012346, "0.001235", "0,001235"},
    {0.0123456, "0.01235", "0,01235"},
    {0.5, "0.5", "0,5"},
    {-0.5, "-0.5", "-0,5"},
    {0.123456, "0.1235", "0,1235"},
    {1, "1.", "1,"},
    {3.14159, "3.142", "3,142"},
    {10, "10.", "10,"},
    {12.3456, "12.35", "12,35"},
    {99.996, "100.", "100,"},
    {100, "100.", "100,"},
    {150, "150.", "150,"},
    {-150, "-150.", "-150,"},
    {-1234.56, "-1,234.6", "-1.234,6"},
    {99999.9, "99,999.9", "99.999,9"},
    {99999.96, "100,000.", "100.000,"},
    {100000, "1.e+05", "1,e+05"},
    {123456, "1.235e+05", "1,235e+05"},
    {-123456, "-1.235e+05", "-1,235e+05"},
    {6.02214e23, "6.022e+23", "6,022e+23"},
    {1.5e-11, "1.5e-11", "1,5e-11"},
};

}  // namespace

// The band follows from the value before rounding. 99999.96 is still below 100000, so it becomes
// "100,000." and not "1.e+05", while 100000 itself takes the exponent. Magnitudes below 1e-12 show
// as zero and lose their sign, so -9e-13 gives "0.0".
TEST(FormatNumber, WritesThePatternOfEachMagnitudeBand) {
    for (const char* locale : {"en_US", "de_DE"}) {
        WithLocale pinned(locale);
        const bool german = std::string(locale) == "de_DE";
        for (const FormatCase& c : kFormatCases)
            EXPECT_EQ(Macros::formatNumber(c.value), german ? c.deDE : c.enUS) << locale << ' ' << c.value;
        // NaN has no text of its own and shows as zero. It stands outside the table because the
        // read-back test compares numerically, and no comparison with NaN would hold.
        EXPECT_EQ(Macros::formatNumber(std::numeric_limits<double>::quiet_NaN()), german ? "0,0" : "0.0");
    }
}

// A figure on a decimal half shows the same whichever binary neighbour carries it: a station read
// back from the drawing (0.67754499999999984 m) and the same read from its file's "0.677545" give
// one text, rounded half away from zero as the decimal reads.
TEST(FormatNumber, AFigureOnADecimalHalfShowsAlikeWhicheverNeighbourCarriesIt) {
    WithLocale pinned("en_US");
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {26.675, "26.68"},  {46.795, "46.8"},     {-51.675, "-51.68"}, {1.0005, "1.001"},
        {0.12345, "0.1235"}, {0.0012345, "0.001235"}, {123455, "1.235e+05"}, {99.995, "100."},
        {0.677545 / 0.0254, "26.68"},
    };
    // The last row computes its value: 0.677545 / 0.0254 is 26.675 up to binary error, and it must
    // show "26.68" just as the literal 26.675 does.
    for (const auto& c : cases) {
        double below = c.value, above = c.value;
        // The first pass tests the value itself and the next three move one representable double
        // further each way, so seven doubles per row must give the same text. For a negative
        // value, below grows in magnitude while above shrinks.
        for (int ulps = 0; ulps < 4; ++ulps) {
            EXPECT_EQ(Macros::formatNumber(below), c.text) << c.value << " less " << ulps << " ulps";
            EXPECT_EQ(Macros::formatNumber(above), c.text) << c.value << " plus " << ulps << " ulps";
            below = std::nextafter(below, -INFINITY);
            above = std::nextafter(above, INFINITY);
        }
    }
}

// Rounding, the closing decimal point and the exponent form stay as in the grouped text. Only
// -1234.56 and 99999.96 would have had a grouping character to drop.
TEST(FormatNumber, UngroupedTextOnlyLeavesOutTheGrouping) {
    WithLocale pinned("en_US");
    EXPECT_EQ(Macros::formatNumberUngrouped(-1234.56), "-1234.6");
    EXPECT_EQ(Macros::formatNumberUngrouped(99999.96), "100000.");
    EXPECT_EQ(Macros::formatNumberUngrouped(0.5), "0.5");
    EXPECT_EQ(Macros::formatNumberUngrouped(123456), "1.235e+05");
}

// Within a sentence a number reads in plain digits where the display writes an exponent, with
// as many significant digits; beyond a double's everyday magnitudes the exponent stays.
TEST(FormatNumber, InTextWritesPlainDigitsWhereTheDisplayWritesAnExponent) {
    // The rows sit on both sides of the limits: 999999999999999 is still written out while 1e15 is
    // not, and 1.23e-6 is written out while 9.9e-7 is not. Whole numbers also lose the closing
    // decimal point that the display keeps, so 150 gives "150" and not "150.", but zero remains
    // "0.0".
    const FormatCase cases[] = {
        {2204622.6, "2,204,623", "2.204.623"},     {-5e6, "-5,000,000", "-5.000.000"},
        {100000, "100,000", "100.000"},            {99999.96, "100,000", "100.000"},
        {999999999999999.0, "999,999,999,999,999", "999.999.999.999.999"},
        {1e15, "1e+15", "1e+15"},                  {1e308, "1e+308", "1e+308"},
        {7.2034e-4, "0.0007203", "0,0007203"},     {-1.23e-6, "-0.00000123", "-0,00000123"},
        {0.000999996, "0.001", "0,001"},           {9.9e-7, "9.9e-07", "9,9e-07"},
        {0.001, "0.001", "0,001"},                 {150, "150", "150"},
        {12.3456, "12.35", "12,35"},               {0, "0.0", "0,0"},
    };
    for (const char* locale : {"en_US", "de_DE"}) {
        WithLocale pinned(locale);
        const bool german = std::string(locale) == "de_DE";
        for (const FormatCase& c : cases) {
            const std::string text = Macros::formatNumberInText(c.value);
            EXPECT_EQ(text, german ? c.deDE : c.enUS) << locale << ' ' << c.value;
            // Rounding to four significant digits moves a value by at most 5 parts in 10000, so
            // 6e-4 leaves a little room. The 1e-12 floor keeps the tolerance above zero for the
            // value 0.
            EXPECT_NEAR(Functions::getNumber(text), c.value, std::max(std::abs(c.value) * 6e-4, 1e-12)) << text;
        }
    }
}

// The general conversion: 15 significant digits, no trailing zeros, exponents as "1E+20".
TEST(GeneralNumberText, WritesFifteenDigitsAndNoTrailingZeros) {
    // Only the decimal character differs between the locales. Unlike formatNumber, whole values
    // carry no closing point and zero is a bare "0"; one third stops after fifteen threes.
    const struct {
        double value;
        const char* enUS;
        const char* deDE;
    } cases[] = {{100.0 * 0.85, "85", "85"},      {100.0 * 0.12, "12", "12"},   {12.5, "12.5", "12,5"},
                 {-0.25, "-0.25", "-0,25"},       {1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
                 {1e20, "1E+20", "1E+20"},        {1e-5, "1E-05", "1E-05"},     {0.0, "0", "0"}};
    for (const char* locale : {"en_US", "de_DE"}) {
        WithLocale pinned(locale);
        for (const auto& c : cases)
            EXPECT_EQ(Macros::generalNumberText(c.value), std::string(locale) == "de_DE" ? c.deDE : c.enUS)
                << locale << ' ' << c.value;
    }
}

TEST(GetNumber, ReadsBackEveryTextTheFormatterWrites) {
    for (const char* locale : {"en_US", "de_DE"}) {
        WithLocale pinned(locale);
        for (const FormatCase& c : kFormatCases) {
            const std::string text = Macros::formatNumber(c.value);
            double shown = 0;
            // This has to be asserted separately, because getNumber answers 0 for text it cannot
            // read, and for a value such as 9e-13 that 0 would pass the comparison below.
            ASSERT_TRUE(Functions::isNumber(text, &shown)) << locale << " '" << text << "'";
            // What is read back is the value shown: within the pattern's rounding.
            const double tolerance = std::max(std::abs(c.value) * 6e-4, 1e-12);
            // Values under 1e-12 are shown as zero, so 9e-13 comes back as 0 and only the absolute
            // floor of the tolerance lets it pass.
            EXPECT_NEAR(Functions::getNumber(text), c.value, tolerance) << locale << " '" << text << "'";
        }
    }
}

TEST(GetNumber, ReadsNumbersInTheUsersLocaleAndNothingElse) {
    // An expected 0 stands for refused text, since getNumber has no other way to report it.
    struct Case {
        const char* text;
        double enUS;
        double deDE;
    };
    // Grouping is checked by position: "1,2345" has four digits after the comma, so English
    // refuses it while German reads 1.2345. An exponent does not switch grouping off, so
    // "1,235e+05" in English is 1235 times 100000. A unit after the number makes the whole text
    // unreadable here, unlike in readTypedNumber.
    const Case cases[] = {
        {"  12.5  ", 12.5, 0},   // in German the point groups digits in threes
        {"12,5", 0, 12.5},
        {"1,234.6", 1234.6, 0},
        {"1.234,6", 0, 1234.6},
        {"1.235e+05", 123500, 123500000},
        {"1,235e+05", 123500000, 123500},
        {"-2.", -2, 0},
        {"-2,", 0, -2},
        {"+7", 7, 7},
        {"1E3", 1000, 1000},
        {"", 0, 0},
        {"   ", 0, 0},
        {"abc", 0, 0},
        {"12 ft", 0, 0},
        {"12ft", 0, 0},
        {"1 2", 0, 0},
        {"1-2", 0, 0},
        {"e5", 0, 0},
        {"5e", 0, 0},
        {".", 0, 0},
        {"-", 0, 0},
        {"1e400", 0, 0},       // too large for a double
        {"1,2345", 0, 1.2345},
        {"12,34,567", 0, 0},   // groups of three only
    };
    for (const char* locale : {"en_US", "de_DE"}) {
        WithLocale pinned(locale);
        const bool german = std::string(locale) == "de_DE";
        for (const Case& c : cases) {
            const double expected = german ? c.deDE : c.enUS;
            EXPECT_DOUBLE_EQ(Functions::getNumber(c.text), expected) << locale << " '" << c.text << "'";
        }
    }
}

TEST(DrawingLengths, WithoutADocumentAreFormatterTexts) {
    WithLocale pinned("en_US");
    // Both sides pass through the rounded text, so 12.3456 is compared as 12.35 with 12.35. The
    // test shows that the two routes agree, not that the length survives unrounded.
    for (double r : {0.0, 0.5, 12.3456, -1234.56, 123456.0}) {
        EXPECT_EQ(Functions::real2String(r), Macros::formatNumber(r));
        EXPECT_EQ(Functions::string2Real(Functions::real2String(r)), Functions::getNumber(Macros::formatNumber(r)));
    }
}

// The one reading every number box gives what the user typed, in both notations.
TEST(ReadTypedNumber, ReadsTheWholeTextAsOneNumberAndAUnitName) {
    using Functions::TypedNumber;
    using R = TypedNumber::Reading;
    // The reading is given per locale, but value and unit only once, because they are compared
    // only where a Number is expected and found.
    struct Case {
        const char* text;
        R enUS;
        R deDE;
        double value;       ///< for a Number in either locale
        const char* unit;   ///< for a Number
    };
    // Zero and underflow are told apart by the digits: "0e-400" is exactly zero and so a Number,
    // while "-1e-400" is a nonzero figure too small for a double. "2.3e-308" fails in German only
    // because the point there groups digits in threes.
    const Case cases[] = {
        {"12", R::Number, R::Number, 12, ""},
        {"  -0  ", R::Number, R::Number, 0, ""},
        {"1.5E-2", R::Number, R::NotANumber, 0.015, ""},
        {"1,5E-2", R::NotANumber, R::Number, 0.015, ""},
        {"1e3 mm", R::Number, R::Number, 1000, "mm"},
        {"12ft", R::Number, R::Number, 12, "ft"},
        {"12abc", R::Number, R::Number, 12, "abc"},   // a name; whether it is a unit is the box's question
        {"", R::Empty, R::Empty, 0, ""},
        {"   ", R::Empty, R::Empty, 0, ""},
        {"1e", R::NotANumber, R::NotANumber, 0, ""},
        {"5E+", R::NotANumber, R::NotANumber, 0, ""},
        {"0x10", R::NotANumber, R::NotANumber, 0, ""},
        {"abc", R::NotANumber, R::NotANumber, 0, ""},
        {"1-2", R::NotANumber, R::NotANumber, 0, ""},
        {"1 2", R::NotANumber, R::NotANumber, 0, ""},
        {"-", R::NotANumber, R::NotANumber, 0, ""},
        {"nan", R::NotFinite, R::NotFinite, 0, ""},
        {"-Infinity", R::NotFinite, R::NotFinite, 0, ""},
        {"1e400", R::BeyondDouble, R::BeyondDouble, 0, ""},
        {"-1e400 ft", R::BeyondDouble, R::BeyondDouble, 0, ""},
        {"1e-320", R::BelowDouble, R::BelowDouble, 0, ""},   // a subnormal double
        {"-1e-400", R::BelowDouble, R::BelowDouble, 0, ""},
        {"0e-400", R::Number, R::Number, 0, ""},
        {"2.3e-308", R::Number, R::NotANumber, 2.3e-308, ""},   // the smallest normal doubles are numbers
    };
    for (const char* locale : {"en_US", "de_DE"}) {
        WithLocale pinned(locale);
        const bool german = std::string(locale) == "de_DE";
        for (const Case& c : cases) {
            const TypedNumber t = Functions::readTypedNumber(c.text);
            const R expected = german ? c.deDE : c.enUS;
            EXPECT_EQ(t.reading, expected) << locale << " '" << c.text << "'";
            // Value and unit mean something only for a Number. The test of t.reading also keeps
            // one wrong reading from being reported again as a wrong value and unit.
            if (t.reading != R::Number || expected != R::Number) continue;
            EXPECT_DOUBLE_EQ(t.value, c.value) << locale << " '" << c.text << "'";
            // "-0" has to come back as plain zero. The comparison above cannot see the difference,
            // because -0.0 equals 0.0. The check suits every row since no Number row holds a
            // negative value.
            EXPECT_FALSE(std::signbit(t.value)) << locale << " '" << c.text << "'";
            EXPECT_EQ(t.unit, c.unit) << locale << " '" << c.text << "'";
        }
    }
    // "1,5" in a locale whose comma groups is no number at all: never 1, 15 or 0.
    WithLocale pinned("en_US");
    EXPECT_EQ(Functions::readTypedNumber("1,5").reading, R::NotANumber);
    double v = 42;
    // The text counts as a number, yet the value handed out must not carry the sign of a negative
    // zero.
    EXPECT_TRUE(Functions::isNumber("-0", &v));
    EXPECT_FALSE(std::signbit(v));
}
