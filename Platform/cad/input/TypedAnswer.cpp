/*
 * Turns typed text into numbers and points, answering nothing when a part cannot be read.
 * parsePoint cuts its text into pieces and reads each through parseNumber, which uses the
 * installed reader or, when none is set, plainNumber. That reader is shared by all callers and
 * also decides the point separator, found by test-reading "0,5", so installing another changes how
 * later points are cut.
 */
#include "cad/input/TypedAnswer.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace cad {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Empty parts are kept: "1,,2" gives three, so a missing coordinate reaches the number reader
// instead of shifting the others. The parts are views into the caller's text.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    for (std::size_t at = s.find(sep); at != std::string_view::npos; at = s.find(sep)) {
        parts.push_back(s.substr(0, at));
        s.remove_prefix(at + 1);
    }
    parts.push_back(s);
    return parts;
}

std::optional<double> plainNumber(std::string_view text) {
    // std::from_chars does not accept a leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12x" is refused, as are "inf" and "nan", which
    // from_chars reads.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

NumberReader& numberReader() {
    static NumberReader reader;
    return reader;
}

/// What parts a point's coordinates: a semicolon where the comma is the decimal mark, else a comma.
char pointSeparator() { return parseNumber("0,5") == 0.5 ? ';' : ','; }

/// The text inside one pair of brackets around it, as a point is shown: "(1.5 , 2)".
std::string_view unbracketed(std::string_view s) {
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') return trimmed(s.substr(1, s.size() - 2));
    return s;
}

}  // namespace

void setNumberReader(NumberReader reader) { numberReader() = std::move(reader); }

std::optional<double> parseNumber(std::string_view text) {
    text = trimmed(text);
    const NumberReader& reader = numberReader();
    return reader ? reader(text) : plainNumber(text);
}

std::optional<Point> parsePoint(std::string_view text, const std::optional<Point>& last) {
    text = unbracketed(trimmed(text));
    const bool relative = !text.empty() && text.front() == '@';
    if (relative) {
        if (!last) return std::nullopt;
        text.remove_prefix(1);
        // Distance and angle in degrees: "@10<90" after (5, 5) gives (5, 15) and keeps the last z.
        // Without exactly one '<' the text is read as offsets below.
        const std::vector<std::string_view> polar = split(text, '<');
        if (polar.size() == 2) {
            const auto dist = parseNumber(polar[0]), deg = parseNumber(polar[1]);
            if (!dist || !deg) return std::nullopt;
            const double a = radiansOf(*deg);
            return Point{last->x + *dist * std::cos(a), last->y + *dist * std::sin(a), last->z};
        }
    }
    // Trimmed and unbracketed again because the '@' may have stood before the bracket, as in
    // "@(1,2)".
    const std::vector<std::string_view> parts = split(unbracketed(trimmed(text)), pointSeparator());
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    Point p;
    double* slots[] = {&p.x, &p.y, &p.z};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto v = parseNumber(parts[i]);
        if (!v) return std::nullopt;
        *slots[i] = *v;
    }
    if (relative) p = p + *last;
    return p;
}

}  // namespace cad
