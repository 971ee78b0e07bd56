// Setting a body up, storing it in the parameter set and reading it back.

#include "bodies/clsBody.h"

#include "core/drawing/CadLookup.h"
#include "core/numerics/PointListHelpers.h"
#include "core/errors/VariableDump.h"
#include "core/numerics/clsBSpline.h"
#include "core/numerics/clsCubicSpline.h"
#include "document/StoredHandles.h"
#include "document/StraightSegments.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"

namespace {

std::string numbered(const std::string& tag, const char* name, std::size_t i) {
    return tag + name + std::to_string(i);
}

/// The handle of a polyline that is there; nothing for a missing one.
std::optional<std::string> handleOf(const std::unique_ptr<vtlPolyline>& p) {
    if (!p || !p->valid()) return std::nullopt;
    return p->handle();
}

}  // namespace

double clsBody::scale() const { return mydrawing->drawing_scale; }

cad::Document& clsBody::doc() const { return *mydrawing->mydoc; }

bool clsBody::validFramePointCount(std::int32_t n) { return n > 0 && n % 4 == 0; }

std::int32_t clsBody::defaultFramePoints() {
    const std::int32_t n = sf().nbody_frame_points();
    return validFramePointCount(n) ? n : 32;
}

std::unique_ptr<ISpline> clsBody::createSpline(std::int32_t spline_flag, const PointList& pts) {
    std::unique_ptr<ISpline> spl;
    if (spline_flag == 2) spl = std::make_unique<clsBSpline>();
    else if (spline_flag == 1) spl = std::make_unique<clsCubicSpline>();
    else return nullptr;
    spl->initialize(pts);
    return spl;
}

void clsBody::initialize(drawing& draw, const Point3& pt, double width_in, double height_in, double length_in,
                         bool Symmetric) {
    mydrawing = &draw;
    ref_point = pt;
    max_width = width_in;
    max_height = height_in;
    Length = length_in;
    force_symmetry = Symmetric;
}

bool clsBody::initializeFromFile(cad::Document& doc, drawing& draw_in, const std::string& tag, const XData& x,
                                 std::int32_t version, bool symmetric) {
    bool incomplete = false;
    mydrawing = &draw_in;
    force_symmetry = symmetric;
    const double s = mydrawing->drawing_scale;
    auto number = [&](const char* name, double def) { return x.getDoubleParam(tag + name, version, def); };
    ref_point = {number("refX", 0.0), number("refY", 0.0), number("refZ", 0.0)};
    max_width = number("maxWidth", 0.0);
    max_height = number("maxHeight", 0.0);
    Length = number("length", 0.0);

    // false when the outline is missing
    auto load = [&](BodyOutline& o, const char* name) {
        o.outline = bindStored<vtlPolyline>(doc, draw_in.held_entities, x, tag + name);
        o.spline.reset();
        o.points.clear();
        if (!o.outline) return false;
        straightSegments(*o.outline);
        o.points = o.outline->coordinates();
        Macros::scalePoints(o.points, 1.0 / s);
        o.spline = createSpline(o.outline->splineFlag(), o.points);
        return true;
    };
    if (!load(side_upper, "sideUpperOutline")) incomplete = true;
    if (!load(side_lower, "sideLowerOutline")) incomplete = true;
    if (!load(top_stbd, force_symmetry ? "topOutline" : "topStarboardOutline")) incomplete = true;
    if (!load(top_port, "topPortOutline") && !force_symmetry) incomplete = true;

    const std::int32_t n = x.getLongParam(tag + "nStations", version);
    if (n < 1) return true;
    const double body_shape = sf().body_shape();
    frames.clear();
    frames.resize(static_cast<std::size_t>(n));
    for (std::size_t i = 1; i <= frames.size(); ++i) {
        Frame& f = frames[i - 1];
        f.station = x.getDoubleParam(numbered(tag, "station", i), version, 0.0);
        f.outline = bindStored<vtlPolyline>(doc, draw_in.held_entities, x, numbered(tag, "frontOutline", i));
        if (f.outline) {
            straightSegments(*f.outline);
            f.points = f.outline->coordinates();
            Macros::scalePoints(f.points, 1.0 / s);
        } else {
            incomplete = true;
        }
        f.height_max_width = x.getDoubleParam(numbered(tag, "heightMaxWidth", i), version, 0.5);
        f.top_shape = x.getDoubleParam(numbered(tag, "topShape", i), version, body_shape);
        f.bottom_shape = x.getDoubleParam(numbered(tag, "bottomShape", i), version, body_shape);
    }
    return incomplete;
}

void clsBody::saveToFile(const std::string& tag, XData& x) const {
    x.setParam(tag + "refX", ref_point.x);
    x.setParam(tag + "refY", ref_point.y);
    x.setParam(tag + "refZ", ref_point.z);
    x.setParam(tag + "maxWidth", max_width);
    x.setParam(tag + "maxHeight", max_height);
    x.setParam(tag + "length", Length);
    auto handle = [&](const std::string& name, const std::unique_ptr<vtlPolyline>& p) {
        if (auto h = handleOf(p)) x.setParam(name, *h);
    };
    handle(tag + "sideUpperOutline", side_upper.outline);
    handle(tag + "sideLowerOutline", side_lower.outline);
    if (force_symmetry) {
        handle(tag + "topOutline", top_stbd.outline);
    } else {
        handle(tag + "topPortOutline", top_port.outline);
        handle(tag + "topStarboardOutline", top_stbd.outline);
    }
    if (frames.empty()) return;
    x.setParam(tag + "nStations", static_cast<std::int32_t>(frames.size()));
    for (std::size_t i = 1; i <= frames.size(); ++i) {
        const Frame& f = frames[i - 1];
        x.setParam(numbered(tag, "station", i), f.station);
        handle(numbered(tag, "frontOutline", i), f.outline);
        x.setParam(numbered(tag, "heightMaxWidth", i), f.height_max_width);
        x.setParam(numbered(tag, "topShape", i), f.top_shape);
        x.setParam(numbered(tag, "bottomShape", i), f.bottom_shape);
    }
}

void clsBody::getShapeParams(std::int32_t idx, double& top_shape_out, double& bottom_shape_out,
                             double& height_max_width_out) const {
    if (idx < 0 || idx >= getNFrontStations()) return;
    const Frame& f = frames[static_cast<std::size_t>(idx)];
    top_shape_out = f.top_shape;
    bottom_shape_out = f.bottom_shape;
    height_max_width_out = f.height_max_width;
}

std::string clsBody::memberDump() const {
    std::vector<double> stations, tops, bottoms, heights;
    for (const Frame& f : frames) {
        stations.push_back(f.station);
        tops.push_back(f.top_shape);
        bottoms.push_back(f.bottom_shape);
        heights.push_back(f.height_max_width);
    }
    return VariableDump()
        .external("mydrawing")
        .add("ref_point.x", ref_point.x)
        .add("ref_point.y", ref_point.y)
        .add("ref_point.z", ref_point.z)
        .add("max_width", max_width)
        .add("max_height", max_height)
        .add("Length", Length)
        .add("front_stations", stations)
        .add("top_shape", tops)
        .add("bottom_shape", bottoms)
        .add("height_max_width", heights)
        .add("force_symmetry", force_symmetry)
        .text();
}
