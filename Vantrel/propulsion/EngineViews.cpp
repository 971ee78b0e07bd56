/*
 * Draws an engine as one block reference in each of the top, side and front views, and reports the
 * body's extents. A view either inserts the record's drawing file or builds a named block from the
 * record's dimensions, with the reference point as its origin. The top and side views share
 * createPlanView and differ in the axis, offset, size and angle handed to it; the front view has
 * its own layout. Built blocks carry the engine's handle in their names and freeViews finds them
 * by it, so the handle must not change between drawing and freeing.
 */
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
    // Without a propeller the body is a plain box from x = 0 to L about the axis; sign, shaft and
    // offset play no part.
    if (!propDriven) return {{0, 0, 0}, {0, B / 2, 0}, {L, B / 2, 0}, {L, -B / 2, 0}, {0, -B / 2, 0}};
    const SizingFactorsList& f = sf();
    const double Df = f.prop_flange_diameter(), Tf = f.prop_flange_thickness(), Ds = f.prop_shaft_diameter();
    // The twelve points run round flange, shaft and body, with s mirroring x for a pusher. With Ox
    // = 0.3 and L = 1.0 the body spans x = 0.3 to 1.3 for a tractor and -0.3 to -1.3 for a pusher.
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
    // The references go before the blocks they point to.
    Macros::freeEntity(top_outline);
    Macros::freeEntity(side_outline);
    Macros::freeEntity(front_outline);
    for (const char* word : {"EngineFrontView", "EngineSideView", "EngineTopView"})
        Macros::freeNamedBlock(doc, word + std::to_string(engine_handle));
}

void EngineClass::createTopView(cad::Document& doc) {
    createPlanView(doc, "EngineTopView", ref_point.y, engine->drawing_top_view, engine->prop_offset.y, engine->Width,
                   yaw_angle, "TOP-PROPULSION", top_outline);
}

void EngineClass::createSideView(cad::Document& doc) {
    createPlanView(doc, "EngineSideView", ref_point.z, engine->drawing_side_view, engine->prop_offset.z,
                   engine->Height, -pitch_angle, "SIDE-PROPULSION", side_outline);
}

void EngineClass::createPlanView(cad::Document& doc, const std::string& word, double across, const std::string& file,
                                 double offset, double size, double rotation, const std::string& layer,
                                 std::unique_ptr<vtlBlockInsert>& member) {
    const double dscale = draw->drawing_scale;
    const Point3 ins_pt{ref_point.x * dscale, across * dscale, 0.0};
    const double xsign = isTractor() ? 1.0 : -1.0;
    member = std::make_unique<vtlBlockInsert>();
    if (file != "none") {
        // One file unit is a metre; a pusher's drawing is mirrored in x.
        member->createBlockInsert(doc, ins_pt, Paths::getFullPath("Engines", file), xsign * dscale, dscale, rotation,
                                  layer);
        return;
    }
    cad::Block& blk = ViewBlocks::addBlock(doc, word + std::to_string(engine_handle));
    PointList pts = bodyOutline(propDriven(), xsign, engine->prop_offset.x, engine->Length, offset, size);
    // The points are scaled here, so the block is inserted at scale 1; a drawing file is scaled on
    // insertion instead.
    Macros::scalePoints(pts, dscale);
    ViewBlocks::addPolyline(blk, pts, true);
    member->createBlockInsert(doc, ins_pt, blk.name(), 1.0, 1.0, rotation, layer);
}

void EngineClass::createFrontView(cad::Document& doc) {
    const double dscale = draw->drawing_scale;
    // Model y runs towards negative x in this view, hence the sign.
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
            // The body lies opposite to the flange's offset: at -Oy in model y, which the mirrored
            // axis turns into +Oy here, and at -Oz in height.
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
    // The offset leads from the body to the flange, so it is subtracted to reach the body's
    // centre. With z = 1.0, offset 0.1 and height 0.6 the top is at 1.2 and the bottom at 0.6. A
    // record must be set, as it is not tested here.
    return ref_point.z - engine->prop_offset.z + engine->Height / 2.0;
}

double EngineClass::getEngineBottom() const {
    return ref_point.z - engine->prop_offset.z - engine->Height / 2.0;
}

double EngineClass::getEngineWidth() const { return engine->Width; }

double EngineClass::getEngineHeight() const { return engine->Height; }

double EngineClass::getEngineLength() const { return engine->Length; }
