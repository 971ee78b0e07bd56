#pragma once
// Where a change of many entities draws, as a few areas to repaint: the entities of a design
// beside a large drawing and one far across it repaint themselves, not all that lies between.

#include "cad/CadInterface.h"
#include "cad/model/Geometry.h"

#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

class ChangedAreas {
public:
    /// Areas kept apart; beyond, another joins the one it grows least.
    static constexpr std::size_t mostAreas = 16;

    /// Joins an area that overlaps b, or keeps b apart. An empty b adds nothing.
    void add(const Bounds& b);
    bool empty() const { return m_areas.empty(); }
    const std::vector<Bounds>& areas() const { return m_areas; }

private:
    std::vector<Bounds> m_areas;
};

}  // namespace cad

CAD_INTERFACE_END
