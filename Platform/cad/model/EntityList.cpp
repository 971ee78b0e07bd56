/*
 * Owns entities in a flat table kept in the order of their m_order. insert appends and take leaves
 * a hole, so neither moves other slots; tidy later drops the holes and restores the order. Until
 * then the table is a sorted front up to m_sortedUpTo and a late tail, which find looks up through
 * m_late.
 */
#include "cad/model/EntityList.h"

#include "cad/model/Entity.h"

#include <algorithm>

namespace cad {

EntityList::~EntityList() {
    for (Slot s : m_slots) delete entity(s);
}

// A set low bit marks a hole, with the order number above it; entity pointers are aligned and
// leave that bit clear.
std::uint64_t EntityList::orderOf(Slot s) { return (s & 1) ? s >> 1 : entity(s)->m_order; }

Entity* EntityList::at(std::size_t index) const {
    settle();
    if (m_holes == 0) return entity(m_slots[index]);
    for (Slot s : m_slots)   // a walk keeps the holes: count past them
        if (Entity* e = entity(s); e && index-- == 0) return e;
    return nullptr;
}

void EntityList::insert(std::unique_ptr<Entity> e) {
    const bool inOrder = m_sortedUpTo == m_slots.size() && (m_slots.empty() || orderOf(m_slots.back()) < e->m_order);
    m_slots.push_back(reinterpret_cast<Slot>(e.release()));
    if (inOrder) m_sortedUpTo = m_lateKnownTo = m_slots.size();
}

std::size_t EntityList::find(const Entity& e) const {
    const auto sortedEnd = m_slots.begin() + static_cast<std::ptrdiff_t>(m_sortedUpTo);
    const auto it = std::lower_bound(m_slots.begin(), sortedEnd, e.m_order, [](Slot s, std::uint64_t order) { return orderOf(s) < order; });
    if (it != sortedEnd && entity(*it) == &e) return static_cast<std::size_t>(it - m_slots.begin());
    if (m_sortedUpTo == m_slots.size()) return m_slots.size();
    // Known only once it has been done whole: a failure to grow the table leaves it to the next look.
    for (std::size_t i = std::max(m_lateKnownTo, m_sortedUpTo); i < m_slots.size(); ++i)
        if (const Entity* late = entity(m_slots[i])) m_late.emplace(late, i);
    m_lateKnownTo = m_slots.size();
    const auto late = m_late.find(&e);
    return late == m_late.end() ? m_slots.size() : late->second;
}

bool EntityList::contains(const Entity& e) const { return find(e) != m_slots.size(); }

std::unique_ptr<Entity> EntityList::take(Entity& e) {
    const std::size_t i = find(e);
    if (i == m_slots.size()) return nullptr;
    // The hole keeps the order number, so the binary search in find still works across it.
    m_slots[i] = static_cast<Slot>(e.m_order << 1 | 1);
    // Otherwise a later entity at the same address would be found at this hole, since emplace
    // keeps an existing entry.
    if (i >= m_sortedUpTo) m_late.erase(&e);
    ++m_holes;
    return std::unique_ptr<Entity>(&e);
}

void EntityList::tidy() const {
    std::size_t kept = 0, sortedKept = 0;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (i == m_sortedUpTo) sortedKept = kept;
        if (entity(m_slots[i])) m_slots[kept++] = m_slots[i];
    }
    // With no late tail the loop never reaches m_sortedUpTo, so the sorted count is set here.
    if (m_sortedUpTo == m_slots.size()) sortedKept = kept;
    m_slots.resize(kept);
    const auto byOrder = [](Slot a, Slot b) { return entity(a)->m_order < entity(b)->m_order; };
    const auto middle = m_slots.begin() + static_cast<std::ptrdiff_t>(sortedKept);
    // An undone delete puts its entities back last first: such a run is turned round, not sorted.
    if (std::is_sorted(middle, m_slots.end(), [&](Slot a, Slot b) { return byOrder(b, a); })) std::reverse(middle, m_slots.end());
    else std::sort(middle, m_slots.end(), byOrder);
    // Both parts are sorted by now; they need merging only if the tail starts below the front's
    // last order.
    if (middle != m_slots.begin() && middle != m_slots.end() && byOrder(*middle, *(middle - 1)))
        std::inplace_merge(m_slots.begin(), middle, m_slots.end(), byOrder);
    m_sortedUpTo = m_lateKnownTo = m_slots.size();
    m_late.clear();
    m_holes = 0;
}

}  // namespace cad
