#pragma once
// A component's outline made to show what its design reads of it.

#include "document/vtlPolyline.h"

#include <algorithm>

/// Drops every arc between the outline's vertices: a design reads an outline as its vertices
/// joined by straight segments, so an arc kept in the drawing would show a shape it does not hold.
inline void straightSegments(vtlPolyline& outline) {
    cad::Entity* e = outline.entity();
    if (!e) return;
    const std::vector<double>& bulges = e->data<cad::PolylineData>().bulges;
    if (std::ranges::all_of(bulges, [](double b) { return b == 0.0; })) return;   // no change, no undo record
    e->invalidate();
    e->change<cad::PolylineData>().bulges.clear();
    e->update();
}
