/*
 * Checks the texts that stand for points, pen styles and fill modes, and the way back from each
 * text to its value. Point texts depend on the locale: numbers are never grouped, and the
 * separator is a comma in English but a semicolon in German, where the comma is the decimal
 * character. Pen styles and fill modes are fixed, case-sensitive names with numeric codes, and
 * unknown names fall back to a default instead of failing.
 */
#include "core/text/PropertyTexts.h"

#include "core/errors/VtError.h"

#include "CoreTestSupport.h"
#include "WithLocale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Functions;

namespace {

using core_test::texts;
using testing_support::WithLocale;

}  // namespace

TEST(PropertyTexts, PointTextsShowXAndY) {
    WithLocale pinned("en_US");
    const double xyz[] = {1.5, 2, 7};
    const double xy[] = {0, -0.25};
    EXPECT_EQ(FormatPoint(std::span<const double>()), "(Empty)");
    // The third coordinate is ignored.
    EXPECT_EQ(FormatPoint(xyz), "(1.5 , 2.)");
    EXPECT_EQ(FormatPoint(xy), "(0.0 , -0.25)");
    EXPECT_EQ(FormatPoint(Point3{1234.5, 99999.9, 3}), "(1234.5 , 99999.9)");   // never grouped
    // No coordinates at all is a valid empty point, but a single one is an error.
    EXPECT_THROW(FormatPoint(std::span<const double>(xy, 1)), VtError);

    std::string text = "(1.5 , 2.)";
    // The argument is also rewritten: brackets and blanks go, leaving "1.5,2.". Callers who still
    // need the formatted text must keep a copy.
    EXPECT_EQ(GetPointFromFormat(text), (std::array<double, 2>{1.5, 2}));
    EXPECT_EQ(text, "1.5,2.");
    for (const char* noSeparator : {"", "12.5", "(3)"}) {
        std::string t = noSeparator;
        EXPECT_EQ(GetPointFromFormat(t), (std::array<double, 2>{0, 0})) << noSeparator;
    }
}

TEST(PropertyTexts, EveryPointTextReadsBackAtAnyMagnitudeInBothLocales) {
    // The coordinates cover the plain and the exponent patterns, such as 0.000123 and 1e7, and
    // values that would be grouped elsewhere, such as 45678.9.
    const Point3 points[] = {{1.5, 2, 0}, {-1234.56, 45678.9, 0}, {99999.4, 0.000123, 0}, {-0.5, 1e7, 0}};
    for (const char* locale : {"en_US", "de_DE"}) {
        WithLocale pinned(locale);
        for (const Point3& p : points) {
            std::string text = FormatPoint(p);
            std::string canonical = text;
            // Input and output are the same variable, and a text that FormatPoint wrote must come
            // through unchanged.
            ASSERT_TRUE(IsPoint(canonical, canonical)) << locale << ' ' << text;
            EXPECT_EQ(canonical, text) << locale;
            const auto xy = GetPointFromFormat(text);
            // text has been rewritten by the call above, so the message formats the point afresh.
            // The tolerance of 1 in 1000 covers rounding to four significant digits.
            EXPECT_NEAR(xy[0], p.x, std::abs(p.x) * 1e-3) << locale << ' ' << FormatPoint(p);
            EXPECT_NEAR(xy[1], p.y, std::abs(p.y) * 1e-3) << locale << ' ' << FormatPoint(p);
        }
    }
    WithLocale pinned("de_DE");
    EXPECT_EQ(FormatPoint(Point3{1.5, -2, 0}), "(1,5 ; -2,)");
}

TEST(PropertyTexts, IsPointAcceptsTwoNumbersAndGivesTheCanonicalText) {
    WithLocale pinned("en_US");
    struct Case {
        const char* text;
        bool point;
        const char* canonical;
    };
    // Accepted text is rewritten in display form, so "1e3,0" becomes "(1000. , 0.0)". A third
    // number or a unit refuses the whole text; nothing is taken from its valid part.
    const Case cases[] = {
        {"1.5,2", true, "(1.5 , 2.)"},
        {" ( 3 , -4.25 ) ", true, "(3. , -4.25)"},
        {"1e3,0", true, "(1000. , 0.0)"},
        {"1.5", false, ""},
        {"", false, ""},
        {"1.5;2", false, ""},
        {"a,2", false, ""},
        {"1,b", false, ""},
        {"1,2,3", false, ""},
        {"1 ft,2", false, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // Starts filled so that a refusal is seen to clear it rather than leave the old text.
        std::string formatted = "old";
        EXPECT_EQ(IsPoint(text, formatted), c.point) << '"' << c.text << '"';
        EXPECT_EQ(formatted, c.canonical) << '"' << c.text << '"';
        // One variable for both: it ends as the canonical text, or empty.
        std::string same = c.text;
        IsPoint(same, same);
        EXPECT_EQ(same, c.canonical) << '"' << c.text << '"';
    }
    WithLocale german("de_DE");
    std::string typed = "1,5;2";
    EXPECT_TRUE(IsPoint(typed, typed));
    EXPECT_EQ(typed, "(1,5 ; 2,)");
}

TEST(PropertyTexts, PenStylesByNameAndCode) {
    const auto names = texts(GetPenStyles());
    // ByLayer and ByBlock, the five codes 0 to 4 and the twenty-four codes 100 to 123 make 31.
    ASSERT_EQ(names.size(), 31u);
    EXPECT_EQ(names.front(), "ByLayer");
    EXPECT_EQ(names[1], "ByBlock");
    EXPECT_EQ(names.back(), "XLTPhantomX2");
    // Every listed name and its code map onto each other.
    for (const std::string& name : names) EXPECT_EQ(getPenStyleName(GetPenStyle(name)), name);

    struct Code {
        std::int32_t value;
        const char* name;
    };
    // Codes in the gap between the two ranges, such as 5 and 99, and those outside them, such as
    // 124 and -1, read as ByLayer.
    for (const Code& c : {Code{999, "ByLayer"}, {998, "ByBlock"}, {0, "APISolid"}, {4, "APIDashDotDot"},
                          {100, "XLTCenter"}, {123, "XLTPhantomX2"}, {5, "ByLayer"}, {99, "ByLayer"},
                          {124, "ByLayer"}, {-1, "ByLayer"}})
        EXPECT_EQ(getPenStyleName(c.value), c.name) << c.value;
    EXPECT_EQ(GetPenStyle("ByLayer"), 999);
    EXPECT_EQ(GetPenStyle("XLTCenter"), 100);
    EXPECT_EQ(GetPenStyle("xltcenter"), 999);
    EXPECT_EQ(GetPenStyle(""), 999);
}

TEST(PropertyTexts, FillModesByNameAndCode) {
    const auto names = texts(GetFillModes());
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names.front(), "None");
    EXPECT_EQ(names.back(), "HatchBlock");
    // A fill mode's code is its index in this list, so reordering the names would change the
    // codes.
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(GetFillMode(names[i]), static_cast<std::int16_t>(i));

    struct Code {
        std::int32_t value;
        const char* name;
    };
    // Adding 64 does not change the name: 65 reads as 1 and 76 as 12. Code 12 has a name although
    // the list of twelve ends at 11, while 13, 128 and -1 give an empty text.
    for (const Code& c : {Code{1, "Solid"}, {65, "Solid"}, {12, "Unknown"}, {76, "Unknown"}, {0, "None"},
                          {64, "None"}, {13, ""}, {128, ""}, {-1, ""}})
        EXPECT_EQ(GetFillModeName(c.value), c.name) << c.value;
    EXPECT_EQ(GetFillMode("HatchBlock"), 11);
    EXPECT_EQ(GetFillMode("Unknown"), 12);
    // Matching is exact, and a name that is not known gives 0, the code of "None", rather than the
    // 12 of "Unknown".
    EXPECT_EQ(GetFillMode("hatchblock"), 0);
    EXPECT_EQ(GetFillMode("Whatever"), 0);
}
