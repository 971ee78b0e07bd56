#include "core/drawing/EntityCoincidence.h"

#include "cad/model/Entity.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <vector>

namespace {

bool near(const cad::Point& a, const cad::Point& b, double tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

double distanceToSegment(const cad::Point& p, const cad::Point& a, const cad::Point& b) {
    const cad::Point ab = b - a, ap = p - a;
    const double length2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    const double t = length2 > 0.0 ? std::clamp((ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / length2, 0.0, 1.0) : 0.0;
    const cad::Point foot = a + cad::Point{ab.x * t, ab.y * t, ab.z * t};
    return std::hypot(p.x - foot.x, p.y - foot.y, p.z - foot.z);
}

/// Whether every vertex of p lies on q's straight segments.
bool liesOn(const std::vector<cad::Point>& p, const std::vector<cad::Point>& q, bool closed, double tolerance) {
    return std::ranges::all_of(p, [&](const cad::Point& v) {
        for (std::size_t i = 0; i + 1 < q.size() + (closed ? 1 : 0); ++i)
            if (distanceToSegment(v, q[i], q[(i + 1) % q.size()]) <= tolerance) return true;
        return q.size() == 1 && near(v, q.front(), tolerance);
    });
}

bool straight(const cad::PolylineData& p) {
    return p.splineFlag == cad::SplineFlag::Straight && std::ranges::all_of(p.bulges, [](double b) { return b == 0.0; });
}

}  // namespace

bool Functions::drawSameThing(const cad::Entity& a, const cad::Entity& b) {
    if (a.kind() != b.kind() || a.layer() != b.layer()) return false;
    const cad::Bounds ba = a.bounds(), bb = b.bounds();
    if (ba.empty() || bb.empty()) return false;
    const cad::Point diagonal = ba.max - ba.min;
    const double tolerance = 1e-6 * std::max(1.0, std::hypot(diagonal.x, diagonal.y, diagonal.z));
    if (!near(ba.min, bb.min, tolerance) || !near(ba.max, bb.max, tolerance)) return false;
    const auto samePath = [&](const std::vector<cad::Point>& p, const std::vector<cad::Point>& q, bool closed) {
        if (!closed && !(near(p.front(), q.front(), tolerance) && near(p.back(), q.back(), tolerance)) &&
            !(near(p.front(), q.back(), tolerance) && near(p.back(), q.front(), tolerance)))
            return false;
        return liesOn(p, q, closed, tolerance) && liesOn(q, p, closed, tolerance);
    };
    if (const auto* la = a.as<cad::LineData>()) {
        const auto& lb = b.data<cad::LineData>();
        return samePath({la->start, la->end}, {lb.start, lb.end}, false);
    }
    if (const auto* pa = a.as<cad::PolylineData>()) {
        const auto& pb = b.data<cad::PolylineData>();
        if (pa->closed() != pb.closed() || pa->vertices.empty() || pb.vertices.empty()) return false;
        if (straight(*pa) && straight(pb)) return samePath(pa->vertices, pb.vertices, pa->closed());
        return pa->vertices.size() == pb.vertices.size() &&
               std::ranges::equal(pa->vertices, pb.vertices, [&](auto& u, auto& v) { return near(u, v, tolerance); });
    }
    if (const auto* ia = a.as<cad::InsertData>()) return ia->blockName == b.data<cad::InsertData>().blockName;
    return true;
}
