#include "cad/geom/Pieces.h"

#include "cad/model/OpaqueShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad::geom {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }

void addSegment(std::vector<Piece>& out, Point a, Point b) {
    if (distance(a, b) > eps) out.push_back(Segment{a, b});
}

// The points where the line through s meets a circle, as parameters along s.
std::vector<double> lineCircle(const Segment& s, Point c, double r) {
    const Point d = s.b - s.a, f = s.a - c;
    const double a = dot(d, d), b = 2.0 * dot(f, d), k = dot(f, f) - r * r;
    if (a < eps * eps) return {};
    double disc = b * b - 4.0 * a * k;
    const double scale = std::max(1.0, b * b);
    if (disc < -1e-12 * scale) return {};
    if (disc < 1e-12 * scale) return {-b / (2.0 * a)};
    disc = std::sqrt(disc);
    return {(-b - disc) / (2.0 * a), (-b + disc) / (2.0 * a)};
}

bool onSegment(double t, double length) {
    const double tol = eps / std::max(length, eps);
    return t >= -tol && t <= 1.0 + tol;
}

std::vector<Point> segmentSegment(const Segment& p, const Segment& q, bool extP, bool extQ) {
    const Point r = p.b - p.a, s = q.b - q.a;
    const double denom = cross(r, s);
    if (std::fabs(denom) < 1e-12 * std::max(1.0, dot(r, r) * dot(s, s))) return {};
    const Point qp = q.a - p.a;
    const double t = cross(qp, s) / denom, u = cross(qp, r) / denom;
    if (!extP && !onSegment(t, std::sqrt(dot(r, r)))) return {};
    if (!extQ && !onSegment(u, std::sqrt(dot(s, s)))) return {};
    return {p.a + r * t};
}

std::vector<Point> segmentArc(const Segment& s, const ArcPiece& arc, bool extS, bool extArc) {
    std::vector<Point> out;
    const double len = distance(s.a, s.b);
    for (double t : lineCircle(s, arc.center, arc.radius)) {
        if (!extS && !onSegment(t, len)) continue;
        const Point p = s.a + (s.b - s.a) * t;
        if (!extArc && !arc.contains(angleOf(arc.center, p))) continue;
        out.push_back(p);
    }
    return out;
}

std::vector<Point> arcArc(const ArcPiece& p, const ArcPiece& q, bool extP, bool extQ) {
    const double d = distance(p.center, q.center);
    if (d < eps || d > p.radius + q.radius + eps || d < std::fabs(p.radius - q.radius) - eps) return {};
    const double a = (p.radius * p.radius - q.radius * q.radius + d * d) / (2.0 * d);
    const double h = std::sqrt(std::max(0.0, p.radius * p.radius - a * a));
    const Point u = (q.center - p.center) * (1.0 / d);
    const Point m = p.center + u * a;
    std::vector<Point> candidates{{m.x - u.y * h, m.y + u.x * h, 0.0}};
    if (h > eps) candidates.push_back({m.x + u.y * h, m.y - u.x * h, 0.0});
    std::vector<Point> out;
    for (const Point& c : candidates) {
        if (!extP && !p.contains(angleOf(p.center, c))) continue;
        if (!extQ && !q.contains(angleOf(q.center, c))) continue;
        out.push_back(c);
    }
    return out;
}

}  // namespace

double normalizeAngle(double a) {
    a = std::fmod(a, twoPi);
    if (a < 0.0) a += twoPi;
    return a >= twoPi ? 0.0 : a;
}

double angleOf(Point from, Point to) { return normalizeAngle(std::atan2(to.y - from.y, to.x - from.x)); }

Point ArcPiece::at(double angle) const {
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle), center.z};
}

bool ArcPiece::full() const { return sweep >= twoPi - 1e-12; }

double ArcPiece::offset(double angle) const { return normalizeAngle(angle - start); }

bool ArcPiece::contains(double angle) const {
    if (full()) return true;
    const double tol = eps / std::max(radius, eps);
    const double o = offset(angle);
    return o <= sweep + tol || o >= twoPi - tol;
}

double bulgeOf(double sweep) { return std::tan(sweep / 4.0); }

std::vector<Piece> piecesOf(const PolylineData& p) {
    std::vector<Piece> out;
    if (p.splineFlag != SplineFlag::Straight) {
        const std::vector<Point> pts = displayedPoints(p);
        for (std::size_t i = 1; i < pts.size(); ++i) addSegment(out, pts[i - 1], pts[i]);
        return out;
    }
    const std::size_t n = p.vertices.size();
    const std::size_t segments = p.closed() && n > 2 ? n : (n == 0 ? 0 : n - 1);
    for (std::size_t i = 0; i < segments; ++i) {
        const Point a = p.vertices[i], b = p.vertices[(i + 1) % n];
        const double bulge = i < p.bulges.size() ? p.bulges[i] : 0.0;
        const auto arc = std::fabs(bulge) > eps && distance(a, b) > eps ? bulgeArc(a, b, bulge) : std::nullopt;
        if (arc) {
            const double from = arc->sweep > 0 ? arc->startAngle : arc->startAngle + arc->sweep;
            out.push_back(ArcPiece{arc->center, arc->radius, normalizeAngle(from), std::fabs(arc->sweep)});
        } else {
            addSegment(out, a, b);
        }
    }
    return out;
}

std::vector<Piece> piecesOf(const Entity& e) {
    std::vector<Piece> out;
    if (const auto* l = e.as<LineData>()) addSegment(out, l->start, l->end);
    else if (const auto* c = e.as<CircleData>()) out.push_back(ArcPiece{c->center, c->radius, 0.0, twoPi});
    else if (const auto* a = e.as<ArcData>())
        out.push_back(ArcPiece{a->center, a->radius, normalizeAngle(a->startAngle), sweep(a->startAngle, a->endAngle)});
    else if (const auto* p = e.as<PolylineData>()) out = piecesOf(*p);
    else if (const auto* r = e.as<RectData>()) {
        const std::vector<Point> c = rectangleCorners(r->insertionPoint, r->width, r->height, r->rotation);
        for (std::size_t i = 0; i < c.size(); ++i) addSegment(out, c[i], c[(i + 1) % c.size()]);
    } else if (const auto* o = e.as<OpaqueData>()) {
        const OpaqueShape shape = opaqueShape(*o);
        for (const auto* runs : {&shape.lines, &shape.construction})
            for (const auto& run : *runs)
                for (std::size_t i = 1; i < run.size(); ++i) addSegment(out, run[i - 1], run[i]);
        for (const auto& run : shape.outlines)
            for (std::size_t i = 0; i < run.size(); ++i) addSegment(out, run[i], run[(i + 1) % run.size()]);
    }
    return out;
}

Point closestPoint(const Piece& piece, Point p) {
    if (const auto* s = std::get_if<Segment>(&piece)) {
        const Point d = s->b - s->a;
        const double len2 = dot(d, d);
        const double t = len2 < eps * eps ? 0.0 : std::clamp(dot(p - s->a, d) / len2, 0.0, 1.0);
        return s->a + d * t;
    }
    const auto& arc = std::get<ArcPiece>(piece);
    if (distance(p, arc.center) < eps) return arc.startPoint();
    const double angle = angleOf(arc.center, p);
    if (arc.contains(angle)) return arc.at(angle);
    const Point s = arc.startPoint(), e = arc.endPoint();
    return distance(p, s) <= distance(p, e) ? s : e;
}

Point midpoint(const Piece& piece) {
    if (const auto* s = std::get_if<Segment>(&piece)) return (s->a + s->b) * 0.5;
    const auto& arc = std::get<ArcPiece>(piece);
    return arc.at(arc.start + arc.sweep / 2.0);
}

Point startOf(const Piece& piece) {
    if (const auto* s = std::get_if<Segment>(&piece)) return s->a;
    return std::get<ArcPiece>(piece).startPoint();
}

Point endOf(const Piece& piece) {
    if (const auto* s = std::get_if<Segment>(&piece)) return s->b;
    return std::get<ArcPiece>(piece).endPoint();
}

double lengthOf(const Piece& piece) {
    if (const auto* s = std::get_if<Segment>(&piece)) return distance(s->a, s->b);
    const auto& arc = std::get<ArcPiece>(piece);
    return arc.radius * arc.sweep;
}

std::vector<Point> intersect(const Piece& a, const Piece& b, bool extendA, bool extendB) {
    const auto* sa = std::get_if<Segment>(&a);
    const auto* sb = std::get_if<Segment>(&b);
    if (sa && sb) return segmentSegment(*sa, *sb, extendA, extendB);
    if (sa) return segmentArc(*sa, std::get<ArcPiece>(b), extendA, extendB);
    if (sb) return segmentArc(*sb, std::get<ArcPiece>(a), extendB, extendA);
    return arcArc(std::get<ArcPiece>(a), std::get<ArcPiece>(b), extendA, extendB);
}

std::vector<Point> intersect(const Entity& a, const Entity& b) {
    std::vector<Point> out;
    const std::vector<Piece> pa = piecesOf(a), pb = piecesOf(b);
    for (const Piece& x : pa)
        for (const Piece& y : pb)
            for (const Point& p : intersect(x, y))
                if (std::none_of(out.begin(), out.end(), [&](Point q) { return distance(p, q) < 1e-7; })) out.push_back(p);
    return out;
}

}  // namespace cad::geom
