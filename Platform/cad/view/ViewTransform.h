#pragma once
// The mapping between drawing coordinates and the pixels of a view: a centre and a
// visible height in drawing units over a viewport in pixels (y grows downward there).
// Every way of setting the view ends here, and here the view is held to what it can show:
// its centre within the drawing's reach, its height between the largest and the smallest.
// Beyond them the view's edges, or a pixel's size or the pixels a unit spans, overflow or
// lose their digits to underflow.

#include "cad/CadInterface.h"
#include "cad/model/Geometry.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

CAD_INTERFACE_BEGIN

namespace cad {

class ViewTransform {
public:
    ViewTransform() = default;
    ViewTransform(Point center, double height, QSizeF viewport);

    Point center() const { return m_center; }
    double height() const { return m_height; }
    double width() const { return m_height * aspect(); }
    QSizeF viewport() const { return m_viewport; }
    /// Drawing units per pixel.
    double pixelSize() const { return m_height / m_viewport.height(); }

    QPointF toPixel(Point p) const;
    Point toWorld(QPointF pixel) const;
    QRectF toPixelRect(const Bounds& b) const;
    /// The drawing area the viewport shows.
    Bounds visible() const;
    friend bool operator==(const ViewTransform&, const ViewTransform&) = default;

    /// Held within the drawing's reach; throws CadError for NaN.
    void setCenter(Point c);
    /// Held between the smallest height and the largest; throws CadError for NaN.
    void setHeight(double height);
    void setViewport(QSizeF viewport);

    /// Magnifies by factor: 1.5 shows two thirds of the height, 2/3 half as much again.
    void zoom(double factor);
    /// Scales the visible size by factor keeping the point at the same pixel (as far as the
    /// height held lets it).
    void zoomAbout(Point fixed, double sizeFactor);
    /// Shows the rectangle between two corners, whole, about its centre.
    void zoomWindow(Point a, Point b);
    /// Shows the bounds whole with a small border; nothing for empty bounds.
    void zoomExtents(const Bounds& b);

    /// The largest height a view shows: the drawing's reach both ways, and as much again.
    static constexpr double largestHeight = 4 * drawingReach;
    /// The smallest height a view shows: a pixel of the largest viewport (a print at 1 200 dots
    /// an inch) a normal double, and the pixels a unit spans a finite number.
    static constexpr double smallestHeight = 1.0 / drawingReach;

private:
    double aspect() const { return m_viewport.width() / m_viewport.height(); }
    Point m_center{0.0, 0.0, 0.0};
    double m_height = 1.0;
    QSizeF m_viewport{1.0, 1.0};
};

/// ViewTransform::toPixel with its divisions done once, for a paint that maps every point it
/// draws: the same sums in the same order, so the same pixels to the last bit.
class PixelMapping {
public:
    explicit PixelMapping(const ViewTransform& view)
        : m_scale(1.0 / view.pixelSize()), m_center(view.center()), m_halfWidth(view.viewport().width() / 2),
          m_halfHeight(view.viewport().height() / 2) {}
    QPointF operator()(Point p) const {
        return {(p.x - m_center.x) * m_scale + m_halfWidth, m_halfHeight - (p.y - m_center.y) * m_scale};
    }

private:
    double m_scale;
    Point m_center;
    double m_halfWidth, m_halfHeight;
};

inline QPointF ViewTransform::toPixel(Point p) const { return PixelMapping(*this)(p); }

}  // namespace cad

CAD_INTERFACE_END
