#pragma once
// Lengths of the drawing as text in its linear-unit format, and back.
// Unit types: 1 scientific, 2 decimal, 3 engineering (feet and decimal inches),
// 4 architectural (feet and fractional inches), 5 fractional. Engineering and
// architectural read the drawing unit as an inch. Precision is the number of
// decimals, or for fractions the power of two of the smallest denominator.

#include "cad/CadInterface.h"

#include <optional>
#include <string>
#include <string_view>

CAD_INTERFACE_BEGIN

namespace cad {

/// decimalMark stands for the point of a decimal fraction: the user's mark where a program shows
/// the text; the text is the same in any process locale.
std::string lengthToText(double value, int unitType, int precision, const std::string& decimalMark = ".");
/// The length a text gives in any of the formats; nothing when it is not a length.
std::optional<double> textToLength(std::string_view text);

}  // namespace cad

CAD_INTERFACE_END
