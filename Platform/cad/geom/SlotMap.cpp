#include "cad/geom/SlotMap.h"

#include <algorithm>
#include <bit>

namespace cad::geom {

void SlotMap::reset(std::size_t count) {
    // The old entries go before the new table is made: carried into a table sized for fewer,
    // they would leave no free entry and place() would never end.
    m_table.clear();
    m_used = 0;
    resize(std::bit_ceil(2 * count + 16));
}

void SlotMap::resize(std::size_t entries) {
    std::vector<Entry> old = std::move(m_table);
    m_table.assign(entries, Entry{});
    m_shift = 64 - std::countr_zero(entries);
    for (const Entry& kept : old)
        if (kept.key) m_table[place(kept.key)] = kept;
}

void SlotMap::assign(std::span<const Entity* const> entities, std::size_t room) {
    reset(std::max(room, entities.size()));
    // Set in their own order, a million entities each land somewhere in a table of tens of
    // MB and each misses the caches. Sorted first by the part of the table they land in,
    // they fill it front to back.
    constexpr int partBits = 12;
    const int tableBits = std::countr_zero(m_table.size());
    const int partShift = std::max(0, tableBits - partBits);
    std::vector<std::uint32_t> partStart((std::size_t{1} << partBits) + 1, 0);
    for (const Entity* e : entities) ++partStart[(home(e) >> partShift) + 1];
    for (std::size_t p = 1; p < partStart.size(); ++p) partStart[p] += partStart[p - 1];
    std::vector<Entry> sorted(entities.size());
    for (std::size_t i = 0; i < entities.size(); ++i)
        sorted[partStart[home(entities[i]) >> partShift]++] = {entities[i], static_cast<std::uint32_t>(i)};
    for (const Entry& entry : sorted) {
        Entry& at = m_table[place(entry.key)];
        if (!at.key) ++m_used;
        at = entry;
    }
}

std::size_t SlotMap::home(const Entity* e) const {
    // Entities are aligned: the low bits of their addresses say nothing.
    const std::uint64_t hash = (reinterpret_cast<std::uintptr_t>(e) >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(hash >> m_shift);
}

std::size_t SlotMap::place(const Entity* e) const {
    const std::size_t mask = m_table.size() - 1;
    std::size_t at = home(e);
    while (m_table[at].key && m_table[at].key != e) at = (at + 1) & mask;
    return at;
}

std::optional<std::uint32_t> SlotMap::find(const Entity* e) const {
    if (m_table.empty()) return std::nullopt;
    const Entry& entry = m_table[place(e)];
    if (!entry.key) return std::nullopt;
    return entry.slot;
}

void SlotMap::set(const Entity* e, std::uint32_t slot) {
    if (2 * (m_used + 1) > m_table.size()) resize(std::bit_ceil(2 * (m_used + 1) + 16));
    Entry& entry = m_table[place(e)];
    if (!entry.key) ++m_used;
    entry = {e, slot};
}

}  // namespace cad::geom
