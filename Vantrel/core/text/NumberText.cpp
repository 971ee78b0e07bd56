#include "core/text/NumberText.h"

#include "core/text/Blanks.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <stdexcept>
#include <system_error>

namespace {

struct Separators {
    std::string decimal;
    std::string group;
    bool bareDecimal = true;   // a whole value ends in the separator, as a box shows it ("150.")
};

Separators localeSeparators() {
    const QLocale locale;
    Separators s{locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
    if (s.decimal.empty()) s.decimal = ".";
    if (s.group == s.decimal) s.group.clear();
    return s;
}

// Fraction digits: rounded, trailing zeros dropped; the separator kept when none is left unless
// the text stands in a sentence, where "150. lbm" reads as a sentence's end and "75.% Power" as a slip.
std::string fractionText(std::string_view fraction, const Separators& sep) {
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    return fraction.empty() && !sep.bareDecimal ? std::string() : sep.decimal + std::string(fraction);
}

Separators sentenceSeparators() {
    Separators sep = localeSeparators();
    sep.bareDecimal = false;
    return sep;
}

std::string groupedInteger(std::string_view digits, const std::string& group) {
    if (group.empty()) return std::string(digits);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += group;
        out += digits[i];
    }
    return out;
}

// The C-locale text of |value| by std::to_chars, so the process locale never leaks in.
std::string plainText(double avalue, std::chars_format format, int precision) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, avalue, format, precision);
    return std::string(buffer, result.ptr);
}

// |value|'s decimal digits d.ddd, its exponent the power of ten of the first.
struct DecimalDigits {
    std::string digits;   // empty: zero
    int exponent = 0;
};

// A shown figure is rounded from the value's first twelve digits: a figure a computation or a
// file's text gives a few bits off a decimal half (26.674999999999997 for 26.675) rounds as the
// decimal it stands for, whichever neighbour of it carries it. Shown figures keep fewer digits.
constexpr int kSettledDigits = 12;

DecimalDigits scientificDigits(double avalue, int count) {
    const std::string text = plainText(avalue, std::chars_format::scientific, count - 1);   // d.ddde+XX
    const auto e = text.find('e');
    const auto point = text.find('.');
    DecimalDigits d;
    d.digits = text.substr(0, 1) + (point == std::string::npos ? std::string() : text.substr(point + 1, e - point - 1));
    d.exponent = std::stoi(text.substr(e + 1));
    return d;
}

// The settled digits rounded half away from zero to count digits; more than settled are exact.
DecimalDigits roundedDigits(double avalue, int count, const DecimalDigits& settled) {
    if (count > kSettledDigits) return scientificDigits(avalue, count);
    DecimalDigits d = settled;
    if (count < 0) return {std::string(), d.exponent};
    const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
    d.digits.resize(static_cast<std::size_t>(count));
    if (!up) return d;
    int i = count - 1;
    for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) d.digits[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) ++d.digits[static_cast<std::size_t>(i)];
    else d.digits.insert(0, 1, '1'), ++d.exponent;   // 9.99 up to 10.0
    return d;
}

std::string fixedText(double avalue, int fractionDigits, bool grouping, const Separators& sep) {
    const DecimalDigits settled = scientificDigits(avalue, kSettledDigits);
    const DecimalDigits d = roundedDigits(avalue, settled.exponent + 1 + fractionDigits, settled);
    std::string integer = "0";
    std::string fraction;
    if (d.digits.empty() || d.exponent < 0) {
        if (!d.digits.empty()) fraction = std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    } else {
        const auto whole = static_cast<std::size_t>(d.exponent) + 1;
        integer = d.digits.substr(0, whole) + std::string(whole - std::min(whole, d.digits.size()), '0');
        if (d.digits.size() > whole) fraction = d.digits.substr(whole);
    }
    fraction.resize(static_cast<std::size_t>(fractionDigits), '0');   // what is cut is zeros
    return groupedInteger(integer, grouping ? sep.group : std::string()) + fractionText(fraction, sep);
}

std::string scientificText(double avalue, const Separators& sep, int fractionDigits = 3) {
    const DecimalDigits d = roundedDigits(avalue, fractionDigits + 1, scientificDigits(avalue, kSettledDigits));
    char exponent[8];
    std::snprintf(exponent, sizeof exponent, "e%+03d", d.exponent);
    return d.digits.substr(0, 1) + fractionText(std::string_view(d.digits).substr(1, static_cast<std::size_t>(fractionDigits)), sep) +
           exponent;
}

// Where a sentence reads plain digits rather than an exponent: "2,204,623 lbm", "0.0007203 rad".
constexpr double kPlainInTextBelow = 1e15, kPlainInTextFrom = 1e-6;

bool plainInText(double avalue) { return avalue >= kPlainInTextFrom && avalue < kPlainInTextBelow; }

// |value| to as many significant digits in plain digits; a whole number keeps all its digits.
std::string significantText(double avalue, int digits, bool grouping, const Separators& sep) {
    return fixedText(avalue, std::max(0, digits - 1 - static_cast<int>(std::floor(std::log10(avalue)))), grouping, sep);
}

std::string format(double value, bool grouping, bool inText = false) {
    const double avalue = std::abs(value);
    const Separators sep = inText ? sentenceSeparators() : localeSeparators();
    if (!(avalue >= 1e-12)) return "0" + sep.decimal + "0";
    if (std::isinf(avalue)) return value < 0 ? "-inf" : "inf";
    std::string text;
    if (inText && (avalue >= 1e5 || avalue < 0.001) && plainInText(avalue))
        text = significantText(avalue, 4, grouping, sep);   // the exponent form's four digits
    else if (avalue >= 1e5 || avalue < 0.001)
        text = scientificText(avalue, sep);
    else if (avalue >= 100)
        text = fixedText(avalue, 1, grouping, sep);
    else if (avalue >= 10)
        text = fixedText(avalue, 2, false, sep);
    else if (avalue >= 1)
        text = fixedText(avalue, 3, false, sep);
    else if (avalue >= 0.1)
        text = fixedText(avalue, 4, false, sep);
    else if (avalue >= 0.01)
        text = fixedText(avalue, 5, false, sep);
    else
        text = fixedText(avalue, 6, false, sep);
    return value < 0 ? "-" + text : text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads the longest number in the locale's notation that s begins with into
// C-locale text and answers where it ends: optional sign, integer digits grouped
// in threes by the locale's separator (or not grouped), an optional decimal
// separator with optional fraction digits, an optional exponent. At least one
// digit must stand; digits grouped other than in threes are no number. An "e"
// without exponent digits is left after the number.
std::optional<std::size_t> scanNumber(std::string_view s, const Separators& sep, std::string& plain) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
    std::size_t digits = 0;
    std::size_t groupDigits = 0;
    bool grouped = false;
    while (i < s.size()) {
        if (isDigit(s[i])) {
            plain += s[i++];
            ++digits;
            ++groupDigits;
        } else if (!sep.group.empty() && s.substr(i).starts_with(sep.group) && groupDigits > 0 &&
                   (grouped ? groupDigits == 3 : groupDigits <= 3)) {
            i += sep.group.size();
            grouped = true;
            groupDigits = 0;
            if (i >= s.size() || !isDigit(s[i])) return std::nullopt;
        } else {
            break;
        }
    }
    if (grouped && groupDigits != 3) return std::nullopt;
    if (s.substr(i).starts_with(sep.decimal)) {
        i += sep.decimal.size();
        plain += '.';
        while (i < s.size() && isDigit(s[i])) {
            plain += s[i++];
            ++digits;
        }
    }
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t exponent = j;
        while (j < s.size() && isDigit(s[j])) ++j;
        if (j > exponent) {
            plain.append(s.substr(i, j - i));
            i = j;
        }
    }
    return i;
}

// The whole of s as one number in the locale's notation.
bool toPlainNumber(std::string_view s, const Separators& sep, std::string& plain) {
    const std::optional<std::size_t> end = scanNumber(s, sep, plain);
    return end && *end == s.size();
}

// The double of a C-locale number text; false beyond the range of a double.
bool fromPlain(const std::string& plain, double& value) {
    const char* first = plain.data() + (plain.front() == '+' ? 1 : 0);
    const auto result = std::from_chars(first, plain.data() + plain.size(), value);
    return result.ec == std::errc();
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

namespace Macros {

std::string formatNumber(double value) {
    return format(value, true);
}

std::string formatNumberUngrouped(double value) {
    return format(value, false);
}

std::string formatNumberInText(double value) {
    return format(value, true, true);
}

std::string formatNumberInText(double value, int significantDigits) {
    const double avalue = std::abs(value);
    const Separators sep = sentenceSeparators();
    if (!(avalue >= 1e-12) || std::isinf(avalue)) return format(value, true, true);
    const int digits = std::clamp(significantDigits, 1, 17);
    const std::string text =
        plainInText(avalue) ? significantText(avalue, digits, true, sep) : scientificText(avalue, sep, digits - 1);
    return value < 0 ? "-" + text : text;
}

std::string decimalMark() { return localeSeparators().decimal; }

std::string generalNumberText(double value) {
    std::string text = plainText(value, std::chars_format::general, 15);
    for (char& c : text)
        if (c == 'e') c = 'E';
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, localeSeparators().decimal);
    return text;
}

}  // namespace Macros

namespace Functions {

bool isNumber(const std::string& str, double* value) {
    const std::string_view s = withoutBlanks(str);
    std::string plain;
    double parsed = 0.0;
    // Beyond the range of a double is no number the program can use.
    if (!toPlainNumber(s, localeSeparators(), plain) || !fromPlain(plain, parsed)) return false;
    // "-0" is 0: a sign on nothing would show as "-0" wherever the number goes.
    if (value) *value = parsed == 0.0 ? 0.0 : parsed;
    return true;
}

std::optional<double> ungroupedNumber(std::string_view text) {
    const std::string_view s = withoutBlanks(text);
    const Separators sep{s.find(',') != std::string_view::npos ? "," : ".", ""};
    std::string plain;
    if (!toPlainNumber(s, sep, plain)) return std::nullopt;
    double value = 0.0;
    if (!fromPlain(plain, value))
        throw std::range_error("the number " + std::string(s) + " is beyond what a double can hold");
    return value == 0.0 ? 0.0 : value;
}

bool namesNotFinite(std::string_view text) {
    std::string_view s = withoutBlanks(text);
    if (s.starts_with('+') || s.starts_with('-')) s.remove_prefix(1);
    const auto beginsWith = [s](std::string_view word) {
        if (s.size() < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if ((s[i] >= 'A' && s[i] <= 'Z' ? s[i] - 'A' + 'a' : s[i]) != word[i]) return false;
        return true;
    };
    return beginsWith("nan") || beginsWith("inf");
}

TypedNumber readTypedNumber(std::string_view text) {
    using Reading = TypedNumber::Reading;
    const auto read = [](Reading reading, double value = 0.0, std::string_view unit = {}) {
        return TypedNumber{reading, value, std::string(unit)};
    };
    const std::string_view s = withoutBlanks(text);
    if (s.empty()) return read(Reading::Empty);
    // The words of numbers that are not finite, which no reading below takes as a number.
    if (namesNotFinite(s)) return read(Reading::NotFinite);
    std::string plain;
    const std::optional<std::size_t> end = scanNumber(s, localeSeparators(), plain);
    if (!end) return read(Reading::NotANumber);
    const std::string_view unit = withoutBlanks(s.substr(*end));
    // A unit is a name; what else follows (a second separator, a sign) makes the whole text
    // no number, and so do an "e" without exponent digits and the "x" of a hexadecimal number.
    const bool attached = *end < s.size() && s[*end] != ' ';
    const bool notation = attached && std::string_view("eExX").find(s[*end]) != std::string_view::npos;
    if (!unit.empty() && (!isLetter(unit.front()) || notation)) return read(Reading::NotANumber);
    double value = 0.0;
    if (!fromPlain(plain, value)) {
        // Out of a double's range: above it, or a number other than 0 below its smallest.
        const std::size_t e = plain.find_first_of("eE");
        const std::string_view whole = std::string_view(plain).substr(0, std::min(plain.find('.'), e));
        const bool tiny = e != std::string::npos ? plain.compare(e + 1, 1, "-") == 0
                                                 : whole.find_first_of("123456789") == std::string_view::npos;
        return read(tiny ? Reading::BelowDouble : Reading::BeyondDouble, 0.0, unit);
    }
    if (value != 0.0 && std::abs(value) < std::numeric_limits<double>::min()) return read(Reading::BelowDouble, 0.0, unit);
    return read(Reading::Number, value == 0.0 ? 0.0 : value, unit);
}

double getNumber(const std::string& str) {
    double value = 0.0;
    return isNumber(str, &value) ? value : 0.0;
}

namespace {
LengthFormat& lengthFormat() {
    static LengthFormat format;
    return format;
}
}  // namespace

std::string real2String(double r) {
    if (const LengthFormat& format = lengthFormat())
        if (std::optional<std::string> text = format(r)) return *text;
    return Macros::formatNumber(r);
}

void setLengthFormat(LengthFormat format) { lengthFormat() = std::move(format); }

double string2Real(const std::string& r) {
    return getNumber(r);
}

double leadingNumber(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;
    bool digits = false;
    while (i < text.size() && isDigit(text[i])) ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, digits = true;
    }
    if (!digits) return 0.0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            i = j;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + i, value);
    if (result.ec != std::errc())
        throw std::range_error("the number " + std::string(text.substr(0, i)) + " is beyond what a double can hold");
    return negative ? -value : value;
}

}  // namespace Functions
