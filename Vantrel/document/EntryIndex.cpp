/*
 * Finds entries by name, by linear probing over a hash table. A build trims each entry, takes the
 * text before its first " =" and notes the first position of that name; look-ups and additions
 * then probe from the same hash. Slots hold offsets rather than views, so the list may move its
 * text, but positions must stay as noted or the table be forgotten. The list handed to a look-up
 * must be the one the table was built from.
 */
#include "document/EntryIndex.h"

#include "core/text/Blanks.h"

#include <algorithm>
#include <functional>

namespace {
std::uint32_t hashOf(std::string_view name) { return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name)); }

/// Slots for entries names, at most half of them taken.
std::size_t slotsFor(std::size_t entries) {
    // For 100 entries the size doubles from 16 to 256, the first power of two not below 200.
    // Masking needs a power of two, and the free half ensures that a search meets a free slot and
    // ends.
    std::size_t size = 16;
    while (size < 2 * entries) size *= 2;
    return size;
}

/// Where name, a view into entry, lies in it.
std::size_t offsetIn(std::string_view entry, std::string_view name) {
    return static_cast<std::size_t>(name.data() - entry.data());
}
}  // namespace

std::string_view EntryIndex::nameOf(std::string_view entry) {
    const std::size_t end = entry.find(" =");
    return end == std::string_view::npos ? std::string_view() : entry.substr(0, end);
}

void EntryIndex::forget() {
    m_slots.clear();
    m_count = 0;
    m_built = false;
    m_repeated = false;
}

void EntryIndex::build(const EntryList& entries) {
    forget();
    m_built = true;
    m_slots.resize(slotsFor(std::max(entries.size(), m_reserved)));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view trimmed = withoutBlanks(entries[i]);
        // Without this test an entry lacking " =" would be noted under the empty name, and a
        // second one would pass for a repeat.
        if (trimmed.find(" =") == std::string_view::npos) continue;
        const std::string_view name = nameOf(trimmed);
        const std::uint32_t hash = hashOf(name);
        if (!slotOf(hash, name, entries)) add(hash, name, entries[i], i);
        else m_repeated = true;
    }
}

EntryIndex::Slot* EntryIndex::slotOf(std::uint32_t hash, std::string_view name, const EntryList& entries) const {
    if (m_slots.empty()) return nullptr;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.position == 0) return nullptr;
        // The text decides, since two names can share a hash; it is read only once hash and length
        // agree.
        if (slot.hash == hash && slot.nameLength == name.size() &&
            std::string_view(entries[slot.position - 1]).substr(slot.nameStart, slot.nameLength) == name)
            return const_cast<Slot*>(&slot);
    }
}

std::size_t EntryIndex::find(std::string_view name, const EntryList& entries) const {
    const Slot* slot = slotOf(hashOf(name), name, entries);
    return slot ? slot->position - 1 : none;
}

std::size_t EntryIndex::findElseAdd(std::string_view name, std::string_view entry, std::size_t position,
                                    const EntryList& entries) {
    const std::uint32_t hash = hashOf(name);
    if (const Slot* slot = slotOf(hash, name, entries)) return slot->position - 1;
    // The new slot points at an entry not yet in the list, so the append must follow before the
    // next look-up.
    if (m_built) add(hash, name, entry, position);
    return none;
}

void EntryIndex::replaced(std::string_view name, std::string_view entry, std::size_t position) {
    // found by its place: the name may lie elsewhere in the new entry than in the one it replaced
    if (m_slots.empty()) return;
    const std::size_t mask = m_slots.size() - 1;
    // The same name means the same probe path. When "A = 1" gives way to "  A = 2", only the start
    // changes, from 0 to 2. A later repeat has no slot, so the search ends at a free one and
    // changes nothing.
    for (std::size_t i = hashOf(name) & mask; m_slots[i].position != 0; i = (i + 1) & mask)
        if (m_slots[i].position == position + 1) {
            m_slots[i].nameStart = static_cast<std::uint32_t>(offsetIn(entry, name));
            return;
        }
}

void EntryIndex::add(std::uint32_t hash, std::string_view name, std::string_view entry, std::size_t position) {
    // The ninth name in 16 slots would need 18, so the table doubles to 32 first.
    if (2 * (m_count + 1) > m_slots.size()) resize(m_slots.size() * 2);
    place(Slot{hash, static_cast<std::uint32_t>(position + 1), static_cast<std::uint32_t>(offsetIn(entry, name)),
               static_cast<std::uint32_t>(name.size())});
}

void EntryIndex::place(const Slot& slot) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = slot.hash & mask;
    while (m_slots[i].position != 0) i = (i + 1) & mask;
    m_slots[i] = slot;
    ++m_count;
}

void EntryIndex::reserve(std::size_t entries) {
    m_reserved = entries;
    if (m_built && slotsFor(entries) > m_slots.size()) resize(slotsFor(entries));
}

void EntryIndex::resize(std::size_t slots) {
    std::vector<Slot> old(slots);
    old.swap(m_slots);
    // Zeroed because place counts each slot again; the stored hashes suffice, so no entry is read.
    m_count = 0;
    for (const Slot& slot : old)
        if (slot.position != 0) place(slot);
}
