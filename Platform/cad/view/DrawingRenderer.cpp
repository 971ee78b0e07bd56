// The renderer's pens, lines and curves, each kind of entity, and the walk of a layout that
// paints them; fills, texts and block references have files of their own.

#include "cad/view/DrawingRendererImpl.h"

#include "cad/model/Grips.h"
#include "cad/model/LineTypes.h"
#include "cad/model/OpaqueShape.h"
#include "cad/model/DimensionShape.h"
#include "cad/view/GeometryCache.h"
#include "cad/view/ImageCache.h"
#include "cad/view/PolygonClip.h"
#include "progress/WorkProgress.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace cad {

DrawingRenderer::Impl::ThinPen DrawingRenderer::Impl::thinPen(const QPen& pen) {
    ThinPen t;
    if (!pen.isCosmetic() || pen.widthF() > 1.0 || pen.brush().style() != Qt::SolidPattern) return t;
    const QColor c = pen.color();
    if (c.alpha() != 255) return t;
    if (pen.style() == Qt::CustomDashLine) {   // a selection's or a dotted display's dashes
        const QList<qreal> dashes = pen.dashPattern();
        if (dashes.size() != 2) return t;
        t.on = static_cast<int>(std::lround(dashes[0]));
        t.off = static_cast<int>(std::lround(dashes[1]));
    } else if (pen.style() != Qt::SolidLine) {
        return t;
    }
    t.color = c.rgba();
    t.usable = true;
    return t;
}

bool DrawingRenderer::Impl::clipSegment(QPointF& a, QPointF& b, const QRectF& r) {
    if (!std::isfinite(a.x() - b.x()) || !std::isfinite(a.y() - b.y())) return false;   // an end no pixel can show
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const QPointF a0 = a;
    a = QPointF(a0.x() + t0 * dx, a0.y() + t0 * dy);
    b = QPointF(a0.x() + t1 * dx, a0.y() + t1 * dy);
    return true;
}

ThinLines* DrawingRenderer::Impl::thinLines() {
    if (!thin || clippedToPath) return nullptr;
    const ThinPen t = entityPen ? entityPen->thin : thinPen(p->pen());
    if (!t.usable) return nullptr;
    thin->setDashes(t.on, t.off);
    thin->setColor(t.color);
    thin->startRun();
    return &*thin;
}

void DrawingRenderer::Impl::takeDevice(QPainter& painter) {
    thin.reset();
    if (painter.device()->devType() != QInternal::Image || !painter.testRenderHint(QPainter::Antialiasing) ||
        !painter.worldTransform().isIdentity() || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return;
    auto* image = static_cast<QImage*>(painter.device());
    const QImage::Format format = image->format();
    if ((format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32) || image->devicePixelRatio() != 1.0) return;
    if (!painter.hasClipping()) thin.emplace(*image, image->rect());
    else if (const QRegion clip = painter.clipRegion(); clip.rectCount() == 1) thin.emplace(*image, clip.boundingRect());
}

const Layer* DrawingRenderer::Impl::layer(const Name& name) {
    const std::string* key = &name.str();
    if (key == lastLayerName) return lastLayer;
    auto it = layers.find(key);
    if (it == layers.end()) it = layers.emplace(key, doc.layers().find(name)).first;
    lastLayerName = key;
    lastLayer = it->second;
    return lastLayer;
}

QColor DrawingRenderer::Impl::color(int number) const {
    if (number < 0 || number >= static_cast<int>(colors.size())) return colorOf(number);
    const auto at = static_cast<std::size_t>(number);
    if (!colorKnown[at]) {
        colors[at] = colorOf(number);
        colorKnown[at] = true;
    }
    return colors[at];
}

int DrawingRenderer::Impl::colorNumber(const CommonData& c, const Frame& f) {
    if (c.color == colorByLayer) {
        const Layer* l = layer(effectiveLayer(c, f));
        return l ? std::abs(l->color) : 7;
    }
    if (c.color == colorByBlock) return f.from.color;
    return c.color;
}

int DrawingRenderer::Impl::penStyle(const CommonData& c, const Frame& f) {
    if (c.penStyle == penStyleByLayer) {
        const Layer* l = layer(effectiveLayer(c, f));
        return l ? l->penStyle : penStyleSolid;
    }
    if (c.penStyle == penStyleByBlock) return f.from.penStyle;
    return c.penStyle;
}

std::int16_t DrawingRenderer::Impl::lineWeight(const CommonData& c, const Frame& f) {
    std::int16_t w = c.lineWeight;
    if (w == -1) {
        const Layer* l = layer(effectiveLayer(c, f));
        w = l ? l->lineWeight : -3;
    } else if (w == -2) {
        w = f.from.lineWeight;
    }
    if (w == -3) w = doc.settings().defaultLineWeight;
    return w;
}

DrawingRenderer::Impl::ResolvedPen DrawingRenderer::Impl::pen(const Entity& e, const Frame& f) {
    const CommonData& c = e.common();
    ResolvedPen r;
    r.color = color(colorNumber(c, f));
    r.style = penStyle(c, f);
    r.widthPx = std::max(0.0, c.penWidth);
    if (doc.settings().useLineWeights) {
        const std::int16_t w = lineWeight(c, f);
        if (w > 0) r.widthPx = std::max(r.widthPx, w / 100.0 * options.dotsPerMm);
    }
    r.lineTypeScale = c.lineTypeScale * doc.settings().lineTypeScale;
    r.display = c.highlight;
    r.highlighted = options.highlighted && !options.highlighted->empty() && options.highlighted->count(e.handle().value()) != 0;
    return r;
}

QPen DrawingRenderer::Impl::qpen(const ResolvedPen& r, const Frame& f) const {
    QPen pen(r.color);
    pen.setWidthF(r.widthPx);
    pen.setCosmetic(true);
    pen.setCapStyle(options.penCaps == 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    const double unit = std::max(1.0, r.widthPx);
    if (r.highlighted) {
        pen.setDashPattern({4.0 / unit, 3.0 / unit});
    } else if (r.display == 1) {
        pen.setDashPattern({1.0 / unit, 2.0 / unit});
    } else if (r.style >= 1 && r.style <= 4) {
        static const Qt::PenStyle plain[] = {Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
        pen.setStyle(plain[r.style - 1]);
    } else if (const auto& pattern = lineTypeDashes(r.style); !pattern.empty()) {
        const double toPx = r.lineTypeScale * f.scale / view.pixelSize();
        double period = 0.0;
        for (double v : pattern) period += std::fabs(v) * toPx;
        if (period >= 4.0) {   // a finer pattern would read as a solid line anyway
            QList<qreal> dashes;
            for (double v : pattern) dashes.push_back(std::max(1.0, std::fabs(v) * toPx) / unit);
            if (dashes.size() % 2 == 1) dashes.push_back(1.0 / unit);
            pen.setDashPattern(dashes);
        }
    }
    return pen;
}

const QPolygonF& DrawingRenderer::Impl::polygon(const std::vector<Point>& pts, const Frame& f) {
    constexpr double minStep = 0.5;
    const std::size_t n = pts.size();
    pixels.resize(static_cast<qsizetype>(n));
    QPointF* out = pixels.data();   // once: the list's own access asks each time whether it is shared
    qsizetype kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF q = px(pts[i], f);
        if (kept > 0 && i + 1 < n) {
            const QPointF& last = out[kept - 1];
            if (std::fabs(q.x() - last.x()) < minStep && std::fabs(q.y() - last.y()) < minStep) continue;
        }
        out[kept++] = q;
    }
    pixels.resize(kept);
    return pixels;
}

void DrawingRenderer::Impl::segment(Point a, Point b, const Frame& f) {
    QPointF pa = px(a, f), pb = px(b, f);
    if (!clipSegment(pa, pb, clipRect)) return;
    if (ThinLines* t = thinLines()) {
        t->line(pa, pb, true);
        return;
    }
    applyPen();
    p->drawLine(pa, pb);
}

void DrawingRenderer::Impl::stroke(const QPolygonF& poly, bool closed) {
    if (poly.size() < 2) {
        if (poly.size() == 1) {
            applyPen();
            p->drawPoint(poly[0]);
        }
        return;
    }
    // Compared by hand: QRectF treats the box of a straight run as empty.
    const QRectF box = poly.boundingRect();
    if (box.right() < clipRect.left() || box.left() > clipRect.right() || box.bottom() < clipRect.top() || box.top() > clipRect.bottom())
        return;
    ThinLines* t = thinLines();
    if (!t) applyPen();
    if (box.left() > -safeCoordinate && box.right() < safeCoordinate && box.top() > -safeCoordinate && box.bottom() < safeCoordinate) {
        if (t) {
            const qsizetype n = poly.size();
            for (qsizetype i = 1; i < n; ++i) t->line(poly[i - 1], poly[i], !closed && i == n - 1);
            if (closed) t->line(poly[n - 1], poly[0], false);
        } else if (closed) p->drawPolygon(poly);
        else p->drawPolyline(poly);
        return;
    }
    // Far outside the device the painter loses precision: draw only what shows.
    const qsizetype n = poly.size();
    for (qsizetype i = 1; i < n + (closed ? 1 : 0); ++i) {
        QPointF a = poly[i - 1], b = poly[i % n];
        if (!clipSegment(a, b, clipRect)) continue;
        if (t) t->line(a, b, true);
        else p->drawLine(a, b);
    }
}

int DrawingRenderer::Impl::segmentsFor(double radiusPx, double sweep) {
    if (!(radiusPx > flatness)) return 4;   // NaN too: no table to walk for it
    const double most = std::max(8.0, options.curveResolution * sweep / twoPi);
    double n = sweep == twoPi ? circleSegments(radiusPx) : 0.0;
    if (n == 0.0) n = std::ceil(sweep / (2.0 * std::acos(std::max(-1.0, 1.0 - flatness / radiusPx))));
    return heldInt(n, 4, heldInt(most, 8, std::numeric_limits<int>::max()));
}

double DrawingRenderer::Impl::circleSegments(double radiusPx) {
    constexpr double tableReach = 1e5, near = 1e-9;   // relative: far beyond the sums' own error there
    if (radiusPx > tableReach) return 0.0;
    if (circleRadii.empty()) circleRadii.push_back(0.0);   // n = 0 holds nothing
    std::size_t n = 1;
    for (;; ++n) {
        if (n == circleRadii.size()) circleRadii.push_back(flatness / (1.0 - std::cos(pi / static_cast<double>(n))));
        if (radiusPx <= circleRadii[n]) break;
    }
    if (std::fabs(radiusPx - circleRadii[n]) <= near * radiusPx || std::fabs(radiusPx - circleRadii[n - 1]) <= near * radiusPx) return 0.0;
    return static_cast<double>(n);
}

std::pair<double, double> DrawingRenderer::Impl::stepTurn(double sweep, int n) {
    if (sweep != twoPi) return {std::cos(sweep / n), std::sin(sweep / n)};
    const auto at = static_cast<std::size_t>(n);
    if (at >= circleSteps.size()) circleSteps.resize(at + 1, {2.0, 0.0});   // 2: not yet known
    auto& turn = circleSteps[at];
    if (turn.first == 2.0) turn = {std::cos(twoPi / n), std::sin(twoPi / n)};
    return turn;
}

const std::vector<Point>& DrawingRenderer::Impl::arcPoints(Point c, double r, double start, double sweep, const Frame& f, bool whole) {
    const int n = segmentsFor(r * f.scale / view.pixelSize(), sweep);
    points.clear();
    // Each point the last turned by one step: no sine and cosine a point. A whole circle
    // leaves out its last point, which would repeat the first; an arc's ends are exact.
    const auto [stepCos, stepSin] = stepTurn(sweep, n);
    double u = 1.0, v = 0.0;   // cos and sin of a start at 0, exactly
    if (start != 0.0) {
        u = std::cos(start);
        v = std::sin(start);
    }
    for (int i = 0; i < n; ++i) {
        points.push_back({c.x + r * u, c.y + r * v, c.z});
        const double turned = u * stepCos - v * stepSin;
        v = u * stepSin + v * stepCos;
        u = turned;
    }
    if (!whole) points.push_back({c.x + r * std::cos(start + sweep), c.y + r * std::sin(start + sweep), c.z});
    return points;
}

const std::vector<Point>& DrawingRenderer::Impl::ellipsePoints(const EllipseData& e, const Frame& f, bool whole) {
    const double sw = sweep(e.startAngle, e.endAngle);
    const double a = e.majorLength / 2, b = e.minorLength / 2;
    const int n = segmentsFor(std::max(a, b) * f.scale / view.pixelSize(), sw);
    points.clear();
    for (int i = 0; i < n + (whole ? 0 : 1); ++i) points.push_back(ellipsePoint(e, e.startAngle + sw * i / n));
    return points;
}

void DrawingRenderer::Impl::paintEntity(const Entity& e, const Frame& f) {
    const CommonData& c = e.common();
    if (!shows(c, f)) return;
    const ResolvedPen rp = pen(e, f);
    setPen(rp, f);
    const auto strokeClosed = [&](const std::vector<Point>& pts) {
        if (c.fillMode == 0) {
            stroke(polygon(pts, f), true);
            return;
        }
        const QPolygonF outline = polygon(pts, f);   // a block hatch reuses the buffers
        fill(e, outline, rp, f);
        forgetPen();
        setPen(rp, f);
        stroke(outline, true);
    };
    e.visit(
        [&](const auto& d) {
            using T = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<T, LineData>) {
                segment(d.start, d.end, f);
            } else if constexpr (std::is_same_v<T, CircleData>) {
                strokeClosed(arcPoints(d.center, d.radius, 0.0, twoPi, f, true));
            } else if constexpr (std::is_same_v<T, ArcData>) {
                stroke(polygon(arcPoints(d.center, d.radius, d.startAngle, sweep(d.startAngle, d.endAngle), f, false), f), false);
            } else if constexpr (std::is_same_v<T, EllipseData>) {
                const bool whole = sweep(d.startAngle, d.endAngle) >= twoPi - 1e-9;
                const auto& pts = ellipsePoints(d, f, whole);
                if (whole) strokeClosed(pts);
                else stroke(polygon(pts, f), false);
            } else if constexpr (std::is_same_v<T, PolylineData>) {
                const std::vector<Point>& pts = cache->curve(e, d);
                if (d.closed()) strokeClosed(pts);
                else stroke(polygon(pts, f), false);
            } else if constexpr (std::is_same_v<T, RectData>) {
                strokeClosed(rectangleCorners(d.insertionPoint, d.width, d.height, d.rotation));
            } else if constexpr (std::is_same_v<T, TextData>) {
                text(placementOf(d), rp.color, f);
            } else if constexpr (std::is_same_v<T, AttribData>) {
                if (d.owner == 0 && f.insideBlock) return;   // a definition shows through its references' values
                text(placementOf(d), rp.color, f);
            } else if constexpr (std::is_same_v<T, InsertData>) {
                const Block* blk = doc.findBlock(d.blockName);
                if (blk && !isArray(d)) paintBlock(*blk, d, e, f, rp);
                else if (blk) paintArray(*blk, d, e, f, rp);
            } else if constexpr (std::is_same_v<T, DimensionData>) {
                paintDimension(e, d, rp, f);
            } else if constexpr (std::is_same_v<T, ImageData>) {
                paintImage(d, f);
            } else if constexpr (std::is_same_v<T, PointData>) {
                paintPoint(d.position, f);
            } else if constexpr (std::is_same_v<T, PolyfaceData>) {
                paintMesh(d, f);
            } else if constexpr (std::is_same_v<T, OpaqueData>) {
                paintOpaque(d, rp, f);
            }
        });
}

void DrawingRenderer::Impl::paintTop(const Entity& e, const Bounds& b) {
    if (!placed.empty()) placed.clear();   // the blocks another entity placed
    const EntityKind k = e.kind();
    // an endless line kept as read has only its base point for bounds: never a mere dot
    if (k != EntityKind::Text && k != EntityKind::Image && k != EntityKind::Point && k != EntityKind::Opaque) {
        const QRectF r = view.toPixelRect(b);
        if (r.width() < 1.0 && r.height() < 1.0) {   // smaller than a pixel: a dot says as much
            if (!shows(e.common(), top)) return;
            setPlainPen(pen(e, top).color);
            if (ThinLines* t = thinLines()) {
                t->dot(r.center());
            } else {
                applyPen();
                p->drawPoint(r.center());
            }
            return;
        }
    }
    paintEntity(e, top);
}

void DrawingRenderer::Impl::paintDimension(const Entity& e, const DimensionData& d, const ResolvedPen& rp, const Frame& f) {
    static const DimStyle standard{};
    const DimStyle* found = doc.dimStyles().find(d.styleName);
    const DimStyle& st = found ? *found : standard;
    const DimensionShape shape = dimensionShape(d, st);
    const QPen linePen = qpen(rp, f);
    QPen extPen = linePen;
    if (st.extLineColor != 0) extPen.setColor(color(st.extLineColor));
    usePen(extPen);
    for (const auto& run : shape.extensionLines) stroke(polygon(run, f), false);
    usePen(linePen);
    for (const auto& run : shape.dimensionLines) stroke(polygon(run, f), false);
    const Block* arrowBlock = st.arrowBlock.empty() ? nullptr : doc.findBlock(st.arrowBlock);
    for (const DimensionArrow& a : shape.arrows) {
        if (arrowBlock) {
            paintBlock(*arrowBlock, InsertData{arrowBlock->name(), a.tip, a.size, a.size, a.size, a.angle}, e, f, rp, false);
            usePen(linePen);
            continue;
        }
        const double half = a.size / 6.0;
        const Point back{a.tip.x - a.size * std::cos(a.angle), a.tip.y - a.size * std::sin(a.angle), a.tip.z};
        const Point side{-half * std::sin(a.angle), half * std::cos(a.angle), 0.0};
        const QPolygonF head = clippedTo(polygon({a.tip, back + side, back - side}, f), clipRect);
        p->setBrush(linePen.color());
        p->drawPolygon(head);
        p->setBrush(Qt::NoBrush);
    }
    forgetPen();
    const QColor textColor = st.textColor != 0 ? color(st.textColor) : rp.color;
    text({shape.text, shape.textPoint, shape.textHeight, shape.textRotation, 1.0, 6, 8, 0, st.textStyle}, textColor, f);
}

void DrawingRenderer::Impl::paintImage(const ImageData& d, const Frame& f) {
    if (d.display == 16) return;
    const std::vector<Point> corners = rectangleCorners(d.insertionPoint, d.width(), d.height(), d.rotation);
    const QImage* img = options.images ? options.images->image(d.imageFileName, folder) : nullptr;
    if (img && (d.display == 1 || d.display == 17)) {
        // The picture's top-left corner sits at the insertion point plus the height.
        const QPointF topLeft = px(corners[3], f), topRight = px(corners[2], f), bottomLeft = px(corners[0], f);
        const double w = img->width(), h = img->height();
        const QTransform t((topRight.x() - topLeft.x()) / w, (topRight.y() - topLeft.y()) / w, (bottomLeft.x() - topLeft.x()) / h,
                           (bottomLeft.y() - topLeft.y()) / h, topLeft.x(), topLeft.y());
        p->save();
        p->setTransform(t, true);
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        const QImage picture = *img;   // an instance of this thread's own: bands may draw it at once
        p->drawImage(QPointF(0, 0), picture);
        p->restore();
    }
    if (d.display == 0 || d.display == 1 || !img) stroke(polygon(corners, f), true);
}

void DrawingRenderer::Impl::paintPoint(Point at, const Frame& f) {
    applyPen();
    const int mode = doc.settings().pointMode;
    const QPointF c = px(at, f);
    double sizePx = doc.settings().pointSize;
    if (sizePx > 0.0) sizePx = sizePx * f.scale / view.pixelSize();
    else if (sizePx < 0.0) sizePx = -sizePx / 100.0 * view.viewport().height();
    else sizePx = 0.05 * view.viewport().height();
    const double r = sizePx / 2;
    switch (mode & 31) {
    case 0: p->drawPoint(c); break;
    case 1: break;
    case 2:
        p->drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
        p->drawLine(c - QPointF(0, r), c + QPointF(0, r));
        break;
    case 3:
        p->drawLine(c - QPointF(r, r), c + QPointF(r, r));
        p->drawLine(c - QPointF(r, -r), c + QPointF(r, -r));
        break;
    case 4: p->drawLine(c, c - QPointF(0, r)); break;
    default: p->drawPoint(c); break;
    }
    if (mode & 32) p->drawEllipse(c, r, r);
    if (mode & 64) p->drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
}

void DrawingRenderer::Impl::paintOpaque(const OpaqueData& d, const ResolvedPen& rp, const Frame& f) {
    const OpaqueShape shape = opaqueShape(d);
    for (const auto* runs : {&shape.lines, &shape.construction})
        for (const auto& run : *runs) stroke(polygon(run, f), false);
    for (const auto& run : shape.outlines) {
        const QPolygonF outline = polygon(run, f);
        if (const QPolygonF shown = shape.filled ? clippedTo(outline, clipRect) : QPolygonF(); shown.size() >= 3) {
            fillPolygon(shown, rp.color);
            setPen(rp, f);
        }
        stroke(outline, true);
    }
    for (const auto& t : shape.texts)
        for (const TextPlacement& line : linesOf(t)) text(line, rp.color, f);
}

void DrawingRenderer::Impl::paintMesh(const PolyfaceData& d, const Frame& f) {
    const int n = static_cast<int>(d.vertices.size());
    for (const auto& face : d.faces) {
        int corners = 0;
        while (corners < 4 && face[static_cast<std::size_t>(corners)] != 0) ++corners;
        for (int i = 0; i < corners; ++i) {
            const int from = face[static_cast<std::size_t>(i)], to = face[static_cast<std::size_t>((i + 1) % corners)];
            if (from < 0) continue;   // an invisible edge starts at a negative number
            const int a = std::abs(from) - 1, b = std::abs(to) - 1;
            if (a < n && b < n && a != b)
                stroke(polygon({d.vertices[static_cast<std::size_t>(a)], d.vertices[static_cast<std::size_t>(b)]}, f), false);
        }
    }
}

DrawingRenderer::DrawingRenderer(const Document& doc, const ViewTransform& view, const RenderOptions& options)
    : m(std::make_unique<Impl>(doc, view, options)) {}

DrawingRenderer::~DrawingRenderer() = default;

QColor DrawingRenderer::color(int number) const { return m->color(number); }

std::size_t DrawingRenderer::paintLayout(QPainter& p, const Block& layout, GeometryCache& cache, const Bounds& area, const OrderSpan& orders) {
    geom::SpatialIndex& index = cache.index();
    std::size_t painted = 0;
    const auto paint = [&](std::span<const geom::SpatialIndex::Hit> some) {
        paintEntities(p, some, cache);
        painted += some.size();
    };
    if (!index.holds(layout)) {
        // A drawing just read or changed as a whole: one walk paints it at once, where a
        // build of the index first would keep a large drawing from showing for as long again.
        if (orders == OrderSpan::all()) {
            index.scan(layout, paintedArea(area), paint);
        } else {
            const int last = orders.last == OrderSpan::all().last ? layout.count() : layout.firstAtOrder(orders.last + 1);
            geom::SpatialIndex::scan(layout, layout.firstAtOrder(orders.first), last, paintedArea(area), paint);
        }
        return painted;
    }
    entitiesToPaint(layout, cache, area, m->shown, orders);
    paint(m->shown);
    return painted;
}

Bounds DrawingRenderer::paintedArea(const Bounds& area) const {
    Bounds visible = m->view.visible();
    const double margin = 2.0 * m->view.pixelSize();   // pen widths and round caps
    visible.add(visible.min - Point{margin, margin, 0.0});
    visible.add(visible.max + Point{margin, margin, 0.0});
    if (!area.empty()) {   // what a full paint takes of the area: nothing more, or the pictures would differ
        visible.min = {std::max(visible.min.x, area.min.x), std::max(visible.min.y, area.min.y), visible.min.z};
        visible.max = {std::min(visible.max.x, area.max.x), std::min(visible.max.y, area.max.y), visible.max.z};
        if (visible.min.x > visible.max.x || visible.min.y > visible.max.y) return {};
    }
    return visible;
}

void DrawingRenderer::entitiesToPaint(const Block& layout, GeometryCache& cache, const Bounds& area, std::vector<geom::SpatialIndex::Hit>& out,
                                      const OrderSpan& orders) const {
    const Bounds visible = paintedArea(area);
    if (visible.empty()) {
        out.clear();
        return;
    }
    cache.entitiesIn(layout, visible, out, orders);
}

void DrawingRenderer::paintEntities(QPainter& p, std::span<const geom::SpatialIndex::Hit> shown, GeometryCache& cache) {
    if (m->p != &p) {
        m->forgetPen();
        p.setBrush(Qt::NoBrush);
    }
    m->p = &p;
    m->cache = &cache;
    m->takeDevice(p);
    const std::size_t n = shown.size();
    constexpr std::size_t ahead = 4;
    for (std::size_t k = 0; k < n; ++k) {
        if (k + ahead < n)
            shown[k + ahead].entity->visit([](const auto& d) {
                if constexpr (std::is_same_v<std::decay_t<decltype(d)>, PolylineData>) __builtin_prefetch(d.vertices.data());
            });
        m->paintTop(*shown[k].entity, *shown[k].bounds);
        progress::pulse();   // a paint the user waits for says so, as the step it ends does
    }
}

void DrawingRenderer::paintRun(QPainter& p, const Block& layout, int first, int last, GeometryCache& cache) {
    m->p = nullptr;   // a painter begun for this run, perhaps where the last run's stood: its pen unknown
    geom::SpatialIndex::scan(
        layout, first, last, paintedArea({}), [&](const std::vector<geom::SpatialIndex::Hit>& some) { paintEntities(p, some, cache); },
        [&](const Entity& e) { return m->paintsUnmeasured(e); });
}

void DrawingRenderer::paintGrips(QPainter& p, const Entity& e, int colorNumber, int size) {
    m->forgetPen();
    if (!m->shows(e.common(), Impl::Frame{})) return;
    // Whole pixels filled: a selection of many thousands shows its grips at once.
    const QColor fill = m->color(colorNumber);
    for (const Point& g : gripPoints(e)) {
        const QPointF c = m->view.toPixel(g);
        if (m->clipRect.contains(c)) p.fillRect(QRect(qRound(c.x()) - size, qRound(c.y()) - size, 2 * size + 1, 2 * size + 1), fill);
    }
}

}  // namespace cad
