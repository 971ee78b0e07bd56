#include "document/OutlineCorners.h"

#include "core/numerics/PointListHelpers.h"
#include "core/numerics/ReadBackRoundOff.h"
#include "document/vtlPolyline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// An arc's ends are tangent to its neighbours within this (radians): a fillet the drawing rounded
// to its stored digits still reads as one.
constexpr double tangentWithin = 1e-6;
// A vertex this far off the line of its neighbours, relative to the outline's size, is on it.
constexpr double onLineWithin = 1e-9;
constexpr const char* notAFillet = "it has an arc that rounds no corner between two straight edges";

double cross(const Point3& a, const Point3& b) { return a.x * b.y - a.y * b.x; }
double dot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y; }

/// Angle between two directions, 0 to pi.
double angleBetween(const Point3& a, const Point3& b) { return std::abs(std::atan2(cross(a, b), dot(a, b))); }

Point3 turned(const Point3& v, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y, 0.0};
}

/// Where the line through a and b meets the line through c and d; none when they run alike.
std::optional<Point3> meeting(const Point3& a, const Point3& b, const Point3& c, const Point3& d) {
    const Point3 u = b - a, w = d - c;
    const double denominator = cross(u, w);
    if (std::abs(denominator) <= 1e-12 * std::hypot(u.x, u.y) * std::hypot(w.x, w.y)) return std::nullopt;
    const double t = cross(c - a, w) / denominator;
    return Point3{a.x + t * u.x, a.y + t * u.y, b.z};
}

double sizeOf(const PointList& pts) {
    double minx = pts.front().x, maxx = minx, miny = pts.front().y, maxy = miny;
    for (const Point3& p : pts) {
        minx = std::min(minx, p.x);
        maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y);
        maxy = std::max(maxy, p.y);
    }
    return std::hypot(maxx - minx, maxy - miny);
}

/// Drops each vertex that lies on the straight way from its neighbour before to the one after.
void dropStraightRuns(PointList& pts, bool closed, double within) {
    for (bool dropped = true; dropped && pts.size() > 2;) {
        dropped = false;
        const std::size_t n = pts.size();
        for (std::size_t k = closed ? 0 : 1; k < (closed ? n : n - 1); ++k) {
            const Point3& p = pts[(k + n - 1) % n];
            const Point3& q = pts[(k + 1) % n];
            const Point3 along = q - p, to = pts[k] - p;
            const double length = std::hypot(along.x, along.y);
            const bool onPoint = std::hypot(to.x, to.y) <= within;
            const bool onLine = length > within && std::abs(cross(along, to)) <= within * length &&
                                dot(to, q - pts[k]) >= 0.0;
            if (onPoint || onLine) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(k));
                dropped = true;
                break;
            }
        }
    }
}

/// Why an outline of `has` corners is not read: "it has 5 corners, where it takes 4".
std::string cornersFault(std::size_t has, const std::string& takes) {
    return "it has " + std::to_string(has) + (has == 1 ? " corner" : " corners") + ", where it takes " + takes;
}

}  // namespace

OutlineCorners outlineCorners(const PointList& vertices, const std::vector<double>& bulges, bool closed) {
    const std::size_t n = vertices.size();
    if (n < 2) return {vertices, {}, true};
    const auto bulgeAt = [&](std::size_t i) { return i < bulges.size() ? bulges[i] : 0.0; };
    const std::size_t segments = closed ? n : n - 1;
    const auto at = [&](std::size_t i) -> const Point3& { return vertices[i % n]; };
    PointList corners = vertices;
    std::vector<bool> kept(n, true);
    for (std::size_t i = 0; i < segments; ++i) {
        const double bulge = bulgeAt(i);
        if (bulge == 0.0) continue;
        // a fillet: straight edges before and after, each tangent to the arc where it meets it
        const bool edgesAround = closed ? segments >= 3 : i >= 1 && i + 1 < segments;
        const std::size_t before = (i + segments - 1) % segments, after = (i + 1) % segments;
        if (!edgesAround || bulgeAt(before) != 0.0 || bulgeAt(after) != 0.0)
            return {{}, notAFillet};
        const Point3 &a = at(before), &b = at(i), &c = at(i + 1), &d = at(i + 2);
        const double halfTurn = 2.0 * std::atan(bulge);   // between the chord and the arc at either end
        const Point3 chord = c - b;
        if (angleBetween(b - a, turned(chord, -halfTurn)) > tangentWithin ||
            angleBetween(d - c, turned(chord, halfTurn)) > tangentWithin)
            return {{}, notAFillet};
        const std::optional<Point3> corner = meeting(a, b, c, d);
        if (!corner) return {{}, "it has an arc between two edges that never meet"};
        corners[i] = *corner;
        kept[(i + 1) % n] = false;
    }
    PointList read;
    for (std::size_t i = 0; i < n; ++i)
        if (kept[i]) read.push_back(corners[i]);
    dropStraightRuns(read, closed, onLineWithin * sizeOf(vertices));
    const bool alone = read.size() == n;   // then no arc was read either: each takes a vertex
    return {std::move(read), {}, alone};
}

OutlineCorners outlineCorners(const vtlPolyline& outline) {
    const cad::Entity* e = outline.entity();
    if (!e) return {};
    const cad::PolylineData& line = e->data<cad::PolylineData>();
    if (line.splineFlag != cad::SplineFlag::Straight)
        return {{}, "it is drawn as a curve through its vertices, where it takes straight edges"};
    return outlineCorners(line.vertices, line.bulges, outline.closed());
}

PointList matchedToDrawn(const PointList& found, const PointList& drawn, bool closed) {
    const std::size_t n = found.size();
    if (n == 0 || drawn.size() != n) return found;
    PointList best = found;
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t start = 0; start < (closed ? n : 1); ++start)
        for (const bool forward : {true, false}) {
            PointList tried(n);
            double cost = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                // forward from start, or backward from start (from the far end when open)
                const std::size_t from = closed ? start : (forward ? 0 : n - 1);
                tried[i] = found[forward ? (from + i) % n : (from + n - i) % n];
                const Point3 d = tried[i] - drawn[i];
                cost += dot(d, d);
            }
            if (cost < least) {
                least = cost;
                best = std::move(tried);
            }
        }
    return best;
}

std::string closureFault(const vtlPolyline& outline, bool closed) {
    // an edge left out, or one drawn where the component draws none, is no shape it holds
    if (outline.closed() == closed) return {};
    return closed ? "it is open, where it takes a closed outline" : "it is closed, where it takes an open outline";
}

OutlineCorners cornersLike(const vtlPolyline& outline, double scale, const PointList& drawn, bool closed) {
    if (std::string fault = closureFault(outline, closed); !fault.empty()) return {{}, std::move(fault)};
    OutlineCorners read = cornersOf(outline, scale, 0);
    if (!read.fault.empty()) return read;
    // The shape drawn may have fewer corners than points (a pointed tip, a tank of no chord):
    // its own corners are what the outline is read against, each point then given its corner.
    const PointList shape = outlineCorners(drawn, {}, closed).corners;
    if (read.corners.size() != shape.size()) return {{}, cornersFault(read.corners.size(), std::to_string(shape.size()))};
    read.corners = matchedToDrawn(read.corners, shape, outline.closed());
    if (shape.size() == drawn.size()) return read;
    PointList spread;
    spread.reserve(drawn.size());
    for (const Point3& point : drawn) {
        const auto nearest = std::ranges::min_element(shape, {}, [&](const Point3& corner) {
            const Point3 d = corner - point;
            return dot(d, d);
        });
        spread.push_back(read.corners[static_cast<std::size_t>(nearest - shape.begin())]);
    }
    read.corners = std::move(spread);
    return read;
}

OutlineCorners cornersOf(const vtlPolyline& outline, double scale, std::size_t least) {
    OutlineCorners read = outlineCorners(outline);
    if (!read.fault.empty()) return read;
    if (read.corners.size() < least) return {{}, cornersFault(read.corners.size(), "at least " + std::to_string(least))};
    Macros::scalePoints(read.corners, 1.0 / scale);
    return read;
}

std::optional<Point3> shiftOf(const PointList& read, const PointList& drawn) {
    if (read.empty() || read.size() != drawn.size()) return std::nullopt;
    const Point3 shift = read.front() - drawn.front();
    for (std::size_t i = 1; i < read.size(); ++i) {
        const Point3 moved = read[i] - drawn[i];
        if (!ReadBackRoundOff::alike(moved.x, shift.x) || !ReadBackRoundOff::alike(moved.y, shift.y)) return std::nullopt;
    }
    return shift;
}
