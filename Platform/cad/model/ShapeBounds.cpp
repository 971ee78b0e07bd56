#include "cad/model/ShapeBounds.h"

namespace cad {

Bounds withTextReach(Bounds b) {
    if (b.empty()) return b;
    const double grow = distance(b.min, b.max) + 1e-9;
    b.add(b.min - Point{grow, grow, 0.0});
    b.add(b.max + Point{grow, grow, 0.0});
    return b;
}

Bounds shapeBounds(const Entity& e) {
    const EntityKind k = e.kind();
    // Their stored bounds ignore justification, rotation and the text of a dimension.
    if (k == EntityKind::Text || k == EntityKind::Attrib || k == EntityKind::Dimension) return withTextReach(e.bounds());
    return e.bounds();
}

}  // namespace cad
