#include "gear_cabin/BoxOutlines.h"

#include "core/drawing/CadLookup.h"
#include "core/numerics/PointListHelpers.h"
#include "core/numerics/ReadBackRoundOff.h"
#include "document/OutlineCorners.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "propulsion/ComponentKeys.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <stdexcept>

namespace BoxOutlines {

void createView(std::unique_ptr<vtlPolyline>& outline, drawing& draw, const std::string& layer_name, double refx,
                double refy, double w, double h) {
    Macros::freeEntity(outline);
    PointList pts{{refx - w / 2.0, refy - h / 2.0, 0.0},
                  {refx - w / 2.0, refy + h / 2.0, 0.0},
                  {refx + w / 2.0, refy + h / 2.0, 0.0},
                  {refx + w / 2.0, refy - h / 2.0, 0.0}};
    Macros::scalePoints(pts, draw.drawing_scale);
    outline = std::make_unique<vtlPolyline>();
    outline->createPolyline(*draw.mydoc, pts, layer_name, true);
}

void createViews(const Box& box, drawing& draw, const std::string& layerWord, std::unique_ptr<vtlPolyline>& top,
                 std::unique_ptr<vtlPolyline>& side, std::unique_ptr<vtlPolyline>& front) {
    createView(top, draw, "TOP-" + layerWord, box.ref.x, box.ref.y, box.Length, box.Width);
    createView(side, draw, "SIDE-" + layerWord, box.ref.x, box.ref.z, box.Length, box.Height);
    createView(front, draw, "FRONT-" + layerWord, -box.ref.y, box.ref.z, box.Width, box.Height);
}

namespace {

/// The rectangle a view of the box shows: its centre and size in the view's plane (m).
struct Rectangle {
    double cx, cy, w, h;
};

PointList cornersOf(const Rectangle& r) {
    return {{r.cx - r.w / 2.0, r.cy - r.h / 2.0, 0.0},
            {r.cx - r.w / 2.0, r.cy + r.h / 2.0, 0.0},
            {r.cx + r.w / 2.0, r.cy + r.h / 2.0, 0.0},
            {r.cx + r.w / 2.0, r.cy - r.h / 2.0, 0.0}};
}

/// Whether the four corners make a rectangle whose sides do not run along the view's axes.
bool turned(const PointList& c) {
    constexpr double within = ReadBackRoundOff::tolerance;   // of a side's length, as a sine
    bool square = true, rectangle = true;
    for (std::size_t i = 0; i < 4; ++i) {
        const Point3 a = c[(i + 1) % 4] - c[i], b = c[(i + 2) % 4] - c[(i + 1) % 4];
        const double la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
        square = square && std::min(std::abs(a.x), std::abs(a.y)) <= within * la;
        rectangle = rectangle && std::abs(a.x * b.x + a.y * b.y) <= within * la * lb;
    }
    return rectangle && !square;
}

/// The view's rectangle as drawn now (was: as the box draws it): read by its corners, the box of
/// them; nothing for an absent outline, and for one the box does not take, draw told why. A
/// rectangle turned is no box: its bounding box would hold more than it shows.
std::optional<Rectangle> readRectangle(const vtlPolyline* outline, drawing& draw, const Rectangle& was) {
    if (!outline || !outline->valid()) return std::nullopt;
    // a box of no width or height draws a line: its corners are its ends
    const PointList drawn = outlineCorners(cornersOf(was), {}, true).corners;
    OutlineCorners read = cornersLike(*outline, draw.drawing_scale, drawn, true);
    if (read.fault.empty() && read.corners.size() == 4 && turned(read.corners)) read.fault = "it is turned, where a box keeps its sides square to the view";
    if (!read.fault.empty()) {
        draw.outlineNotRead(outline->handle(), read.fault);
        return std::nullopt;
    }
    const auto [left, right] = std::ranges::minmax(read.corners | std::views::transform(&Point3::x));
    const auto [bottom, top] = std::ranges::minmax(read.corners | std::views::transform(&Point3::y));
    return Rectangle{(left + right) * 0.5, (bottom + top) * 0.5, right - left, top - bottom};
}

/// The view's rectangle read into the box's numbers it shows: its centre (x along, y up; across
/// = -1 where the view's x runs against the box's) and its two sizes.
bool readInto(const vtlPolyline* outline, drawing& draw, double& x, double& y, double& w, double& h,
              double across = 1.0) {
    const auto r = readRectangle(outline, draw, {across * x, y, w, h});
    if (!r) return false;
    x = across * r->cx;
    y = r->cy;
    w = r->w;
    h = r->h;
    return true;
}

}  // namespace

bool readTop(const vtlPolyline* outline, drawing& draw, Box& box) {
    return readInto(outline, draw, box.ref.x, box.ref.y, box.Length, box.Width);
}

bool readSide(const vtlPolyline* outline, drawing& draw, Box& box) {
    return readInto(outline, draw, box.ref.x, box.ref.z, box.Length, box.Height);
}

bool readFront(const vtlPolyline* outline, drawing& draw, Box& box) {
    return readInto(outline, draw, box.ref.y, box.ref.z, box.Width, box.Height, -1.0);
}

const vtlPolyline* ofView(const std::string& view, const vtlPolyline* top, const vtlPolyline* side,
                          const vtlPolyline* front) {
    if (view == "TOP") return top;
    if (view == "SIDE") return side;
    if (view == "FRONT") return front;
    return nullptr;
}

bool hitAny(std::string_view handle, std::initializer_list<const vtlPolyline*> outlines) {
    const std::string text(handle);
    return std::any_of(outlines.begin(), outlines.end(),
                       [&](const vtlPolyline* o) { return Functions::handleMatches(o, text); });
}

void select(const drawing* draw, const vtlPolyline* outline) {
    if (outline && outline->entity() && draw && draw->mydoc) Functions::selectWithGrips(*draw->mydoc, *outline->entity());
}

Box readBox(const XData& x, const std::string& prefix, std::int32_t version) {
    auto number = [&](const char* name) { return x.getDoubleParam(prefix + name, version, 0.0); };
    return {{number("refX"), number("refY"), number("refZ")}, number("width"), number("height"), number("length")};
}

void saveBox(SkippingKeyWriter& put, const Box& box) {
    put("refX", [&] { return box.ref.x; });
    put("refY", [&] { return box.ref.y; });
    put("refZ", [&] { return box.ref.z; });
    put("width", [&] { return box.Width; });
    put("height", [&] { return box.Height; });
    put("length", [&] { return box.Length; });
}

std::string handleOf(const std::unique_ptr<vtlPolyline>& outline) {
    if (!outline || !outline->valid()) throw std::runtime_error("no outline");
    return outline->handle();
}

}  // namespace BoxOutlines
