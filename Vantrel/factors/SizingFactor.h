#pragma once
// One entry of the "SizingFactors" file: a name and its value text.

#include <functional>
#include <string>
#include <string_view>

/// value converted from one unit expression to another; NaN when it cannot be.
using UnitConverter = std::function<double(double, const std::string&, const std::string&)>;

class SizingFactor {
public:
    std::string Name;
    std::string value;
    /// Why the line's value could not be taken as written; empty when it could.
    std::string problem;

    /// Fills Name and value from one file line; false when the line is no entry.
    bool parse(std::string line, const UnitConverter& convert);

    /// Takes the next word, up to separator, off the front of text.
    static std::string nextWord(std::string& text, char separator);

    std::string memberDump() const;
};

/// The file's number rule: blanks, tabs and line feeds are skipped anywhere, then
/// the longest leading number is read; text that does not begin with one reads 0.
/// isNumber tells whether a number was found at all.
double factorNumber(std::string_view text, bool* isNumber = nullptr);

/// A whole word that is a signed decimal number with an optional exponent.
bool isWellFormedNumber(std::string_view word);

/// A number written back as text: C locale, up to 15 significant digits.
std::string factorNumberText(double value);
