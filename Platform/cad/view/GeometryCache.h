#pragma once
// What painting derives from entities and keeps between paints: their bounds, for
// culling, and the curves of spline polylines. Entries go when the document says an
// entity changed; everything goes on a regeneration or a whole-drawing change.

#include "cad/model/Document.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace cad {

class GeometryCache {
public:
    const Bounds& bounds(const Entity& e);
    /// The points a polyline shows: its vertices, or its spline curve as the model evaluates it.
    const std::vector<Point>& curve(const Entity& e, const PolylineData& d);
    /// The bounds of all a layout holds, from the cached bounds (so texts count generously).
    const Bounds& extents(const Block& layout);
    void forget(const Entity& e) {
        m_bounds.erase(e.handle().value());
        m_curves.erase(e.handle().value());
        m_extents.reset();
    }
    void clear() {
        m_bounds.clear();
        m_curves.clear();
        m_extents.reset();
    }

private:
    std::unordered_map<std::uint64_t, Bounds> m_bounds;
    std::unordered_map<std::uint64_t, std::vector<Point>> m_curves;
    std::optional<Bounds> m_extents;
    int m_extentsCount = 0;   // entities added since are noticed by the count
};

}  // namespace cad
