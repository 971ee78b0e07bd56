#pragma once
// What painting derives from entities and keeps between paints: the spatial index of a
// layout (bounds for culling, shared with the picks), the curves of spline polylines and
// the advances of texts. Entries go when the document says an entity changed; everything
// but the advances goes on a regeneration or a change the index was not told of.

#include "cad/CadInterface.h"
#include "cad/geom/SpatialIndex.h"
#include "cad/model/Document.h"

#include <QFont>
#include <QString>

#include <shared_mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

class GeometryCache {
public:
    /// Follows doc's changes; hook hears of each changed entity with the bounds it had.
    void watch(Document* doc, geom::SpatialIndex::ChangeHook hook = {});
    /// Where an entity of a layout draws.
    Bounds bounds(const Entity& e) { return m_index.shape(*e.block(), e); }
    /// The points a polyline shows: its vertices, or its spline curve as the model evaluates it.
    /// Curves and advances may be asked for by several threads painting at once.
    const std::vector<Point>& curve(const Entity& e, const PolylineData& d);
    /// The bounds of all a layout holds, from the shape bounds (so texts count generously).
    const Bounds& extents(const Block& layout);
    /// The entities of a layout at orders whose shape bounds meet area, in the layout's order.
    void entitiesIn(const Block& layout, const Bounds& area, std::vector<geom::SpatialIndex::Hit>& out,
                    const OrderSpan& orders = OrderSpan::all()) {
        m_index.inArea(layout, area, out, orders);
    }
    geom::SpatialIndex& index() { return m_index; }
    /// The advance of a readable text in a font, shaped once: shaping is the dear part of
    /// drawing a text. Kept whatever the drawing does.
    double textAdvance(const QFont& font, const QString& fontKey, std::string_view text);
    void clear() {   // the advances stay: they follow from the fonts alone
        m_curves.clear();
        m_extents.reset();
        m_index.clear();
    }
    /// The drawing may have changed as a whole (undo, open): what was not told entity by entity is forgotten.
    void drawingChanged() {
        if (!m_index.upToDate()) clear();
    }
    /// What entities show is derived afresh; the index stays when it was told of every change,
    /// as a rebuild would measure what it holds: a design read again after each UNDO regenerates.
    void regenerate() {
        m_curves.clear();
        drawingChanged();
    }

private:
    void forget(const Entity& e);

    geom::SpatialIndex m_index;
    std::unordered_map<std::uint64_t, std::vector<Point>> m_curves;
    std::optional<Bounds> m_extents;
    std::uint64_t m_extentsRevision = 0;   // the drawing's revision they belong to
    // By font key, then text; the last font asked for is looked up once.
    struct TextHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    using Advances = std::unordered_map<std::string, double, TextHash, std::equal_to<>>;
    std::unordered_map<QString, Advances> m_advances;
    // Guards the curves and the advances while threads paint: most asks find what they ask
    // for, and those share the lock.
    std::shared_mutex m_painting;
};

}  // namespace cad

CAD_INTERFACE_END
