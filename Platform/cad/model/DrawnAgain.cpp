/*
 * Compares two shapes in two parts: the numbers are moved out of a copy of each, leaving zeros, so
 * what remains can be compared with == while the numbers are held to a tolerance. The take
 * overloads decide which fields count as numbers for a kind, and both shapes go through the same
 * overload, so their lists line up. Entity values add their common and extended data to that test.
 */
#include "cad/model/DrawnAgain.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cad {

namespace {

/// The numbers of a shape, taken out of it (left 0), so that what remains compares exactly.
struct Numbers {
    std::vector<double> taken;
    void operator()(double& v) {
        taken.push_back(v);
        v = 0.0;
    }
    void operator()(Point& p) {
        (*this)(p.x);
        (*this)(p.y);
        (*this)(p.z);
    }
    void operator()(std::vector<Point>& points) {
        for (Point& p : points) (*this)(p);
    }
    void operator()(std::vector<double>& values) {
        for (double& v : values) (*this)(v);
    }
};

void take(Numbers& n, LineData& d) {
    n(d.start);
    n(d.end);
}
void take(Numbers& n, CircleData& d) {
    n(d.center);
    n(d.radius);
}
void take(Numbers& n, ArcData& d) {
    n(d.center);
    n(d.radius);
    n(d.startAngle);
    n(d.endAngle);
}
// The emptied lists keep their lengths, so a differing count of vertices, bulges or widths still
// fails the exact comparison, even where the two flattened lists of numbers are equally long.
void take(Numbers& n, PolylineData& d) {
    n(d.vertices);
    n(d.bulges);
    n(d.widths);
}
void take(Numbers& n, InsertData& d) {
    n(d.insertionPoint);
    n(d.xScale);
    n(d.yScale);
    n(d.zScale);
    n(d.rotation);
    n(d.columnSpacing);
    n(d.rowSpacing);
}
// Takes nothing, so a kind without its own overload keeps its numbers and is judged by == alone.
template <class Other>
void take(Numbers&, Other&) {}

// One tolerance serves the whole list, scaled by the largest magnitude in a but at least 1: with a
// largest of 1000 it is 64 * 2.2e-16 * 1000, about 1.4e-11.
bool withinRoundOff(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    double size = 1.0;
    for (const double v : a) size = std::max(size, std::fabs(v));
    const double roundOff = 64.0 * std::numeric_limits<double>::epsilon() * size;
    // false for a NaN
    return std::ranges::equal(a, b, [roundOff](double u, double v) { return u == v || std::fabs(u - v) <= roundOff; });
}

}  // namespace

bool sameButRoundOff(const std::vector<Point>& a, const std::vector<Point>& b) {
    const auto coordinates = [](const std::vector<Point>& points) {
        std::vector<double> all;
        all.reserve(3 * points.size());
        for (const Point& p : points) all.insert(all.end(), {p.x, p.y, p.z});
        return all;
    };
    return a.size() == b.size() && withinRoundOff(coordinates(a), coordinates(b));
}

bool sameButRoundOff(const EntityVariant& a, const EntityVariant& b) {
    if (a.index() != b.index()) return false;
    EntityVariant rest = a, otherRest = b;
    Numbers x, y;
    std::visit([&](auto& d) { take(x, d); }, rest);
    std::visit([&](auto& d) { take(y, d); }, otherRest);
    return rest == otherRest && withinRoundOff(x.taken, y.taken);
}

bool drawnAsItWas(const EntityValue& was, const EntityValue& value) {
    if (was == value) return true;
    return was.common == value.common && was.xdata == value.xdata && sameButRoundOff(was.data, value.data);
}

// The copy borrows the old extended data, so a difference there cannot fail the comparison.
bool drawsAsItDid(const EntityValue& was, const EntityValue& value) {
    if (was.xdata == value.xdata) return drawnAsItWas(was, value);
    EntityValue unlabelled = value;
    unlabelled.xdata = was.xdata;
    return drawnAsItWas(was, unlabelled);
}

}  // namespace cad
