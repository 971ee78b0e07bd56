/*
 * Draws the control surface as an outline in the view that shows its lifting surface in plan, and
 * reads an edited outline back into the placement. outlineAsPlaced computes the corners from the
 * members, createView draws them, and the resync methods go the other way and then redraw. Every
 * path through a resync ends in createView, so drawing and members agree again even when the
 * outline could not be read. The corner order, trailing edge first and last with the hinge
 * between, is shared by drawing and reading.
 */
#include "control_surfaces/ControlSurfaceClass.h"

#include "core/drawing/CadLookup.h"
#include "core/numerics/Functions.h"
#include "core/numerics/PointListHelpers.h"
#include "document/OutlineCorners.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/LiftingSurfaceSegment.h"
#include "lifting_surfaces/SurfaceDocument.h"

namespace {

// The view's plane: (x, y) in the top view, (x, z) in the side view.
Point3 inView(const Point3& p, bool horizontal) { return horizontal ? Point3{p.x, p.y, 0.0} : Point3{p.x, p.z, 0.0}; }

}  // namespace

// Corners are in design units; createView scales them. The hinge is either a constant fraction of
// chord, which bends with the surface, or a straight line at one x.
PointList ControlSurfaceClass::outlineAsPlaced() const {
    const double ie = inboard_edge;
    const double oe = inboard_edge + Span;
    const double hinge = 1.0 - mean_chord;
    const bool horizontal = ls->drawHorizontal();
    PointList pts;
    pts.push_back(inView(ls->getPoint(ie, 1.0, 0), horizontal));
    if (constant_percent_chord) {
        pts.push_back(inView(ls->getPoint(ie, hinge, 0), horizontal));
        const std::int32_t start_idx = ls->findSegmentIndex(ie);
        const std::int32_t end_idx = ls->findSegmentIndex(oe);
        // Adds a hinge corner at the root of each further segment, where the hinge line may bend.
        // A band from segment 0 to 2 gets two of them, six corners in all.
        for (std::int32_t idx = start_idx + 1; idx <= end_idx; ++idx) {
            const LiftingSurfaceSegment* seg = ls->segment(idx);
            if (seg && ls->semi_span != 0.0)
                pts.push_back(inView(ls->getPoint(seg->root_Offset / ls->semi_span, hinge, 0), horizontal));
        }
        pts.push_back(inView(ls->getPoint(oe, hinge, 0), horizontal));
    } else {
        // Taken at the middle of the band, as hingeX does, so the drawn hinge is the one the areas
        // are computed with.
        const double xval = ls->getPoint(ie + Span / 2.0, hinge, 0).x;
        Point3 inner = inView(ls->getPoint(ie, hinge, 0), horizontal);
        Point3 outer = inView(ls->getPoint(oe, hinge, 0), horizontal);
        inner.x = xval;
        outer.x = xval;
        pts.push_back(inner);
        pts.push_back(outer);
    }
    pts.push_back(inView(ls->getPoint(oe, 1.0, 0), horizontal));
    return pts;
}

void ControlSurfaceClass::createView() {
    checkValues();
    ISurfaceDocument& doc = document();
    // Freed before the stabilator test, so a surface that has become a stabilator loses its old
    // outline.
    Macros::freeEntity(outline);
    if (csType() == "Stabilator") return;

    const bool horizontal = ls->drawHorizontal();
    PointList pts = outlineAsPlaced();
    Macros::scalePoints(pts, doc.drawing_scale());
    outline = std::make_unique<vtlPolyline>();
    // The layer prefix is what resyncTopOrSideView later checks to learn which view the outline
    // belongs to.
    outline->createPolyline(doc.mydoc(), pts, (horizontal ? "TOP-" : "SIDE-") + ls->ls_type, false);
    if (horizontal && (ls->Symmetric || ls->Twin)) outline->setMirror();
    UpdateValues();
}

void ControlSurfaceClass::update() { createView(); }

void ControlSurfaceClass::resyncTopView() { resyncTopOrSideView(true); }

void ControlSurfaceClass::resyncSideView() { resyncTopOrSideView(false); }

// No outline is drawn in the front view, so there is nothing to read back.
void ControlSurfaceClass::resyncFrontView() { createView(); }

void ControlSurfaceClass::resyncTopOrSideView(bool top_view) {
    if (!outline || !outline->valid()) {
        createView();
        return;
    }
    // The outline is read only in the view that shows its surface in plan: one drawn for the
    // surface's other orientation (a fin stored as laid flat) tells nothing of it.
    const std::string viewname = top_view ? "TOP" : "SIDE";
    // rfind with position 0 tests whether the layer name starts with the view name.
    if (outline->layerName().rfind(viewname, 0) != 0 || top_view != ls->drawHorizontal()) {
        createView();
        return;
    }
    // Read by its shape: the corners it draws, from the trailing edge to the hinge line and back,
    // wherever a vertex of the drawing lies along an edge.
    const OutlineCorners drawn = outlineCorners(outlineAsPlaced(), {}, false);
    const OutlineCorners read = cornersLike(*outline, document().drawing_scale(), drawn.corners, false);
    if (!read.fault.empty()) {
        // Reported before createView, which frees this outline and its handle with it.
        document().outlineNotRead(outline->handle(), read.fault);
        createView();
        return;
    }
    const PointList& pts = read.corners;
    // Both start outside the 0 to 1 range of span fractions, so a corner on the surface replaces
    // them.
    double max_span_loc = -1.0;
    double min_span_loc = 2.0;
    double avg_chord_loc = 0.0;
    double avg_x = 0.0;
    const std::size_t n = pts.size();
    for (std::size_t idx = 0; idx < n; ++idx) {
        double span_loc = 0.0;
        double chord_loc = 0.0;
        ls->locateInPlan(pts[idx], top_view, span_loc, chord_loc);
        if (span_loc < min_span_loc) min_span_loc = span_loc;
        if (span_loc > max_span_loc) max_span_loc = span_loc;
        // The first and last corners lie on the trailing edge; only those between tell where the
        // hinge is.
        if (idx > 0 && idx < n - 1) {
            avg_x += pts[idx].x;
            avg_chord_loc += chord_loc;
        }
    }
    // Keeps the band on the surface and at least 0.03 wide: corners read at 0.99 and 1.0 give 0.97
    // to 1.0.
    min_span_loc = Functions::bound(min_span_loc, 0.0, 0.97);
    max_span_loc = Functions::bound(max_span_loc, min_span_loc + 0.03, 1.0);
    avg_x /= static_cast<double>(n - 2);
    avg_chord_loc /= static_cast<double>(n - 2);
    inboard_edge = min_span_loc;
    Span = max_span_loc - min_span_loc;
    if (constant_percent_chord) {
        // A hinge at 0.75 of the chord leaves a flap of 0.25.
        mean_chord = 1.0 - avg_chord_loc;
    } else {
        // the hinge line at the mean x of the inner corners, measured at the middle of the span
        Point3 pt = inView(ls->getPoint(Span / 2.0 + inboard_edge, 0.25, 0), top_view);
        // Overwriting x makes the 0.25 above irrelevant; that point only supplies the position
        // across the span. This needs the new Span and inboard_edge, set before.
        pt.x = avg_x;
        double span_loc = 0.0;
        double chord_loc = 0.0;
        ls->locateInPlan(pt, top_view, span_loc, chord_loc);
        mean_chord = 1.0 - chord_loc;
    }
    createView();
}

// Gives nullopt while no lifting surface or document is attached.
std::optional<std::vector<const IComponent*>> ControlSurfaceClass::readsBackWith() const {
    if (!ls || !ls->mydocument) return std::nullopt;
    return ls->mydocument->readsBackTogether(*ls);
}

bool ControlSurfaceClass::hitTest(std::string_view handle) const {
    return Functions::handleMatches(outline.get(), std::string(handle));
}

// Selects nothing in a view that does not carry the outline.
void ControlSurfaceClass::selectEntities(const std::string& View) {
    const bool horizontal = ls->drawHorizontal();
    if (((View == "TOP" && horizontal) || (View == "SIDE" && !horizontal)) && outline && outline->entity())
        document().selectEntity(*outline->entity());
}
