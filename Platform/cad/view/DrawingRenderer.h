#pragma once
// Paints entities of a document through a view transform into any QPainter: the
// screen, an offscreen image, a printer page. Layers, colours, line types, blocks.

#include "cad/CadInterface.h"
#include "cad/model/Document.h"
#include "cad/model/OrderSpan.h"
#include "cad/geom/SpatialIndex.h"
#include "cad/view/ViewTransform.h"

#include <QColor>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

CAD_INTERFACE_BEGIN

class QPainter;

namespace cad {

class GeometryCache;
class ImageCache;

struct RenderOptions {
    QColor background{Qt::black};
    bool blackAndWhite = false;       ///< everything in black, as pure black-and-white prints
    int curveResolution = 10000;      ///< most segments a whole circle is drawn with
    int penCaps = 0;                  ///< 0 round, 1 flat
    double dotsPerMm = 96.0 / 25.4;   ///< device resolution, for line weights
    /// Handles of entities drawn highlighted (members of a highlighted selection set).
    const std::unordered_set<std::uint64_t>* highlighted = nullptr;
    ImageCache* images = nullptr;     ///< pictures of image entities; none shows their frames only
};

class DrawingRenderer {
public:
    DrawingRenderer(const Document& doc, const ViewTransform& view, const RenderOptions& options);
    ~DrawingRenderer();
    DrawingRenderer(const DrawingRenderer&) = delete;
    DrawingRenderer& operator=(const DrawingRenderer&) = delete;

    /// Paints every entity of a layout block at orders that reaches into the view, or into area
    /// of it when area is not empty, in the block's order; answers how many it painted.
    std::size_t paintLayout(QPainter& p, const Block& layout, GeometryCache& bounds, const Bounds& area = {},
                            const OrderSpan& orders = OrderSpan::all());
    /// What paintLayout paints, found apart, so that several renderers may paint parts of
    /// one picture on threads of their own: the search is not for several threads at once.
    void entitiesToPaint(const Block& layout, GeometryCache& bounds, const Bounds& area, std::vector<geom::SpatialIndex::Hit>& out,
                         const OrderSpan& orders = OrderSpan::all()) const;
    /// Paints those entities, in their order.
    void paintEntities(QPainter& p, std::span<const geom::SpatialIndex::Hit> entities, GeometryCache& bounds);
    /// Paints those of the entities from first up to last of a settled layout, in their order,
    /// that reach into the view: each thread painting part of a layout at once takes a run.
    void paintRun(QPainter& p, const Block& layout, int first, int last, GeometryCache& bounds);
    /// The grip squares of an entity, half side size pixels.
    void paintGrips(QPainter& p, const Entity& e, int colorNumber, int size);
    /// A palette colour as this output shows it: white on a light ground turns black.
    QColor color(int number) const;

private:
    /// The part of the view a paint of area covers, margins included; empty for none.
    Bounds paintedArea(const Bounds& area) const;

    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace cad

CAD_INTERFACE_END
