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

/// Memory not handed out yet, nor touched: the rest of a block, or of a thread's run of slots.
struct Room {
    std::byte* next = nullptr;
    std::byte* end = nullptr;
    std::size_t size() const { return static_cast<std::size_t>(end - next); }
    bool empty() const { return next == end; }
};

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
        // Held while malloc is asked: a block two threads asked for at once would leave one unused.
        const std::lock_guard lock(m_mutex);
        if (bytes > m_block.size()) {
            const std::size_t size = std::max(blockSize(m_taken), bytes);
            auto* block = static_cast<std::byte*>(::operator new(size));
            m_block = {block, block + size};
            m_taken += size;
        }
        std::byte* chunk = m_block.next;
        m_block.next += bytes;
        return chunk;
    }

private:
    /// The next block's size once the pools hold `taken`: a thirty-second of that in whole
    /// pages, from 128 KB to 1 MB. A large drawing took hundreds of small blocks,
    /// each a call to the system that holds up the other threads' page faults; and the
    /// untouched tail of the last block, up to a whole block, is memory the drawing keeps.
    static std::size_t blockSize(std::size_t taken) {
        return std::clamp(roundUp(taken / 32, pageBytes), smallest, largest) - mallocWords;
    }
    // Less malloc's own words: the smallest just under the size from which malloc maps a
    // block on its own, wasting the rest of the mapping's last page, 3 % of every block;
    // larger ones are mapped on their own, as whole pages.
    static constexpr std::size_t pageBytes = 4096, mallocWords = 32, smallest = 128 * 1024, largest = 1024 * 1024;
    std::mutex m_mutex;
    Room m_block;
    std::size_t m_taken = 0;   // in blocks so far
};

ChunkSource& chunkSource() {
    static ChunkSource* s = new ChunkSource;   // outlives every static document, as the pools do
    return *s;
}

struct FreeSlot {
    FreeSlot* next;
};

/// Slots of one size. A thread takes fresh slots a run at a time, a chunk of its own, so
/// that threads making entities side by side seldom take turns for the lock.
class Pool {
public:
    Pool(std::size_t size, std::size_t alignment) : m_slotSize(roundUp(std::max(size, sizeof(FreeSlot)), std::max(alignment, alignof(FreeSlot)))) {}
    std::size_t slotSize() const { return m_slotSize; }
    /// Up to count freed slots into out, in the order they are to be used.
    std::size_t takeFreed(void** out, std::size_t count) {
        const std::lock_guard lock(m_mutex);
        std::size_t n = 0;
        for (; n < count && m_free; ++n) {
            out[n] = m_free;
            m_free = m_free->next;
        }
        return n;
    }
    /// Fresh slots, at least one: a run a thread gave back, or a new chunk. Neither cleared
    /// nor threaded onto the free list: a slot's memory is first touched when something
    /// takes it, and the tail of the last chunk not at all. The chunk is cut with the lock
    /// given up, since a new block may wait on the system for fresh memory and the other
    /// threads need not wait with it.
    Room takeRun() {
        std::unique_lock lock(m_mutex);
        if (!m_spare.empty()) {
            const Room run = m_spare.back();
            m_spare.pop_back();
            return run;
        }
        const std::size_t lastChunkSlots = std::max<std::size_t>(firstChunkSlots, lastChunkBytes / m_slotSize);
        const std::size_t bytes = m_slotSize * std::min(lastChunkSlots, firstChunkSlots << std::min<std::size_t>(m_chunks++, 10));
        lock.unlock();
        std::byte* chunk = chunkSource().take(bytes);
        return {chunk, chunk + bytes};
    }
    void give(void* p) noexcept {
        const std::lock_guard lock(m_mutex);
        auto* slot = static_cast<FreeSlot*>(p);
        slot->next = m_free;
        m_free = slot;
    }
    /// The rest of a thread's run, for the next thread that needs fresh slots.
    void giveBack(Room run) noexcept {
        const std::lock_guard lock(m_mutex);
        try {
            m_spare.push_back(run);
        } catch (const std::bad_alloc&) {   // with no room to note it, its slots are lost untouched, as a last chunk's tail is
        }
    }

private:
    const std::size_t m_slotSize;
    std::mutex m_mutex;
    FreeSlot* m_free = nullptr;
    std::size_t m_chunks = 0;
    std::vector<Room> m_spare;   // given back by threads that ended
};

constexpr std::size_t kindCount = std::variant_size_v<EntityVariant>;

/// The slots a thread takes from one pool: freed ones a few at a time, before fresh ones
/// from its own run; what is left goes back when the thread ends.
class ThreadSlots {
public:
    ThreadSlots() = default;
    ThreadSlots(const ThreadSlots&) = delete;
    ThreadSlots& operator=(const ThreadSlots&) = delete;
    ~ThreadSlots() {
        for (std::size_t i = m_next; i < m_count; ++i) m_pool->give(m_freed[i]);
        if (!m_run.empty()) m_pool->giveBack(m_run);
    }
    void* take(Pool& pool) {
        if (m_next == m_count && m_run.empty()) {
            m_pool = &pool;
            m_count = pool.takeFreed(m_freed.data(), m_freed.size());
            m_next = 0;
            if (m_count == 0) m_run = pool.takeRun();
        }
        if (m_next != m_count) return m_freed[m_next++];
        void* slot = m_run.next;
        m_run.next += pool.slotSize();
        return slot;
    }

private:
    Pool* m_pool = nullptr;
    std::array<void*, 16> m_freed;
    std::size_t m_next = 0, m_count = 0;
    Room m_run;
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
