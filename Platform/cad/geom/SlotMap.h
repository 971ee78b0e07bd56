#pragma once
// The spatial index's slot of each entity, by the entity's address: one flat table, so a
// drawing of a million entities costs no allocation per entity. Nothing is taken out but
// all at once: a removed entity keeps its slot for the undo that brings it back.

#include "cad/CadInterface.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {
class Entity;
}

namespace cad::geom {

class SlotMap {
public:
    /// Forgets every entity, with room for count without growing.
    void reset(std::size_t count);
    /// Forgets every entity; entities[i] has the slot i from now on (each given once), with
    /// room for room entities in all.
    void assign(std::span<const Entity* const> entities, std::size_t room);
    std::optional<std::uint32_t> find(const Entity* e) const;
    /// e's slot from now on, whether it had one or not.
    void set(const Entity* e, std::uint32_t slot);

private:
    struct Entry {
        const Entity* key = nullptr;
        std::uint32_t slot = 0;
    };
    std::size_t home(const Entity* e) const;    // the entry e is looked for from
    std::size_t place(const Entity* e) const;   // where e is, or the free entry it would take
    void resize(std::size_t entries);

    std::vector<Entry> m_table;   // a power of two long, at most half full
    std::size_t m_used = 0;
    int m_shift = 64;             // of the hash, to index the table
};

}  // namespace cad::geom

CAD_INTERFACE_END
