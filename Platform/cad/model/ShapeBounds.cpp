#include "cad/model/ShapeBounds.h"

#include <algorithm>

namespace cad {

Bounds withTextReach(Bounds b) {
    if (b.empty()) return b;
    // Half a line's height on a line of text, whichever way it turns.
    const double grow = 0.5 * std::min(b.max.x - b.min.x, b.max.y - b.min.y) + 1e-9;
    b.add(b.min - Point{grow, grow, 0.0});
    b.add(b.max + Point{grow, grow, 0.0});
    return b;
}

Bounds shapeBounds(const Entity& e) {
    const EntityKind k = e.kind();
    if (k == EntityKind::Text || k == EntityKind::Attrib || k == EntityKind::Dimension) return withTextReach(e.bounds());
    return e.bounds();
}

}  // namespace cad
