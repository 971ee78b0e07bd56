#include "cad/model/EntityPool.h"

#include "cad/model/Entity.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <new>
#include <utility>
#include <variant>
#include <vector>

namespace cad::detail {

namespace {

constexpr std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }
// Chunks double from small to large: a small drawing keeps little, a large one few chunks.
// The largest stays small enough that the unused tail of the last one costs little.
constexpr std::size_t firstChunkSlots = 64;
constexpr std::size_t lastChunkBytes = 16 * 1024;

/// The memory of all pools, cut into chunks from blocks they share. Chunks malloc'ed one by
/// one grew the heap of each thread reading a drawing a few pages at a time, and every such
/// growth held up the page faults of all the other threads; a block grows the heap in one
/// step, and is small enough that the unused tail of the last one costs little.
/// Blocks are never given back, as slots are not.
class ChunkSource {
public:
    /// Room for bytes, aligned for any slot.
    std::byte* take(std::size_t bytes) {
        bytes = roundUp(bytes, alignof(std::max_align_t));
        std::lock_guard lock(m_mutex);
        if (bytes > static_cast<std::size_t>(m_end - m_next)) {
            const std::size_t size = std::max(blockBytes, bytes);
            m_next = static_cast<std::byte*>(::operator new(size));
            m_end = m_next + size;
        }
        std::byte* chunk = m_next;
        m_next += bytes;
        return chunk;
    }

private:
    // Just under the size from which malloc maps a block on its own, wasting the rest of the
    // mapping's last page: 3 % of every block.
    static constexpr std::size_t blockBytes = 128 * 1024 - 32;
    std::mutex m_mutex;
    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
};

ChunkSource& chunkSource() {
    static ChunkSource* s = new ChunkSource;   // outlives every static document, as the pools do
    return *s;
}

struct FreeSlot {
    FreeSlot* next;
};

/// Slots of one size.
class Pool {
public:
    Pool(std::size_t size, std::size_t alignment) : m_slotSize(roundUp(std::max(size, sizeof(FreeSlot)), std::max(alignment, alignof(FreeSlot)))) {}
    std::size_t slotSize() const { return m_slotSize; }
    /// Up to count slots into out, in the order they are to be used; at least one.
    std::size_t take(void** out, std::size_t count) {
        std::unique_lock lock(m_mutex);
        while (!m_free && m_next == m_end) grow(lock);
        std::size_t n = 0;
        for (; n < count && m_free; ++n) {
            out[n] = m_free;
            m_free = m_free->next;
        }
        for (; n < count && m_next != m_end; ++n, m_next += m_slotSize) out[n] = m_next;
        return n;
    }
    void give(void* p) noexcept {
        std::lock_guard lock(m_mutex);
        auto* slot = static_cast<FreeSlot*>(p);
        slot->next = m_free;
        m_free = slot;
    }

private:
    // Neither cleared nor threaded onto the free list: a slot's memory is first touched
    // when something takes it, and the tail of the last chunk not at all. A chunk is cut
    // with the lock given up, since a new block may wait on the system for fresh memory and
    // the other threads need not wait with it; one cut when another thread has added a
    // chunk meanwhile is kept for the next time.
    void grow(std::unique_lock<std::mutex>& lock) {
        if (m_spare.empty()) {
            const std::size_t lastChunkSlots = std::max<std::size_t>(firstChunkSlots, lastChunkBytes / m_slotSize);
            const std::size_t bytes = m_slotSize * std::min(lastChunkSlots, firstChunkSlots << std::min<std::size_t>(m_chunks, 10));
            lock.unlock();
            const Chunk chunk{chunkSource().take(bytes), bytes};
            lock.lock();
            m_spare.push_back(chunk);
            if (m_free || m_next != m_end) return;
        }
        m_next = m_spare.back().start;
        m_end = m_next + m_spare.back().bytes;
        m_spare.pop_back();
        ++m_chunks;
    }
    struct Chunk {
        std::byte* start;
        std::size_t bytes;
    };
    const std::size_t m_slotSize;
    std::mutex m_mutex;
    FreeSlot* m_free = nullptr;
    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
    std::size_t m_chunks = 0;
    std::vector<Chunk> m_spare;   // cut by a thread that found a chunk added meanwhile
};

constexpr std::size_t kindCount = std::variant_size_v<EntityVariant>;

/// Slots a thread took from a pool a run at a time, so that threads making entities side by
/// side do not take turns for each one; what is left goes back when the thread ends.
class ThreadSlots {
public:
    ThreadSlots() = default;
    ThreadSlots(const ThreadSlots&) = delete;
    ThreadSlots& operator=(const ThreadSlots&) = delete;
    ~ThreadSlots() {
        for (std::size_t i = m_next; i < m_count; ++i) m_pool->give(m_slots[i]);
    }
    void* take(Pool& pool) {
        if (m_next == m_count) {
            m_pool = &pool;
            m_count = pool.take(m_slots.data(), m_slots.size());
            m_next = 0;
        }
        return m_slots[m_next++];
    }

private:
    Pool* m_pool = nullptr;
    std::array<void*, 16> m_slots;
    std::size_t m_next = 0, m_count = 0;
};

// The entities in one pool, the data of each kind in one of its own; made at first use,
// they outlive every static document.
Pool& entityPool() {
    static Pool* p = new Pool(sizeof(Entity), alignof(Entity));
    return *p;
}

template <std::size_t... I>
std::array<Pool*, kindCount> makeKindPools(std::index_sequence<I...>) {
    return {new Pool(sizeof(std::variant_alternative_t<I, EntityVariant>), alignof(std::variant_alternative_t<I, EntityVariant>))...};
}

Pool& kindPool(std::size_t kind) {
    static const std::array<Pool*, kindCount> pools = makeKindPools(std::make_index_sequence<kindCount>{});
    return *pools[kind];
}

}  // namespace

void* allocateEntitySlot(std::size_t size) {
    if (size > entityPool().slotSize()) throw std::bad_alloc();   // only entities come here
    thread_local ThreadSlots slots;
    return slots.take(entityPool());
}

void releaseEntitySlot(void* slot) noexcept { entityPool().give(slot); }

void* allocateKindSlot(std::size_t kind) {
    thread_local std::array<ThreadSlots, kindCount> slots;
    return slots[kind].take(kindPool(kind));
}

void releaseKindSlot(std::size_t kind, void* slot) noexcept { kindPool(kind).give(slot); }

}  // namespace cad::detail
