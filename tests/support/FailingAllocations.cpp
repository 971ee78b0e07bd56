#include "FailingAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> armed{false};
std::atomic<long> asked{0};
std::atomic<long> failures{0};
std::atomic<long> failAt{-1};                 // the count of the allocation that fails; -1 none
std::atomic<std::size_t> failFrom{0};        // every allocation this large fails; 0 none

bool fails(std::size_t size) {
    if (!armed.load(std::memory_order_relaxed)) return false;
    const long n = asked.fetch_add(1, std::memory_order_relaxed);
    const std::size_t from = failFrom.load(std::memory_order_relaxed);
    if (n == failAt.load(std::memory_order_relaxed) || (from != 0 && size >= from)) {
        failures.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    return false;
}

}  // namespace

void* operator new(std::size_t size) {
    if (fails(size)) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace testing_support {

FailingAllocations::FailingAllocations(long succeeding, std::size_t bytes) {
    armed = false;
    asked = 0;
    failures = 0;
    failAt = succeeding;
    failFrom = bytes;
    armed = true;
}

FailingAllocations::FailingAllocations() : FailingAllocations(-1, 0) {}
FailingAllocations FailingAllocations::after(long succeeding) { return FailingAllocations(succeeding, 0); }
FailingAllocations FailingAllocations::ofAtLeast(std::size_t bytes) { return FailingAllocations(-1, bytes); }

FailingAllocations::FailingAllocations(FailingAllocations&& other) noexcept : m_armed(other.m_armed) { other.m_armed = false; }

FailingAllocations::~FailingAllocations() {
    if (m_armed) armed = false;
}

long FailingAllocations::count() { return asked; }
long FailingAllocations::failed() { return failures; }

}  // namespace testing_support
