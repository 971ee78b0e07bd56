/*
 * Propagates a drag in one view to the other two. Each resync function first asks dragged for the
 * moved block's insertion point and stops there if it gets none, leaving the blocks and the
 * reference as they were. Otherwise it builds a full point in drawing units, moves the other
 * blocks with moveTo and converts the point back to metres with storeReference.
 */
#include "document/Views.h"

#include "document/drawing.h"
#include "document/vtlBlockInsert.h"

#include "core/errors/CheckedArithmetic.h"

#include <optional>

namespace Views {

namespace {

enum class Axis { X, Y };

// Moves the block so that one drawing coordinate of its insertion point becomes value.
void moveTo(vtlBlockInsert* block, Axis axis, double value) {
    if (!block) return;
    const auto start_pt = block->insertionPoint();
    if (!start_pt) return;
    // Starting from a copy keeps the other coordinates, so the block shifts along one axis only.
    Point3 end_pt = *start_pt;
    (axis == Axis::X ? end_pt.x : end_pt.y) = value;
    block->move(*start_pt, end_pt);
}

void storeReference(Point3& ref_point, const Point3& new_ref_point, double dscale) {
    const char* source = "Views.resyncBlock";
    ref_point.x = checkedDivide(new_ref_point.x, dscale, source);
    ref_point.y = checkedDivide(new_ref_point.y, dscale, source);
    ref_point.z = checkedDivide(new_ref_point.z, dscale, source);
}

// The dragged block's insertion point, or nothing when there is nothing to align, or when the
// step changed what the design draws of its own (design told why).
std::optional<Point3> dragged(const Point3* ref_point, const vtlBlockInsert* block, drawing& design,
                              vtlBlockInsert::Turn turn = vtlBlockInsert::Turn::NotRead) {
    if (!ref_point || !block || !block->valid()) return std::nullopt;
    // Without a rescale value the reshape test is skipped and the insertion point is taken as it
    // stands.
    const std::optional<double> rescaled = design.stepRescale();
    if (const std::string why = rescaled ? block->reshapedByLastStep(*rescaled, turn) : ""; !why.empty()) {
        design.outlineNotRead(block->handle(), why);
        return std::nullopt;
    }
    return block->insertionPoint();
}

}  // namespace

void resyncBlockTopView(Point3* ref_point, vtlBlockInsert* top_outline, vtlBlockInsert* side_outline,
                        vtlBlockInsert* front_outline, drawing& design) {
    const auto top = dragged(ref_point, top_outline, design);
    const double dscale = design.drawing_scale;
    if (!top) return;
    // The top view does not show z, so it comes from the stored metres. With dscale 1000, a stored
    // z of 2 and the block at (5000, 300), the point is (5000, 300, 2000): side moves to x 5000,
    // front to x -300, and (5, 0.3, 2) is stored.
    const Point3 new_ref_point{top->x, top->y, ref_point->z * dscale};
    moveTo(side_outline, Axis::X, new_ref_point.x);
    moveTo(front_outline, Axis::X, -new_ref_point.y);
    storeReference(*ref_point, new_ref_point, dscale);
}

void resyncBlockSideView(Point3* ref_point, vtlBlockInsert* top_outline, vtlBlockInsert* side_outline,
                         vtlBlockInsert* front_outline, drawing& design, vtlBlockInsert::Turn turn) {
    const auto side = dragged(ref_point, side_outline, design, turn);
    const double dscale = design.drawing_scale;
    if (!side) return;
    const Point3 new_ref_point{side->x, ref_point->y * dscale, side->y};
    moveTo(top_outline, Axis::X, new_ref_point.x);
    // Only the height changes here, since the front view's horizontal axis shows the y that was
    // kept.
    moveTo(front_outline, Axis::Y, new_ref_point.z);
    storeReference(*ref_point, new_ref_point, dscale);
}

void resyncBlockSideView(Point3* ref_point, vtlBlockInsert* top_outline, vtlBlockInsert* side_outline,
                         vtlBlockInsert* front_outline, drawing& design) {
    resyncBlockSideView(ref_point, top_outline, side_outline, front_outline, design, vtlBlockInsert::Turn::NotRead);
}

void resyncBlockFrontView(Point3* ref_point, vtlBlockInsert* top_outline, vtlBlockInsert* side_outline,
                          vtlBlockInsert* front_outline, drawing& design) {
    const auto front = dragged(ref_point, front_outline, design);
    const double dscale = design.drawing_scale;
    if (!front) return;
    // The front view draws y negated, so the sign is turned back: a block at (-300, 2000) gives y
    // 300 and z 2000.
    const Point3 new_ref_point{ref_point->x * dscale, -front->x, front->y};
    moveTo(top_outline, Axis::Y, new_ref_point.y);
    moveTo(side_outline, Axis::Y, new_ref_point.z);
    storeReference(*ref_point, new_ref_point, dscale);
}

}  // namespace Views
