#pragma once
// What painting derives from entities and keeps between paints: their bounds, for
// culling, and the curves of spline polylines. Entries go when the document says an
// entity changed; everything goes on a regeneration or a whole-drawing change.

#include "cad/model/Document.h"

#include <unordered_map>
#include <vector>

namespace cad {

class GeometryCache {
public:
    const Bounds& bounds(const Entity& e);
    /// The points a polyline shows: its vertices, or its spline curve as the model evaluates it.
    const std::vector<Point>& curve(const Entity& e, const PolylineData& d);
    void forget(const Entity& e) {
        m_bounds.erase(e.handle().value());
        m_curves.erase(e.handle().value());
    }
    void clear() {
        m_bounds.clear();
        m_curves.clear();
    }

private:
    std::unordered_map<std::uint64_t, Bounds> m_bounds;
    std::unordered_map<std::uint64_t, std::vector<Point>> m_curves;
};

}  // namespace cad
