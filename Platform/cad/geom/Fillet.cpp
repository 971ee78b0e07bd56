#include "cad/geom/Fillet.h"

#include "cad/geom/Pieces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad::geom {

namespace {

Point unit(Point v) {
    const double len = std::hypot(v.x, v.y);
    return {v.x / len, v.y / len, 0.0};
}

double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }

double bulgeAt(const PolylineData& p, std::size_t i) { return i < p.bulges.size() ? p.bulges[i] : 0.0; }

// The corner's apex, the direction of the kept side from it and the far end of that side.
struct Side {
    Point dir;
    Point far;
};

Side keptSide(const LineData& l, Point apex, Point pick) {
    const Point along = unit(l.end - l.start);
    const double s = dot(pick - apex, along);
    Point dir = s >= 0 ? along : along * -1.0;
    if (std::fabs(s) < eps)   // picked at the corner: keep the longer side
        dir = dot(l.end - apex, along) + dot(l.start - apex, along) >= 0 ? along : along * -1.0;
    const Point far = dot(l.end - apex, dir) >= dot(l.start - apex, dir) ? l.end : l.start;
    return {dir, far};
}

}  // namespace

double tangentLength(double radius, double cornerAngle) { return radius / std::tan(cornerAngle / 2.0); }

std::optional<LineFillet> filletLines(const LineData& first, Point pick1, const LineData& second, Point pick2,
                                      double radius) {
    const auto apexes = intersect(Segment{first.start, first.end}, Segment{second.start, second.end}, true, true);
    if (apexes.empty() || radius < 0.0) return std::nullopt;
    const Point apex = apexes.front();
    const Side s1 = keptSide(first, apex, pick1), s2 = keptSide(second, apex, pick2);
    if (radius == 0.0) return LineFillet{LineData{s1.far, apex}, LineData{s2.far, apex}, std::nullopt};
    const double corner = std::acos(std::clamp(dot(s1.dir, s2.dir), -1.0, 1.0));
    if (corner < 1e-9 || corner > std::numbers::pi - 1e-9) return std::nullopt;
    const double t = tangentLength(radius, corner);
    if (t > dot(s1.far - apex, s1.dir) + eps || t > dot(s2.far - apex, s2.dir) + eps) return std::nullopt;
    const Point t1 = apex + s1.dir * t, t2 = apex + s2.dir * t;
    const Point center = apex + unit(s1.dir + s2.dir) * (radius / std::sin(corner / 2.0));
    double a1 = angleOf(center, t1), a2 = angleOf(center, t2);
    if (sweep(a1, a2) > std::numbers::pi) std::swap(a1, a2);   // the fillet is the short way round
    return LineFillet{LineData{s1.far, t1}, LineData{s2.far, t2}, ArcData{center, radius, a1, a2}};
}

bool filletVertex(PolylineData& poly, int index, double radius) {
    const int n = static_cast<int>(poly.vertices.size());
    if (radius <= 0.0 || index < 0 || index >= n || n < 3) return false;
    if (!poly.closed() && (index == 0 || index == n - 1)) return false;
    const int prev = (index + n - 1) % n, next = (index + 1) % n;
    if (std::fabs(bulgeAt(poly, prev)) > eps || std::fabs(bulgeAt(poly, index)) > eps) return false;
    const Point v = poly.vertices[index];
    const Point toPrev = poly.vertices[prev] - v, toNext = poly.vertices[next] - v;
    const double lenPrev = std::hypot(toPrev.x, toPrev.y), lenNext = std::hypot(toNext.x, toNext.y);
    if (lenPrev < eps || lenNext < eps) return false;
    const Point u1 = unit(toPrev), u2 = unit(toNext);
    const double corner = std::acos(std::clamp(dot(u1, u2), -1.0, 1.0));
    if (corner < 1e-9 || corner > std::numbers::pi - 1e-9) return false;
    const double t = tangentLength(radius, corner);
    if (t > lenPrev + eps || t > lenNext + eps) return false;
    // the arc turns the way the path turns at the corner: left is counter-clockwise
    const double turn = cross(v - poly.vertices[prev], poly.vertices[next] - v);
    const double bulge = bulgeOf(std::numbers::pi - corner) * (turn > 0 ? 1.0 : -1.0);
    poly.bulges.resize(poly.vertices.size(), 0.0);
    poly.vertices[index] = v + u1 * t;
    poly.bulges[index] = bulge;
    poly.vertices.insert(poly.vertices.begin() + index + 1, v + u2 * t);
    poly.bulges.insert(poly.bulges.begin() + index + 1, 0.0);
    return true;
}

int filletAllVertices(PolylineData& poly, double radius) {
    int done = 0;
    for (int i = static_cast<int>(poly.vertices.size()) - 1; i >= 0; --i)
        if (filletVertex(poly, i, radius)) ++done;
    return done;
}

}  // namespace cad::geom
