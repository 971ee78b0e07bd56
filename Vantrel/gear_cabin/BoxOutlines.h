#pragma once
// A box drawn as one rectangle per view (the fuselage tank, the equipment item):
// centre and size in m, the top view showing (x, y), the side view (x, z) and
// the front view (-y, z). An edited rectangle reads back as the box of its
// corners.

#include "core/numerics/Point3.h"
#include "document/vtlPolyline.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class drawing;
class SkippingKeyWriter;
class XData;
namespace cad {
class Document;
}

namespace BoxOutlines {

/// Replaces outline by the closed rectangle of centre (refx, refy) and size w by h (m).
void createView(std::unique_ptr<vtlPolyline>& outline, drawing& draw, const std::string& layer_name, double refx,
                double refy, double w, double h);

struct Box {
    Point3 ref;        ///< centre, m
    double Width = 0.0;
    double Height = 0.0;
    double Length = 0.0;
};

/// The box of an item with ref, Width, Height and Length members, and back.
template <class Item>
Box boxOf(const Item& item) {
    return {item.ref, item.Width, item.Height, item.Length};
}
template <class Item>
void assign(Item& item, const Box& box) {
    item.ref = box.ref;
    item.Width = box.Width;
    item.Height = box.Height;
    item.Length = box.Length;
}

/// The three rectangles, top, side, front, on "TOP-", "SIDE-" and "FRONT-" followed by layerWord.
void createViews(const Box& box, drawing& draw, const std::string& layerWord, std::unique_ptr<vtlPolyline>& top,
                 std::unique_ptr<vtlPolyline>& side, std::unique_ptr<vtlPolyline>& front);

/// Takes the two sizes and the two coordinates a view shows from its rectangle, read by its
/// corners; false, and the box unchanged, when the rectangle is absent, and when it is no shape a
/// box takes (turned, open, of other corners, a curve), draw then told why (outlineNotRead).
bool readTop(const vtlPolyline* outline, drawing& draw, Box& box);
bool readSide(const vtlPolyline* outline, drawing& draw, Box& box);
bool readFront(const vtlPolyline* outline, drawing& draw, Box& box);

/// The outline of "TOP", "SIDE" or "FRONT" (exactly); nullptr for another text.
const vtlPolyline* ofView(const std::string& view, const vtlPolyline* top, const vtlPolyline* side,
                          const vtlPolyline* front);
/// Whether one of the outlines has exactly this handle.
bool hitAny(std::string_view handle, std::initializer_list<const vtlPolyline*> outlines);
/// Adds the outline's entity to the drawing's selection with its grips shown; nothing for none.
void select(const drawing* draw, const vtlPolyline* outline);

/// Takes this very member out of a collection of the document and answers it, so
/// that it outlives the caller's own step even when the collection held the last reference.
template <class Ptr, class Member>
Ptr takeOut(std::vector<Ptr>& members, const Member* self) {
    const auto it = std::find_if(members.begin(), members.end(), [&](const Ptr& m) { return m.get() == self; });
    if (it == members.end()) return nullptr;
    Ptr kept = *it;
    members.erase(it);
    return kept;
}

/// The box under prefix: "refX", "refY", "refZ", "width", "height", "length" (0 when missing).
Box readBox(const XData& x, const std::string& prefix, std::int32_t version);
/// Writes those six keys, each left out when it fails.
void saveBox(SkippingKeyWriter& put, const Box& box);

/// The handle of an outline that is there; throws for none, so its key is left out.
std::string handleOf(const std::unique_ptr<vtlPolyline>& outline);

}  // namespace BoxOutlines
