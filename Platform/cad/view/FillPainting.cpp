// Closed shapes filled: solid, with the painter's patterns, with lines of their own spacing or
// with tiles of a block, each cut to the view before it is filled.

#include "cad/view/DrawingRendererImpl.h"

#include "cad/view/PolygonClip.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

/// The rectangle an outline of four corners (a closing repeat aside) makes, when its sides run
/// square to the axes; nothing for any other outline.
std::optional<QRectF> squareRectangle(const QPolygonF& outline) {
    qsizetype n = outline.size();
    if (n == 5 && outline[4] == outline[0]) n = 4;
    if (n != 4) return std::nullopt;
    const QPointF &a = outline[0], &b = outline[1], &c = outline[2], &d = outline[3];
    const bool acrossFirst = a.y() == b.y() && b.x() == c.x() && c.y() == d.y() && d.x() == a.x();
    const bool downFirst = a.x() == b.x() && b.y() == c.y() && c.x() == d.x() && d.y() == a.y();
    if (!acrossFirst && !downFirst) return std::nullopt;
    return QRectF(QPointF(std::min(a.x(), c.x()), std::min(a.y(), c.y())), QPointF(std::max(a.x(), c.x()), std::max(a.y(), c.y())));
}

}  // namespace

void DrawingRenderer::Impl::fill(const Entity& e, const QPolygonF& outline, const ResolvedPen& pen, const Frame& f) {
    const CommonData& c = e.common();
    const int mode = c.fillMode >= 64 ? c.fillMode - 64 : c.fillMode;
    if (mode <= 0 || mode == 8 || mode > 11 || outline.size() < 3) return;
    const QPolygonF shown = clippedTo(outline, clipRect);
    if (shown.size() < 3) return;
    forgetPen();
    const QColor fg = c.fillColor == colorByLayer ? pen.color : color(c.fillColor == colorByBlock ? f.from.color : c.fillColor);
    static const Qt::BrushStyle patterns[] = {Qt::SolidPattern,  Qt::SolidPattern,  Qt::BDiagPattern, Qt::CrossPattern,
                                              Qt::DiagCrossPattern, Qt::FDiagPattern, Qt::HorPattern,  Qt::VerPattern};
    if (mode <= 7) {
        if (c.fillBkColor != 0 && mode != 1) fillPolygon(shown, color(c.fillBkColor));
        fillPolygon(shown, QBrush(fg, patterns[mode]));
        return;
    }
    QPainterPath path;
    path.addPolygon(shown);
    path.closeSubpath();
    if (c.fillBkColor != 0) p->fillPath(path, color(c.fillBkColor));
    p->save();
    p->setClipPath(path, Qt::IntersectClip);
    clippedToPath = true;
    // The pattern takes its place from the whole outline's box, so a pan moves none of it;
    // from the part shown where that box lies beyond what doubles place to a pixel.
    constexpr double placeable = 1e12;
    QRectF box = outline.boundingRect();
    if (!(std::fabs(box.left()) < placeable && std::fabs(box.bottom()) < placeable && box.width() < placeable &&
          box.height() < placeable))
        box = shown.boundingRect();
    if (mode == 11) hatchWithBlock(e, box, pen, f);
    else hatchLines(box, fg, c.hatchScale * f.scale / view.pixelSize(), mode == 10);
    clippedToPath = false;
    p->restore();
}

void DrawingRenderer::Impl::fillPolygon(const QPolygonF& shown, const QBrush& brush) {
    if (thin && !clippedToPath && brush.style() == Qt::SolidPattern && brush.color().alpha() == 255)
        if (const std::optional<QRectF> box = squareRectangle(shown)) {
            thin->setColor(brush.color().rgba());
            thin->fill(*box);
            return;
        }
    usePen(Qt::NoPen);
    p->setBrush(brush);
    p->drawPolygon(shown, Qt::OddEvenFill);
    p->setBrush(Qt::NoBrush);
}

void DrawingRenderer::Impl::hatchLines(const QRectF& box, const QColor& fg, double spacingPx, bool crossed) {
    if (!(spacingPx >= 3.0)) {   // denser than the screen can show: a tone
        p->fillRect(box, QBrush(fg, crossed ? Qt::DiagCrossPattern : Qt::BDiagPattern));
        return;
    }
    QPen hatchPen(fg);
    hatchPen.setCosmetic(true);
    usePen(hatchPen);
    // Only the lines that cross the view, wherever the box reaches: each stays where the
    // box puts it, so a pan moves none.
    const double span = box.width() + box.height();
    const double toLeft = clipRect.left() - box.left(), toRight = clipRect.right() - box.left();
    const double fromBottom = box.bottom() - clipRect.bottom(), fromTop = box.bottom() - clipRect.top();
    // Line d runs from (left + d, bottom) up to the left; its cross up to the right.
    const auto lines = [&](double lo, double hi, auto end) {
        lo = std::max(lo, 0.0);
        hi = std::min(hi, span);
        const double most = 2.0 * (clipRect.width() + clipRect.height());
        if (!(hi - lo <= most)) return;   // a box no pixel can place
        // Counted once: far out a step of a few pixels leaves a sum where it stands.
        const double first = std::ceil(lo / spacingPx), count = std::min(std::floor(hi / spacingPx) - first + 1.0, most);
        for (int i = 0; i < count; ++i) {
            const double d = (first + i) * spacingPx;
            QPointF a = end(d, true), b = end(d, false);
            if (clipSegment(a, b, clipRect)) p->drawLine(a, b);
        }
    };
    lines(toLeft + fromBottom, toRight + fromTop, [&](double d, bool bottom) {
        return bottom ? QPointF(box.left() + d, box.bottom()) : QPointF(box.left() + d - box.height(), box.top());
    });
    if (crossed)
        lines(toLeft - fromTop + box.height(), toRight - fromBottom + box.height(), [&](double d, bool bottom) {
            return bottom ? QPointF(box.left() + d - box.height(), box.bottom()) : QPointF(box.left() + d, box.top());
        });
}

void DrawingRenderer::Impl::hatchWithBlock(const Entity& e, const QRectF& box, const ResolvedPen& pen, const Frame& f) {
    const Block* blk = doc.findBlock(e.common().hatchBlock);
    if (!blk || f.depth >= maxBlockDepth) return;
    const Bounds b = bounds(*blk, maxBlockDepth - f.depth);
    if (b.empty()) return;
    const double scale = std::max(1e-12, e.common().hatchScale);
    const double stepX = (b.max.x - b.min.x) * scale, stepY = (b.max.y - b.min.y) * scale;
    const Point lo = view.toWorld(box.bottomLeft()), hi = view.toWorld(box.topRight());
    if (stepX <= 0.0 || stepY <= 0.0) return;
    const double nx = std::ceil((hi.x - lo.x) / stepX), ny = std::ceil((hi.y - lo.y) / stepY);
    if (!(nx >= 1.0 && ny >= 1.0 && nx * ny <= 4000.0)) return;   // tiles too small to tell apart, or none
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            InsertData tile{blk->name(), {lo.x + i * stepX, lo.y + j * stepY, 0.0}, scale, scale, scale, 0.0};
            tile.insertionPoint = tile.insertionPoint - Point{b.min.x - blk->basePoint().x, b.min.y - blk->basePoint().y, 0.0} * scale;
            paintBlock(*blk, tile, e, f, pen);
        }
}

}  // namespace cad
