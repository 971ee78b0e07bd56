#include "cad/model/ChangedAreas.h"

#include <limits>

namespace cad {

namespace {

bool overlap(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

double area(const Bounds& b) { return (b.max.x - b.min.x) * (b.max.y - b.min.y); }

}  // namespace

void ChangedAreas::add(const Bounds& b) {
    if (b.empty()) return;
    for (Bounds& a : m_areas)
        if (overlap(a, b)) {
            a.add(b);
            return;
        }
    if (m_areas.size() < mostAreas) {
        m_areas.push_back(b);
        return;
    }
    Bounds* best = nullptr;
    double least = std::numeric_limits<double>::infinity();
    for (Bounds& a : m_areas) {
        Bounds joined = a;
        joined.add(b);
        if (const double growth = area(joined) - area(a); !best || growth < least) {
            best = &a;
            least = growth;
        }
    }
    best->add(b);
}

}  // namespace cad
