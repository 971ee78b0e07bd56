#include "core/drawing/CadLookup.h"
#include "core/numerics/Functions.h"
#include "core/numerics/PointListHelpers.h"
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
    const std::int32_t view = side ? sideView : topView;
    const std::int32_t other = side ? topView : sideView;
    const double dscale = mydocument->drawing_scale();
    auto& outline = side ? side_outline : top_outline;
    auto& block1 = side ? side_block1 : top_block1;
    auto& block2 = side ? side_block2 : top_block2;
    // The view's vertical drawing coordinate: y in the top view, z in the side view.
    double& refLateral = side ? ref_point.z : ref_point.y;
    const bool planform = side ? !drawHorizontal() : drawHorizontal();

    if (planform) {
        if (nSegments() == 1) {
            if (!outline || !outline->valid()) {
                // The user erased the outline: draw it again from the model.
                freeView(view);
                drawView(view);
                return;
            }
            OutlineCorners read = cornersLike(*outline, dscale, outlineAsPlaced(view));
            if (!read.fault.empty()) {
                mydocument->outlineNotRead(outline->handle(), read.fault);
                Macros::freeEntity(outline);
                drawView(view);
                return;
            }
            PointList& pts = read.corners;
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
            refLateral = Cl;
            const double projected = 0.5 * (pt2.y + pt3.y) - Cl;
            seg.semi_span = projected / (side ? std::cos(seg.Dihedral - std::numbers::pi / 2) : std::cos(seg.Dihedral));
            if (seg.semi_span < tiny) seg.semi_span = tiny;
            seg.taper_ratio = new_tip_chord / seg.root_chord;
            seg.Sweep = std::atan(((pt2.x + 0.25 * new_tip_chord) - (lex + 0.25 * seg.root_chord)) / seg.semi_span);

            // Written back tidied: a streamwise tip, the root on the centre line.
            pt2.y = pt3.y = 0.5 * (pt2.y + pt3.y);
            pt1 = {lex, Cl, 0.0};
            pt4 = {tex, Cl, 0.0};
            Macros::scalePoints(pts, dscale);
            outline->coordinates(pts);
            outline->closed(side || !Symmetric);
        } else {
            if (!holds(block1)) {
                freeView(view);
                drawView(view);
                return;
            }
            const Point3 at = *block1->insertionPoint();
            ref_point.x = at.x / dscale;
            refLateral = at.y / dscale;
            unstretch(*block1);
        }
        recalcValues();
    } else {
        bool rebuild_view = false;
        if (!holds(block1)) {
            rebuild_view = true;
        } else {
            const Point3 at = *block1->insertionPoint();
            ref_point.x = at.x / dscale;
            refLateral = at.y / dscale;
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
    }
    freeView(frontView);
    freeView(other);
    drawView(other);
    drawView(frontView);

    for (IControlSurface* cs : {inboard_cs.get(), outboard_cs.get()}) {
        if (!cs) continue;
        if (side) cs->resyncSideView();
        else cs->resyncTopView();
    }
    if (biplane) biplane->update();
}

void LiftingSurfaceClass::resyncFrontView() {
    const double dscale = mydocument->drawing_scale();
    if (nSegments() == 1) {
        const OutlineCorners read = front_outline && front_outline->valid()
                                        ? cornersLike(*front_outline, dscale, outlineAsPlaced(frontView))
                                        : OutlineCorners{};
        if (read.corners.empty()) {
            // An erased outline, or a shape of other corners, cannot be read: the model draws it again.
            if (!read.fault.empty()) mydocument->outlineNotRead(front_outline->handle(), read.fault);
            freeView(frontView);
            createFrontView();
        } else {
            const PointList& pts = read.corners;
            const double root_z = 0.5 * (pts[0].y + pts[3].y);
            const double root_y = Symmetric ? 0.0 : -0.5 * (pts[0].x + pts[3].x);
            const double tip_z = 0.5 * (pts[1].y + pts[2].y);
            const double tip_y = -0.5 * (pts[1].x + pts[2].x);
            const double new_semi_span = std::hypot(tip_y - root_y, tip_z - root_z);
            const double new_dihedral = Functions::atan2(tip_z - root_z, tip_y - root_y);
            LiftingSurfaceSegment& seg = *segment(0);
            const bool changed = std::abs(root_y - ref_point.y) > tiny || std::abs(root_z - ref_point.z) > tiny ||
                                 std::abs(seg.semi_span - new_semi_span) > tiny ||
                                 std::abs(seg.Dihedral - new_dihedral) > tiny;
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
    } else if (holds(front_block)) {
        const Point3 at = *front_block->insertionPoint();
        ref_point.y = -at.x / dscale;
        ref_point.z = at.y / dscale;
        unstretch(*front_block);
        recalcValues();
        freeView(sideView);
        freeView(topView);
        createTopView();
        createSideView();
    } else {
        freeView(frontView);
        createFrontView();
    }
    for (IControlSurface* cs : {inboard_cs.get(), outboard_cs.get()})
        if (cs) cs->resyncFrontView();
    if (biplane) biplane->update();
}
