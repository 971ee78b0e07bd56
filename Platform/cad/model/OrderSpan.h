#pragma once
// Where what a change touched stands in its block's drawing order, from the first such place to
// the last: a view that keeps the entities before a place and those after it as pictures of their
// own repaints only the one that holds what changed.

#include "cad/CadInterface.h"

#include <algorithm>
#include <cstdint>
#include <limits>

CAD_INTERFACE_BEGIN

namespace cad {

struct OrderSpan {
    std::uint64_t first = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t last = 0;   // first > last: nothing

    /// Every place: what a change that names no entity may touch.
    static constexpr OrderSpan all() { return {0, std::numeric_limits<std::uint64_t>::max()}; }
    static constexpr OrderSpan at(std::uint64_t order) { return {order, order}; }
    bool empty() const { return first > last; }
    void add(std::uint64_t order) {
        first = std::min(first, order);
        last = std::max(last, order);
    }
    void add(const OrderSpan& other) {
        first = std::min(first, other.first);
        last = std::max(last, other.last);
    }
    bool operator==(const OrderSpan&) const = default;
};

}  // namespace cad

CAD_INTERFACE_END
