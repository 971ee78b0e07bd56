#include "cad/model/AffineShapes.h"

#include <cmath>
#include <numbers>

namespace cad {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

double dot2(Point a, Point b) { return a.x * b.x + a.y * b.y; }
double cross2(Point a, Point b) { return a.x * b.y - a.y * b.x; }
double length2(Point a) { return std::hypot(a.x, a.y); }

// The ellipse c + u cos s + v sin s for s from s0 to s1 (u, v conjugate semi-diameters,
// v counter-clockwise of u), carried through m.
EllipseData ellipseUnder(const Matrix& m, Point c, Point u, Point v, double s0, double s1) {
    const bool whole = s1 - s0 >= twoPi;
    Point a = m.applyVector(u);
    Point b = m.applyVector(v);
    if (cross2(a, b) < 0.0) {   // mirrored: run the parameter the other way so the frame turns counter-clockwise
        b = b * -1.0;
        const double t = s0;
        s0 = -s1;
        s1 = -t;
    }
    // The parameter t0 where |a cos t + b sin t| is greatest gives the major semi-axis.
    const double t0 = 0.5 * std::atan2(2.0 * dot2(a, b), dot2(a, a) - dot2(b, b));
    const Point major = a * std::cos(t0) + b * std::sin(t0);
    const Point minor = a * -std::sin(t0) + b * std::cos(t0);
    EllipseData e;
    e.center = m.apply(c);
    e.majorAngle = std::atan2(major.y, major.x);
    e.majorLength = 2.0 * length2(major);
    e.minorLength = 2.0 * length2(minor);
    if (whole) {
        e.startAngle = 0.0;
        e.endAngle = twoPi;
    } else {
        double start = std::fmod(s0 - t0, twoPi);
        if (start < 0.0) start += twoPi;
        e.startAngle = start;
        e.endAngle = std::fmod(start + (s1 - s0), twoPi);
    }
    return e;
}

EntityVariant rectangleUnder(const Matrix& m, const RectData& r) {
    const Point along{r.width * std::cos(r.rotation), r.width * std::sin(r.rotation), 0.0};
    const Point across{-r.height * std::sin(r.rotation), r.height * std::cos(r.rotation), 0.0};
    const Point e1 = m.applyVector(along), e2 = m.applyVector(across);
    const Point p0 = m.apply(r.insertionPoint);
    const double l1 = length2(e1), l2 = length2(e2);
    if (l1 > 0.0 && l2 > 0.0 && std::fabs(dot2(e1, e2)) <= 1e-12 * l1 * l2) {
        RectData out = r;
        out.insertionPoint = p0;
        out.width = l1;
        out.height = cross2(e1, e2) / l1;   // negative where the side now lies clockwise
        out.rotation = std::atan2(e1.y, e1.x);
        return out;
    }
    return PolylineData{{p0, p0 + e1, p0 + e1 + e2, p0 + e2}, 1};
}

}  // namespace

bool isPlanarSimilarity(const Matrix& m) {
    const Point ex = m.applyVector({1.0, 0.0, 0.0});
    const Point ey = m.applyVector({0.0, 1.0, 0.0});
    // Lengths, not their squares: a factor past 1e154 squares to infinity.
    const double sx = length2(ex), sy = length2(ey);
    if (!(sx > 0.0 && sy > 0.0)) return sx == sy;
    return std::fabs(sx - sy) <= 0.5e-12 * std::max(sx, sy) && std::fabs(dot2(ex * (1.0 / sx), ey * (1.0 / sy))) <= 1e-12;
}

std::optional<EntityVariant> reshapedUnder(const EntityVariant& data, const Matrix& m) {
    if (isPlanarSimilarity(m)) return std::nullopt;
    if (const auto* c = std::get_if<CircleData>(&data))
        return ellipseUnder(m, c->center, {c->radius, 0.0, 0.0}, {0.0, c->radius, 0.0}, 0.0, twoPi);
    if (const auto* a = std::get_if<ArcData>(&data)) {
        double sweep = std::fmod(a->endAngle - a->startAngle, twoPi);
        if (sweep <= 0.0) sweep += twoPi;
        return ellipseUnder(m, a->center, {a->radius, 0.0, 0.0}, {0.0, a->radius, 0.0}, a->startAngle,
                            a->startAngle + sweep);
    }
    if (const auto* e = std::get_if<EllipseData>(&data)) {
        const double ca = std::cos(e->majorAngle), sa = std::sin(e->majorAngle);
        const double ha = e->majorLength / 2.0, hb = e->minorLength / 2.0;
        double sweep = e->endAngle - e->startAngle;
        if (sweep <= 0.0) sweep += twoPi;
        return ellipseUnder(m, e->center, {ha * ca, ha * sa, 0.0}, {-hb * sa, hb * ca, 0.0}, e->startAngle,
                            e->startAngle + std::min(sweep, twoPi));
    }
    if (const auto* r = std::get_if<RectData>(&data)) return rectangleUnder(m, *r);
    return std::nullopt;
}

}  // namespace cad
