#pragma once
// The entities of a block in the block's order, owned: one flat vector of pointers.
// A removal leaves a hole that remembers the removed entity's place; an entity put back
// (an undone delete) goes after the others until the next ordered read sorts it in, and is
// found meanwhile by its address in a table of the late ones, made when one is first looked
// for: an undo that brings back many pays for no table, and a look up after it costs
// constant time. Holes are dropped and late entries sorted in only while nobody walks the
// list, so a walk may add and remove entities.

#include "cad/CadInterface.h"
#include "progress/WorkProgress.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

class Entity;

class EntityList {
public:
    EntityList() = default;
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;
    ~EntityList();

    std::size_t size() const { return m_slots.size() - m_holes; }
    /// From 0, in order.
    Entity* at(std::size_t index) const;
    void insert(std::unique_ptr<Entity> e);
    void reserve(std::size_t count) { m_slots.reserve(count); }
    /// Nothing when e is not in the list.
    std::unique_ptr<Entity> take(Entity& e);
    bool contains(const Entity& e) const;
    /// Whether every entity stands at its place in order, so that at() finds it at once and
    /// threads that only read may ask at once; false only while a walk is under way.
    bool settled() const {
        settle();
        return m_holes == 0 && m_sortedUpTo == m_slots.size();
    }

    /// f(Entity&) for each entity in order; those added during the walk come last. A walk of a
    /// large drawing is long work: it pulses now and then (see progress/WorkProgress.h).
    template <class F> void forEach(F&& f) const {
        settle();
        const Walk walk(*this);
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            if (i % kEntitiesPerPulse == 0) progress::pulse();
            if (Entity* e = entity(m_slots[i])) f(*e);
        }
    }

private:
    // Most walks do little for each entity: a pulse for each would cost them a share.
    static constexpr std::size_t kEntitiesPerPulse = 64;
    // A slot holds an entity's address, or for a hole the removed entity's order shifted
    // left with the low bit set (entities are aligned, so their addresses never have it).
    using Slot = std::uintptr_t;
    static Entity* entity(Slot s) { return (s & 1) ? nullptr : reinterpret_cast<Entity*>(s); }
    static std::uint64_t orderOf(Slot s);
    struct Walk {
        explicit Walk(const EntityList& l) : list(l) { list.m_walks.fetch_add(1, std::memory_order_relaxed); }
        ~Walk() { list.m_walks.fetch_sub(1, std::memory_order_relaxed); }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        const EntityList& list;
    };
    /// Drops the holes and sorts late entries in, unless a walk is under way.
    void settle() const {
        if ((m_holes != 0 || m_sortedUpTo != m_slots.size()) && m_walks.load(std::memory_order_relaxed) == 0) tidy();
    }
    void tidy() const;
    std::size_t find(const Entity& e) const;   // its slot, or m_slots.size()

    mutable std::vector<Slot> m_slots;
    mutable std::size_t m_holes = 0;
    mutable std::size_t m_sortedUpTo = 0;   // m_slots up to here are in order
    // The slots past m_sortedUpTo by entity, those up to m_lateKnownTo entered.
    mutable std::unordered_map<const Entity*, std::size_t> m_late;
    mutable std::size_t m_lateKnownTo = 0;
    // Counted by threads that paint at once; a tidy list is walked by them without a write.
    mutable std::atomic<int> m_walks = 0;
};

}  // namespace cad

CAD_INTERFACE_END
