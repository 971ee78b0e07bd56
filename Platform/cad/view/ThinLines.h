#pragma once
// Antialiased lines one pixel wide, and filled rectangles square to the axes, written straight
// into an image: the view's picture of a large drawing is mostly such lines and small solid
// fills, and the painter's general path spends far more on each of their pixels. Each pixel
// depends only on its segment or rectangle, never on the clip, so a repaint of part of the
// picture matches a whole one.

#include "cad/CadInterface.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRgb>

CAD_INTERFACE_BEGIN

namespace cad {

class ThinLines {
public:
    /// Into image (32 bits a pixel, premultiplied), within clip.
    ThinLines(QImage& image, const QRect& clip);
    void setColor(QRgb opaque) { m_color = opaque; }
    /// Dashes of on pixels and gaps of off pixels along the lines' major axis; 0 on: whole lines.
    void setDashes(int on, int off);
    /// The dashes start afresh: a new run of segments begins.
    void startRun() { m_phase = 0; }
    /// From a to b; the pixel at b left out unless last (where the next segment begins).
    void line(QPointF a, QPointF b, bool last);
    /// The pixel a painter's one-pixel point at p fills, filled.
    void dot(QPointF p);
    /// The rectangle r (pixels, its sides square to the axes) filled: each pixel takes the
    /// colour by the share of it r covers, as the painter's antialiased fill gives it.
    void fill(const QRectF& r);

private:
    uchar* m_bits;
    qsizetype m_stride;
    QRect m_clip;
    QRgb m_color = 0xff000000;
    int m_on = 0, m_period = 0;   // of the dashes, in pixels
    int m_phase = 0;              // where the run's next segment starts in them
};

}  // namespace cad

CAD_INTERFACE_END
