#include "propulsion/EngineClass.h"

#include "core/drawing/CadLookup.h"
#include "core/files/Paths.h"
#include "core/numerics/PointListHelpers.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "propulsion/ViewBlocks.h"

#include "cad/model/Document.h"

namespace {

/// Across is model y in the top view, model z in the side view; A the offset, B the size across.
PointList bodyOutline(bool propDriven, double s, double Ox, double L, double A, double B) {
    if (!propDriven) return {{0, 0, 0}, {0, B / 2, 0}, {L, B / 2, 0}, {L, -B / 2, 0}, {0, -B / 2, 0}};
    const SizingFactorsList& f = sf();
    const double Df = f.prop_flange_diameter(), Tf = f.prop_flange_thickness(), Ds = f.prop_shaft_diameter();
    return {{0, -Df / 2, 0},          {0, Df / 2, 0},          {s * Tf, Df / 2, 0},         {s * Tf, Ds / 2, 0},
            {s * Ox, Ds / 2, 0},      {s * Ox, B / 2 - A, 0},  {s * (Ox + L), B / 2 - A, 0}, {s * (Ox + L), -B / 2 - A, 0},
            {s * Ox, -B / 2 - A, 0},  {s * Ox, -Ds / 2, 0},    {s * Tf, -Ds / 2, 0},        {s * Tf, -Df / 2, 0}};
}

}  // namespace

void EngineClass::createViews(cad::Document& doc) {
    createTopView(doc);
    createSideView(doc);
    createFrontView(doc);
}

void EngineClass::freeViews(cad::Document& doc) {
    Macros::freeEntity(top_outline);
    Macros::freeEntity(side_outline);
    Macros::freeEntity(front_outline);
    for (const char* word : {"EngineFrontView", "EngineSideView", "EngineTopView"})
        Macros::freeNamedBlock(doc, word + std::to_string(engine_handle));
}

void EngineClass::createTopView(cad::Document& doc) {
    const double dscale = draw->drawing_scale;
    const Point3 ins_pt{ref_point.x * dscale, ref_point.y * dscale, 0.0};
    const double xsign = isTractor() ? 1.0 : -1.0;
    top_outline = std::make_unique<vtlBlockInsert>();
    if (engine->drawing_top_view == "none") {
        const std::string blk_name = "EngineTopView" + std::to_string(engine_handle);
        cad::Block& top_block = ViewBlocks::addBlock(doc, blk_name);
        PointList pts = bodyOutline(propDriven(), xsign, engine->prop_offset.x, engine->Length, engine->prop_offset.y,
                                    engine->Width);
        Macros::scalePoints(pts, dscale);
        ViewBlocks::addPolyline(top_block, pts, true);
        top_outline->createBlockInsert(doc, ins_pt, top_block.name(), 1.0, 1.0, yaw_angle, "TOP-PROPULSION");
    } else {
        top_outline->createBlockInsert(doc, ins_pt, Paths::getFullPath("Engines", engine->drawing_top_view),
                                       xsign * dscale, dscale, yaw_angle, "TOP-PROPULSION");
    }
}

void EngineClass::createSideView(cad::Document& doc) {
    const double dscale = draw->drawing_scale;
    const Point3 ins_pt{ref_point.x * dscale, ref_point.z * dscale, 0.0};
    const double xsign = isTractor() ? 1.0 : -1.0;
    side_outline = std::make_unique<vtlBlockInsert>();
    if (engine->drawing_side_view == "none") {
        const std::string blk_name = "EngineSideView" + std::to_string(engine_handle);
        cad::Block& side_block = ViewBlocks::addBlock(doc, blk_name);
        PointList pts = bodyOutline(propDriven(), xsign, engine->prop_offset.x, engine->Length, engine->prop_offset.z,
                                    engine->Height);
        Macros::scalePoints(pts, dscale);
        ViewBlocks::addPolyline(side_block, pts, true);
        side_outline->createBlockInsert(doc, ins_pt, side_block.name(), 1.0, 1.0, -pitch_angle, "SIDE-PROPULSION");
    } else {
        side_outline->createBlockInsert(doc, ins_pt, Paths::getFullPath("Engines", engine->drawing_side_view),
                                        xsign * dscale, dscale, -pitch_angle, "SIDE-PROPULSION");
    }
}

void EngineClass::createFrontView(cad::Document& doc) {
    const double dscale = draw->drawing_scale;
    const Point3 ins_pt{-ref_point.y * dscale, ref_point.z * dscale, 0.0};
    front_outline = std::make_unique<vtlBlockInsert>();
    if (engine->drawing_front_view != "none") {
        front_outline->createBlockInsert(doc, ins_pt, Paths::getFullPath("Engines", engine->drawing_front_view),
                                         dscale, dscale, 0.0, "FRONT-PROPULSION");
        return;
    }
    const std::string blk_name = "EngineFrontView" + std::to_string(engine_handle);
    cad::Block& front_block = ViewBlocks::addBlock(doc, blk_name);
    const double W = engine->Width, H = engine->Height;
    const double Oy = engine->prop_offset.y, Oz = engine->prop_offset.z;
    const Point3 zero_pt{0.0, 0.0, 0.0};
    if (propDriven()) {
        if (engine->engine_type == "turboprop") {
            ViewBlocks::addEllipse(front_block, {Oy * dscale, -Oz * dscale, 0.0}, W / 2 * dscale, H / 2 * dscale);
        } else {
            PointList pts{{Oy - W / 2, -Oz - H / 2, 0},
                          {Oy - W / 2, H / 2 - Oz, 0},
                          {Oy + W / 2, H / 2 - Oz, 0},
                          {Oy + W / 2, -Oz - H / 2, 0}};
            Macros::scalePoints(pts, dscale);
            ViewBlocks::addPolyline(front_block, pts, true);
        }
        const SizingFactorsList& f = sf();
        ViewBlocks::addCircle(front_block, zero_pt, f.prop_flange_diameter() / 2 * dscale);
        ViewBlocks::addCircle(front_block, zero_pt, f.prop_shaft_diameter() / 2 * dscale);
    } else {
        ViewBlocks::addEllipse(front_block, zero_pt, W / 2 * dscale, H / 2 * dscale);
    }
    front_outline->createBlockInsert(doc, ins_pt, front_block.name(), 1.0, 1.0, 0.0, "FRONT-PROPULSION");
}

double EngineClass::getEngineTop() const {
    return ref_point.z - engine->prop_offset.z + engine->Height / 2.0;
}

double EngineClass::getEngineBottom() const {
    return ref_point.z - engine->prop_offset.z - engine->Height / 2.0;
}

double EngineClass::getEngineWidth() const { return engine->Width; }

double EngineClass::getEngineHeight() const { return engine->Height; }

double EngineClass::getEngineLength() const { return engine->Length; }
