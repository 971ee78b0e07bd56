#include "cad/view/ArrayCells.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cad {

namespace {

/// Narrows [from, to] to the steps t for which t * step lies in [lo, hi].
void narrow(double step, double lo, double hi, double& from, double& to) {
    if (step == 0.0) {
        if (lo > 0.0 || hi < 0.0) to = from - 1.0;
        return;
    }
    const double a = lo / step, b = hi / step;
    from = std::max(from, std::min(a, b));
    to = std::min(to, std::max(a, b));
}

CellRange whole(double from, double to) {
    if (!(from <= to)) return {};   // a NaN too
    return {static_cast<int>(std::ceil(from)), static_cast<int>(std::floor(to))};
}

/// Where the first cell's offset must lie for the cell to reach clip.
QRectF reachingOffsets(const ArrayCells& a, const QRectF& clip) {
    const QRectF box = a.firstCell.boundingRect();
    return QRectF(QPointF(clip.left() - box.right(), clip.top() - box.bottom()), QPointF(clip.right() - box.left(), clip.bottom() - box.top()));
}

double cross(QPointF o, QPointF a, QPointF b) { return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x()); }

}  // namespace

ArrayCells transposed(const ArrayCells& a) { return {a.firstCell, a.rowStep, a.columnStep, a.rows, a.columns}; }

CellRange rowsReaching(const ArrayCells& a, const QRectF& clip) {
    const QRectF w = reachingOffsets(a, clip);
    // A row's cells spread from its first by up to the last column's offset.
    const QPointF span = a.columnStep * (a.columns - 1);
    const double loX = std::min(0.0, span.x()), hiX = std::max(0.0, span.x());
    const double loY = std::min(0.0, span.y()), hiY = std::max(0.0, span.y());
    double from = 0.0, to = a.rows - 1;
    narrow(a.rowStep.x(), w.left() - hiX, w.right() - loX, from, to);
    narrow(a.rowStep.y(), w.top() - hiY, w.bottom() - loY, from, to);
    return whole(from, to);
}

CellRange columnsReaching(const ArrayCells& a, int row, const QRectF& clip) {
    const QRectF w = reachingOffsets(a, clip);
    const QPointF o = a.rowStep * row;
    double from = 0.0, to = a.columns - 1;
    narrow(a.columnStep.x(), w.left() - o.x(), w.right() - o.x(), from, to);
    narrow(a.columnStep.y(), w.top() - o.y(), w.bottom() - o.y(), from, to);
    return whole(from, to);
}

QPolygonF cellsOutline(const ArrayCells& a, CellRange columns, CellRange rows) {
    std::vector<QPointF> pts;
    for (const int c : {columns.first, columns.last})
        for (const int r : {rows.first, rows.last})
            for (const QPointF& corner : a.firstCell) pts.push_back(corner + a.columnStep * c + a.rowStep * r);
    // The convex hull, by the monotone chain.
    std::sort(pts.begin(), pts.end(), [](QPointF p, QPointF q) { return p.x() < q.x() || (p.x() == q.x() && p.y() < q.y()); });
    std::vector<QPointF> hull(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0) --k;
        hull[k++] = pts[i];
    }
    for (std::size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0.0) --k;
        hull[k++] = pts[i - 1];
    }
    return QPolygonF(hull.begin(), hull.begin() + static_cast<std::ptrdiff_t>(k > 1 ? k - 1 : k));
}

}  // namespace cad
