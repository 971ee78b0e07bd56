#pragma once
// Numbers as the user sees and types them, in the user's locale (QLocale()):
// one formatter that picks its pattern by magnitude, and one parser that reads
// back every text the formatter writes and yields 0 for anything else.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Macros {

/// The display text of a number: "0.0" below 1e-12 (and for NaN), scientific
/// at 1e5 and above or below 0.001, else fixed with fewer fraction digits the
/// larger the value; whole values keep their decimal separator ("150.").
std::string formatNumber(double value);
/// formatNumber's text without digit grouping, for texts in which a comma
/// must stay a separator between numbers.
std::string formatNumberUngrouped(double value);
/// The plain text of a number: up to 15 significant digits, no trailing zeros,
/// the locale's decimal separator, exponent form for large and small magnitudes
/// ("85", "12.5", "1E+20").
std::string generalNumberText(double value);

}  // namespace Macros

namespace Functions {

/// The value of the trimmed text when all of it is one number in the user's
/// locale (sign, grouped digits, decimal separator, exponent), else 0.
double getNumber(const std::string& str);
/// Whether the trimmed text reads completely as one number; the value goes to *value.
bool isNumber(const std::string& str, double* value = nullptr);

/// A length of the drawing as text: in the active drawing's linear-unit format
/// while the program has given one (setLengthFormat), else formatNumber.
std::string real2String(double r);
double string2Real(const std::string& r);
/// How real2String writes a length; the format answers nothing while there is no
/// drawing. An empty function takes it away.
using LengthFormat = std::function<std::optional<std::string>(double)>;
void setLengthFormat(LengthFormat format);

/// The longest decimal number text begins with, in the C locale (sign, point,
/// exponent); 0 when it begins with none. Throws std::range_error beyond a double.
double leadingNumber(std::string_view text);

}  // namespace Functions
