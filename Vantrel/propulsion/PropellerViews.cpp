#include "propulsion/PropellerClass.h"

#include "core/numerics/PointListHelpers.h"
#include "document/LayerZeroActive.h"
#include "document/drawing.h"
#include "propulsion/EngineClass.h"
#include "propulsion/ViewBlocks.h"

#include "cad/model/Document.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979;

Point3 rotated(const Point3& p, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

}  // namespace

void PropellerClass::createViews() {
    createFrontView();
    createSideView();
    createTopView();
}

void PropellerClass::createFrontView() {
    cad::Document& doc = *mydrawing->mydoc;
    LayerZeroActive zero(doc);
    const double dscale = mydrawing->drawing_scale;
    const Point3 base{0.0, 0.0, 0.0};
    const Point3 ins_pt{-ref_point.y * dscale, ref_point.z * dscale, 0.0};
    cad::Block& blk = ViewBlocks::addBlock(doc, "PropFrontView" + std::to_string(engine_handle));

    const double t = hub_thickness, rh = hub_radius, c = mean_chord, R = radius;
    const double r0 = std::max(cutout, rh);
    // The blade root is as wide as the hub is thick, on the hub's circle.
    const double rootY = rh > t ? std::sqrt(rh * rh - (t / 2) * (t / 2)) : 0.0;
    const double rootX = rh > t ? t / 2 : 0.0;
    PointList blade{{-rootX, rootY, 0}, {-c / 2, r0, 0}, {-c / 2, R, 0}, {c / 2, R, 0}, {c / 2, r0, 0}, {rootX, rootY, 0}};
    Macros::scalePoints(blade, dscale);

    ViewBlocks::addCircle(blk, base, rh * dscale);
    for (int i = 1; i <= number_blades; ++i) {
        const double angle = (i - 1) * 2.0 * PI / number_blades + PI / 4.0;
        PointList turned;
        for (const Point3& p : blade) turned.push_back(rotated(p, angle));
        ViewBlocks::addPolyline(blk, turned, false);
    }
    front_outline = std::make_unique<vtlBlockInsert>();
    front_outline->createBlockInsert(doc, ins_pt, blk.name(), 1.0, 1.0, 0.0, "FRONT-PROPULSION");
}

namespace {

/// The edge-on view of the side and top blocks: spinner, hub and two blades.
void drawEdgeOn(cad::Block& blk, double xsign, double t, double rh, double R, double L, double curvature, double tip,
                double dscale) {
    if (L > 1e-8) {
        PointList spinner{{-t * xsign, rh, 0}, {-(t + L) * xsign, 0, 0}, {-t * xsign, -rh, 0}};
        Macros::scalePoints(spinner, dscale);
        ViewBlocks::addPolyline(blk, spinner, false, {xsign * curvature, xsign * curvature, 0.0});
    }
    PointList outline{{-t * xsign, -rh, 0},
                      {-t * xsign, rh, 0},
                      {(-t / 2 - tip / 2) * xsign, R, 0},
                      {(-t / 2 + tip / 2) * xsign, R, 0},
                      {0, rh, 0},
                      {0, -rh, 0},
                      {(-t / 2 + tip / 2) * xsign, -R, 0},
                      {(-t / 2 - tip / 2) * xsign, -R, 0}};
    Macros::scalePoints(outline, dscale);
    ViewBlocks::addPolyline(blk, outline, true);
}

}  // namespace

void PropellerClass::createSideView() {
    const double pitch = myengine ? myengine->pitch_angle : 0.0;
    createEdgeOnView("PropSideView", {ref_point.x, ref_point.z, 0.0}, -pitch, "SIDE-PROPULSION", side_outline);
}

void PropellerClass::createTopView() {
    createEdgeOnView("PropTopView", {ref_point.x, ref_point.y, 0.0}, 0.0, "TOP-PROPULSION", top_outline);
}

void PropellerClass::createEdgeOnView(const std::string& word, Point3 at, double rotation, const std::string& layer,
                                      std::unique_ptr<vtlBlockInsert>& member) {
    cad::Document& doc = *mydrawing->mydoc;
    LayerZeroActive zero(doc);
    const double dscale = mydrawing->drawing_scale;
    cad::Block& blk = ViewBlocks::addBlock(doc, word + std::to_string(engine_handle));
    drawEdgeOn(blk, isTractor() ? 1.0 : -1.0, hub_thickness, hub_radius, radius, spinner_length, spinner_curvature,
               thickness * mean_chord, dscale);
    member = std::make_unique<vtlBlockInsert>();
    member->createBlockInsert(doc, {at.x * dscale, at.y * dscale, 0.0}, blk.name(), 1.0, 1.0, rotation, layer);
}
