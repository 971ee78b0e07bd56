/*
 * Measures how far apart two polylines lie and fails a session when an edited outline strays
 * further than its edit allows. The distance is taken by sampling points along one polyline's
 * segments against the other's exact segments, in both directions. The permitted drift is a
 * rounding allowance, plus the reach of the fillets when corners were rounded.
 */
#include "OutlineTrace.h"

#include "ProgramSession.h"
#include "document/DesignCheck.h"
#include "document/drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace session {

namespace {

using cad::Point;

double distanceToSegment(const Point& p, const Point& a, const Point& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // Clamping t keeps the foot of the perpendicular on the segment: for a (0,0), b (10,0) and p
    // (13,4), t is 1.3, clamped to 1, and the distance is 5. A zero-length segment takes t = 0,
    // which avoids dividing by zero.
    const double t = length2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

/// The segments of a polyline, its closing one included.
std::vector<std::pair<Point, Point>> segmentsOf(const cad::PolylineData& line) {
    std::vector<std::pair<Point, Point>> segments;
    const std::vector<Point>& v = line.vertices;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) segments.emplace_back(v[i], v[i + 1]);
    // With two vertices the closing segment would only retrace the first, so it is left out.
    if (line.closed() && v.size() > 2) segments.emplace_back(v.back(), v.front());
    // A lone vertex becomes a zero-length segment, so it still has a distance to be measured.
    if (v.size() == 1) segments.emplace_back(v[0], v[0]);
    return segments;
}

/// The farthest a point of a's segments (each at its ends and seven points between) lies from b.
double farthestFrom(const cad::PolylineData& a, const cad::PolylineData& b) {
    const auto onB = segmentsOf(b);
    double farthest = 0.0;
    for (const auto& [p, q] : segmentsOf(a))
        for (int k = 0; k <= 8; ++k) {
            const double t = k / 8.0;
            const Point at{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), 0.0};
            // Stays infinite when b has no vertices, so an outline that vanished counts as
            // infinitely far from one that has points.
            double nearest = std::numeric_limits<double>::infinity();
            for (const auto& [c, d] : onB) nearest = std::min(nearest, distanceToSegment(at, c, d));
            farthest = std::max(farthest, nearest);
        }
    return farthest;
}

}  // namespace

double farthestApart(const cad::PolylineData& a, const cad::PolylineData& b) {
    // One direction is not enough: if b is a plus a spike 5 long, every point of a lies on b, and
    // only the pass from b finds the 5.
    return std::max(farthestFrom(a, b), farthestFrom(b, a));
}

double filletReach(const cad::PolylineData& outline, double radius) {
    // a corner of angle c is cut within radius / sin(c / 2) of its vertex
    const std::vector<Point>& v = outline.vertices;
    const std::size_t n = v.size();
    double reach = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // The ends of an open polyline have one neighbour each, so there is no corner to round.
        if (!outline.closed() && (i == 0 || i + 1 == n)) continue;
        const Point& a = v[(i + n - 1) % n];
        const Point& b = v[(i + 1) % n];
        // Cross and dot product give the unsigned angle between the two edges: a right angle
        // yields about 1.41 radius, a straight run yields radius.
        const double corner = std::abs(std::atan2((a.x - v[i].x) * (b.y - v[i].y) - (a.y - v[i].y) * (b.x - v[i].x),
                                                  (a.x - v[i].x) * (b.x - v[i].x) + (a.y - v[i].y) * (b.y - v[i].y)));
        // Skips a repeated vertex or an edge folded back on itself, where the sine would be at or
        // near zero.
        if (corner > 1e-9) reach = std::max(reach, radius / std::sin(corner / 2.0));
    }
    return reach;
}

void expectReadAsDrawn(ProgramSession& s, const std::string& what, const std::string& key, int which,
                       const DrawnUnder& was, const XData& before) {
    if (which == 0 || !was.data || !s.design()) return;   // a vertex deleted changes the shape drawn
    const auto* drawn = std::get_if<cad::PolylineData>(&*was.data);
    const DrawnUnder now = drawnUnder(s, key);
    const auto* read = now.data ? std::get_if<cad::PolylineData>(&*now.data) : nullptr;
    if (!drawn || !read) return;
    const double scale = s.design()->drawing_scale;
    // what reading a view back rounds, a millionth of the outline's size, beside what the edit moves
    double extent = 0.0;
    for (const Point& p : drawn->vertices)
        for (const Point& q : drawn->vertices) extent = std::max(extent, std::hypot(p.x - q.x, p.y - q.y));
    const double roundOff = 1e-6 * std::max(scale, extent);
    // Only which == 2 earns the fillet's allowance. At scale 100 the radius is 5, so a square
    // outline may move about 7.07 plus the rounding.
    const double reach = roundOff + (which == 2 ? filletReach(*drawn, 0.05 * scale) : 0.0);
    const double apart = farthestApart(*drawn, *read);
    if (apart <= reach) return;
    const std::optional<DesignFault> change = findDesignChange(before, s.design()->storedForm());
    s.fail(what + ": the design now draws it " + std::to_string(apart / scale) + " m from the shape drawn" +
           (change ? " (" + change->component + " holds " + change->entry + ", " + change->reason + ")" : std::string()));
}

}  // namespace session
