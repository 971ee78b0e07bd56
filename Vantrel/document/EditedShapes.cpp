/*
 * Takes a snapshot of the outlines and blocks an edit changed, then tells whether the entities
 * later stored under the same keys are still drawn that way. editedShapes has to run while the
 * edited entities still exist, since it copies their geometry; firstDrawnOtherwise runs after the
 * redraw, with the stored form of that time. Both build their shapes through shapeOf, so the
 * numbers in form line up by position. Nothing here changes the drawing.
 */
#include "document/EditedShapes.h"

#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "cad/model/Handle.h"
#include "core/numerics/ReadBackRoundOff.h"
#include "document/DesignCheck.h"

#include <algorithm>

namespace {

std::optional<EditedShape> shapeOf(const cad::Entity& e, const std::string& key) {
    // The kind comes first in form, so an outline and a block differ there even where their points
    // agree.
    EditedShape shape{key, e.layer(), {}, {static_cast<double>(e.kind())}};
    if (const auto* pl = e.as<cad::PolylineData>()) {
        shape.points = pl->vertices;
        shape.form.push_back(pl->closed() ? 1.0 : 0.0);
        shape.form.push_back(static_cast<double>(pl->splineFlag));
        // Bulges start at index 3, after kind, closed and spline flag. Trailing zeros are trimmed
        // before the pen values are appended: bulges 0, 0.5, 0 leave 0, 0.5, and an outline
        // without arcs keeps three numbers.
        for (const double bulge : pl->bulges) shape.form.push_back(bulge);
        // a straight segment is stored as a bulge of 0 or none
        while (shape.form.size() > 3 && shape.form.back() == 0.0) shape.form.pop_back();
    } else if (const auto* insert = e.as<cad::InsertData>()) {
        shape.points = {insert->insertionPoint};
        shape.form.insert(shape.form.end(), {insert->xScale, insert->yScale, insert->zScale, insert->rotation});
    } else {
        return std::nullopt;   // the components draw outlines and blocks alone
    }
    // and how it is drawn, as the properties pane sets it
    const cad::CommonData& c = e.common();
    shape.form.insert(shape.form.end(), {c.thickness, static_cast<double>(c.highlight), static_cast<double>(c.color),
                                         c.penWidth, static_cast<double>(c.penStyle), c.lineTypeScale,
                                         static_cast<double>(c.lineWeight), c.extrusion.x, c.extrusion.y, c.extrusion.z});
    return shape;
}

// Compares in metres, so the round-off allowed does not depend on the drawing unit: at 1000 units
// per metre, 2500 is compared as 2.5. The scale must not be zero.
bool alikeIn(const cad::Point& a, const cad::Point& b, double scale) {
    return ReadBackRoundOff::alike(a.x / scale, b.x / scale) && ReadBackRoundOff::alike(a.y / scale, b.y / scale) &&
           ReadBackRoundOff::alike(a.z / scale, b.z / scale);
}

/// The same points in any order (a redraw may start an outline elsewhere or turn the other way).
bool samePoints(const std::vector<cad::Point>& a, std::vector<cad::Point> b, double scale) {
    if (a.size() != b.size()) return false;
    for (const cad::Point& p : a) {
        const auto match = std::find_if(b.begin(), b.end(), [&](const cad::Point& q) { return alikeIn(p, q, scale); });
        if (match == b.end()) return false;
        // Each point is used up once matched, so repeated vertices count: P, P, Q against P, Q, Q
        // fails at the second P.
        b.erase(match);
    }
    return true;
}

bool sameForm(const std::vector<double>& a, const std::vector<double>& b) {
    // Given both ends, std::equal also returns false for lists of different length.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](double x, double y) { return ReadBackRoundOff::alike(x, y); });
}

}  // namespace

std::vector<EditedShape> editedShapes(const cad::Document& doc, const XData& stored,
                                      const std::vector<cad::Handle>& changed) {
    std::vector<EditedShape> shapes;
    // a step changes a few of the many entities the design stores: each is looked up only once it is one
    forEachStoredHandle(stored, [&](std::string_view key, std::string_view handle) {
        const std::optional<cad::Handle> h = cad::Handle::fromText(handle);
        if (!h || std::find(changed.begin(), changed.end(), *h) == changed.end()) return;
        if (const cad::Entity* e = doc.findEntity(*h))
            if (std::optional<EditedShape> shape = shapeOf(*e, std::string(key))) shapes.push_back(std::move(*shape));
    });
    return shapes;
}

std::optional<EditedShape> firstDrawnOtherwise(const cad::Document& doc, const XData& now,
                                               const std::vector<EditedShape>& shapes, double scale) {
    // Also turns away a NaN scale, before anything is divided by it.
    if (!(scale > 0.0)) return std::nullopt;
    const std::vector<StoredHandleEntry> entries = storedHandleEntries(now);
    for (const EditedShape& edited : shapes) {
        // Looked up by key, because a redraw may have given the component a new entity with
        // another handle.
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const StoredHandleEntry& e) { return e.key == edited.key; });
        const cad::Entity* e = entry == entries.end() ? nullptr : doc.findEntity(std::string_view(entry->handle));
        if (!e) continue;   // erased: the read-back's own check tells that
        const std::optional<EditedShape> drawn = shapeOf(*e, edited.key);
        if (!drawn || !samePoints(edited.points, drawn->points, scale) || !sameForm(edited.form, drawn->form))
            return edited;
    }
    return std::nullopt;
}
