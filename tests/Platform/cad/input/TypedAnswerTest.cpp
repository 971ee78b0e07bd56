#include "cad/input/TypedAnswer.h"

#include "WithLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using namespace cad;

TEST(CadTypedAnswer, PointsAbsoluteRelativeAndPolar) {
    struct Case {
        const char* text;
        std::optional<Point> last;
        std::optional<Point> want;
    };
    const Point from{1, 1, 0};
    const Case cases[]{
        {"3,4", {}, Point{3, 4, 0}},
        {" -1.5 , 2e1 ,7", {}, Point{-1.5, 20, 7}},
        {"@2,3", from, Point{3, 4, 0}},
        {"@5<90", from, Point{1, 6, 0}},
        {"@2<180", from, Point{-1, 1, 0}},
        {"@2,3", {}, {}},        // relative needs a point to start from
        {"3;4", {}, {}},
        {"3,4,5,6", {}, {}},
        {"3,", {}, {}},
        {"abc", {}, {}},
        {"3,4x", {}, {}},
        {"3,5 4", {}, {}},
        {"@5<", from, {}},
    };
    for (const Case& c : cases) {
        const auto got = parsePoint(c.text, c.last);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
        if (!got) continue;
        EXPECT_NEAR(got->x, c.want->x, 1e-12) << c.text;
        EXPECT_NEAR(got->y, c.want->y, 1e-12) << c.text;
        EXPECT_NEAR(got->z, c.want->z, 1e-12) << c.text;
    }
}

TEST(CadTypedAnswer, TheDecimalPointIsAlwaysADot) {
    testing_support::WithLocale german("de_DE");
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string keep = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");   // where the system has it
    EXPECT_EQ(parseNumber("2.5"), 2.5);
    EXPECT_EQ(parseNumber("+2.5"), 2.5);
    EXPECT_FALSE(parseNumber("2,5"));
    EXPECT_FALSE(parseNumber(""));
    EXPECT_FALSE(parseNumber("inf"));
    const auto p = parsePoint("1.5,2.25", std::nullopt);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 1.5);
    EXPECT_EQ(p->y, 2.25);
    std::setlocale(LC_NUMERIC, keep.c_str());
}
