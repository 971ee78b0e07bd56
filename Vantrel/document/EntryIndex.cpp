#include "document/EntryIndex.h"

#include "core/text/Blanks.h"

#include <algorithm>
#include <functional>

namespace {
std::size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

/// Slots for entries names, at most half of them taken.
std::size_t slotsFor(std::size_t entries) {
    std::size_t size = 16;
    while (size < 2 * entries) size *= 2;
    return size;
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

void EntryIndex::build(const std::vector<std::string>& entries) {
    forget();
    m_built = true;
    m_slots.resize(slotsFor(std::max(entries.size(), m_reserved)));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view trimmed = withoutBlanks(entries[i]);
        if (trimmed.find(" =") == std::string_view::npos) continue;
        const std::string_view name = nameOf(trimmed);
        if (find(name, entries) == none) place(hashOf(name), i);
        else m_repeated = true;
    }
}

std::size_t EntryIndex::find(std::string_view name, const std::vector<std::string>& entries) const {
    if (m_slots.empty()) return none;
    const std::size_t hash = hashOf(name);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.position == 0) return none;
        const std::size_t position = slot.position - 1;
        if (slot.hash == hash && nameOf(withoutBlanks(entries[position])) == name) return position;
    }
}

void EntryIndex::add(std::string_view name, std::size_t position) {
    if (!m_built) return;
    if (2 * (m_count + 1) > m_slots.size()) resize(m_slots.size() * 2);
    place(hashOf(name), position);
}

void EntryIndex::place(std::size_t hash, std::size_t position) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = hash & mask;
    while (m_slots[i].position != 0) i = (i + 1) & mask;
    m_slots[i] = Slot{hash, static_cast<std::uint32_t>(position + 1)};
    ++m_count;
}

void EntryIndex::reserve(std::size_t entries) {
    m_reserved = entries;
    if (m_built && slotsFor(entries) > m_slots.size()) resize(slotsFor(entries));
}

void EntryIndex::resize(std::size_t slots) {
    std::vector<Slot> old(slots);
    old.swap(m_slots);
    m_count = 0;
    for (const Slot& slot : old)
        if (slot.position != 0) place(slot.hash, slot.position - 1);
}
