#include "cad/view/PolygonClip.h"

#include <cmath>

namespace cad {

QPolygonF clippedTo(const QPolygonF& outline, const QRectF& clip) {
    QPolygonF poly;
    poly.reserve(outline.size());
    bool withinClip = true;
    for (const QPointF& p : outline) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) continue;
        poly.push_back(p);
        withinClip = withinClip && p.x() >= clip.left() && p.x() <= clip.right() && p.y() >= clip.top() && p.y() <= clip.bottom();
    }
    if (withinClip) return poly;   // most outlines of a view's part lie wholly in it
    // Cut by each side of clip in turn: inside(p) >= 0 keeps p. A crossing is measured from
    // the point inside, which lies near clip, so one far away costs no precision.
    const auto cut = [&poly](auto inside) {
        QPolygonF out;
        out.reserve(poly.size() + 4);
        for (qsizetype i = 0; i < poly.size(); ++i) {
            const QPointF p = poly[i], q = poly[(i + 1) % poly.size()];
            const double dp = inside(p), dq = inside(q);
            if (dp >= 0.0) out.push_back(p);
            if ((dp >= 0.0) == (dq >= 0.0)) continue;
            const QPointF crossing = dp >= 0.0 ? p + (q - p) * (dp / (dp - dq)) : q + (p - q) * (dq / (dq - dp));
            if (std::isfinite(crossing.x()) && std::isfinite(crossing.y())) out.push_back(crossing);
        }
        poly.swap(out);
    };
    cut([&](QPointF p) { return p.x() - clip.left(); });
    cut([&](QPointF p) { return clip.right() - p.x(); });
    cut([&](QPointF p) { return p.y() - clip.top(); });
    cut([&](QPointF p) { return clip.bottom() - p.y(); });
    return poly;
}

}  // namespace cad
