#include "cad/geom/Edit.h"

#include "cad/geom/Pieces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad::geom {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr double paramTol = 1e-9;

double paramOn(const LineData& l, Point p) {
    const Point d = l.end - l.start;
    return ((p.x - l.start.x) * d.x + (p.y - l.start.y) * d.y) / (d.x * d.x + d.y * d.y);
}

Point pointAt(const LineData& l, double t) { return l.start + (l.end - l.start) * t; }

std::vector<Point> crossings(const Piece& target, const std::vector<const Entity*>& edges, bool extendTarget,
                             const Entity* self) {
    std::vector<Point> out;
    for (const Entity* edge : edges) {
        if (edge == self) continue;
        for (const Piece& piece : piecesOf(*edge))
            for (const Point& p : intersect(target, piece, extendTarget, false)) out.push_back(p);
    }
    return out;
}

ArcData arcFrom(const ArcPiece& a, double fromOffset, double toOffset) {
    return ArcData{a.center, a.radius, normalizeAngle(a.start + fromOffset), normalizeAngle(a.start + toOffset)};
}

ArcPiece pieceOf(const ArcData& a) {
    return ArcPiece{a.center, a.radius, normalizeAngle(a.startAngle), sweep(a.startAngle, a.endAngle)};
}

}  // namespace

std::optional<std::vector<EntityVariant>> trim(const Entity& target, const std::vector<const Entity*>& edges, Point pick) {
    if (const auto* l = target.as<LineData>()) {
        const double tp = paramOn(*l, pick);
        std::optional<double> lower, upper;
        for (const Point& p : crossings(Segment{l->start, l->end}, edges, false, &target)) {
            const double t = paramOn(*l, p);
            if (t <= paramTol || t >= 1.0 - paramTol) continue;
            if (t < tp && (!lower || t > *lower)) lower = t;
            if (t > tp && (!upper || t < *upper)) upper = t;
        }
        if (!lower && !upper) return std::nullopt;
        std::vector<EntityVariant> parts(std::size_t(lower.has_value()) + std::size_t(upper.has_value()));
        if (lower) parts.front() = LineData{l->start, pointAt(*l, *lower)};
        if (upper) parts.back() = LineData{pointAt(*l, *upper), l->end};
        return parts;
    }
    const auto* arcData = target.as<ArcData>();
    const auto* circle = target.as<CircleData>();
    if (!arcData && !circle) return std::nullopt;
    const ArcPiece arc = arcData ? pieceOf(*arcData) : ArcPiece{circle->center, circle->radius, 0.0, twoPi};
    const double op = arc.offset(angleOf(arc.center, pick));
    std::vector<double> offsets;
    for (const Point& p : crossings(arc, edges, false, &target)) offsets.push_back(arc.offset(angleOf(arc.center, p)));
    if (circle) {
        if (offsets.size() < 2) return std::nullopt;
        std::sort(offsets.begin(), offsets.end());
        // the crossings on either side of the pick, going round
        auto after = std::upper_bound(offsets.begin(), offsets.end(), op);
        const double next = after == offsets.end() ? offsets.front() : *after;
        const double prev = after == offsets.begin() ? offsets.back() : *(after - 1);
        return std::vector<EntityVariant>{ArcData{arc.center, arc.radius, normalizeAngle(next), normalizeAngle(prev)}};
    }
    std::optional<double> lower, upper;
    for (double o : offsets) {
        if (o <= paramTol || o >= arc.sweep - paramTol) continue;
        if (o < op && (!lower || o > *lower)) lower = o;
        if (o > op && (!upper || o < *upper)) upper = o;
    }
    if ((!lower && !upper) || op > arc.sweep) return std::nullopt;
    std::vector<EntityVariant> parts;
    if (lower) parts.push_back(arcFrom(arc, 0.0, *lower));
    if (upper) parts.push_back(arcFrom(arc, *upper, arc.sweep));
    return parts;
}

std::optional<EntityVariant> extend(const Entity& target, const std::vector<const Entity*>& edges, Point pick) {
    if (const auto* l = target.as<LineData>()) {
        const bool atEnd = distance(pick, l->end) <= distance(pick, l->start);
        std::optional<double> best;
        for (const Point& p : crossings(Segment{l->start, l->end}, edges, true, &target)) {
            const double t = paramOn(*l, p);
            if (atEnd && t > 1.0 + paramTol && (!best || t < *best)) best = t;
            if (!atEnd && t < -paramTol && (!best || t > *best)) best = t;
        }
        if (!best) return std::nullopt;
        LineData out = *l;
        (atEnd ? out.end : out.start) = pointAt(*l, *best);
        return out;
    }
    const auto* a = target.as<ArcData>();
    if (!a) return std::nullopt;
    const ArcPiece arc = pieceOf(*a);
    const bool atEnd = distance(pick, arc.endPoint()) <= distance(pick, arc.startPoint());
    std::optional<double> best;   // the angle to go past the end, or back before the start
    for (const Point& p : crossings(arc, edges, true, &target)) {
        const double o = arc.offset(angleOf(arc.center, p));
        if (o <= arc.sweep + paramTol || o >= twoPi - paramTol) continue;
        const double reach = atEnd ? o - arc.sweep : twoPi - o;
        if (!best || reach < *best) best = reach;
    }
    if (!best) return std::nullopt;
    ArcData out = *a;
    if (atEnd) out.endAngle = normalizeAngle(arc.start + arc.sweep + *best);
    else out.startAngle = normalizeAngle(arc.start - *best);
    return out;
}

std::optional<std::vector<EntityVariant>> breakBetween(const Entity& target, Point first, Point second) {
    if (const auto* l = target.as<LineData>()) {
        double t1 = std::clamp(paramOn(*l, first), 0.0, 1.0), t2 = std::clamp(paramOn(*l, second), 0.0, 1.0);
        if (t1 > t2) std::swap(t1, t2);
        if (t2 - t1 <= paramTol) return std::nullopt;
        std::vector<EntityVariant> parts;
        if (t1 > paramTol) parts.push_back(LineData{l->start, pointAt(*l, t1)});
        if (t2 < 1.0 - paramTol) parts.push_back(LineData{pointAt(*l, t2), l->end});
        return parts;
    }
    if (const auto* c = target.as<CircleData>()) {
        const double a1 = angleOf(c->center, first), a2 = angleOf(c->center, second);
        if (std::fabs(a1 - a2) <= paramTol) return std::nullopt;
        return std::vector<EntityVariant>{ArcData{c->center, c->radius, a2, a1}};
    }
    const auto* a = target.as<ArcData>();
    if (!a) return std::nullopt;
    const ArcPiece arc = pieceOf(*a);
    auto clampOffset = [&](Point p) {
        const double o = arc.offset(angleOf(arc.center, p));
        if (o <= arc.sweep) return o;
        return o - arc.sweep < twoPi - o ? arc.sweep : 0.0;   // beyond the arc: its nearer end
    };
    double o1 = clampOffset(first), o2 = clampOffset(second);
    if (o1 > o2) std::swap(o1, o2);
    if (o2 - o1 <= paramTol) return std::nullopt;
    std::vector<EntityVariant> parts;
    if (o1 > paramTol) parts.push_back(arcFrom(arc, 0.0, o1));
    if (o2 < arc.sweep - paramTol) parts.push_back(arcFrom(arc, o2, arc.sweep));
    return parts;
}

}  // namespace cad::geom
