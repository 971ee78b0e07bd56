#include "core/drawing/CadLookup.h"
#include "core/numerics/Functions.h"
#include "core/numerics/PointListHelpers.h"
#include "core/numerics/ReadBackRoundOff.h"
#include "document/Components.h"
#include "document/OutlineCorners.h"
#include "document/vtlBlockInsert.h"
#include "document/vtlPolyline.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/SurfaceDocument.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr std::int32_t topView = 0, sideView = 1, frontView = 2;
constexpr double tiny = 1e-8;
constexpr const char* offCentreLine = "a symmetric surface cannot move off the centre line";

/// Once into [-pi, pi]: a block turned a whole turn reads as the angle it shows.
double inRange(double a) {
    if (a < -Functions::PI) return a + Functions::TWO_PI;
    if (a > Functions::PI) return a - Functions::TWO_PI;
    return a;
}

/// x where the edge through a and b meets the line at height cl; the mean x when the edge runs along it.
double edgeAt(const Point3& a, const Point3& b, double cl) {
    if (std::abs(b.y - a.y) > tiny) return ((b.y - cl) * a.x - (a.y - cl) * b.x) / (b.y - a.y);
    return 0.5 * (a.x + b.x);
}

/// Back to X scale 1 and no rotation: a planform block may only be moved.
void unstretch(vtlBlockInsert& b) {
    if (std::abs(b.Xscale() - 1.0) > tiny || std::abs(b.rotation()) > tiny) {
        b.Xscale(1.0);
        b.rotation(0.0);
    }
}

bool holds(const std::unique_ptr<vtlBlockInsert>& b) { return b && b->valid(); }

}  // namespace

void LiftingSurfaceClass::freeView(std::int32_t view) {
    if (view == topView) {
        Macros::freeEntity(top_outline);
        Macros::freeEntity(top_block1);
        Macros::freeEntity(top_block2);
    } else if (view == sideView) {
        Macros::freeEntity(side_outline);
        Macros::freeEntity(side_block1);
        Macros::freeEntity(side_block2);
    } else {
        Macros::freeEntity(front_outline);
        Macros::freeEntity(front_block);
    }
    Macros::freeNamedBlock(mydocument->mydoc(), viewBlockName(view));
}

void LiftingSurfaceClass::freeViews() {
    for (std::int32_t view : {frontView, sideView, topView}) freeView(view);
}

void LiftingSurfaceClass::drawView(std::int32_t view) {
    if (view == topView) createTopView();
    else if (view == sideView) createSideView();
    else createFrontView();
}

void LiftingSurfaceClass::resyncTopView() {
    resyncPlanformView(false);
}

void LiftingSurfaceClass::resyncSideView() {
    resyncPlanformView(true);
}

void LiftingSurfaceClass::resyncPlanformView(bool side) {
    const std::vector<double> before = placeAndShape();
    const bool planform = side ? !drawHorizontal() : drawHorizontal();
    if (planform) {
        if (!(nSegments() == 1 ? readPlanformOutline(side) : readPlanformBlock(side))) return;
        recalcValues();
    } else if (!readSectionBlocks(side)) {
        return;
    }
    const std::int32_t other = side ? topView : sideView;
    freeView(frontView);
    freeView(other);
    drawView(other);
    drawView(frontView);
    partsFollow(side ? &IControlSurface::resyncSideView : &IControlSurface::resyncTopView, before);
}

bool LiftingSurfaceClass::movesOffCentreLine(double lateral) const {
    // A root that stays where it was, or comes onto the line, is read: an earlier version kept
    // some beside it, and a design whose root was set beside it reads back onto it.
    using ReadBackRoundOff::alike;
    return Symmetric && !alike(lateral, 0.0) && !alike(ref_point.y + lateral, 0.0);
}

bool LiftingSurfaceClass::readPlanformOutline(bool side) {
    const std::int32_t view = side ? sideView : topView;
    auto& outline = side ? side_outline : top_outline;
    if (!outline || !outline->valid()) {
        // The user erased the outline: draw it again from the model.
        freeView(view);
        drawView(view);
        return false;
    }
    const double dscale = mydocument->drawing_scale();
    // A symmetric half stays open along its root chord, where its mirror image joins it.
    const bool closed = side || !Symmetric;
    const PointList drawn = outlineAsPlaced(view);
    OutlineCorners read = cornersLike(*outline, dscale, drawn, closed);
    const std::optional<Point3> shift = read.fault.empty() ? shiftOf(read.corners, drawn) : std::nullopt;
    if (shift && !side && movesOffCentreLine(shift->y)) read.fault = offCentreLine;
    if (!read.fault.empty()) {
        mydocument->outlineNotRead(outline->handle(), read.fault);
        Macros::freeEntity(outline);
        drawView(view);
        return false;
    }
    PointList pts;
    if (shift) {
        // moved whole: the surface goes with it, its span, chords and angles kept
        ref_point.x += shift->x;
        if (side) ref_point.z += shift->y;
        else ref_point.y = Symmetric ? 0.0 : ref_point.y + shift->y;   // a symmetric root on the centre line
        pts = outlineAsPlaced(view);
    } else {
        pts = planformOfCorners(std::move(read.corners), side);
    }
    Macros::scalePoints(pts, dscale);
    outline->coordinates(pts);
    outline->closed(closed);
    return true;
}

PointList LiftingSurfaceClass::planformOfCorners(PointList pts, bool side) {
    Point3& pt1 = pts[0];
    Point3& pt2 = pts[1];
    Point3& pt3 = pts[2];
    Point3& pt4 = pts[3];
    const double Cl = (!side && Symmetric) ? 0.0 : 0.5 * (pt1.y + pt4.y);
    if (pt1.x > pt4.x) std::swap(pt1.x, pt4.x);
    if (pt2.x > pt3.x) std::swap(pt2.x, pt3.x);
    double lex = edgeAt(pt1, pt2, Cl);
    double tex = edgeAt(pt4, pt3, Cl);
    LiftingSurfaceSegment& seg = *segment(0);
    // A vanishing root chord would be divided by: keep a sliver of 4e-6 m instead.
    if (tex - lex < tiny) {
        lex = 0.5 * (lex + tex) - 100.0 * tiny;
        tex = lex + 400.0 * tiny;
    }
    seg.root_chord = tex - lex;
    const double new_tip_chord = pt3.x - pt2.x;
    ref_point.x = lex + 0.25 * seg.root_chord;
    (side ? ref_point.z : ref_point.y) = Cl;
    const double projected = 0.5 * (pt2.y + pt3.y) - Cl;
    seg.semi_span = projected / (side ? std::cos(seg.Dihedral - std::numbers::pi / 2) : std::cos(seg.Dihedral));
    if (seg.semi_span < tiny) seg.semi_span = tiny;
    seg.taper_ratio = new_tip_chord / seg.root_chord;
    seg.Sweep = std::atan(((pt2.x + 0.25 * new_tip_chord) - (lex + 0.25 * seg.root_chord)) / seg.semi_span);

    // Written back tidied: a streamwise tip, the root on the centre line.
    pt2.y = pt3.y = 0.5 * (pt2.y + pt3.y);
    pt1 = {lex, Cl, 0.0};
    pt4 = {tex, Cl, 0.0};
    return pts;
}

bool LiftingSurfaceClass::readPlanformBlock(bool side) {
    const std::int32_t view = side ? sideView : topView;
    auto& block1 = side ? side_block1 : top_block1;
    if (!holds(block1)) {
        freeView(view);
        drawView(view);
        return false;
    }
    const double dscale = mydocument->drawing_scale();
    const Point3 at = *block1->insertionPoint();
    double& lateral = side ? ref_point.z : ref_point.y;
    if (!side && movesOffCentreLine(at.y / dscale - lateral)) {
        mydocument->outlineNotRead(block1->handle(), offCentreLine);
        freeView(view);
        drawView(view);
        return false;
    }
    ref_point.x = at.x / dscale;
    lateral = at.y / dscale;
    unstretch(*block1);
    return true;
}

bool LiftingSurfaceClass::readSectionBlocks(bool side) {
    const std::int32_t view = side ? sideView : topView;
    auto& block1 = side ? side_block1 : top_block1;
    auto& block2 = side ? side_block2 : top_block2;
    const double dscale = mydocument->drawing_scale();
    const bool rebuild_view = !holds(block1);
    if (!rebuild_view) {
        const Point3 at = *block1->insertionPoint();
        if (!side && movesOffCentreLine(at.y / dscale - ref_point.y)) {
            mydocument->outlineNotRead(block1->handle(), offCentreLine);
            freeView(view);
            drawView(view);
            return false;
        }
        ref_point.x = at.x / dscale;
        (side ? ref_point.z : ref_point.y) = at.y / dscale;
        LiftingSurfaceSegment& root = *segment(0);
        root.root_chord = block1->Xscale() / dscale;
        root.root_incidence = inRange(side ? -block1->rotation() : block1->rotation());
        if (holds(block2)) {
            LiftingSurfaceSegment& tip = *segment(nSegments() - 1);
            const Point3 tipAt = *block2->insertionPoint();
            tip.Twist = inRange((side ? -block2->rotation() : block2->rotation()) - tip.root_incidence);
            tip.taper_ratio = block2->Xscale() / dscale / tip.root_chord;
            // Only the direction the view shows is read; the other keeps its extent.
            double dy = 0.0, dz = 0.0;
            if (side) {
                dy = tip.semi_span * std::cos(tip.Dihedral);
                dz = tipAt.y / dscale - (ref_point.z + tip.ref_point.z);
            } else {
                dz = tip.semi_span * std::sin(tip.Dihedral);
                dy = tipAt.y / dscale - (ref_point.y + tip.ref_point.y);
            }
            tip.Dihedral = Functions::atan2(dz, dy);
            tip.semi_span = std::max(std::sqrt(dy * dy + dz * dz), tiny);
            tip.Sweep = std::atan((tipAt.x / dscale - (tip.ref_point.x + ref_point.x)) / tip.semi_span);
        }
        recalcValues();
    }
    // A tip moved across 45 degrees turns the sections into a planform, and back.
    const bool nowPlanform = side ? !drawHorizontal() : drawHorizontal();
    if (nowPlanform || rebuild_view) {
        freeView(view);
        drawView(view);
    }
    return true;
}

void LiftingSurfaceClass::resyncFrontView() {
    const std::vector<double> before = placeAndShape();
    if (nSegments() == 1) readFrontOutline();
    else if (holds(front_block)) readFrontBlock();
    else {
        freeView(frontView);
        createFrontView();
    }
    partsFollow(&IControlSurface::resyncFrontView, before);
}

void LiftingSurfaceClass::readFrontOutline() {
    const double dscale = mydocument->drawing_scale();
    const PointList drawn = outlineAsPlaced(frontView);
    OutlineCorners read = front_outline && front_outline->valid() ? cornersLike(*front_outline, dscale, drawn, true)
                                                                   : OutlineCorners{};
    // the front view's drawing x is -y
    const std::optional<Point3> shift = read.corners.empty() ? std::nullopt : shiftOf(read.corners, drawn);
    if (shift && movesOffCentreLine(-shift->x)) read = {{}, offCentreLine};
    if (read.corners.empty()) {
        // An erased outline, or a shape of other corners, cannot be read: the model draws it again.
        if (!read.fault.empty()) mydocument->outlineNotRead(front_outline->handle(), read.fault);
        freeView(frontView);
        createFrontView();
        return;
    }
    LiftingSurfaceSegment& seg = *segment(0);
    const PointList& pts = read.corners;
    // moved whole, the surface keeps its span and dihedral
    const double root_z = shift ? ref_point.z + shift->y : 0.5 * (pts[0].y + pts[3].y);
    const double root_y = Symmetric ? 0.0 : shift ? ref_point.y - shift->x : -0.5 * (pts[0].x + pts[3].x);
    const double tip_z = 0.5 * (pts[1].y + pts[2].y);
    const double tip_y = -0.5 * (pts[1].x + pts[2].x);
    const double new_semi_span = shift ? seg.semi_span : std::hypot(tip_y - root_y, tip_z - root_z);
    const double new_dihedral = shift ? seg.Dihedral : Functions::atan2(tip_z - root_z, tip_y - root_y);
    const bool changed = std::abs(root_y - ref_point.y) > tiny || std::abs(root_z - ref_point.z) > tiny ||
                         std::abs(seg.semi_span - new_semi_span) > tiny || std::abs(seg.Dihedral - new_dihedral) > tiny;
    if (changed) {
        seg.Dihedral = new_dihedral;
        seg.semi_span = new_semi_span;
        ref_point.z = root_z;
        ref_point.y = root_y;
        recalcValues();
        freeViews();
        createTopView();
        createSideView();
        createFrontView();
    } else if (!read.cornersAlone) {
        // vertices along its edges, corners rounded: the surface draws its own corners
        freeView(frontView);
        createFrontView();
    }
}

void LiftingSurfaceClass::readFrontBlock() {
    const double dscale = mydocument->drawing_scale();
    const Point3 at = *front_block->insertionPoint();
    if (movesOffCentreLine(-at.x / dscale - ref_point.y)) {
        mydocument->outlineNotRead(front_block->handle(), offCentreLine);
        freeView(frontView);
        createFrontView();
        return;
    }
    ref_point.y = -at.x / dscale;
    ref_point.z = at.y / dscale;
    unstretch(*front_block);
    recalcValues();
    freeView(sideView);
    freeView(topView);
    createTopView();
    createSideView();
}

std::vector<double> LiftingSurfaceClass::placeAndShape() const {
    std::vector<double> numbers{ref_point.x, ref_point.y, ref_point.z};
    for (const auto& seg : segments)
        if (seg)
            numbers.insert(numbers.end(), {seg->semi_span, seg->root_chord, seg->taper_ratio, seg->root_incidence,
                                           seg->Twist, seg->Dihedral, seg->Sweep});
    return numbers;
}

void LiftingSurfaceClass::partsFollow(void (IControlSurface::*readBack)(), const std::vector<double>& before) {
    // A part the step did not edit keeps its fractions of the surface: it moves, turns and
    // scales with it as one piece, and stays drawn as it is where the surface stayed.
    const bool moved = placeAndShape() != before;
    for (IControlSurface* cs : {inboard_cs.get(), outboard_cs.get()}) {
        if (!cs) continue;
        if (mydocument->readsBack(*cs)) (cs->*readBack)();
        else if (moved) cs->update();
    }
    // a tank read back is read after every surface, against its surface as it then stands
    if (moved && fuel_tank && !mydocument->readsBack(*fuel_tank)) fuel_tank->update();
    if (biplane) biplane->update();
}
