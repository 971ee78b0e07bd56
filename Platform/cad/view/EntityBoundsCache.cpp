#include "cad/view/EntityBoundsCache.h"

namespace cad {

const Bounds& EntityBoundsCache::bounds(const Entity& e) {
    auto it = m_bounds.find(e.handle().value());
    if (it == m_bounds.end()) {
        Bounds b = e.bounds();
        const EntityKind k = e.kind();
        if (!b.empty() && (k == EntityKind::Text || k == EntityKind::Attrib || k == EntityKind::Dimension)) {
            // Their stored bounds ignore justification, rotation and the text of a
            // dimension: grow them by their size all round so culling never drops them.
            const double grow = distance(b.min, b.max) + 1e-9;
            b.add(b.min - Point{grow, grow, 0.0});
            b.add(b.max + Point{grow, grow, 0.0});
        }
        it = m_bounds.emplace(e.handle().value(), b).first;
    }
    return it->second;
}

}  // namespace cad
