/*
 * Converts between pixels and drawing units, and moves and scales the view. The zooms work out a
 * centre and a height and hand them to setCenter and setHeight, which refuse NaN and clamp the
 * rest, so what the view ends with may differ from what was asked.
 */
#include "cad/view/ViewTransform.h"

#include "cad/model/CadError.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

constexpr double extentsBorder = 1.05;   // a little air round the drawing

double heldWithinReach(double v) { return std::clamp(v, -drawingReach, drawingReach); }

}  // namespace

ViewTransform::ViewTransform(Point center, double height, QSizeF viewport) {
    setCenter(center);
    setHeight(height);
    setViewport(viewport);
}

// With a viewport of 800 by 600 and a height of 300, a pixel is 0.5 units: pixel (0, 0) lies 200
// left of the centre and 150 above it.
Point ViewTransform::toWorld(QPointF pixel) const {
    const double s = pixelSize();
    return {m_center.x + (pixel.x() - m_viewport.width() / 2) * s, m_center.y + (m_viewport.height() / 2 - pixel.y()) * s, 0.0};
}

QRectF ViewTransform::toPixelRect(const Bounds& b) const {
    return QRectF(toPixel(Point{b.min.x, b.max.y, 0.0}), toPixel(Point{b.max.x, b.min.y, 0.0}));
}

Bounds ViewTransform::visible() const {
    Bounds b;
    b.add(toWorld({0.0, 0.0}));
    b.add(toWorld({m_viewport.width(), m_viewport.height()}));
    return b;
}

void ViewTransform::setCenter(Point c) {
    if (std::isnan(c.x) || std::isnan(c.y)) throw CadError("The view centre must be a point.");
    m_center = {heldWithinReach(c.x), heldWithinReach(c.y), 0.0};
}

void ViewTransform::setHeight(double height) {
    if (std::isnan(height)) throw CadError("The view height must be a number.");
    m_height = std::clamp(height, smallestHeight, largestHeight);
}

void ViewTransform::setViewport(QSizeF viewport) {
    // At least one pixel each way, as pixelSize() and aspect() divide by the height and
    // zoomWindow() by the aspect.
    m_viewport = QSizeF(std::max(viewport.width(), 1.0), std::max(viewport.height(), 1.0));
}

void ViewTransform::zoom(double factor) {
    // Written negated so that NaN is refused as well.
    if (!(factor > 0.0)) throw CadError("The zoom factor must be a positive number.");
    setHeight(m_height / factor);
}

void ViewTransform::zoomAbout(Point fixed, double sizeFactor) {
    if (!(sizeFactor > 0.0)) throw CadError("The zoom factor must be a positive number.");
    const double before = m_height;
    setHeight(m_height * sizeFactor);
    const double scaled = m_height / before;   // at a limit, less than asked or nothing
    // Height halved, centre x 0, fixed x 10: the centre moves to 5, so the point is half as far
    // off at twice the scale.
    setCenter({fixed.x - (fixed.x - m_center.x) * scaled, fixed.y - (fixed.y - m_center.y) * scaled, 0.0});
}

void ViewTransform::zoomWindow(Point a, Point b) {
    const double w = std::fabs(b.x - a.x), h = std::fabs(b.y - a.y);
    if (w <= 0.0 && h <= 0.0) return;   // a window of no size shows nothing new
    setCenter({a.x / 2 + b.x / 2, a.y / 2 + b.y / 2, 0.0});   // halves first: corners far out do not overflow
    // A window 200 by 50 at aspect 2 takes height 100, not 50, or its width would be cut.
    setHeight(std::max(h, w / aspect()));
}

void ViewTransform::zoomExtents(const Bounds& b) {
    if (b.empty()) return;
    Point lo = b.min, hi = b.max;
    if (hi.x - lo.x <= 0.0 && hi.y - lo.y <= 0.0) {   // a single point: centre on it, keep the scale
        setCenter(lo);
        return;
    }
    zoomWindow(lo, hi);
    setHeight(m_height * extentsBorder);
}

}  // namespace cad
