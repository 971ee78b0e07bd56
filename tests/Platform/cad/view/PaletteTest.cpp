#include "cad/view/Palette.h"

#include <gtest/gtest.h>

#include <limits>

using namespace cad;

TEST(Palette, NamedColoursAndGreys) {
    const std::pair<int, QRgb> cases[] = {{1, qRgb(255, 0, 0)},   {2, qRgb(255, 255, 0)}, {3, qRgb(0, 255, 0)},   {4, qRgb(0, 255, 255)},
                                          {5, qRgb(0, 0, 255)},   {6, qRgb(255, 0, 255)}, {7, qRgb(255, 255, 255)}, {8, qRgb(128, 128, 128)},
                                          {0, qRgb(0, 0, 0)},     {250, qRgb(51, 51, 51)}, {255, qRgb(255, 255, 255)}, {-1, qRgb(255, 0, 0)}};
    for (const auto& [number, rgb] : cases) EXPECT_EQ(paletteColor(number).rgb(), rgb) << number;
    // Each hue row runs from bright to dark, the odd entries paler.
    EXPECT_GT(paletteColor(10).value(), paletteColor(18).value());
    EXPECT_LT(paletteColor(11).saturation(), paletteColor(10).saturation());
    EXPECT_NE(paletteColor(10).hue(), paletteColor(50).hue());
    EXPECT_TRUE(isLight(paletteColor(7)));
    EXPECT_FALSE(isLight(paletteColor(0)));
}

// Any number a drawing may hold names a colour: past the palette, either way, it is white,
// and the lowest int, whose negation overflows, too.
TEST(Palette, EveryIntegerNamesAColour) {
    const int white[] = {257, -257, 32768, -32768, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (int number : white) EXPECT_EQ(paletteColor(number).rgb(), qRgb(255, 255, 255)) << number;
    EXPECT_EQ(paletteColor(-256).rgb(), paletteColor(256).rgb());
}
