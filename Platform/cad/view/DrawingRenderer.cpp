#include "cad/view/DrawingRenderer.h"

#include "cad/model/Grips.h"
#include "cad/model/LineTypes.h"
#include "cad/model/OpaqueShape.h"
#include "cad/model/DimensionShape.h"
#include "cad/view/ArrayCells.h"
#include "cad/view/GeometryCache.h"
#include "cad/view/ImageCache.h"
#include "cad/view/PolygonClip.h"
#include "cad/view/Palette.h"
#include "cad/view/TextFonts.h"
#include "cad/view/ThinLines.h"
#include "progress/WorkProgress.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <unordered_map>

namespace cad {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double twoPi = 2.0 * pi;
constexpr int maxBlockDepth = Block::shownLevels;   // what lies deeper sizes nothing either
constexpr double flatness = 0.25;           // pixels a curve may stray from its chords
constexpr double readableHeight = 5.0;      // texts of capitals lower than this many pixels show as their box
constexpr double tinyBlock = 2.0;           // block references smaller than this many pixels both ways show as their box
constexpr double safeCoordinate = 1e5;      // pixel coordinates beyond this are clipped first

const Name& zeroLayer() {
    static const Name zero("0");
    return zero;
}

/// What an entity inherits from the block reference that shows it.
struct Inherited {
    Name layer = zeroLayer();
    int color = 7;
    int penStyle = penStyleSolid;
    std::int16_t lineWeight = -3;
};

struct Frame {
    Matrix matrix;
    bool identity = true;
    double scale = 1.0;   // how much the matrix enlarges lengths
    Inherited from;
    int depth = 0;
    bool insideBlock = false;
    bool paid = false;   // the work of all it holds is taken from the paint's budget already
};

struct ResolvedPen {
    QColor color;
    int style = penStyleSolid;
    double widthPx = 0.0;
    double lineTypeScale = 1.0;
    int display = 0;      // 0 normal, 1 dotted
    bool highlighted = false;
};

/// How ThinLines draws a pen, if it can: one pixel wide, opaque, solid or in two-part dashes.
struct ThinPen {
    bool usable = false;
    QRgb color = 0;   // opaque, so premultiplied as it is
    int on = 0, off = 0;
};

ThinPen thinPen(const QPen& pen) {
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

struct FontInfo {
    QFont font;
    QString key;   // the font's key, asked for once
    const CharAdvances* advances = nullptr;
    double capHeight = 70.0;
    double descent = 20.0;
    double oblique = 0.0;
    double height = 0.0;
    double widthFactor = 1.0;
    int generation = 0;
};

/// Clips a segment to a rectangle (Liang-Barsky); false when nothing of it is inside.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& r) {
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

QString qText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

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

struct DrawingRenderer::Impl {
    const Document& doc;
    const ViewTransform& view;
    RenderOptions options;
    bool lightGround;
    // Each palette number as this output shows it, made when first asked for.
    mutable std::array<QColor, 257> colors;
    mutable std::array<bool, 257> colorKnown{};
    const Frame top;   // of the layout's own entities
    PixelMapping toPixel;
    QPainter* p = nullptr;
    QRectF clipRect;
    // By a name's kept text: equal names share it, so its address stands for the name.
    std::unordered_map<const std::string*, const Layer*> layers;
    std::map<std::string, FontInfo, std::less<>> fonts;
    std::string lastStyle;   // texts of one style follow each other
    const FontInfo* lastFont = nullptr;
    std::map<std::pair<const Block*, int>, Bounds> blockBounds;   // by the levels shown
    std::map<std::pair<const Block*, int>, double> blockWork;
    QString folder;
    GeometryCache* cache = nullptr;
    // Buffers reused from entity to entity: a large drawing would otherwise spend its
    // paint in the allocator.
    std::vector<Point> points;
    std::vector<std::pair<double, double>> circleSteps;   // by number of steps
    std::vector<double> circleRadii;                      // by number of segments, the most radius they do for
    QPolygonF pixels;
    std::vector<geom::SpatialIndex::Hit> shown;
    // The pen an entity wants, made once a paint for each of its kind, and given to the
    // painter only when the painter draws with it: lines that go straight into the image
    // never need it.
    struct PenKey {
        QRgb color = 0;
        int style = -1;
        double width = -1.0, pattern = 0.0;
        int display = 0;
        bool highlighted = false;
        bool plain = false;   // QPen(colour, 0): what small texts and dots are drawn with
        bool operator==(const PenKey&) const = default;
    };
    struct MadePen {
        PenKey key;
        QPen pen;
        ThinPen thin;
    };
    std::vector<MadePen> madePens;
    const MadePen* entityPen = nullptr;   // the pen the entity draws with; none after a pen of other making
    bool penPending = false;              // entityPen is not yet the painter's
    std::optional<ThinLines> thin;   // when the painter draws straight into an image
    // Entities a paint draws within references and array cells, however they nest: past it a
    // reference shows as its box, an array as its outline filled with a tone.
    double blockWorkLeft = 1 << 18;
    bool clippedToPath = false;      // and not while a fill's outline clips it

    /// Where a plain one-pixel line of the painter's pen goes, when not through the painter.
    ThinLines* thinLines() {
        if (!thin || clippedToPath) return nullptr;
        const ThinPen t = entityPen ? entityPen->thin : thinPen(p->pen());
        if (!t.usable) return nullptr;
        thin->setDashes(t.on, t.off);
        thin->setColor(t.color);
        thin->startRun();
        return &*thin;
    }

    /// Lines go into the image straight when nothing but a rectangle clips the painter.
    void takeDevice(QPainter& painter) {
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

    Impl(const Document& d, const ViewTransform& v, const RenderOptions& o)
        : doc(d), view(v), options(o), lightGround(isLight(o.background)), toPixel(v) {
        folder = QFileInfo(QString::fromStdString(doc.fileName())).absolutePath();
        const QSizeF vp = view.viewport();
        clipRect = QRectF(-8.0, -8.0, vp.width() + 16.0, vp.height() + 16.0);
    }

    const std::string* lastLayerName = nullptr;   // an entity asks for its layer several times
    const Layer* lastLayer = nullptr;

    const Layer* layer(const Name& name) {
        const std::string* key = &name.str();
        if (key == lastLayerName) return lastLayer;
        auto it = layers.find(key);
        if (it == layers.end()) it = layers.emplace(key, doc.layers().find(name)).first;
        lastLayerName = key;
        lastLayer = it->second;
        return lastLayer;
    }

    QColor color(int number) const {
        if (number < 0 || number >= static_cast<int>(colors.size())) return colorOf(number);
        const auto at = static_cast<std::size_t>(number);
        if (!colorKnown[at]) {
            colors[at] = colorOf(number);
            colorKnown[at] = true;
        }
        return colors[at];
    }
    QColor colorOf(int number) const {
        if (options.blackAndWhite) return lightGround ? QColor(Qt::black) : QColor(Qt::white);
        if ((number == 7 || number == 256) && lightGround) return Qt::black;
        return paletteColor(number);
    }

    const Name& effectiveLayer(const CommonData& c, const Frame& f) const {
        return f.insideBlock && c.layer == zeroLayer() ? f.from.layer : c.layer;
    }

    bool shows(const CommonData& c, const Frame& f) {
        if (c.highlight == 2) return false;
        const Layer* l = layer(effectiveLayer(c, f));
        return !l || (!l->frozen && l->on);
    }

    int colorNumber(const CommonData& c, const Frame& f) {
        if (c.color == colorByLayer) {
            const Layer* l = layer(effectiveLayer(c, f));
            return l ? std::abs(l->color) : 7;
        }
        if (c.color == colorByBlock) return f.from.color;
        return c.color;
    }

    int penStyle(const CommonData& c, const Frame& f) {
        if (c.penStyle == penStyleByLayer) {
            const Layer* l = layer(effectiveLayer(c, f));
            return l ? l->penStyle : penStyleSolid;
        }
        if (c.penStyle == penStyleByBlock) return f.from.penStyle;
        return c.penStyle;
    }

    std::int16_t lineWeight(const CommonData& c, const Frame& f) {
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

    ResolvedPen pen(const Entity& e, const Frame& f) {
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

    QPen qpen(const ResolvedPen& r, const Frame& f) const {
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

    QPointF px(Point q, const Frame& f) const { return toPixel(f.identity ? q : f.matrix.apply(q)); }

    /// The points in pixels, less those within half a pixel of the last one kept: a small
    /// curve costs what it shows, not what the model evaluated. The last point always stays.
    const QPolygonF& polygon(const std::vector<Point>& pts, const Frame& f) {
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

    void segment(Point a, Point b, const Frame& f) {
        QPointF pa = px(a, f), pb = px(b, f);
        if (!clipSegment(pa, pb, clipRect)) return;
        if (ThinLines* t = thinLines()) {
            t->line(pa, pb, true);
            return;
        }
        applyPen();
        p->drawLine(pa, pb);
    }

    void setPen(const ResolvedPen& r, const Frame& f) {
        choosePen({r.color.rgba(), r.style, r.widthPx, r.lineTypeScale * f.scale, r.display, r.highlighted}, [&] { return qpen(r, f); });
    }
    void setPlainPen(const QColor& c) {
        PenKey key;
        key.color = c.rgba();
        key.plain = true;
        choosePen(key, [&] { return QPen(c, 0); });
    }
    template <class Make> void choosePen(const PenKey& key, Make make) {
        constexpr std::size_t mostPens = 64;
        if (entityPen && key == entityPen->key) return;
        auto made = std::find_if(madePens.begin(), madePens.end(), [&](const MadePen& m) { return m.key == key; });
        if (made == madePens.end()) {
            if (madePens.size() >= mostPens) madePens.clear();
            madePens.reserve(mostPens);   // entityPen points into it
            QPen pen = make();
            const ThinPen t = thinPen(pen);
            madePens.push_back({key, std::move(pen), t});
            made = madePens.end() - 1;
        }
        entityPen = &*made;
        penPending = true;
    }
    /// Before the painter draws with the entity's pen.
    void applyPen() {
        if (!penPending) return;
        p->setPen(entityPen->pen);
        penPending = false;
    }
    /// A pen of other making on the painter: the next entity sets its own again.
    void usePen(const QPen& pen) {
        p->setPen(pen);
        forgetPen();
    }
    void forgetPen() {
        entityPen = nullptr;
        penPending = false;
    }

    void stroke(const QPolygonF& poly, bool closed) {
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

    int segmentsFor(double radiusPx, double sweep) {
        if (!(radiusPx > flatness)) return 4;   // NaN too: no table to walk for it
        const double most = std::max(8.0, options.curveResolution * sweep / twoPi);
        double n = sweep == twoPi ? circleSegments(radiusPx) : 0.0;
        if (n == 0.0) n = std::ceil(sweep / (2.0 * std::acos(std::max(-1.0, 1.0 - flatness / radiusPx))));
        return heldInt(n, 4, heldInt(most, 8, std::numeric_limits<int>::max()));
    }

    /// The segments of a whole circle, from the radii at which it takes one more rather
    /// than an arc cosine a circle; 0 for a radius too near one of them to tell, or too large.
    /// n segments stray no more than flatness up to radius flatness / (1 - cos(pi / n)).
    double circleSegments(double radiusPx) {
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

    /// Cosine and sine of one of n steps of sweep. Whole circles, most of a drawing's
    /// curves, take theirs from a table by n.
    std::pair<double, double> stepTurn(double sweep, int n) {
        if (sweep != twoPi) return {std::cos(sweep / n), std::sin(sweep / n)};
        const auto at = static_cast<std::size_t>(n);
        if (at >= circleSteps.size()) circleSteps.resize(at + 1, {2.0, 0.0});   // 2: not yet known
        auto& turn = circleSteps[at];
        if (turn.first == 2.0) turn = {std::cos(twoPi / n), std::sin(twoPi / n)};
        return turn;
    }

    const std::vector<Point>& arcPoints(Point c, double r, double start, double sweep, const Frame& f, bool whole) {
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

    const std::vector<Point>& ellipsePoints(const EllipseData& e, const Frame& f, bool whole) {
        const double sw = sweep(e.startAngle, e.endAngle);
        const double a = e.majorLength / 2, b = e.minorLength / 2;
        const int n = segmentsFor(std::max(a, b) * f.scale / view.pixelSize(), sw);
        points.clear();
        for (int i = 0; i < n + (whole ? 0 : 1); ++i) points.push_back(ellipsePoint(e, e.startAngle + sw * i / n));
        return points;
    }

    // ---- fills of closed shapes

    void fill(const Entity& e, const QPolygonF& outline, const ResolvedPen& pen, const Frame& f) {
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

    /// Fills shown without a pen: as a fill of its path would, without building the path. A
    /// solid rectangle square to the axes goes straight into the image, as lines one pixel wide do.
    void fillPolygon(const QPolygonF& shown, const QBrush& brush) {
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

    void hatchLines(const QRectF& box, const QColor& fg, double spacingPx, bool crossed) {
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

    void hatchWithBlock(const Entity& e, const QRectF& box, const ResolvedPen& pen, const Frame& f) {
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
                paintBlock(*blk, tile, e, f, &pen);
            }
    }

    // ---- texts

    const FontInfo& fontOf(std::string_view styleName) {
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

    /// Where the frame takes a text's own axes, and how much it stretches them.
    struct TextAxes {
        bool upright;
        Point mx, my;
        double sx, sy;
    };
    static TextAxes textAxes(const TextPlacement& t, const Frame& f) {
        // Most texts stand upright in the layout itself: their axes are the layout's, to the bit.
        const bool upright = t.rotation == 0.0 && f.identity;
        const Point ux = upright ? Point{1.0, 0.0, 0.0} : Point{std::cos(t.rotation), std::sin(t.rotation), 0.0};
        const Point uy = upright ? Point{-0.0, 1.0, 0.0} : Point{-std::sin(t.rotation), std::cos(t.rotation), 0.0};
        const Point mx = f.identity ? ux : f.matrix.applyVector(ux), my = f.identity ? uy : f.matrix.applyVector(uy);
        return {upright, mx, my, upright ? 1.0 : std::hypot(mx.x, mx.y), upright ? 1.0 : std::hypot(my.x, my.y)};
    }
    /// How high a text's capitals show, in pixels.
    double capitalsHigh(const TextPlacement& t, const FontInfo& fi, const TextAxes& a) const {
        return (fi.height > 0.0 ? fi.height : t.height) * a.sy / view.pixelSize();
    }

    /// A text of the layout itself too small to read: its box, drawn wherever it stands, costs
    /// what measuring it for the cull would.
    bool paintsUnmeasured(const Entity& e) {
        const auto* d = e.as<TextData>();
        if (!d) return false;
        const TextPlacement t = placementOf(*d);
        return capitalsHigh(t, fontOf(t.style), textAxes(t, top)) < readableHeight;
    }

    void text(const TextPlacement& t, const QColor& c, const Frame& f) {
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
        p->save();
        p->setTransform(local, true);
        p->setFont(fi.font);
        usePen(c);
        p->drawText(QPointF(x, y), qText(shown));
        p->restore();
    }

    // ---- entities

    /// What a reference shows of b to this many levels.
    Bounds bounds(const Block& b, int levels) {
        auto it = blockBounds.find({&b, levels});
        if (it == blockBounds.end()) it = blockBounds.emplace(std::pair{&b, levels}, b.bounds(levels)).first;
        return it->second;
    }

    /// The most entities a reference draws of b to this many levels: each cell of an array,
    /// whether it shows or not. Only the levels, never the file, set how deep it asks.
    double work(const Block& b, int levels) {
        if (levels <= 0) return 0.0;
        if (const auto known = blockWork.find({&b, levels}); known != blockWork.end()) return known->second;
        double sum = 0.0;
        b.forEach([&](const Entity& e) {
            sum += 1.0;
            const auto* ins = e.as<InsertData>();
            const Block* inner = ins ? doc.findBlock(ins->blockName) : nullptr;
            if (!inner) return;
            const double cells = isArray(*ins) ? std::max(1.0, 1.0 * ins->columns) * std::max(1.0, 1.0 * ins->rows) : 1.0;
            sum += cells * work(*inner, levels - 1);
        });
        blockWork.emplace(std::pair{&b, levels}, sum);
        return sum;
    }

    /// Takes all that so many cells of blk draw from the paint's budget where it has that
    /// much left: what they hold then needs no more (inner is marked paid).
    bool payAll(const Block& blk, const Frame& f, double cells, Frame& inner) {
        if (!f.paid) {
            const double all = cells * work(blk, maxBlockDepth - f.depth);
            if (!(all <= blockWorkLeft)) return false;
            blockWorkLeft -= all;
        }
        inner.paid = true;
        return true;
    }
    /// Takes what blk's own entities draw, where the references within it take theirs or show
    /// as their boxes.
    bool payOwn(const Block& blk) {
        if (blk.count() > blockWorkLeft) return false;
        blockWorkLeft -= blk.count();
        return true;
    }

    /// boxPen: a reference too small to tell its parts apart, or past the paint's budget,
    /// shows as its box in this pen; null, it is drawn whole where small and left out past
    /// the budget.
    void paintBlock(const Block& blk, const InsertData& d, const Entity& ref, const Frame& f, const ResolvedPen* boxPen = nullptr) {
        if (f.depth >= maxBlockDepth) return;
        Frame inner;
        inner.matrix = blockReferenceMatrix(d, blk.basePoint());
        if (!f.identity) inner.matrix.then(f.matrix);
        inner.identity = false;
        // Nothing of a block whose whole picture is off the view.
        const Bounds local = bounds(blk, maxBlockDepth - f.depth);
        if (local.empty()) return;
        const std::array<Point, 4> corners{Point{local.min.x, local.min.y, 0.0}, Point{local.max.x, local.min.y, 0.0},
                                           Point{local.max.x, local.max.y, 0.0}, Point{local.min.x, local.max.y, 0.0}};
        Bounds placed;
        for (const Point& corner : corners) placed.add(inner.matrix.apply(corner));
        const QRectF placedPx = view.toPixelRect(placed);
        if (!placedPx.adjusted(-2, -2, 2, 2).intersects(clipRect)) return;
        const bool tiny = placedPx.width() < tinyBlock && placedPx.height() < tinyBlock;
        if ((boxPen && tiny) || !(payAll(blk, f, 1.0, inner) || payOwn(blk))) {
            if (!boxPen) return;
            setPen(*boxPen, f);
            stroke(QPolygonF{px(corners[0], inner), px(corners[1], inner), px(corners[2], inner), px(corners[3], inner)}, true);
            return;
        }
        const PlanarAction pa = planarAction(inner.matrix);
        inner.scale = std::max(std::fabs(pa.scaleX), std::fabs(pa.scaleY));
        const CommonData& c = ref.common();
        inner.from.layer = effectiveLayer(c, f);
        inner.from.color = colorNumber(c, f);
        inner.from.penStyle = penStyle(c, f);
        inner.from.lineWeight = lineWeight(c, f);
        inner.depth = f.depth + 1;
        inner.insideBlock = true;
        blk.forEach([&](const Entity& child) { paintEntity(child, inner); });
    }

    /// A block reference array as the screen can show it: the cells that reach the view, each
    /// drawn as a reference is. Cells under two pixels apart cannot be told apart: their rows,
    /// or the whole array, show as their outline filled with a tone, and so does what is left
    /// of a paint that has drawn its share of cells one by one.
    void paintArray(const Block& blk, const InsertData& d, const Entity& ref, const Frame& f, const ResolvedPen& rp) {
        if (f.depth >= maxBlockDepth) return;
        const Bounds local = bounds(blk, maxBlockDepth - f.depth);
        if (local.empty()) return;
        Frame first;
        first.matrix = blockReferenceMatrix(d, blk.basePoint());
        if (!f.identity) first.matrix.then(f.matrix);
        first.identity = false;
        ArrayCells a;
        for (const Point& corner : {Point{local.min.x, local.min.y, 0.0}, Point{local.max.x, local.min.y, 0.0},
                                    Point{local.max.x, local.max.y, 0.0}, Point{local.min.x, local.max.y, 0.0}})
            a.firstCell.push_back(px(corner, first));
        const QPointF origin = px(d.insertionPoint, f);
        a.columnStep = px(arrayCellAt(d, 1, 0), f) - origin;
        a.rowStep = px(arrayCellAt(d, 0, 1), f) - origin;
        // Cells that fall on one another show as one.
        a.columns = a.columnStep.isNull() ? 1 : std::max(1, d.columns);
        a.rows = a.rowStep.isNull() ? 1 : std::max(1, d.rows);
        const QRectF box = cellsOutline(a, {0, a.columns - 1}, {0, a.rows - 1}).boundingRect();
        if (!std::isfinite(box.width()) || !std::isfinite(box.height())) return;   // beyond what pixels can say
        if (box.right() < clipRect.left() || box.left() > clipRect.right() || box.bottom() < clipRect.top() || box.top() > clipRect.bottom())
            return;
        const auto apart = [](QPointF step, int count) { return count == 1 || std::hypot(step.x(), step.y()) >= tinyBlock; };
        const bool columnsApart = apart(a.columnStep, a.columns), rowsApart = apart(a.rowStep, a.rows);
        // Steps apart may still crowd the cells, or the runs, together along a slant.
        const double cellArea = std::fabs(a.columnStep.x() * a.rowStep.y() - a.columnStep.y() * a.rowStep.x());
        const QPointF runStep = columnsApart ? a.rowStep : a.columnStep;
        const bool latticeApart = a.columns == 1 || a.rows == 1 ||
                                  (columnsApart && rowsApart ? cellArea >= tinyBlock * tinyBlock
                                                             : cellArea >= tinyBlock * std::hypot(runStep.x(), runStep.y()));
        if (columnsApart && rowsApart && latticeApart) {
            const CellRange rows = rowsReaching(a, clipRect);
            double cells = 0.0;
            for (int r = rows.first; r <= rows.last && cells <= blockWorkLeft; ++r) cells += columnsReaching(a, r, clipRect).count();
            if (Frame paid = f; payAll(blk, f, cells, paid)) {
                for (int r = rows.first; r <= rows.last; ++r) {
                    const CellRange columns = columnsReaching(a, r, clipRect);
                    for (int k = columns.first; k <= columns.last; ++k) {
                        InsertData cell = d;
                        cell.insertionPoint = arrayCellAt(d, k, r);
                        paintBlock(blk, cell, ref, paid, &rp);
                    }
                }
                return;
            }
        } else if ((columnsApart || rowsApart) && latticeApart) {
            // Runs of cells too close to tell apart, the runs themselves apart: a tone each.
            const ArrayCells runs = columnsApart ? transposed(a) : a;
            const CellRange across = rowsReaching(runs, clipRect);
            if (f.paid || across.count() <= blockWorkLeft) {
                if (!f.paid) blockWorkLeft -= across.count();
                for (int r = across.first; r <= across.last; ++r)
                    if (const CellRange along = columnsReaching(runs, r, clipRect); !along.empty()) tone(cellsOutline(runs, along, {r, r}), rp, f);
                return;
            }
        }
        tone(cellsOutline(a, {0, a.columns - 1}, {0, a.rows - 1}), rp, f);
    }

    /// An outline in pixels filled with a tone of the pen's colour, what a crowd of cells looks like.
    void tone(const QPolygonF& outline, const ResolvedPen& rp, const Frame& f) {
        const QPolygonF shown = clippedTo(outline, clipRect);
        if (shown.size() >= 3) {
            QPainterPath path;
            path.addPolygon(shown);
            path.closeSubpath();
            p->fillPath(path, QBrush(rp.color, Qt::Dense4Pattern));
        }
        setPen(rp, f);
        stroke(outline, true);
    }

    void paintEntity(const Entity& e, const Frame& f) {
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
                    if (blk && !isArray(d)) paintBlock(*blk, d, e, f, &rp);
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

    /// An entity of the layout itself, with its bounds.
    void paintTop(const Entity& e, const Bounds& b) {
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

    void paintDimension(const Entity& e, const DimensionData& d, const ResolvedPen& rp, const Frame& f) {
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
                paintBlock(*arrowBlock, InsertData{arrowBlock->name(), a.tip, a.size, a.size, a.size, a.angle}, e, f);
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

    void paintImage(const ImageData& d, const Frame& f) {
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

    void paintPoint(Point at, const Frame& f) {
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

    void paintOpaque(const OpaqueData& d, const ResolvedPen& rp, const Frame& f) {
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

    void paintMesh(const PolyfaceData& d, const Frame& f) {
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
};

DrawingRenderer::DrawingRenderer(const Document& doc, const ViewTransform& view, const RenderOptions& options)
    : m(std::make_unique<Impl>(doc, view, options)) {}

DrawingRenderer::~DrawingRenderer() = default;

QColor DrawingRenderer::color(int number) const { return m->color(number); }

std::size_t DrawingRenderer::paintLayout(QPainter& p, const Block& layout, GeometryCache& cache, const Bounds& area) {
    geom::SpatialIndex& index = cache.index();
    if (!index.holds(layout)) {
        // A drawing just read or changed as a whole: one walk paints it at once, where a
        // build of the index first would keep a large drawing from showing for as long again.
        std::size_t painted = 0;
        index.scan(layout, paintedArea(area), [&](const std::vector<geom::SpatialIndex::Hit>& some) {
            paintEntities(p, some, cache);
            painted += some.size();
        });
        return painted;
    }
    entitiesToPaint(layout, cache, area, m->shown);
    paintEntities(p, m->shown, cache);
    return m->shown.size();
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

void DrawingRenderer::entitiesToPaint(const Block& layout, GeometryCache& cache, const Bounds& area, std::vector<geom::SpatialIndex::Hit>& out) const {
    const Bounds visible = paintedArea(area);
    if (visible.empty()) {
        out.clear();
        return;
    }
    cache.entitiesIn(layout, visible, out);
}

void DrawingRenderer::paintEntities(QPainter& p, const std::vector<geom::SpatialIndex::Hit>& shown, GeometryCache& cache) {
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
    if (!m->shows(e.common(), Frame{})) return;
    // Whole pixels filled: a selection of many thousands shows its grips at once.
    const QColor fill = m->color(colorNumber);
    for (const Point& g : gripPoints(e)) {
        const QPointF c = m->view.toPixel(g);
        if (m->clipRect.contains(c)) p.fillRect(QRect(qRound(c.x()) - size, qRound(c.y()) - size, 2 * size + 1, 2 * size + 1), fill);
    }
}

}  // namespace cad
