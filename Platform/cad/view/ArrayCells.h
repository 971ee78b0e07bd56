#pragma once
// The cells of a block reference array as a view meets them, worked out in pixels from the
// first cell's box and the steps between cells: which reach the view, and the outline of a
// run of them. A paint so costs what shows, not what the array holds (up to 32767 by 32767).

#include "cad/CadInterface.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>

CAD_INTERFACE_BEGIN

namespace cad {

struct ArrayCells {
    QPolygonF firstCell;   // the corners of the cell in column 0, row 0
    QPointF columnStep;    // from a cell to the one in the next column
    QPointF rowStep;       // and in the next row
    int columns = 1, rows = 1;
};

/// The same cells with columns and rows exchanged.
ArrayCells transposed(const ArrayCells& a);

struct CellRange {
    int first = 0, last = -1;   // empty when last < first
    bool empty() const { return last < first; }
    int count() const { return empty() ? 0 : last - first + 1; }
};

/// The rows of which some cell may reach clip.
CellRange rowsReaching(const ArrayCells& a, const QRectF& clip);
/// The columns of row whose cells reach clip.
CellRange columnsReaching(const ArrayCells& a, int row, const QRectF& clip);

/// The outline around the cells of columns and rows: the convex hull of their boxes.
QPolygonF cellsOutline(const ArrayCells& a, CellRange columns, CellRange rows);

}  // namespace cad

CAD_INTERFACE_END
