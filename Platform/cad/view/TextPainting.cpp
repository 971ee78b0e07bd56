// Texts as the view shows them: shaped in the style's font at one size and scaled to their
// height, a box where too small to read, and their glyphs' outlines cut to the view where larger
// than it.

#include "cad/view/DrawingRendererImpl.h"

#include "cad/view/GeometryCache.h"
#include "cad/view/PolygonClip.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

QString qText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

const DrawingRenderer::Impl::FontInfo& DrawingRenderer::Impl::fontOf(std::string_view styleName) {
    if (lastFont && styleName == lastStyle) return *lastFont;
    lastStyle = styleName;
    auto it = fonts.find(styleName);
    if (it != fonts.end()) return *(lastFont = &it->second);
    FontInfo info;
    const TextStyle* style = doc.textStyles().find(styleName);
    const StyleFont shown = styleFont(style);
    info.font = shown.font;
    info.capHeight = shown.capHeight;
    info.descent = shown.descent;
    if (style) {
        info.oblique = style->oblique;
        info.height = style->height;
        info.widthFactor = style->widthFactor;
        info.generation = style->generationFlags;
    }
    info.key = info.font.key();
    info.advances = &charAdvances(style);
    return *(lastFont = &fonts.emplace(styleName, info).first->second);
}

DrawingRenderer::Impl::TextAxes DrawingRenderer::Impl::textAxes(const TextPlacement& t, const Frame& f) {
    // Most texts stand upright in the layout itself: their axes are the layout's, to the bit.
    const bool upright = t.rotation == 0.0 && f.identity;
    const Point ux = upright ? Point{1.0, 0.0, 0.0} : Point{std::cos(t.rotation), std::sin(t.rotation), 0.0};
    const Point uy = upright ? Point{-0.0, 1.0, 0.0} : Point{-std::sin(t.rotation), std::cos(t.rotation), 0.0};
    const Point mx = f.identity ? ux : f.matrix.applyVector(ux), my = f.identity ? uy : f.matrix.applyVector(uy);
    return {upright, mx, my, upright ? 1.0 : std::hypot(mx.x, mx.y), upright ? 1.0 : std::hypot(my.x, my.y)};
}

bool DrawingRenderer::Impl::paintsUnmeasured(const Entity& e) {
    const auto* d = e.as<TextData>();
    if (!d) return false;
    const TextPlacement t = placementOf(*d);
    return capitalsHigh(t, fontOf(t.style), textAxes(t, top)) < readableHeight;
}

void DrawingRenderer::Impl::text(const TextPlacement& t, const QColor& c, const Frame& f) {
    if (t.text.empty()) return;
    const FontInfo& fi = fontOf(t.style);
    const TextAxes axes = textAxes(t, f);
    const auto& [upright, mx, my, sx, sy] = axes;
    const double heightPx = capitalsHigh(t, fi, axes);
    const QPointF anchor = px(t.at, f);
    const double angle = upright ? 0.0 : std::atan2(mx.y, mx.x);
    const bool mirrored = mx.x * my.y - mx.y * my.x < 0.0;
    std::string converted;
    const std::string_view shown = t.text.find("%%") == std::string_view::npos ? t.text : (converted = displayText(t.text));
    QTransform local;
    local.translate(anchor.x(), anchor.y());
    local.rotate(-angle * 180.0 / pi);
    const int flags = t.flags ^ fi.generation;
    const double k = heightPx / fi.capHeight;
    const double wf = t.widthFactor * (t.widthFactor == 1.0 ? fi.widthFactor : 1.0) * (sy > 0.0 ? sx / sy : 1.0);
    local.scale(k * wf * ((flags & 2) ? -1.0 : 1.0), k * ((flags & 4) ? -1.0 : 1.0) * (mirrored ? -1.0 : 1.0));
    if (fi.oblique != 0.0) local.shear(-std::tan(fi.oblique), 0.0);
    // Too small to read, a text shows as its box; summed advances, which leave out only the
    // kerning, place it within a fraction of a pixel, and a drawing of many small texts
    // paints without shaping each one.
    const bool asBox = heightPx < readableHeight;
    const double w = asBox ? fi.advances->of(shown)
                     : cache ? cache->textAdvance(fi.font, fi.key, shown)
                             : QFontMetricsF(fi.font).horizontalAdvance(qText(shown));
    const double x = t.hor == 2 ? -w : t.hor == 6 || t.hor == 1 ? -w / 2 : 0.0;
    const double y = t.ver == 0 ? fi.capHeight : t.ver == 8 ? -fi.descent : t.ver == 100 ? fi.capHeight / 2 : 0.0;
    if (asBox) {
        setPlainPen(c);
        pixels.resize(4);   // the buffer polygon() fills: no list made for each of many small texts
        QPointF* box = pixels.data();
        box[0] = local.map(QPointF(x, y));
        box[1] = local.map(QPointF(x + w, y));
        box[2] = local.map(QPointF(x + w, y - fi.capHeight));
        box[3] = local.map(QPointF(x, y - fi.capHeight));
        stroke(pixels, true);
        return;
    }
    // Letters larger than the view: the painter would fill each whole glyph, far beyond the view,
    // which takes seconds; filled as their outlines cut to the view, they cost what they hold.
    const double emPx = kFontPixelSize * std::fabs(k) * std::max(1.0, std::fabs(wf));
    if (emPx > std::max(clipRect.width(), clipRect.height())) {
        QPainterPath glyphs;
        glyphs.addText(QPointF(x, y), fi.font, qText(shown));
        QPainterPath cut;
        cut.setFillRule(Qt::WindingFill);   // as the glyphs' own outlines are drawn
        for (const QPolygonF& outline : glyphs.toSubpathPolygons(local))
            if (const QPolygonF in = clippedTo(outline, clipRect); in.size() >= 3) cut.addPolygon(in);
        forgetPen();
        p->fillPath(cut, c);
        return;
    }
    p->save();
    p->setTransform(local, true);
    p->setFont(fi.font);
    usePen(c);
    p->drawText(QPointF(x, y), qText(shown));
    p->restore();
}

}  // namespace cad
