#include "factors/SizingFactor.h"

#include "core/text/Blanks.h"
#include "core/errors/VariableDump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

/// The number at the start of s, scanned once (a pattern matcher would recurse once
/// per character): sign, digits with at most one point, then an exponent that
/// counts only when digits follow it.
struct LeadingNumber {
    std::size_t mantissaDigits = 0;
    std::size_t end = 0;   ///< where the number ends, its exponent included when complete
};

LeadingNumber scanNumber(std::string_view s) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - start;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    LeadingNumber number;
    number.mantissaDigits = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        number.mantissaDigits += digits();
    }
    if (number.mantissaDigits == 0) return number;
    number.end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() > 0) number.end = i;
    }
    return number;
}

}  // namespace

double factorNumber(std::string_view text, bool* isNumber) {
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    const LeadingNumber number = scanNumber(s);
    if (isNumber) *isNumber = number.mantissaDigits > 0;
    if (number.mantissaDigits == 0) return 0.0;
    // strtod is locale-bound; the text holds only C-locale characters here and the
    // program never changes LC_NUMERIC, so it reads the point as written.
    return std::strtod(s.substr(0, number.end).c_str(), nullptr);
}

bool isWellFormedNumber(std::string_view word) {
    const LeadingNumber number = scanNumber(word);
    return number.mantissaDigits > 0 && number.end == word.size();
}

std::string factorNumberText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::string SizingFactor::nextWord(std::string& text, char separator) {
    text = std::string(withoutBlanks(text));
    const auto pos = text.find(separator);
    std::string word;
    if (pos == std::string::npos) {
        word = text;
        text.clear();
    } else {
        word = std::string(withoutBlanks(std::string_view(text).substr(0, pos)));
        text.erase(0, pos + 1);
    }
    return word;
}

bool SizingFactor::parse(std::string line, const UnitConverter& convert) {
    Name = nextWord(line, '=');
    if (Name.empty()) return false;
    const std::string whole_value = line;
    std::string remainder = line;
    const std::string value_string = nextWord(remainder, ' ');
    value = std::string(withoutBlanks(whole_value));
    problem.clear();
    if (!isWellFormedNumber(value_string)) return true;
    const std::string units_in = nextWord(remainder, ' ');
    const std::string units_out = std::string(withoutBlanks(remainder));
    if (units_in.empty() || units_out.empty()) return true;
    const double converted = convert(factorNumber(value_string), units_in, units_out);
    if (std::isfinite(converted)) {
        value = factorNumberText(converted);
    } else {
        value.clear();
        problem = "\"" + units_in + "\" cannot be converted to \"" + units_out + "\"";
    }
    return true;
}

std::string SizingFactor::memberDump() const {
    return VariableDump().add("Name", Name).add("value", value).add("problem", problem).text();
}
