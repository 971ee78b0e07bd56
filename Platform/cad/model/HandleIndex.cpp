#include "cad/model/HandleIndex.h"

#include "cad/model/Entity.h"

#include <algorithm>
#include <stdexcept>

namespace cad {

namespace {
constexpr int addressBits = 48;
constexpr std::uint64_t addressMask = (std::uint64_t{1} << addressBits) - 1;

// At most four fifths full; growing leaves it half full.
std::size_t capacityFor(std::size_t count) { return std::max<std::size_t>(16, count + count / 4 + 1); }
bool full(std::size_t count, std::size_t capacity) { return count > capacity - capacity / 5; }

std::uint64_t fingerprintOf(std::uint64_t hash) { return (hash >> 20) << addressBits; }
}  // namespace

Entity* HandleIndex::entity(Slot s) { return reinterpret_cast<Entity*>(s & addressMask); }

std::size_t HandleIndex::slotOf(Handle handle) const {
    const std::uint64_t h = hash(handle), fingerprint = fingerprintOf(h);
    std::size_t i = home(h);
    for (; m_slots[i]; i = after(i))
        if ((m_slots[i] & ~addressMask) == fingerprint && entity(m_slots[i])->handle() == handle) break;
    return i;
}

Entity* HandleIndex::find(Handle handle) const {
    if (m_size == 0) return nullptr;
    return entity(m_slots[slotOf(handle)]);
}

void HandleIndex::insert(Entity& e) {
    const auto address = reinterpret_cast<std::uintptr_t>(&e);
    if (address > addressMask) throw std::length_error("An entity lies beyond the addresses the handle index holds.");
    if (m_slots.empty() || full(m_size + 1, m_slots.size())) rehash(capacityFor(2 * (m_size + 1)));
    Slot& slot = m_slots[slotOf(e.handle())];
    if (!slot) ++m_size;
    slot = address | fingerprintOf(hash(e.handle()));
}

void HandleIndex::erase(Handle handle) {
    if (m_size == 0) return;
    std::size_t hole = slotOf(handle);
    if (!m_slots[hole]) return;
    --m_size;
    // Move back every later entry of the run whose home does not lie between the hole and it.
    for (std::size_t i = after(hole); m_slots[i]; i = after(i)) {
        const std::size_t h = home(hash(entity(m_slots[i])->handle()));
        const bool stays = hole <= i ? (hole < h && h <= i) : (hole < h || h <= i);
        if (stays) continue;
        m_slots[hole] = m_slots[i];
        hole = i;
    }
    m_slots[hole] = 0;
}

void HandleIndex::reserve(std::size_t count) {
    if (full(count, m_slots.size())) rehash(capacityFor(count));
}

void HandleIndex::clear() {
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_size = 0;
}

void HandleIndex::rehash(std::size_t capacity) {
    std::vector<Slot> old(capacity, 0);
    old.swap(m_slots);
    for (const Slot s : old)
        if (s) {
            std::size_t i = home(hash(entity(s)->handle()));
            while (m_slots[i]) i = after(i);
            m_slots[i] = s;
        }
}

}  // namespace cad
