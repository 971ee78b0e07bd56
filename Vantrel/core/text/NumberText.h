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
/// formatNumber's text for a number within a sentence (a message, a refusal): plain digits
/// where the display writes an exponent, from 1e-6 to below 1e15 ("2,204,623", "0.0007203"),
/// and no separator after a whole value ("150 lbm").
std::string formatNumberInText(double value);
/// The same to as many significant digits (1 to 17), as a sentence tells two close numbers apart;
/// a whole number in plain digits keeps all its digits.
std::string formatNumberInText(double value, int significantDigits);
/// The user's decimal mark, as the formatter writes it ("." or ",").
std::string decimalMark();
/// The plain text of a number: up to 15 significant digits, no trailing zeros,
/// the locale's decimal separator, exponent form for large and small magnitudes
/// ("85", "12.5", "1E+20").
std::string generalNumberText(double value);

}  // namespace Macros

namespace Functions {

/// The value of the trimmed text when all of it is one number in the user's
/// locale (sign, grouped digits, decimal separator, exponent), else 0.
double getNumber(const std::string& str);
/// Whether the trimmed text reads completely as one number; the value goes to *value
/// ("-0" gives 0).
bool isNumber(const std::string& str, double* value = nullptr);

/// What the user typed into a number box, read the one way every box reads it.
struct TypedNumber {
    enum class Reading {
        Number,         ///< a number, with or without a unit name after it
        Empty,          ///< blanks or nothing
        NotANumber,     ///< "abc", "1e", "0x10", "1-2", or "1,5" where the comma groups digits
        NotFinite,      ///< "nan", "inf" and their kin
        BeyondDouble,   ///< larger than a double holds
        BelowDouble,    ///< not 0, yet smaller than a double holds at full precision (1e-320)
    };
    Reading reading = Reading::Empty;
    double value = 0.0;   ///< Number only; "-0" reads as 0
    std::string unit;     ///< the name typed after the number, blanks trimmed; "" when none
};

/// Whether the trimmed text, after one sign, begins with the word of a number that is not
/// finite ("nan", "-inf", "Infinity"), in any letter case: the NotFinite reading. Other
/// number readers pass over such words as no number, which would quietly read as 0.
bool namesNotFinite(std::string_view text);

/// The one reading of a typed number: the whole trimmed text is a number in the
/// user's locale (sign, digits grouped in threes or not, the locale's decimal
/// separator, an exponent), optionally followed by a unit name that begins with a
/// letter. Whether the unit converts is the box's own question.
TypedNumber readTypedNumber(std::string_view text);

/// A length of the drawing as text: in the active drawing's linear-unit format
/// while the program has given one (setLengthFormat), else formatNumber.
std::string real2String(double r);
double string2Real(const std::string& r);
/// How real2String writes a length; the format answers nothing while there is no
/// drawing. An empty function takes it away.
using LengthFormat = std::function<std::optional<std::string>(double)>;
void setLengthFormat(LengthFormat format);

/// The whole trimmed text as one number written without digit grouping, its one point or
/// comma the decimal separator, whichever locale wrote it ("0.305", "130109,62", "1,5E-3");
/// nothing for any other text ("1.234,5", "1,234.5"). Throws std::range_error beyond a double.
std::optional<double> ungroupedNumber(std::string_view text);

/// The longest decimal number text begins with, in the C locale (sign, point,
/// exponent); 0 when it begins with none. Throws std::range_error beyond a double.
double leadingNumber(std::string_view text);

}  // namespace Functions
