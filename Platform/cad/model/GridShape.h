#pragma once
// The shape of a uniform grid laid over a drawing's entities, shared by the view's culling
// and the picks' search so both cut the drawing alike.

#include "cad/CadInterface.h"
#include "cad/model/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

CAD_INTERFACE_BEGIN

namespace cad {

struct GridShape {
    Point origin;
    double cell = 1.0;
    int nx = 0, ny = 0;
};

/// A grid over `all` (not empty) holding about two of `entities` a cell, at most 1024 cells a
/// side, its cells no smaller than `typicalSize`, so a typical entity covers a cell or four.
/// Bounds within the drawing's reach span at most twice it, so each size below stays finite.
inline GridShape gridOver(const Bounds& all, std::size_t entities, double typicalSize = 0.0) {
    constexpr int maxCellsPerSide = 1024;
    const double w = std::max(all.max.x - all.min.x, 1e-9), h = std::max(all.max.y - all.min.y, 1e-9);
    GridShape g;
    // The square root of each side: their product would overflow for a drawing spread that far.
    const double even = std::sqrt(w) * std::sqrt(h) * std::sqrt(2.0 / static_cast<double>(std::max<std::size_t>(entities, 1)));
    g.cell = std::max({even, std::max(w, h) / maxCellsPerSide, typicalSize});
    g.origin = all.min;
    g.nx = static_cast<int>(std::min<double>(maxCellsPerSide, std::floor(w / g.cell) + 1));
    g.ny = static_cast<int>(std::min<double>(maxCellsPerSide, std::floor(h / g.cell) + 1));
    return g;
}

}  // namespace cad

CAD_INTERFACE_END
