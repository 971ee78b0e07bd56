/*
 * Checks lengths written as text by unit type and precision, and read back as an optional that is
 * empty when the text is no length. Feet count as 12 units, and the decimal mark comes from an
 * argument, not the process locale.
 */
#include "cad/model/LengthText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace cad;

TEST(CadLengthText, EachUnitTypeWritesAndReadsBack) {
    struct Case { double value; int unitType, precision; const char* text; };
    // Rounding carries into feet: 11.999 at two decimals is 12.00 inches, written 1'-0.00".
    const Case cases[] = {
        {12.5, 1, 4, "1.2500E+01"},    {12.5, 2, 4, "12.5000"},    {-0.25, 2, 2, "-0.25"},
        {14.5, 3, 2, "1'-2.50\""},     {14.5, 4, 4, "1'-2 1/2\""}, {36.0, 4, 4, "3'-0\""},
        {2.375, 5, 3, "2 3/8"},        {0.5, 5, 4, "1/2"},         {11.999, 3, 2, "1'-0.00\""},
    };
    for (const auto& c : cases) {
        const std::string text = lengthToText(c.value, c.unitType, c.precision);
        EXPECT_EQ(text, c.text) << c.value << " in unit type " << c.unitType;
        const auto back = textToLength(text);
        // Stops here on failure, since the next check dereferences the optional.
        ASSERT_TRUE(back) << text;
        EXPECT_NEAR(*back, c.value, c.unitType == 1 || c.unitType == 2 ? 1e-9 : 0.01) << text;
    }
}

TEST(CadLengthText, TextThatIsNoLengthGivesNothing) {
    for (const char* bad : {"", "abc", "1/0", "3'-x\"", "1.2.3", "'"}) EXPECT_FALSE(textToLength(bad)) << bad;
    EXPECT_DOUBLE_EQ(*textToLength(" 2' "), 24.0);
    // The minus covers feet and inches together: -(12 + 6), not -12 + 6.
    EXPECT_DOUBLE_EQ(*textToLength("-1'-6\""), -18.0);
}

// The text is the same whatever the process's own locale; a program showing it to a user whose
// decimal mark is the comma gives that mark.
TEST(CadLengthText, TheDecimalMarkIsTheOneGivenInAnyProcessLocale) {
    // Copied into a string because later setlocale calls may overwrite the returned buffer.
    const std::string keep = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        // If the locale is not installed, the call changes nothing and the checks run under the
        // previous one.
        std::setlocale(LC_NUMERIC, locale);   // where the system has it
        EXPECT_EQ(lengthToText(12.5, 2, 4), "12.5000") << locale;
        EXPECT_EQ(lengthToText(12.5, 2, 4, ","), "12,5000") << locale;
        EXPECT_EQ(lengthToText(-0.25, 1, 2, ","), "-2,50E-01") << locale;
        EXPECT_EQ(lengthToText(14.5, 3, 2, ","), "1'-2,50\"") << locale;
        EXPECT_EQ(lengthToText(143.999, 3, 2, ","), "12'-0,00\"") << locale;
        EXPECT_EQ(lengthToText(14.5, 4, 4, ","), "1'-2 1/2\"") << locale;
        EXPECT_EQ(lengthToText(3.0, 2, 0, ","), "3") << locale;
    }
    // The locale is process-wide, so it is put back for other tests.
    std::setlocale(LC_NUMERIC, keep.c_str());
}
