#include "cad/model/ChangedAreas.h"

#include <limits>

namespace cad {

namespace {

bool overlap(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

double area(const Bounds& b) { return (b.max.x - b.min.x) * (b.max.y - b.min.y); }

}  // namespace

void ChangedAreas::add(const Bounds& b, std::uint64_t order) {
    if (b.empty()) return;
    const auto join = [&](Area& a) {
        a.bounds.add(b);
        a.orders.add(order);
    };
    for (Area& a : m_areas)
        if (overlap(a.bounds, b)) return join(a);
    if (m_areas.size() < mostAreas) {
        m_areas.push_back({b, OrderSpan::at(order)});
        return;
    }
    Area* best = nullptr;
    double least = std::numeric_limits<double>::infinity();
    for (Area& a : m_areas) {
        Bounds joined = a.bounds;
        joined.add(b);
        if (const double growth = area(joined) - area(a.bounds); !best || growth < least) {
            best = &a;
            least = growth;
        }
    }
    join(*best);
}

}  // namespace cad
