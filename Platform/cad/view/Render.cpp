#include "cad/view/Render.h"

#include "cad/view/DrawingRenderer.h"
#include "cad/view/ViewTransform.h"

#include <QPainter>

namespace cad {

void Render::setPen(int colorNumber) {
    QPen pen(m_renderer.color(colorNumber));
    pen.setCosmetic(true);
    m_painter.setPen(pen);
}

QRect Render::viewRect() const {
    const QSizeF s = m_view.viewport();
    return QRect(0, 0, static_cast<int>(s.width()), static_cast<int>(s.height()));
}

Point Render::pixelToDrawing(QPointF pixel) const { return m_view.toWorld(pixel); }

QPointF Render::drawingToPixel(Point p) const { return m_view.toPixel(p); }

double Render::pixelSize() const { return m_view.pixelSize(); }

void Render::line(Point a, Point b) { m_painter.drawLine(m_view.toPixel(a), m_view.toPixel(b)); }

}  // namespace cad
