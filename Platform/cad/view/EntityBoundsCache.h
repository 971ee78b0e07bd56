#pragma once
// The bounds of a layout's entities, kept between paints so that culling a large
// drawing costs a lookup per entity. Entries go when the document says an entity
// changed; everything goes on a regeneration or a whole-drawing change (undo, open).

#include "cad/model/Document.h"

#include <unordered_map>

namespace cad {

class EntityBoundsCache {
public:
    const Bounds& bounds(const Entity& e);
    void forget(const Entity& e) { m_bounds.erase(e.handle().value()); }
    void clear() { m_bounds.clear(); }

private:
    std::unordered_map<std::uint64_t, Bounds> m_bounds;
};

}  // namespace cad
