#include "cad/input/TypedAnswer.h"

#include "WithLocale.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <string>
#include <string_view>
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

// The program gives the reader of its user's numbers: where the comma is the decimal mark, "2,5"
// is two and a half and a point's coordinates are parted by a semicolon, in brackets or not, as
// the program shows points. Without a reader the plain notation stands.
TEST(CadTypedAnswer, NumbersAndPointsReadInTheNotationTheProgramGives) {
    // A stand-in for the program's reader: the comma for the point, nothing else.
    setNumberReader([](std::string_view text) -> std::optional<double> {
        std::string plain(text);
        for (char& c : plain)
            if (c == ',') c = '.';
            else if (c == '.') return std::nullopt;
        double value = 0.0;
        const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
        if (plain.empty() || ec != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
        return value;
    });
    const Point from{1, 1, 0};
    EXPECT_EQ(parseNumber(" 2,5 "), 2.5);
    EXPECT_FALSE(parseNumber("2.5"));
    const struct {
        const char* text;
        std::optional<Point> want;
    } cases[] = {
        {"(17,95 ; 0,5645)", Point{17.95, 0.5645, 0}},
        {"17,95;0,5645", Point{17.95, 0.5645, 0}},
        {"1;2;3,5", Point{1, 2, 3.5}},
        {"@2,5;1", Point{3.5, 2, 0}},
        {"@(2,5 ; 1)", Point{3.5, 2, 0}},
        {"@2,5<90", Point{1, 3.5, 0}},
        {"2,5", {}},     // one number is no point
        {"1,5,2", {}},
        {"(1;2", {}},
    };
    for (const auto& c : cases) {
        const auto got = parsePoint(c.text, from);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
        if (!got) continue;
        EXPECT_NEAR(got->x, c.want->x, 1e-12) << c.text;
        EXPECT_NEAR(got->y, c.want->y, 1e-12) << c.text;
        EXPECT_NEAR(got->z, c.want->z, 1e-12) << c.text;
    }
    setNumberReader({});
    EXPECT_EQ(parseNumber("2.5"), 2.5);
    const auto shown = parsePoint("(17.95 , 0.5645)", std::nullopt);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->x, 17.95);
    EXPECT_EQ(shown->y, 0.5645);
}

TEST(CadTypedAnswer, WithoutAReaderTheDecimalPointIsADotInAnyLocale) {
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
