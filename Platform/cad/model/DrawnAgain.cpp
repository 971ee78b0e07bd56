#include "cad/model/DrawnAgain.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cad {

bool sameButRoundOff(const std::vector<Point>& a, const std::vector<Point>& b) {
    if (a.size() != b.size()) return false;
    double size = 1.0;
    for (const Point& p : a) size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    const double roundOff = 64.0 * std::numeric_limits<double>::epsilon() * size;
    const auto near = [roundOff](double u, double v) { return std::fabs(u - v) <= roundOff; };   // false for a NaN
    return std::ranges::equal(a, b, [&](const Point& p, const Point& q) { return near(p.x, q.x) && near(p.y, q.y) && near(p.z, q.z); });
}

bool drawnAsItWas(const EntityValue& was, const EntityValue& value) {
    if (was == value) return true;
    const auto* before = std::get_if<PolylineData>(&was.data);
    const auto* after = std::get_if<PolylineData>(&value.data);
    if (!before || !after || !sameButRoundOff(before->vertices, after->vertices)) return false;
    EntityValue alike = value;
    std::get<PolylineData>(alike.data).vertices = before->vertices;
    return alike == was;
}

bool drawsAsItDid(const EntityValue& was, const EntityValue& value) {
    if (was.xdata == value.xdata) return drawnAsItWas(was, value);
    EntityValue unlabelled = value;
    unlabelled.xdata = was.xdata;
    return drawnAsItWas(was, unlabelled);
}

}  // namespace cad
