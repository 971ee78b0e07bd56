#include "cad/model/LengthText.h"

#include <gtest/gtest.h>

using namespace cad;

TEST(CadLengthText, EachUnitTypeWritesAndReadsBack) {
    struct Case { double value; int unitType, precision; const char* text; };
    const Case cases[] = {
        {12.5, 1, 4, "1.2500E+01"},    {12.5, 2, 4, "12.5000"},    {-0.25, 2, 2, "-0.25"},
        {14.5, 3, 2, "1'-2.50\""},     {14.5, 4, 4, "1'-2 1/2\""}, {36.0, 4, 4, "3'-0\""},
        {2.375, 5, 3, "2 3/8"},        {0.5, 5, 4, "1/2"},         {11.999, 3, 2, "1'-0.00\""},
    };
    for (const auto& c : cases) {
        const std::string text = lengthToText(c.value, c.unitType, c.precision);
        EXPECT_EQ(text, c.text) << c.value << " in unit type " << c.unitType;
        const auto back = textToLength(text);
        ASSERT_TRUE(back) << text;
        EXPECT_NEAR(*back, c.value, c.unitType == 1 || c.unitType == 2 ? 1e-9 : 0.01) << text;
    }
}

TEST(CadLengthText, TextThatIsNoLengthGivesNothing) {
    for (const char* bad : {"", "abc", "1/0", "3'-x\"", "1.2.3", "'"}) EXPECT_FALSE(textToLength(bad)) << bad;
    EXPECT_DOUBLE_EQ(*textToLength(" 2' "), 24.0);
    EXPECT_DOUBLE_EQ(*textToLength("-1'-6\""), -18.0);
}
