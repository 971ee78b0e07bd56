#include "cad/model/DimensionShape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>

namespace cad {

namespace {

constexpr double pi = std::numbers::pi;

Point along(Point p, double angle, double d) { return {p.x + d * std::cos(angle), p.y + d * std::sin(angle), p.z}; }
double angleOf(Point from, Point to) { return std::atan2(to.y - from.y, to.x - from.x); }
double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

/// The foot of p on the line through o with direction angle a.
Point project(Point p, Point o, double a) {
    const Point u{std::cos(a), std::sin(a), 0.0};
    const double t = dot(p - o, u);
    return o + u * t;
}

std::vector<Point> arcRun(Point c, double r, double start, double sweep) {
    const int n = heldInt(std::fabs(sweep) / (2 * pi) * 96, 8, 96);   // a turn at most
    std::vector<Point> pts;
    for (int i = 0; i <= n; ++i) pts.push_back(along(c, start + sweep * i / n, r));
    return pts;
}

/// An extension line from the measured point to a little past the dimension line.
std::vector<Point> extension(Point from, Point to, const DimStyle& s) {
    const double len = distance(from, to);
    if (len <= 0.0) return {};
    const double a = angleOf(from, to);
    return {along(from, a, s.extLineOffset * s.scale), along(to, a, s.extLineExtend * s.scale)};
}

// Text sits above the dimension line, reading from left to right or bottom to top.
double readable(double a) {
    a = std::remainder(a, 2 * pi);
    if (a > pi / 2 + 1e-9) a -= pi;
    if (a <= -pi / 2 + 1e-9) a += pi;
    return a;
}

void linear(DimensionShape& s, const DimensionData& d, const DimStyle& st, double dir) {
    const Point d1 = project(d.point1, d.definitionPoint, dir);
    const Point d2 = project(d.point2, d.definitionPoint, dir);
    if (st.extLinesShown) {
        s.extensionLines.push_back(extension(d.point1, d1, st));
        s.extensionLines.push_back(extension(d.point2, d2, st));
    }
    s.dimensionLines.push_back({d1, d2});
    s.measurement = distance(d1, d2);
    if (s.measurement > 0.0) {
        const double a = angleOf(d1, d2);
        s.arrows.push_back({d1, a + pi, st.arrowSize * st.scale});
        s.arrows.push_back({d2, a, st.arrowSize * st.scale});
    }
    s.textRotation = readable(dir);
    const Point mid = (d1 + d2) * 0.5;
    s.textPoint = along(mid, s.textRotation + pi / 2, st.textDistance * st.scale);
}

void angular(DimensionShape& s, const DimensionData& d, const DimStyle& st, Point c, double a1, double a2) {
    const double r = distance(c, d.definitionPoint);
    double sweep = std::remainder(a2 - a1, 2 * pi);
    if (sweep < 0.0) sweep += 2 * pi;
    // The arc on the side where the definition point lies.
    double toDef = std::remainder(angleOf(c, d.definitionPoint) - a1, 2 * pi);
    if (toDef < 0.0) toDef += 2 * pi;
    if (toDef > sweep) {
        a1 = a1 + sweep;
        sweep = 2 * pi - sweep;
    }
    s.dimensionLines.push_back(arcRun(c, r, a1, sweep));
    s.measurement = sweep;
    s.arrows.push_back({along(c, a1, r), a1 - pi / 2, st.arrowSize * st.scale});
    s.arrows.push_back({along(c, a1 + sweep, r), a1 + sweep + pi / 2, st.arrowSize * st.scale});
    const double mid = a1 + sweep / 2;
    s.textRotation = readable(mid - pi / 2);
    s.textPoint = along(c, mid, r + st.textDistance * st.scale);
}

bool intersect(Point a, Point b, Point c, Point e, Point& at) {
    const double d = (b.x - a.x) * (e.y - c.y) - (b.y - a.y) * (e.x - c.x);
    if (std::fabs(d) < 1e-300) return false;
    const double t = ((c.x - a.x) * (e.y - c.y) - (c.y - a.y) * (e.x - c.x)) / d;
    at = a + (b - a) * t;
    return true;
}

}  // namespace

namespace {

std::string fixedText(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

/// "1.6449E+001": the mantissa to the precision, a three-digit exponent.
std::string scientificText(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", decimals, v);
    std::string text = buf;
    const auto e = text.find('E');
    const std::string digits = text.substr(e + 2);
    const std::size_t pad = digits.size() < 3 ? 3 - digits.size() : 0;
    return text.substr(0, e + 2) + std::string(pad, '0') + digits;
}

/// Whole and fraction to the nearest 1/2^precision, reduced; the fraction empty when none.
std::pair<long long, std::string> fractionParts(double v, int precision) {
    const long long den = 1LL << precision;
    const long long units = heldWhole(v * static_cast<double>(den));
    long long num = units % den, d = den;
    while (num != 0 && num % 2 == 0) num /= 2, d /= 2;
    return {units / den, num == 0 ? std::string() : std::to_string(num) + "/" + std::to_string(d)};
}

/// A length in the style's unit format, as the unit captions show 16.4492: "1.6449E+001",
/// "16.4492", "1' - 4.4492\"", "1' - 4  7/16\"", "16 7/16". Engineering and architectural
/// read the drawing unit as an inch.
std::string linearText(double value, int units, int precision) {
    const double v = std::fabs(value);
    std::string text;
    switch (units) {
    case 1: text = scientificText(v, precision); break;
    case 3: {
        std::string inches = fixedText(std::fmod(v, 12.0), precision);
        double feet = std::floor(v / 12.0);
        if (std::stod(inches) >= 12.0) feet += 1.0, inches = fixedText(0.0, precision);
        text = fixedText(feet, 0) + "' - " + inches + "\"";
        break;
    }
    case 4: {
        const auto [wholeInches, fraction] = fractionParts(v, std::min(precision, 8));
        text = std::to_string(wholeInches / 12) + "' - " + std::to_string(wholeInches % 12) +
               (fraction.empty() ? "" : "  " + fraction) + "\"";
        break;
    }
    case 5: {
        const auto [whole, fraction] = fractionParts(v, std::min(precision, 8));
        text = fraction.empty() ? std::to_string(whole) : std::to_string(whole) + " " + fraction;
        break;
    }
    default: text = fixedText(v, precision); break;
    }
    return value < 0.0 && text.find_first_of("123456789") != std::string::npos ? "-" + text : text;
}

/// Degrees as degrees, minutes and seconds: the precision 0 whole degrees, 1-2 adds
/// minutes, 3-4 seconds, more gives the seconds decimals.
std::string dmsText(double degrees, int precision) {
    const int secondDecimals = std::max(0, precision - 4);
    if (precision == 0) return fixedText(std::round(degrees), 0) + "\u00b0";
    const double unit = precision <= 2 ? 1.0 / 60.0 : 1.0 / 3600.0 / std::pow(10.0, secondDecimals);
    const double steps = std::round(degrees / unit) * unit;   // rounded once, so 59.99" carries over
    const long long d = static_cast<long long>(std::floor(steps + 1e-12));
    const double minutesTotal = (steps - static_cast<double>(d)) * 60.0;
    if (precision <= 2) return std::to_string(d) + "\u00b0" + fixedText(std::round(minutesTotal), 0) + "'";
    const long long m = static_cast<long long>(std::floor(minutesTotal + 1e-9));
    const double seconds = std::max(0.0, (minutesTotal - static_cast<double>(m)) * 60.0);
    return std::to_string(d) + "\u00b0" + std::to_string(m) + "'" + fixedText(seconds, secondDecimals) + "\"";
}

/// An angle in radians in the style's angular format: 0 decimal degrees, 1 degrees, minutes
/// and seconds, 2 gradians, 3 radians, 4 surveyor's bearing (the direction the angle turns
/// to from east, as N or S, degrees, E or W).
std::string angularText(double radians, int units, int precision) {
    const double degrees = radians * 180.0 / pi;
    switch (units) {
    case 1: return dmsText(degrees, precision);
    case 2: return fixedText(radians * 200.0 / pi, precision) + "g";
    case 3: return fixedText(radians, precision) + "r";
    case 4: {
        const double a = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
        if (a <= 90.0) return "N " + dmsText(90.0 - a, precision) + " E";
        if (a <= 180.0) return "N " + dmsText(a - 90.0, precision) + " W";
        if (a <= 270.0) return "S " + dmsText(270.0 - a, precision) + " W";
        return "S " + dmsText(a - 270.0, precision) + " E";
    }
    default: return fixedText(degrees, precision) + "\u00b0";
    }
}

}  // namespace

std::string formatMeasurement(double value, bool angular, const DimStyle& style) {
    if (angular) return angularText(value, style.angularUnits, std::clamp<int>(style.angularPrecision, 0, 8));
    return linearText(value * style.linearScaleFactor, style.linearUnits, std::clamp<int>(style.linearPrecision, 0, 8));
}

DimensionShape dimensionShape(const DimensionData& d, const DimStyle& st) {
    DimensionShape s;
    s.textHeight = st.textHeight * st.scale;
    bool isAngular = false;
    std::string prefix;
    const int kind = d.dimType & 7;   // the bits above are flags
    switch (kind) {
    case 1: linear(s, d, st, angleOf(d.point1, d.point2)); break;
    case 2: {
        Point c;
        if (!intersect(d.point1, d.point2, d.point3, d.point4, c)) c = d.point1;
        angular(s, d, st, c, angleOf(c, d.point2), angleOf(c, d.point4));
        isAngular = true;
        break;
    }
    case 3:
    case 4: {
        // Diameter: from point1 across to the definition point. Radius: from the centre
        // (the definition point) out to point1.
        const Point from = d.definitionPoint, to = d.point1;
        s.dimensionLines.push_back({from, to});
        s.measurement = distance(from, to);
        const double a = angleOf(from, to);
        s.arrows.push_back({to, a, st.arrowSize * st.scale});
        if (kind == 3) s.arrows.push_back({from, a + pi, st.arrowSize * st.scale});
        prefix = kind == 3 ? "\u2300" : "R";
        s.textRotation = readable(a);
        s.textPoint = along((from + to) * 0.5, s.textRotation + pi / 2, st.textDistance * st.scale);
        break;
    }
    case 5:
        angular(s, d, st, d.point1, angleOf(d.point1, d.point2), angleOf(d.point1, d.point3));
        isAngular = true;
        break;
    default: linear(s, d, st, d.rotation); break;
    }
    const std::string value = prefix + formatMeasurement(s.measurement, isAngular, st);
    if (d.dimText.empty()) {
        s.text = value;
    } else {
        s.text = d.dimText;
        if (const auto at = s.text.find("<>"); at != std::string::npos) s.text.replace(at, 2, value);
    }
    if (!(d.textPoint == Point{})) s.textPoint = d.textPoint;
    return s;
}

}  // namespace cad
