// The side view's centre-of-gravity marker, the range of the cg limits and the
// neutral-point marker, kept on their own locked layer.

#include "fuselage/FuselageClass.h"

#include "cad/model/Document.h"
#include "cad/model/Table.h"
#include "core/errors/VtError.h"
#include "core/files/Paths.h"
#include "core/numerics/PointListHelpers.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/QuantityBounds.h"
#include "document/drawing.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

/// Inserts the marker drawing at pt, or moves the marker there.
void placeMarker(std::unique_ptr<vtlBlockInsert>& marker, cad::Document& doc, const Point3& pt, const char* file,
                 double dscale) {
    if (!marker) {
        marker = std::make_unique<vtlBlockInsert>();
        marker->createBlockInsert(doc, pt, Paths::getFullPath("Blocks", file), dscale, dscale, 0.0,
                                  FuselageClass::cgLayer);
        // Said once: the empty wrapper stays, so later updates do not try the drawing again.
        if (!marker->damage().empty())
            ui::msgBox("A marker of the side view cannot be drawn: " + marker->damage(), ui::Buttons::OK,
                       ui::Icon::Exclamation, "Vantrel Warning");
    } else {
        marker->insertionPoint(pt);
    }
}

std::string handleOf(const auto& wrapper) { return wrapper ? wrapper->handle() : std::string(); }

}  // namespace

void FuselageClass::updateCGIndicator() {
    if (!m_drawing || !m_drawing->mydoc) return;
    cad::Document& doc = *m_drawing->mydoc;
    const double dscale = m_drawing->drawing_scale;
    double gw = 0.0, gwcg = 0.0, forward_limit = 0.0, aft_limit = 0.0, np = 0.0;
    try {
        m_drawing->gross_weight_cg(gw, gwcg);
        m_drawing->calcCGLimits(forward_limit, aft_limit, np);
    } catch (const VtError&) {
        // A component that cannot be weighed (a surface edited to no thickness) leaves the
        // indicators where they were rather than stopping the read-back or the save, as the
        // design gross weight does; the weight reports raise the error when asked.
        return;
    }

    if (!doc.layers().find(cgLayer))
        throw VtError(vtErrInvalidCall, "FuselageClass.updateCGIndicator", "The drawing has no layer " +
                                                                               std::string(cgLayer) + ".");
    // Only the markers the fuselage links are moved or replaced, and one it lost the link to:
    // whatever else lies on the layer (a copy of a marker, a user's own drawing) stays.
    doc.layers().change(cgLayer).locked = 0;
    const std::vector<std::string> held{handleOf(side_cg_indicator), handleOf(side_cg_limits_outline),
                                        handleOf(side_np_indicator)};
    const auto replaceLost = [&](const char* name, cad::EntityKind kind, std::string_view block) {
        if (m_lostMarkers.erase(name) == 0) return;
        // the first of its kind, as the marker was drawn before anything was copied from it
        for (cad::Entity* e : doc.entitiesOnLayers([](std::string_view layer) { return layer == cgLayer; }))
            if (e->kind() == kind && std::ranges::find(held, e->handleText()) == held.end() &&
                (block.empty() || cad::sameName(e->data<cad::InsertData>().blockName, block))) {
                e->invalidate();
                doc.deleteEntity(*e);
                return;
            }
    };
    if (!side_cg_indicator) replaceLost("sideCGIndicator", cad::EntityKind::Insert, "CGIndicator");
    if (!side_np_indicator) replaceLost("sideNPIndicator", cad::EntityKind::Insert, "NPIndicator");
    if (!side_cg_limits_outline) replaceLost("sideCGLimitsOutline", cad::EntityKind::Polyline, {});

    placeMarker(side_cg_indicator, doc, {dscale * gwcg, 0.0, 0.0}, "CGIndicator.dwg", dscale);

    const double l = aft_limit - forward_limit;
    if (l > 0.0) {
        const double h = l / 12.0;
        PointList pts{{forward_limit, -h, 0.0}, {forward_limit, h, 0.0}, {aft_limit, h, 0.0}, {aft_limit, -h, 0.0}};
        Macros::scalePoints(pts, dscale);
        if (!side_cg_limits_outline) {
            side_cg_limits_outline = std::make_unique<vtlPolyline>();
            side_cg_limits_outline->createPolyline(doc, pts, cgLayer, true);
        } else {
            side_cg_limits_outline->coordinates(pts);
        }
    } else if (side_cg_limits_outline) {
        side_cg_limits_outline->freeEntity();
        side_cg_limits_outline.reset();
        // the line a designer looks for goes: said, as the design leaves it
        m_drawing->tell("The centre-of-gravity range is no longer drawn in the side view: the forward limit (" +
                        spokenQuantity(forward_limit, "m", UnitSystems::user_cg_excursion) +
                        ") is not ahead of the aft limit (" +
                        spokenQuantity(aft_limit, "m", UnitSystems::user_cg_excursion) +
                        "), so the design has no range of balance.");
    }

    placeMarker(side_np_indicator, doc, {dscale * np, 0.0, 0.0}, "NPIndicator.dwg", dscale);
    doc.layers().change(cgLayer).locked = 1;
}
