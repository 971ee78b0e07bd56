#pragma once
// Texts of property values in the properties pane and the drawing explorer:
// points as "(x , y)", line types and fill modes by name. Names compare
// exactly, letter case counting.
//
// Point coordinates are written without digit grouping, and where the user's
// decimal separator is the comma, x and y are separated by a semicolon
// ("(1,5 ; 2,)"), so that every point text splits back into its two numbers.

#include "core/text/ListHelpers.h"
#include "core/numerics/Point3.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace Functions {

/// What parts the coordinates of a point shown to the user: ';' where the decimal mark is the
/// comma, else ','.
char pointSeparator();
/// "(x , y)" of the first two elements; "(Empty)" for no elements at all.
std::string FormatPoint(std::span<const double> aPoint);
std::string FormatPoint(const Point3& aPoint);
/// The point of a text that FormatPoint wrote or IsPoint accepted; (0, 0) when
/// it has no separator. ctext becomes the text without blanks and brackets.
std::array<double, 2> GetPointFromFormat(std::string& ctext);
/// Whether ctext holds two numbers split by the point separator; cFormattedPoint
/// gets the canonical text, or "" when not. Both may be the same string.
bool IsPoint(std::string& ctext, std::string& cFormattedPoint);

/// The 31 line-type names, by-layer and by-block first.
VariantArray GetPenStyles();
/// The name of a pen-style code; by-layer for any code without a name.
std::string getPenStyleName(std::int32_t PenStyle);
/// The pen-style code of a name; by-layer (999) for any other text.
std::int32_t GetPenStyle(const std::string& cStyle);

/// The twelve fill-mode names, "None" to "HatchBlock".
VariantArray GetFillModes();
/// The name of a fill code (64 and above count from 64); "" for codes without one.
std::string GetFillModeName(std::int32_t fill_mode);
/// The fill code of a name, "Unknown" (12) included; 0 for any other text.
std::int16_t GetFillMode(const std::string& fill_mode);

}  // namespace Functions
