#pragma once
// What a DrawingRenderer knows while it paints, shared by the files that each paint one concern:
// the entities and their pens (DrawingRenderer.cpp), fills and hatches (FillPainting.cpp), texts
// (TextPainting.cpp) and block references (BlockPainting.cpp). Not for use outside them.

#include "cad/view/DrawingRenderer.h"

#include "cad/model/Geometry.h"
#include "cad/model/TextPlacement.h"
#include "cad/view/Palette.h"
#include "cad/view/TextFonts.h"
#include "cad/view/ThinLines.h"

#include <QFileInfo>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <array>
#include <map>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cad {

class ImageCache;

struct DrawingRenderer::Impl {
    static constexpr double pi = std::numbers::pi;
    static constexpr double twoPi = 2.0 * pi;
    static constexpr int maxBlockDepth = Block::shownLevels;   // what lies deeper sizes nothing either
    static constexpr double flatness = 0.25;          // pixels a curve may stray from its chords
    static constexpr double readableHeight = 5.0;     // texts of capitals lower than this many pixels show as their box
    static constexpr double tinyBlock = 2.0;          // block references smaller than this many pixels both ways show as their box
    static constexpr double safeCoordinate = 1e5;     // pixel coordinates beyond this are clipped first

    static const Name& zeroLayer() {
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
    static ThinPen thinPen(const QPen& pen);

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
    static bool clipSegment(QPointF& a, QPointF& b, const QRectF& r);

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

    /// A block placed by a reference as the picture shows it: the block, the levels it still
    /// shows, where three corners of its box land to an eighth of a pixel, and what it inherits.
    /// Two placements alike draw the same pixels.
    struct Placement {
        const Block* block;
        int depth;
        std::array<long long, 6> corners;
        const std::string* layer;
        int color, penStyle, lineWeight;
        bool operator==(const Placement&) const = default;
    };
    struct PlacementHash {
        std::size_t operator()(const Placement& k) const;
    };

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
    const std::string* lastLayerName = nullptr;   // an entity asks for its layer several times
    const Layer* lastLayer = nullptr;
    std::map<std::string, FontInfo, std::less<>> fonts;
    std::string lastStyle;   // texts of one style follow each other
    const FontInfo* lastFont = nullptr;
    std::map<std::pair<const Block*, int>, Bounds> blockBounds;   // by the levels shown
    std::map<std::pair<const Block*, int>, double> blockWork;
    // The blocks the entity being painted placed so far: one placed again alike is not drawn again.
    std::unordered_set<Placement, PlacementHash> placed;
    QString folder;
    GeometryCache* cache = nullptr;
    // Buffers reused from entity to entity: a large drawing would otherwise spend its
    // paint in the allocator.
    std::vector<Point> points;
    std::vector<std::pair<double, double>> circleSteps;   // by number of steps
    std::vector<double> circleRadii;                      // by number of segments, the most radius they do for
    QPolygonF pixels;
    std::vector<geom::SpatialIndex::Hit> shown;
    std::vector<MadePen> madePens;
    const MadePen* entityPen = nullptr;   // the pen the entity draws with; none after a pen of other making
    bool penPending = false;              // entityPen is not yet the painter's
    std::optional<ThinLines> thin;        // when the painter draws straight into an image
    bool clippedToPath = false;           // and not while a fill's outline clips it

    Impl(const Document& d, const ViewTransform& v, const RenderOptions& o)
        : doc(d), view(v), options(o), lightGround(isLight(o.background)), toPixel(v) {
        folder = QFileInfo(QString::fromStdString(doc.fileName())).absolutePath();
        const QSizeF vp = view.viewport();
        clipRect = QRectF(-8.0, -8.0, vp.width() + 16.0, vp.height() + 16.0);
    }

    // ---- pens and layers (DrawingRenderer.cpp)
    /// Where a plain one-pixel line of the painter's pen goes, when not through the painter.
    ThinLines* thinLines();
    /// Lines go into the image straight when nothing but a rectangle clips the painter.
    void takeDevice(QPainter& painter);
    const Layer* layer(const Name& name);
    QColor color(int number) const;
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
    int colorNumber(const CommonData& c, const Frame& f);
    int penStyle(const CommonData& c, const Frame& f);
    std::int16_t lineWeight(const CommonData& c, const Frame& f);
    ResolvedPen pen(const Entity& e, const Frame& f);
    QPen qpen(const ResolvedPen& r, const Frame& f) const;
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

    // ---- lines and curves (DrawingRenderer.cpp)
    QPointF px(Point q, const Frame& f) const { return toPixel(f.identity ? q : f.matrix.apply(q)); }
    /// The points in pixels, less those within half a pixel of the last one kept: a small
    /// curve costs what it shows, not what the model evaluated. The last point always stays.
    const QPolygonF& polygon(const std::vector<Point>& pts, const Frame& f);
    void segment(Point a, Point b, const Frame& f);
    void stroke(const QPolygonF& poly, bool closed);
    int segmentsFor(double radiusPx, double sweep);
    /// The segments of a whole circle, from the radii at which it takes one more rather
    /// than an arc cosine a circle; 0 for a radius too near one of them to tell, or too large.
    /// n segments stray no more than flatness up to radius flatness / (1 - cos(pi / n)).
    double circleSegments(double radiusPx);
    /// Cosine and sine of one of n steps of sweep. Whole circles, most of a drawing's
    /// curves, take theirs from a table by n.
    std::pair<double, double> stepTurn(double sweep, int n);
    const std::vector<Point>& arcPoints(Point c, double r, double start, double sweep, const Frame& f, bool whole);
    const std::vector<Point>& ellipsePoints(const EllipseData& e, const Frame& f, bool whole);

    // ---- fills of closed shapes (FillPainting.cpp)
    void fill(const Entity& e, const QPolygonF& outline, const ResolvedPen& pen, const Frame& f);
    /// Fills shown without a pen: as a fill of its path would, without building the path. A
    /// solid rectangle square to the axes goes straight into the image, as lines one pixel wide do.
    void fillPolygon(const QPolygonF& shown, const QBrush& brush);
    void hatchLines(const QRectF& box, const QColor& fg, double spacingPx, bool crossed);
    void hatchWithBlock(const Entity& e, const QRectF& box, const ResolvedPen& pen, const Frame& f);

    // ---- texts (TextPainting.cpp)
    const FontInfo& fontOf(std::string_view styleName);
    /// Where the frame takes a text's own axes, and how much it stretches them.
    struct TextAxes {
        bool upright;
        Point mx, my;
        double sx, sy;
    };
    static TextAxes textAxes(const TextPlacement& t, const Frame& f);
    /// How high a text's capitals show, in pixels.
    double capitalsHigh(const TextPlacement& t, const FontInfo& fi, const TextAxes& a) const {
        return (fi.height > 0.0 ? fi.height : t.height) * a.sy / view.pixelSize();
    }
    /// A text of the layout itself too small to read: its box, drawn wherever it stands, costs
    /// what measuring it for the cull would.
    bool paintsUnmeasured(const Entity& e);
    void text(const TextPlacement& t, const QColor& c, const Frame& f);

    // ---- block references (BlockPainting.cpp)
    /// What a reference shows of b to this many levels.
    Bounds bounds(const Block& b, int levels) {
        auto it = blockBounds.find({&b, levels});
        if (it == blockBounds.end()) it = blockBounds.emplace(std::pair{&b, levels}, b.bounds(levels)).first;
        return it->second;
    }
    /// The most entities a reference draws of b to this many levels: each cell of an array,
    /// whether it shows or not. Only the levels, never the file, set how deep it asks.
    double work(const Block& b, int levels);
    /// Whether what a reference draws crowds the pixels it covers past what can be told apart.
    static bool crowded(double entities, double pixels);
    /// The frame a reference to blk sets within f: where it places the block's entities.
    static Frame placing(const Block& blk, const InsertData& d, const Frame& f);
    /// What the entities of the block a reference places take from it: their scale, and what
    /// they draw with by block.
    void inherit(Frame& inner, const Entity& ref, const Frame& f);
    /// boxPen: a reference too small to tell its parts apart shows as its box in this pen; null,
    /// it is drawn whole however small. One whose own entities crowd its pixels shows as its box
    /// filled with a tone, and one placed again alike by the entity being painted is not drawn again.
    void paintBlock(const Block& blk, const InsertData& d, const Entity& ref, const Frame& f, const ResolvedPen& rp, bool smallAsBox = true);
    /// A block reference array as the screen can show it: the cells that reach the view, each
    /// drawn as a reference is. Cells under two pixels apart cannot be told apart: their rows,
    /// or the whole array, show as their outline filled with a tone, and so do cells whose
    /// entities would crowd the pixels the array covers.
    void paintArray(const Block& blk, const InsertData& d, const Entity& ref, const Frame& f, const ResolvedPen& rp);
    /// An outline in pixels filled with a tone of the pen's colour, what a crowd of cells looks like.
    void tone(const QPolygonF& outline, const ResolvedPen& rp, const Frame& f);

    // ---- entities (DrawingRenderer.cpp)
    void paintEntity(const Entity& e, const Frame& f);
    /// An entity of the layout itself, with its bounds.
    void paintTop(const Entity& e, const Bounds& b);
    void paintDimension(const Entity& e, const DimensionData& d, const ResolvedPen& rp, const Frame& f);
    void paintImage(const ImageData& d, const Frame& f);
    void paintPoint(Point at, const Frame& f);
    void paintOpaque(const OpaqueData& d, const ResolvedPen& rp, const Frame& f);
    void paintMesh(const PolyfaceData& d, const Frame& f);
};

}  // namespace cad
