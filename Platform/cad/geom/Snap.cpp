#include "cad/geom/Snap.h"

#include "cad/geom/Pieces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad::geom {

namespace {

constexpr double halfPi = std::numbers::pi / 2.0;

struct Best {
    Point cursor;
    double tolerance;
    std::optional<SnapHit> hit;
    double distance = 0.0;
    void offer(Point p, int mode) { offer(p, mode, std::hypot(p.x - cursor.x, p.y - cursor.y)); }
    // ranked by how far the cursor is from what it hovers, which need not be the point itself
    void offer(Point p, int mode, double d) {
        if (d > tolerance || (hit && d >= distance)) return;
        hit = SnapHit{p, mode};
        distance = d;
    }
};

Point insertionOf(const Entity& e) {
    if (const auto* t = e.as<TextData>()) return t->insertionPoint;
    if (const auto* a = e.as<AttribData>()) return a->insertionPoint;
    if (const auto* i = e.as<InsertData>()) return i->insertionPoint;
    if (const auto* m = e.as<ImageData>()) return m->insertionPoint;
    if (const auto* r = e.as<RectData>()) return r->insertionPoint;
    return e.as<DimensionData>()->textPoint;
}

void offerPiece(Best& best, const Piece& piece, const std::optional<Point>& ref, int modes) {
    if (modes & SnapEndpoint) {
        const auto* arc = std::get_if<ArcPiece>(&piece);
        if (!arc || !arc->full()) {
            best.offer(startOf(piece), SnapEndpoint);
            best.offer(endOf(piece), SnapEndpoint);
        }
    }
    if (modes & SnapMidpoint) {
        const auto* arc = std::get_if<ArcPiece>(&piece);
        if (!arc || !arc->full()) best.offer(midpoint(piece), SnapMidpoint);
    }
    if (const auto* s = std::get_if<Segment>(&piece)) {
        if ((modes & SnapPerpendicular) && ref) {
            const Point d = s->b - s->a;
            const double len2 = d.x * d.x + d.y * d.y;
            const double t = ((ref->x - s->a.x) * d.x + (ref->y - s->a.y) * d.y) / len2;
            if (t >= -eps && t <= 1.0 + eps) best.offer(s->a + d * t, SnapPerpendicular);
        }
        return;
    }
    const auto& arc = std::get<ArcPiece>(piece);
    if (modes & SnapCenter) {
        const Point on = closestPoint(piece, best.cursor);
        const double fromCurve = std::hypot(on.x - best.cursor.x, on.y - best.cursor.y);
        const double fromCenter = std::hypot(arc.center.x - best.cursor.x, arc.center.y - best.cursor.y);
        // hovering the curve ranks last, so a point snap on the curve itself wins
        if (fromCenter <= best.tolerance) best.offer(arc.center, SnapCenter, fromCenter);
        else if (fromCurve <= best.tolerance) best.offer(arc.center, SnapCenter, best.tolerance);
    }
    if (modes & SnapQuadrant)
        for (int q = 0; q < 4; ++q)
            if (arc.contains(q * halfPi)) best.offer(arc.at(q * halfPi), SnapQuadrant);
    if ((modes & SnapPerpendicular) && ref && distance(*ref, arc.center) > eps) {
        const double a = angleOf(arc.center, *ref);
        for (double angle : {a, a + std::numbers::pi})
            if (arc.contains(normalizeAngle(angle))) best.offer(arc.at(angle), SnapPerpendicular);
    }
    if ((modes & SnapTangent) && ref) {
        const double d = distance(*ref, arc.center);
        if (d > arc.radius + eps) {
            const double towards = angleOf(arc.center, *ref), spread = std::acos(arc.radius / d);
            for (double angle : {towards + spread, towards - spread})
                if (arc.contains(normalizeAngle(angle))) best.offer(arc.at(angle), SnapTangent);
        }
    }
}

}  // namespace

Point snapToGrid(Point p, double spacingX, double spacingY) {
    if (spacingX > 0.0) p.x = std::round(p.x / spacingX) * spacingX;
    if (spacingY > 0.0) p.y = std::round(p.y / spacingY) * spacingY;
    return p;
}

Point applyOrtho(Point p, Point base) {
    if (std::fabs(p.x - base.x) > std::fabs(p.y - base.y)) p.y = base.y;
    else p.x = base.x;
    return p;
}

std::optional<SnapHit> findSnap(const std::vector<const Entity*>& near, Point cursor, const std::optional<Point>& ref,
                                int modes, double tolerance) {
    Best best{cursor, tolerance, std::nullopt};
    const int pointModes = modes & ~SnapNearest;
    for (const Entity* e : near) {
        if ((pointModes & SnapNode) && e->as<PointData>()) best.offer(e->as<PointData>()->position, SnapNode);
        if ((pointModes & SnapInsertion) && (e->as<TextData>() || e->as<AttribData>() || e->as<InsertData>() ||
                                             e->as<ImageData>() || e->as<DimensionData>()))
            best.offer(insertionOf(*e), SnapInsertion);
        if (const auto* el = e->as<EllipseData>()) {
            if (pointModes & SnapCenter) best.offer(el->center, SnapCenter);
            if (pointModes & SnapQuadrant)
                for (int q = 0; q < 4; ++q) best.offer(ellipsePoint(*el, q * halfPi), SnapQuadrant);
        }
        for (const Piece& piece : piecesOf(*e)) offerPiece(best, piece, ref, pointModes);
    }
    if (pointModes & SnapIntersection)
        for (std::size_t i = 0; i < near.size(); ++i)
            for (std::size_t j = i + 1; j < near.size(); ++j)
                for (const Point& p : intersect(*near[i], *near[j])) best.offer(p, SnapIntersection);
    if (!best.hit && (modes & SnapNearest))
        for (const Entity* e : near)
            for (const Piece& piece : piecesOf(*e)) best.offer(closestPoint(piece, cursor), SnapNearest);
    return best.hit;
}

}  // namespace cad::geom
