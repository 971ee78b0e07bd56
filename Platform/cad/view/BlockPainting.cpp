// Block references and arrays as the screen can show them. What a reference draws is bounded
// by what can be seen, never by a count of what was drawn before it: a reference too small to
// tell its parts apart is its box, one whose own entities would crowd its pixels its box filled
// with a tone, a block placed again where the same entity placed it alike is drawn once, and no
// reference shows blocks deeper than Block::shownLevels, which also ends a block that holds itself.

#include "cad/view/DrawingRendererImpl.h"

#include "cad/model/Geometry.h"
#include "cad/view/ArrayCells.h"
#include "cad/view/PolygonClip.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace cad {

namespace {

// More entities to a pixel than this cannot be told apart: a crowd shows as a tone. A symbol of
// 300 lines is drawn whole down to about 4 by 5 pixels.
constexpr double mostEntitiesPerPixel = 16.0;
// Where two placements are told apart, in pixels: a block placed closer to another placement of
// it than this draws the same picture.
constexpr double placementStep = 1.0 / 8.0;
// Pixel coordinates within which placements are compared: beyond, they are drawn as they come.
constexpr double comparedReach = 1e12;

double polygonArea(const QPolygonF& p) {
    double twice = 0.0;
    for (qsizetype i = 0, n = p.size(); i < n; ++i) {
        const QPointF &a = p[i], &b = p[(i + 1) % n];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::fabs(twice) / 2.0;
}

}  // namespace

std::size_t DrawingRenderer::Impl::PlacementHash::operator()(const Placement& k) const {
    std::size_t h = std::hash<const void*>()(k.block) ^ (std::hash<const void*>()(k.layer) << 1);
    for (const long long c : k.corners) h = h * 1000003u ^ std::hash<long long>()(c);
    return h ^ (static_cast<std::size_t>(k.depth) << 7) ^ (static_cast<std::size_t>(k.color) << 13) ^
           (static_cast<std::size_t>(k.penStyle) << 23) ^ (static_cast<std::size_t>(k.lineWeight) << 31);
}

double DrawingRenderer::Impl::work(const Block& b, int levels) {
    if (levels <= 0) return 0.0;
    if (const auto known = blockWork.find({&b, levels}); known != blockWork.end()) return known->second;
    double sum = 0.0;
    b.forEach([&](const Entity& e) {
        sum += 1.0;
        const auto* ins = e.as<InsertData>();
        const Block* inner = ins ? doc.findBlock(ins->blockName) : nullptr;
        if (!inner) return;
        const double cells = isArray(*ins) ? std::max(1.0, 1.0 * ins->columns) * std::max(1.0, 1.0 * ins->rows) : 1.0;
        sum += cells * work(*inner, levels - 1);
    });
    blockWork.emplace(std::pair{&b, levels}, sum);
    return sum;
}

bool DrawingRenderer::Impl::crowded(double entities, double pixels) { return !(entities <= mostEntitiesPerPixel * std::max(1.0, pixels)); }

DrawingRenderer::Impl::Frame DrawingRenderer::Impl::placing(const Block& blk, const InsertData& d, const Frame& f) {
    Frame inner;
    inner.matrix = blockReferenceMatrix(d, blk.basePoint());
    if (!f.identity) inner.matrix.then(f.matrix);
    inner.identity = false;
    inner.depth = f.depth + 1;
    inner.insideBlock = true;
    return inner;
}

void DrawingRenderer::Impl::inherit(Frame& inner, const Entity& ref, const Frame& f) {
    const PlanarAction pa = planarAction(inner.matrix);
    inner.scale = std::max(std::fabs(pa.scaleX), std::fabs(pa.scaleY));
    const CommonData& c = ref.common();
    inner.from.layer = effectiveLayer(c, f);
    inner.from.color = colorNumber(c, f);
    inner.from.penStyle = penStyle(c, f);
    inner.from.lineWeight = lineWeight(c, f);
}

void DrawingRenderer::Impl::paintBlock(const Block& blk, const InsertData& d, const Entity& ref, const Frame& f, const ResolvedPen& rp, bool smallAsBox) {
    if (f.depth >= maxBlockDepth) return;
    // Nothing of a block whose whole picture is off the view.
    const Bounds local = bounds(blk, maxBlockDepth - f.depth);
    if (local.empty()) return;
    Frame inner = placing(blk, d, f);
    const QPolygonF box{px({local.min.x, local.min.y, 0.0}, inner), px({local.max.x, local.min.y, 0.0}, inner),
                        px({local.max.x, local.max.y, 0.0}, inner), px({local.min.x, local.max.y, 0.0}, inner)};
    const QRectF placedPx = box.boundingRect();
    if (!placedPx.adjusted(-2, -2, 2, 2).intersects(clipRect)) return;
    if (smallAsBox && placedPx.width() < tinyBlock && placedPx.height() < tinyBlock) {
        setPen(rp, f);
        stroke(box, true);
        return;
    }
    if (crowded(blk.count(), placedPx.width() * placedPx.height())) {
        tone(box, rp, f);
        return;
    }
    inherit(inner, ref, f);
    Placement placement{&blk, inner.depth, {}, &inner.from.layer.str(), inner.from.color, inner.from.penStyle, inner.from.lineWeight};
    bool compared = true;
    for (int i = 0; i < 3; ++i) {   // three corners fix where every point of the block lands
        const QPointF corner = box[i == 2 ? 3 : i];
        compared = compared && std::fabs(corner.x()) < comparedReach && std::fabs(corner.y()) < comparedReach;
        if (!compared) break;
        placement.corners[static_cast<std::size_t>(2 * i)] = std::llround(corner.x() / placementStep);
        placement.corners[static_cast<std::size_t>(2 * i + 1)] = std::llround(corner.y() / placementStep);
    }
    if (compared && !placed.insert(placement).second) return;
    blk.forEach([&](const Entity& child) { paintEntity(child, inner); });
}

void DrawingRenderer::Impl::paintArray(const Block& blk, const InsertData& d, const Entity& ref, const Frame& f, const ResolvedPen& rp) {
    if (f.depth >= maxBlockDepth) return;
    const Bounds local = bounds(blk, maxBlockDepth - f.depth);
    if (local.empty()) return;
    const Frame first = placing(blk, d, f);
    ArrayCells a;
    for (const Point& corner : {Point{local.min.x, local.min.y, 0.0}, Point{local.max.x, local.min.y, 0.0},
                                Point{local.max.x, local.max.y, 0.0}, Point{local.min.x, local.max.y, 0.0}})
        a.firstCell.push_back(px(corner, first));
    const QPointF origin = px(d.insertionPoint, f);
    a.columnStep = px(arrayCellAt(d, 1, 0), f) - origin;
    a.rowStep = px(arrayCellAt(d, 0, 1), f) - origin;
    // Cells that fall on one another show as one.
    a.columns = a.columnStep.isNull() ? 1 : std::max(1, d.columns);
    a.rows = a.rowStep.isNull() ? 1 : std::max(1, d.rows);
    const QPolygonF outline = cellsOutline(a, {0, a.columns - 1}, {0, a.rows - 1});
    const QRectF box = outline.boundingRect();
    if (!std::isfinite(box.width()) || !std::isfinite(box.height())) return;   // beyond what pixels can say
    if (box.right() < clipRect.left() || box.left() > clipRect.right() || box.bottom() < clipRect.top() || box.top() > clipRect.bottom())
        return;
    const auto apart = [](QPointF step, int count) { return count == 1 || std::hypot(step.x(), step.y()) >= tinyBlock; };
    const bool columnsApart = apart(a.columnStep, a.columns), rowsApart = apart(a.rowStep, a.rows);
    // Steps apart may still crowd the cells, or the runs, together along a slant.
    const double cellArea = std::fabs(a.columnStep.x() * a.rowStep.y() - a.columnStep.y() * a.rowStep.x());
    const QPointF runStep = columnsApart ? a.rowStep : a.columnStep;
    const bool latticeApart = a.columns == 1 || a.rows == 1 ||
                              (columnsApart && rowsApart ? cellArea >= tinyBlock * tinyBlock
                                                         : cellArea >= tinyBlock * std::hypot(runStep.x(), runStep.y()));
    if (columnsApart && rowsApart && latticeApart) {
        const CellRange rows = rowsReaching(a, clipRect);
        double cells = 0.0;
        for (int r = rows.first; r <= rows.last; ++r) cells += columnsReaching(a, r, clipRect).count();
        // Cells apart may still hold more than the pixels they cover can show, however many there are.
        if (!crowded(cells * work(blk, maxBlockDepth - f.depth), polygonArea(clippedTo(outline, clipRect)))) {
            for (int r = rows.first; r <= rows.last; ++r) {
                const CellRange columns = columnsReaching(a, r, clipRect);
                for (int k = columns.first; k <= columns.last; ++k) {
                    InsertData cell = d;
                    cell.insertionPoint = arrayCellAt(d, k, r);
                    paintBlock(blk, cell, ref, f, rp);
                }
            }
            return;
        }
    } else if ((columnsApart || rowsApart) && latticeApart) {
        // Runs of cells too close to tell apart, the runs themselves apart: a tone each.
        const ArrayCells runs = columnsApart ? transposed(a) : a;
        const CellRange across = rowsReaching(runs, clipRect);
        for (int r = across.first; r <= across.last; ++r)
            if (const CellRange along = columnsReaching(runs, r, clipRect); !along.empty()) tone(cellsOutline(runs, along, {r, r}), rp, f);
        return;
    }
    tone(outline, rp, f);
}

void DrawingRenderer::Impl::tone(const QPolygonF& outline, const ResolvedPen& rp, const Frame& f) {
    const QPolygonF shown = clippedTo(outline, clipRect);
    if (shown.size() >= 3) {
        QPainterPath path;
        path.addPolygon(shown);
        path.closeSubpath();
        p->fillPath(path, QBrush(rp.color, Qt::Dense4Pattern));
    }
    setPen(rp, f);
    stroke(outline, true);
}

}  // namespace cad
