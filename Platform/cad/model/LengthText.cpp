#include "cad/model/LengthText.h"

#include "cad/model/Geometry.h"

#include <charconv>
#include <cmath>
#include <algorithm>

namespace cad {

namespace {

// Through std::to_chars, so that the process locale never leaks in.
std::string fixed(double v, int decimals) {
    char buf[400];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, std::clamp(decimals, 0, 16)).ptr;
    return std::string(buf, end);
}

std::string scientific(double v, int decimals) {
    char buf[64];
    char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, std::clamp(decimals, 0, 16)).ptr;
    std::string text(buf, end);
    text[text.find('e')] = 'E';
    return text;
}

/// Whole and fraction of a non-negative value to the nearest 1/denominator, reduced.
std::string fraction(double v, int precision) {
    const long long den = 1LL << std::clamp(precision, 0, 8);
    long long units = heldWhole(v * static_cast<double>(den));
    const long long whole = units / den;
    long long num = units % den, d = den;
    while (num != 0 && num % 2 == 0) num /= 2, d /= 2;
    if (num == 0) return std::to_string(whole);
    const std::string part = std::to_string(num) + "/" + std::to_string(d);
    return whole == 0 ? part : std::to_string(whole) + " " + part;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::optional<double> number(std::string_view s) {
    s = trim(s);
    if (s.empty()) return std::nullopt;
    if (s.front() == '+') s.remove_prefix(1);
    double v = 0.0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

/// "2", "2.5", "1/2" or "2 1/2".
std::optional<double> mixedNumber(std::string_view s) {
    s = trim(s);
    const auto slash = s.find('/');
    if (slash == std::string_view::npos) return number(s);
    const auto space = s.rfind(' ', slash);
    const std::string_view wholeText = space == std::string_view::npos ? std::string_view() : s.substr(0, space);
    const std::string_view fracText = space == std::string_view::npos ? s : s.substr(space + 1);
    const auto num = number(fracText.substr(0, fracText.find('/')));
    const auto den = number(fracText.substr(fracText.find('/') + 1));
    if (!num || !den || *den == 0.0) return std::nullopt;
    double whole = 0.0;
    if (!wholeText.empty()) {
        const auto w = number(wholeText);
        if (!w) return std::nullopt;
        whole = *w;
    }
    return whole + *num / *den;
}

}  // namespace

std::string lengthToText(double value, int unitType, int precision, const std::string& decimalMark) {
    const bool negative = value < 0.0;
    const double v = std::fabs(value);
    std::string text;
    switch (unitType) {
    case 1: text = scientific(v, precision); break;
    case 3: {
        double feet = std::floor(v / 12.0);
        std::string inches = fixed(v - feet * 12.0, precision);
        if (inches.rfind("12", 0) == 0 && number(inches).value_or(0.0) >= 12.0) feet += 1.0, inches = fixed(0.0, precision);
        text = fixed(feet, 0) + "'-" + inches + "\"";
        break;
    }
    case 4: {
        const long long den = 1LL << std::clamp(precision, 0, 8);
        const long long units = heldWhole(v * static_cast<double>(den));
        const long long feet = units / (12 * den);
        text = std::to_string(feet) + "'-" + fraction(static_cast<double>(units - feet * 12 * den) / static_cast<double>(den), precision) + "\"";
        break;
    }
    case 5: text = fraction(v, precision); break;
    default: text = fixed(v, precision); break;
    }
    if (const auto point = text.find('.'); point != std::string::npos) text.replace(point, 1, decimalMark);
    return negative && text.find_first_of("123456789") != std::string::npos ? "-" + text : text;
}

std::optional<double> textToLength(std::string_view text) {
    std::string_view s = trim(text);
    double sign = 1.0;
    if (!s.empty() && s.front() == '-') sign = -1.0, s.remove_prefix(1);
    const auto foot = s.find('\'');
    if (foot == std::string_view::npos) {
        if (!s.empty() && s.back() == '"') s.remove_suffix(1);
        const auto v = mixedNumber(s);
        return v ? std::optional<double>(sign * *v) : std::nullopt;
    }
    const auto feet = number(s.substr(0, foot));
    std::string_view rest = trim(s.substr(foot + 1));
    if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
    if (!rest.empty() && rest.back() == '"') rest.remove_suffix(1);
    double inches = 0.0;
    if (!trim(rest).empty()) {
        const auto in = mixedNumber(rest);
        if (!in) return std::nullopt;
        inches = *in;
    }
    if (!feet) return std::nullopt;
    return sign * (*feet * 12.0 + inches);
}

}  // namespace cad
