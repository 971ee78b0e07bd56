#include "gear_cabin/FuelTankClass.h"

#include "core/drawing/CadLookup.h"
#include "core/numerics/PointListHelpers.h"
#include "document/OutlineCorners.h"
#include "document/drawing.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"

#include <algorithm>
#include <cmath>

PointList FuelTankClass::wingTankAsPlaced() const {
    const LiftingSurfaceClass& s = surface();
    const bool horizontal = s.drawHorizontal();
    const double inboard = span_start, outboard = span_start + span_extent;
    const double fore = chord_start, aft = chord_start + chord_extent;
    PointList pts;
    for (const auto& [span_loc, chord_loc] : {std::pair{inboard, fore}, {inboard, aft}, {outboard, aft}, {outboard, fore}}) {
        const Point3 p = s.getPoint(span_loc, chord_loc, 0.0);
        pts.push_back({p.x, horizontal ? p.y : p.z, 0.0});
    }
    return pts;
}

void FuelTankClass::createWingTankView() {
    Macros::freeEntity(top_outline);
    Macros::freeEntity(side_outline);
    // A surface nearer upright than flat shows its planform in the side view: the tank goes there
    // with it, so that it keeps a drawing to be read back from.
    const bool horizontal = surface().drawHorizontal();
    PointList pts = wingTankAsPlaced();
    Macros::scalePoints(pts, mydrawing->drawing_scale);
    std::unique_ptr<vtlPolyline>& outline = horizontal ? top_outline : side_outline;
    outline = std::make_unique<vtlPolyline>();
    outline->createPolyline(*mydrawing->mydoc, pts, horizontal ? "TOP-FUELTANK" : "SIDE-FUELTANK", true);
    if (horizontal) outline->setMirror();
}

void FuelTankClass::createFusTankViews() {
    BoxOutlines::createViews(box(), *mydrawing, "FUELTANK", top_outline, side_outline, front_outline);
}

void FuelTankClass::resyncWingTank(bool top_view) {
    const std::unique_ptr<vtlPolyline>& outline = top_view ? top_outline : side_outline;
    if (!outline || !outline->valid()) return;
    // read by its shape: its four corners, wherever a vertex lies along an edge
    const OutlineCorners read = cornersLike(*outline, mydrawing->drawing_scale, wingTankAsPlaced(), true);
    if (!read.fault.empty()) {
        mydrawing->outlineNotRead(outline->handle(), read.fault);
        return;
    }
    const PointList& pts = read.corners;
    const LiftingSurfaceClass& s = surface();
    double minx = 1000.0, miny = 1000.0, maxx = -1000.0, maxy = -1000.0;
    for (const Point3& p : pts) {
        double span_loc = 0.0, chord_loc = 0.0;
        s.locateInPlan(p, top_view, span_loc, chord_loc);
        // A vertex on the leading or trailing edge reads back on it, not a rounding outside the
        // chord; one dragged off the chord reads back where it is.
        if (std::abs(chord_loc) < 1e-9) chord_loc = 0.0;
        if (std::abs(chord_loc - 1.0) < 1e-9) chord_loc = 1.0;
        minx = std::min(minx, chord_loc);
        maxx = std::max(maxx, chord_loc);
        miny = std::min(miny, span_loc);
        maxy = std::max(maxy, span_loc);
    }
    span_start = std::abs(miny);
    span_extent = std::abs(maxy - miny);
    chord_start = minx;
    chord_extent = maxx - minx;
}

void FuelTankClass::resyncTopView() {
    if (isWingTank()) {
        resyncWingTank(true);
    } else {
        BoxOutlines::Box b = box();
        if (BoxOutlines::readTop(top_outline.get(), *mydrawing, b)) setBox(b);
    }
    update();
}

void FuelTankClass::resyncSideView() {
    if (isWingTank()) {
        resyncWingTank(false);
    } else {
        BoxOutlines::Box b = box();
        if (BoxOutlines::readSide(side_outline.get(), *mydrawing, b)) setBox(b);
    }
    update();
}

void FuelTankClass::resyncFrontView() {
    if (!isWingTank()) {
        BoxOutlines::Box b = box();
        if (BoxOutlines::readFront(front_outline.get(), *mydrawing, b)) setBox(b);
    }
    update();
}
