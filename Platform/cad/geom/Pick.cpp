#include "cad/geom/Pick.h"

#include "cad/geom/Pieces.h"
#include "cad/model/Grips.h"
#include "progress/WorkProgress.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cad::geom {

namespace {

bool inside(const Bounds& b, Point p) { return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y; }

Bounds box(Point a, Point b) {
    Bounds out;
    out.add(a);
    out.add(b);
    return out;
}

}  // namespace

double distanceTo(const Entity& e, Point p) {
    const std::vector<Piece> pieces = piecesOf(e);
    if (!pieces.empty()) {
        double best = std::numeric_limits<double>::infinity();
        for (const Piece& piece : pieces) {
            const Point q = closestPoint(piece, p);
            best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
        }
        return best;
    }
    if (const auto* pt = e.as<PointData>()) return std::hypot(pt->position.x - p.x, pt->position.y - p.y);
    if (const auto* el = e.as<EllipseData>()) {
        const double sw = sweep(el->startAngle, el->endAngle);
        const int n = 128;
        double best = std::numeric_limits<double>::infinity();
        Point prev = ellipsePoint(*el, el->startAngle);
        for (int i = 1; i <= n; ++i) {
            const Point next = ellipsePoint(*el, el->startAngle + sw * i / n);
            best = std::min(best, distance(closestPoint(Segment{prev, next}, p), p));
            prev = next;
        }
        return best;
    }
    const Bounds b = e.bounds();
    if (b.empty()) return std::numeric_limits<double>::infinity();
    const double dx = std::max({b.min.x - p.x, 0.0, p.x - b.max.x}), dy = std::max({b.min.y - p.y, 0.0, p.y - b.max.y});
    return std::hypot(dx, dy);
}

Entity* entityAt(const std::vector<const Entity*>& candidates, Point p, double tolerance) {
    Entity* best = nullptr;
    double bestDistance = 0.0;
    for (const Entity* e : candidates) {
        const double d = distanceTo(*e, p);
        if (d <= tolerance && (!best || d <= bestDistance)) {
            best = const_cast<Entity*>(e);
            bestDistance = d;
        }
    }
    return best;
}

std::optional<GripHit> gripAt(const std::vector<const Entity*>& candidates, Point p, double tolerance) {
    std::optional<GripHit> best;
    double bestDistance = 0.0;
    for (const Entity* e : candidates) {
        if (!e->gripsShown()) continue;
        const std::vector<Point> grips = gripPoints(*e);
        for (std::size_t i = 0; i < grips.size(); ++i) {
            const double d = std::max(std::fabs(grips[i].x - p.x), std::fabs(grips[i].y - p.y));
            if (d <= tolerance && (!best || d < bestDistance)) {
                best = GripHit{const_cast<Entity*>(e), static_cast<int>(i)};
                bestDistance = d;
            }
        }
    }
    return best;
}

std::vector<Entity*> entitiesInWindow(SpatialIndex& index, const Block& layout, Point a, Point b, bool crossing) {
    const Bounds window = box(a, b);
    const Point corners[] = {{window.min.x, window.min.y, 0}, {window.max.x, window.min.y, 0},
                             {window.max.x, window.max.y, 0}, {window.min.x, window.max.y, 0}};
    std::vector<Entity*> out;
    std::vector<SpatialIndex::Hit> candidates;   // what draws into the window holds all it may take
    index.inArea(layout, window, candidates);
    for (const SpatialIndex::Hit& hit : candidates) {
        progress::pulse();   // a window around a large drawing is long work
        const Entity& e = *hit.entity;
        const Bounds eb = e.bounds();
        if (eb.empty()) continue;
        if (inside(window, eb.min) && inside(window, eb.max)) {
            out.push_back(const_cast<Entity*>(&e));
            continue;
        }
        if (!crossing || eb.max.x < window.min.x || eb.min.x > window.max.x || eb.max.y < window.min.y ||
            eb.min.y > window.max.y)
            continue;
        const std::vector<Piece> pieces = piecesOf(e);
        bool touches = pieces.empty();   // a kind without an outline: its bounds overlap the window
        for (const Piece& piece : pieces) {
            if (touches) break;
            if (inside(window, startOf(piece))) touches = true;
            for (int i = 0; i < 4 && !touches; ++i)
                touches = !intersect(piece, Segment{corners[i], corners[(i + 1) % 4]}).empty();
        }
        if (touches) out.push_back(const_cast<Entity*>(&e));
    }
    return out;
}

}  // namespace cad::geom
