#include "core/drawing/CadLookup.h"
#include "core/numerics/PointListHelpers.h"
#include "core/errors/VtError.h"
#include "document/Components.h"
#include "document/LayerZeroActive.h"
#include "document/vtlBlockInsert.h"
#include "document/vtlPolyline.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/SectionCalls.h"
#include "lifting_surfaces/SurfaceDocument.h"

#include "cad/model/Block.h"

#include <cmath>

namespace {

enum class View { Top, Side, Front };

/// Drawing (X, Y) of a surface-frame point in a view.
Point3 viewPoint(View v, const Point3& p) {
    switch (v) {
    case View::Top: return {p.x, p.y, 0.0};
    case View::Side: return {p.x, p.z, 0.0};
    case View::Front: return {-p.y, p.z, 0.0};
    }
    return {};
}

std::string layerOf(View v, const std::string& ls_type) {
    static const char* const prefixes[] = {"TOP-", "SIDE-", "FRONT-"};
    return prefixes[static_cast<int>(v)] + ls_type;
}

std::string blockBaseName(View v) {
    static const char* const names[] = {"WingTopView", "WingSideView", "WingFrontView"};
    return names[static_cast<int>(v)];
}

std::string sectionBlockName(murvane::IAirfoil* section) {
    std::string name;
    if (!section || section->getBlockName(&name) != com::S_OK)
        throw VtError(vtErrBadArgument, "LiftingSurfaceClass.createView", "A segment has no airfoil section to draw.");
    return name;
}

}  // namespace

std::string LiftingSurfaceClass::viewBlockName(std::int32_t view) const {
    return blockBaseName(static_cast<View>(view)) + std::to_string(ls_handle);
}

PointList LiftingSurfaceClass::planformOutline(bool side) const {
    const View v = side ? View::Side : View::Top;
    PointList pts;
    for (const auto& seg : segments) pts.push_back(viewPoint(v, seg->getPoint(0.0, 0.0)));
    const LiftingSurfaceSegment& last = *segments.back();
    pts.push_back(viewPoint(v, last.getPoint(1.0, 0.0)));
    pts.push_back(viewPoint(v, last.getPoint(1.0, 1.0)));
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) pts.push_back(viewPoint(v, (*it)->getPoint(0.0, 1.0)));
    return pts;
}

PointList LiftingSurfaceClass::outlineAboutReference(std::int32_t view) const {
    const View v = static_cast<View>(view);
    return v == View::Front ? thicknessOutline() : planformOutline(v == View::Side);
}

PointList LiftingSurfaceClass::outlineAsPlaced(std::int32_t view) const {
    PointList pts = outlineAboutReference(view);
    const Point3 R = viewPoint(static_cast<View>(view), ref_point);
    for (Point3& p : pts) p = p + R;
    return pts;
}

PointList LiftingSurfaceClass::thicknessOutline() const {
    const std::string source = "LiftingSurfaceClass.createFrontView";
    struct Station {
        Point3 q;
        double h;
    };
    std::vector<Station> stations;
    for (const auto& seg : segments)
        stations.push_back(
            {seg->getPoint(0.0, 0.25), 0.5 * seg->root_chord * section_calls::thickness(seg->root_section.get(), source)});
    const LiftingSurfaceSegment& last = *segments.back();
    stations.push_back(
        {last.getPoint(1.0, 0.25), 0.5 * last.tip_chord() * section_calls::thickness(last.tip_section.get(), source)});

    // Half the thickness each side of the quarter-chord point: along z when flat, along y when upright.
    const bool horizontal = drawHorizontal();
    const auto side = [&](const Station& s, double sign) {
        return horizontal ? Point3{-s.q.y, s.q.z + sign * s.h, 0.0} : Point3{-(s.q.y + sign * s.h), s.q.z, 0.0};
    };
    PointList pts;
    for (const Station& s : stations) pts.push_back(side(s, -1.0));
    for (auto it = stations.rbegin(); it != stations.rend(); ++it) pts.push_back(side(*it, 1.0));
    return pts;
}

namespace {

struct ViewMembers {
    std::unique_ptr<vtlPolyline>& outline;
    std::unique_ptr<vtlBlockInsert>& block1;
    std::unique_ptr<vtlBlockInsert>* block2;   // the front view has none
};

/// An outline of one segment as a polyline, of several as a reference to the view's named block.
void placeOutline(LiftingSurfaceClass& ls, View v, const ViewMembers& m, bool closed) {
    cad::Document& doc = ls.mydocument->mydoc();
    const double s = ls.mydocument->drawing_scale();
    const Point3 R = viewPoint(v, ls.ref_point);
    const std::string layer = layerOf(v, ls.ls_type);
    m.outline.reset();
    m.block1.reset();
    if (m.block2) m.block2->reset();
    const auto view = static_cast<std::int32_t>(v);
    if (ls.nSegments() == 1) {
        PointList pts = ls.outlineAsPlaced(view);
        Macros::scalePoints(pts, s);
        m.outline = std::make_unique<vtlPolyline>();
        m.outline->createPolyline(doc, pts, layer, closed);
        return;
    }
    const std::string name = ls.viewBlockName(view);
    cad::Block* blk = v == View::Top ? nullptr : Functions::findBlock(name, doc);
    if (!blk) blk = &doc.addBlock(name, {0.0, 0.0, 0.0});
    // A block left from an earlier drawing is reused, emptied.
    Macros::clearBlock(*blk);
    PointList pts = ls.outlineAboutReference(view);
    Macros::scalePoints(pts, s);
    cad::PolylineData outline;
    outline.vertices.assign(pts.begin(), pts.end());
    outline.flag = 1;
    blk->add(cad::EntityValue{{}, std::move(outline), {}});
    m.block1 = std::make_unique<vtlBlockInsert>();
    m.block1->createBlockInsert(doc, {R.x * s, R.y * s, 0.0}, name, 1.0, 1.0, 0.0, layer);
}

/// Root and tip section drawings, a drawing unit to a chord, origin on the quarter-chord point.
void placeSections(LiftingSurfaceClass& ls, View v, const ViewMembers& m) {
    cad::Document& doc = ls.mydocument->mydoc();
    const double s = ls.mydocument->drawing_scale();
    const std::string layer = layerOf(v, ls.ls_type);
    const bool top = v == View::Top;
    m.outline.reset();
    m.block1.reset();
    m.block2->reset();
    const auto sigma = [&](double dihedral) {
        if (top) return std::sin(dihedral) > 0.0 ? -1.0 : 1.0;
        return std::cos(dihedral) > 0.0 ? 1.0 : -1.0;
    };
    const auto insert = [&](std::unique_ptr<vtlBlockInsert>& member, const Point3& q, murvane::IAirfoil* section,
                            double chord, double dihedral, double incidence) {
        const Point3 at = viewPoint(v, q + ls.ref_point);
        const double C = chord * s;
        member = std::make_unique<vtlBlockInsert>();
        member->createBlockInsert(doc, {at.x * s, at.y * s, 0.0}, sectionBlockName(section), C, sigma(dihedral) * C,
                                  top ? incidence : -incidence, layer);
    };
    const LiftingSurfaceSegment& root = *ls.segment(0);
    insert(m.block1, root.getPoint(0.0, 0.25), root.root_section.get(), root.root_chord, root.Dihedral,
           root.root_incidence);
    const LiftingSurfaceSegment& tip = *ls.segment(ls.nSegments() - 1);
    if (tip.tip_chord() * s > 1e-8)
        insert(*m.block2, tip.getPoint(1.0, 0.25), tip.tip_section.get(), tip.tip_chord(), tip.Dihedral,
               tip.root_incidence + tip.Twist);
}

}  // namespace

void LiftingSurfaceClass::createTopView() {
    LayerZeroActive zero(mydocument->mydoc());
    const ViewMembers m{top_outline, top_block1, &top_block2};
    const bool mirrored = Symmetric || Twin;
    // A symmetric half stays open along its root chord, where its mirror image joins it.
    if (drawHorizontal()) placeOutline(*this, View::Top, m, !Symmetric);
    else placeSections(*this, View::Top, m);
    if (!mirrored) return;
    if (top_outline) top_outline->setMirror();
    if (top_block1) top_block1->setMirror();
    if (top_block2) top_block2->setMirror();
}

void LiftingSurfaceClass::createSideView() {
    LayerZeroActive zero(mydocument->mydoc());
    const ViewMembers m{side_outline, side_block1, &side_block2};
    if (drawHorizontal()) placeSections(*this, View::Side, m);
    else placeOutline(*this, View::Side, m, true);
}

void LiftingSurfaceClass::createFrontView() {
    LayerZeroActive zero(mydocument->mydoc());
    const ViewMembers m{front_outline, front_block, nullptr};
    placeOutline(*this, View::Front, m, true);
    if (!(Symmetric || Twin)) return;
    if (front_outline) front_outline->setMirror();
    if (front_block) front_block->setMirror();
}

void LiftingSurfaceClass::update() {
    recalcValues();
    freeViews();
    createTopView();
    createSideView();
    createFrontView();
    if (inboard_cs) inboard_cs->update();
    if (outboard_cs) outboard_cs->update();
    if (biplane) biplane->update();
    if (fuel_tank) fuel_tank->update();
}

bool LiftingSurfaceClass::putRootOnCentreLine() {
    if (!Symmetric || ref_point.y == 0.0) return false;
    ref_point.y = 0.0;
    update();
    return true;
}
