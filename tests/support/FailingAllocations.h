#pragma once
// Memory that runs out on purpose, for what the program does then: while one of these lives,
// the test binary's operator new throws std::bad_alloc as it says. Link
// vantrel_failing_allocations; every thread's allocations count.

#include <cstddef>

namespace testing_support {

class FailingAllocations {
public:
    /// Allocations as they come, with none failing: count() tells how many there were.
    FailingAllocations();
    /// The allocation after `succeeding` more fails; those after it succeed again.
    static FailingAllocations after(long succeeding);
    /// Every allocation of at least bytes fails, as in a process near its address-space limit.
    static FailingAllocations ofAtLeast(std::size_t bytes);
    ~FailingAllocations();
    FailingAllocations(FailingAllocations&&) noexcept;
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    /// Allocations asked for since it was made.
    static long count();
    /// How many failed.
    static long failed();

private:
    FailingAllocations(long succeeding, std::size_t bytes);
    bool m_armed = true;
};

}  // namespace testing_support
