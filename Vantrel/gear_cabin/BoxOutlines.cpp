#include "gear_cabin/BoxOutlines.h"

#include "core/drawing/CadLookup.h"
#include "core/numerics/PointListHelpers.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "propulsion/ComponentKeys.h"

#include <stdexcept>

namespace BoxOutlines {

std::optional<Extents> getExtents(const vtlPolyline* outline, double dscale) {
    if (!outline || !outline->valid()) return std::nullopt;
    PointList pts = outline->coordinates();
    if (pts.empty()) return std::nullopt;
    Macros::scalePoints(pts, 1.0 / dscale);
    Extents e{1000.0, -1000.0, 1000.0, -1000.0};
    for (const Point3& p : pts) {
        if (e.minx > p.x) e.minx = p.x;
        if (e.maxx < p.x) e.maxx = p.x;
        if (e.miny > p.y) e.miny = p.y;
        if (e.maxy < p.y) e.maxy = p.y;
    }
    return e;
}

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

bool readTop(const vtlPolyline* outline, double dscale, Box& box) {
    const auto e = getExtents(outline, dscale);
    if (!e) return false;
    box.Length = e->maxx - e->minx;
    box.Width = e->maxy - e->miny;
    box.ref.x = (e->minx + e->maxx) * 0.5;
    box.ref.y = (e->miny + e->maxy) * 0.5;
    return true;
}

bool readSide(const vtlPolyline* outline, double dscale, Box& box) {
    const auto e = getExtents(outline, dscale);
    if (!e) return false;
    box.Length = e->maxx - e->minx;
    box.Height = e->maxy - e->miny;
    box.ref.x = (e->minx + e->maxx) * 0.5;
    box.ref.z = (e->miny + e->maxy) * 0.5;
    return true;
}

bool readFront(const vtlPolyline* outline, double dscale, Box& box) {
    const auto e = getExtents(outline, dscale);
    if (!e) return false;
    box.Width = e->maxx - e->minx;
    box.Height = e->maxy - e->miny;
    box.ref.y = (e->minx + e->maxx) * -0.5;
    box.ref.z = (e->miny + e->maxy) * 0.5;
    return true;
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
