#pragma once
// Where a change of many entities draws, as a few areas to repaint: the entities of a design
// beside a large drawing and one far across it repaint themselves, not all that lies between.
// Each area keeps where in the drawing's order the entities it covers stand.

#include "cad/CadInterface.h"
#include "cad/model/Geometry.h"
#include "cad/model/OrderSpan.h"

#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

class ChangedAreas {
public:
    /// Areas kept apart; beyond, another joins the one it grows least.
    static constexpr std::size_t mostAreas = 16;

    struct Area {
        Bounds bounds;
        OrderSpan orders;
    };

    /// Joins an area that overlaps b, or keeps b apart, with the order of the entity that covers
    /// b. An empty b adds nothing.
    void add(const Bounds& b, std::uint64_t order);
    bool empty() const { return m_areas.empty(); }
    const std::vector<Area>& areas() const { return m_areas; }

private:
    std::vector<Area> m_areas;
};

}  // namespace cad

CAD_INTERFACE_END
