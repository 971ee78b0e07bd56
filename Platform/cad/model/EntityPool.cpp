#include "cad/model/EntityPool.h"

#include "cad/model/Entity.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace cad::detail {

namespace {

constexpr std::size_t slotSize = (sizeof(Entity) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
constexpr std::size_t slotsPerChunk = 1024;

struct FreeSlot {
    FreeSlot* next;
};

class Pool {
public:
    void* take() {
        std::lock_guard lock(m_mutex);
        if (!m_free) grow();
        FreeSlot* slot = m_free;
        m_free = slot->next;
        return slot;
    }
    void give(void* p) noexcept {
        std::lock_guard lock(m_mutex);
        push(p);
    }

private:
    void grow() {
        m_chunks.push_back(std::make_unique<std::byte[]>(slotSize * slotsPerChunk));
        std::byte* base = m_chunks.back().get();
        for (std::size_t i = slotsPerChunk; i-- > 0;) push(base + i * slotSize);
    }
    void push(void* p) noexcept {
        auto* slot = static_cast<FreeSlot*>(p);
        slot->next = m_free;
        m_free = slot;
    }
    std::mutex m_mutex;
    FreeSlot* m_free = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> m_chunks;
};

Pool& pool() {
    static Pool* p = new Pool;   // outlives every static document
    return *p;
}

}  // namespace

void* allocateEntitySlot(std::size_t size) {
    if (size > slotSize) throw std::bad_alloc();   // only entities come here
    return pool().take();
}

void releaseEntitySlot(void* slot) noexcept { pool().give(slot); }

}  // namespace cad::detail
