#pragma once
// The entities of a document by handle: one flat table, open addressing with linear
// probing, so indexing an entity allocates nothing of its own. A slot holds the entity's
// address and a few bits of its handle's hash, so a probe past other entities reads none
// of them; the table may run up to four fifths full. A removal shifts the probe run back,
// leaving no tombstones.

#include "cad/CadInterface.h"
#include "cad/model/Handle.h"

#include <cstddef>
#include <cstdint>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

class Entity;

class HandleIndex {
public:
    Entity* find(Handle handle) const;
    /// Starts bringing the slot of handle into the cache: for a caller about to index many entities.
    void prefetch(Handle handle) const {
        if (!m_slots.empty()) __builtin_prefetch(&m_slots[home(hash(handle))]);
    }
    /// Indexes e under its handle, in place of any entity indexed under it before.
    void insert(Entity& e);
    void erase(Handle handle);
    /// Room for count entities without growing.
    void reserve(std::size_t count);
    void clear();
    std::size_t size() const { return m_size; }
    void swap(HandleIndex& other) noexcept {
        m_slots.swap(other.m_slots);
        std::swap(m_size, other.m_size);
    }

private:
    // The entity's address in the low 48 bits, a fingerprint of its handle above; 0 empty.
    using Slot = std::uint64_t;
    // Handles are mostly consecutive: Fibonacci hashing spreads them over the table.
    static std::uint64_t hash(Handle handle) { return handle.value() * 0x9E3779B97F4A7C15ull; }
    static Entity* entity(Slot s);
    std::size_t home(std::uint64_t hash) const { return static_cast<std::size_t>((static_cast<unsigned __int128>(hash) * m_slots.size()) >> 64); }
    std::size_t after(std::size_t i) const { return i + 1 == m_slots.size() ? 0 : i + 1; }
    std::size_t slotOf(Handle handle) const;   // its slot, or the empty one where it would go
    void rehash(std::size_t capacity);

    std::vector<Slot> m_slots;   // any length
    std::size_t m_size = 0;
};

}  // namespace cad

CAD_INTERFACE_END
