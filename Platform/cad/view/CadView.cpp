#include "cad/view/CadView.h"

#include "cad/view/DrawingPrinter.h"
#include "cad/view/DrawingRenderer.h"
#include "cad/view/Palette.h"
#include "cad/view/Render.h"
#include "cad/view/RunPainting.h"
#include "progress/WorkProgress.h"
#include "ui/MessageBox.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace cad {

namespace {
constexpr int scrollSteps = 10000;   // scroll bars count in these, whatever the drawing's size
constexpr double notch = 120.0;
constexpr int fullCrossSize = 100;   // a cross-hair this size spans the whole view
constexpr int settleMs = 120;        // a drag that rests this long gets a fresh picture
constexpr double zoomPerPixel = 1.01;   // real-time zoom: size factor per pixel dragged
// A slice of the index's build between events: a key or a click waits no longer than this.
constexpr std::chrono::milliseconds indexSlice{2};
}  // namespace

CadView::CadView(QWidget* parent)
    : QAbstractScrollArea(parent) {
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    m_view.setViewport(viewport()->size());
    setScrollBars(m_scrollBars);
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        discardPicture();   // the drag rests: what it shows now is painted
        viewport()->update();
    });
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &CadView::refreshPicture);
    geom::SpatialIndex& index = m_bounds.index();
    index.setWalksUnbuilt(true);   // built in slices between events; a question meanwhile walks
    // An edit it could not follow that paints nothing (added on a hidden layer) would leave the
    // build to the next step's question.
    index.whenLetGo([this] { buildIndexSoon(); });
    index.whenOutOfMemory([this] {
        // Told from inside an edit or a slice: the box comes once that is done.
        QTimer::singleShot(0, this, [] {
            ui::msgBox("There is not enough memory to index this drawing. It stays open and can be edited and "
                       "saved, but zooming, picking and selecting will be slower. Save your work; closing other "
                       "programs or opening a smaller drawing may help.",
                       ui::Buttons::OK, ui::Icon::Exclamation, "Low Memory");
        });
    });
}

CadView::~CadView() {
    endRealTime();
    disconnectDocument();
}


Document* CadView::document() const {
    const auto doc = m_doc.lock();
    return doc ? *doc : nullptr;
}

void CadView::setDocument(Document* doc) {
    disconnectDocument();
    m_doc = doc ? doc->selfHandle() : std::weak_ptr<Document*>();
    m_bounds.watch(doc, [this](const Entity& e, const Bounds& before) { entityChanged(e, before); });
    m_images.clear();
    m_printer.reset();
    m_kept.clear();
    discardPicture();   // nothing of another drawing's picture may show
    if (doc) {
        const DrawingSettings& s = doc->settings();
        m_view.setCenter(s.viewCenter);
        if (s.viewHeight > 0.0) m_view.setHeight(wholeHeight(s));
        connectDocument();
    }
    viewMoved();
}

double CadView::wholeHeight(const DrawingSettings& s) const {
    // The drawing keeps the height and width it was shown with: a window of another shape shows
    // both whole (a narrower one would cut a front view's wing tips).
    const QSizeF viewport = m_view.viewport();
    if (!(s.viewWidth > 0.0) || viewport.width() <= 1.0 || viewport.height() <= 1.0) return s.viewHeight;
    const double fitsWidth = s.viewWidth * viewport.height() / viewport.width();
    return fitsWidth > s.viewHeight * (1.0 + 1e-9) && std::isfinite(fitsWidth) ? fitsWidth : s.viewHeight;
}

void CadView::connectDocument() {
    Document* doc = document();
    m_redrawSlot = doc->redrawRequested.connect([this](const Bounds& area, bool shown, const OrderSpan& orders) {
        if (!area.empty()) {
            areaChanged(area, shown, orders);   // where its entities draw
            return;
        }
        m_bounds.drawingChanged();
        redraw();
    });
    m_layersSlot = doc->layersOrSettingsSwapped.connect([this] { showLayersAndSettings(); });
}

void CadView::showLayersAndSettings() {
    const Document* doc = document();
    // A picture not current is painted anew, or taken from those kept, with them as they stand.
    if (!doc || !pictureCurrent() || m_picture.drawnWith.holds(*doc)) return;
    if (const auto turned = m_picture.drawnWith.turnedLayers(*doc)) return repaintLayers(*turned);
    keepPicture();   // of the layers and settings it was painted with
    paintAfresh();
}

namespace {

/// How many times larger than its bounds allow for a text is drawn: its style may make it
/// taller, or wider where the text gives no width of its own. A block reference's block may
/// hold such texts, within its bounds; each block is looked into once (seen), however often
/// the blocks within it show it, and no deeper than a reference shows blocks.
double styleGrowth(const Document& doc, const Entity& e, std::unordered_set<const Block*>& seen, int levels = Block::shownLevels) {
    double height = 0.0, widthFactor = 1.0;
    const Name* styleName = nullptr;
    if (const auto* r = e.as<InsertData>()) {
        double growth = 1.0;
        if (const Block* b = levels > 0 ? doc.findBlock(r->blockName.str()) : nullptr; b && seen.insert(b).second)
            b->forEach([&](const Entity& child) { growth = std::max(growth, styleGrowth(doc, child, seen, levels - 1)); });
        return growth;
    }
    if (const auto* t = e.as<TextData>()) {
        height = t->height;
        widthFactor = t->widthFactor;
        styleName = &t->styleName;
    } else if (const auto* a = e.as<AttribData>()) {
        height = a->height;
        styleName = &a->styleName;
    } else {
        return 1.0;
    }
    const TextStyle* style = doc.textStyles().find(*styleName);
    if (!style) return 1.0;
    double growth = style->height > height && height > 0.0 ? style->height / height : 1.0;
    if (widthFactor == 1.0 && style->widthFactor > 1.0) growth *= style->widthFactor;
    return growth;
}

/// Bounds that hold the text of b drawn growth times larger about any point of b.
Bounds grownBy(const Bounds& b, double growth) {
    if (growth <= 1.0 || b.empty()) return b;
    const double reach = growth + 0.5;   // half of 2 growth + 1 sides about the centre
    const Point centre = {(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, 0.0};
    const Point half = {(b.max.x - b.min.x) * reach, (b.max.y - b.min.y) * reach, 0.0};
    Bounds out;
    out.add(Point{centre.x - half.x, centre.y - half.y, b.min.z});
    out.add(Point{centre.x + half.x, centre.y + half.y, b.max.z});
    return out;
}

}  // namespace

void CadView::entityChanged(const Entity& e, const Bounds& before) {
    const Document* doc = document();
    if (doc && doc->changeUnseen()) return;   // it draws as it did
    repaintWhereDrawn(e, before, true);
}

void CadView::repaintWhereDrawn(const Entity& e, const Bounds& before, bool changed) {
    // Where it draws is not known here: a change repaints every picture, a layer turned the
    // current one.
    const auto whole = [&] { changed ? redraw() : paintAfresh(); };
    const Document* shown = document();
    if (before.empty() || !shown || e.block() != &shown->modelSpace()) return whole();   // a block's entity shows wherever the block is placed
    // A text's bounds come from its own height; its style may draw it larger, before as after,
    // and so may the texts of a referenced block.
    std::unordered_set<const Block*> seen;
    const double growth = styleGrowth(*shown, e, seen);
    if (growth > 1.0 && e.kind() == EntityKind::Insert) return whole();   // where in its block such a text stands is not known here
    const Bounds was = grownBy(before, growth), is = grownBy(m_bounds.bounds(e), growth);
    const OrderSpan at = OrderSpan::at(e.order());
    if (!changed) {
        for (const Bounds& area : {was, is}) repaintArea(area, at);
        return;
    }
    areaChanged(was, shown->showedBeforeChange(e), at);
    areaChanged(is, shown->shows(e), at);
}

void CadView::areaChanged(const Bounds& area, bool shown, const OrderSpan& orders) {
    m_kept.changed(area, orders, [this](const ViewTransform& view, const Bounds& a) { return pixelsOf(a, view); });
    if (shown) repaintArea(area, orders);   // else it draws in pictures painted with its layer shown only
}

void CadView::disconnectDocument() {
    Document* doc = document();
    if (!doc) return;
    doc->redrawRequested.disconnect(m_redrawSlot);
    doc->layersOrSettingsSwapped.disconnect(m_layersSlot);
}

// ---- the visible area

// A view set where it stands has not moved: its picture, and what is due to be painted
// afresh in it, stay.
void CadView::setViewCenter(Point center) {
    ViewTransform moved = m_view;
    moved.setCenter(center);
    moveTo(moved);
}

void CadView::setViewHeight(double height) {
    ViewTransform moved = m_view;
    moved.setHeight(height);
    moveTo(moved);
}

void CadView::moveTo(const ViewTransform& moved) {
    if (moved == m_view) return;   // asked for where it stands, or past a limit it stands at
    keepPicture();
    m_view = moved;
    viewMoved();
}

void CadView::zoomScale(double factor) {
    ViewTransform moved = m_view;
    moved.zoom(factor);
    moveTo(moved);
}

void CadView::zoomWindow(Point a, Point b) {
    ViewTransform moved = m_view;
    moved.zoomWindow(a, b);
    moveTo(moved);
}

void CadView::zoomExtents() {
    Document* doc = document();
    if (!doc) return;
    ViewTransform moved = m_view;
    moved.zoomExtents(doc->extentsOrLimits());
    moveTo(moved);
}

void CadView::zoomAbout(Point fixed, double sizeFactor) {
    ViewTransform moved = m_view;
    moved.zoomAbout(fixed, sizeFactor);
    moveTo(moved);
}

double CadView::wheelZoomFactor(int delta, bool reverse) {
    const double d = reverse ? -delta : delta;
    return d > 0 ? std::pow(1.1, d / notch) : std::pow(0.9, -d / notch);
}

void CadView::viewMoved() {
    // The drawing keeps where it is shown: its file and a design's views take it from there.
    if (Document* doc = document()) doc->showAt(m_view.center(), m_view.height(), m_view.width());
    // The picture stands, moved and scaled, until its successor is painted; unmoved, it keeps
    // what it was to paint afresh.
    if (!pictureCurrent()) m_picture.clearStale();
    Q_EMIT pictureDiscarded();
    m_refresh.start();
    updateScrollBars();
    viewport()->update();
    Q_EMIT viewChanged();
}

void CadView::redraw() {
    m_kept.clear();
    paintAfresh();
}

void CadView::paintAfresh() {
    // A moved picture is painted afresh anyway: its successor is on its way.
    if (m_pictureValid && !pictureCurrent()) {
        m_picture.clearStale();
        Q_EMIT pictureDiscarded();
        if (!m_dragging) m_refresh.start();
    } else {
        discardPicture();   // the picture only: the cached geometry stays
    }
    viewport()->update();
}

void CadView::keepPicture() {
    if (pictureCurrent() && !m_picture.shown.isNull() && !m_picture.layersTurned) m_kept.keep(m_picture);
}

bool CadView::takeKeptPicture(const Document& doc) {
    auto kept = m_kept.take(m_view, viewport()->size() * devicePixelRatioF(), doc);
    if (!kept) return false;
    m_kept.letGo(std::exchange(m_picture, std::move(*kept)));
    m_pictureValid = true;
    return true;
}

void CadView::repaintLayers(const std::vector<std::string>& names) {
    const Document* doc = document();
    if (!doc || names.empty()) return;
    keepPicture();   // the layers turned back, it shows again
    // Turned back to layers a picture from here was kept with: that one shows again.
    if (pictureCurrent() && takeKeptPicture(*doc)) return;
    const auto entities = doc->layerEntities(names);
    if (!entities) return paintAfresh();
    for (const Entity* e : *entities) {
        if (!pictureCurrent()) return;   // painted afresh whole
        repaintWhereDrawn(*e, m_bounds.bounds(*e), false);   // where it draws, as if it moved in place
    }
    m_picture.drawnWith.takeLayers(*doc, names);   // else the next look at what changed would paint all again
    m_picture.layersTurned = m_picture.stale();
}

void CadView::repaintChanges() {
    const Document* doc = document();
    if (doc && !m_picture.drawnWith.toldSince(*doc)) {
        regenerate();   // what an entity changed untold shows is derived afresh
        return;
    }
    if (!doc || !pictureCurrent() || !m_picture.drawnWith.holds(*doc)) {
        keepPicture();   // of the layers and settings it was painted with
        paintAfresh();
        return;
    }
    viewport()->update();   // the areas told are painted with the next paint
}

void CadView::paintPending() {
    if (!isVisible() || m_dragging) return;   // a drag paints when it rests
    if (!pictureCurrent()) renderEntities();
    else if (m_picture.stale()) renderEntities(false);
}

void CadView::repaintArea(const Bounds& area, const OrderSpan& orders) {
    if (!pictureCurrent()) return;   // a whole new picture is on its way
    const QRect pixels = pixelsOf(area, m_view);
    if (pixels.isEmpty()) return;
    if (!m_picture.changed(pixels, orders)) {
        paintAfresh();   // most of it
        return;
    }
    Q_EMIT pictureDiscarded();
    viewport()->update();
}

QRect CadView::pixelsOf(const Bounds& area, const ViewTransform& view) const {
    const int reach = paintReach(view);
    const QRect whole(QPoint(0, 0), view.viewport().toSize());
    // Held to the view and a pixel round it first: the pixels of a far or huge area pass int.
    const QRectF pixels = view.toPixelRect(area);
    const double margin = reach + 2.0;
    const auto held = [&](double v, double lo, double hi) { return std::isnan(v) ? lo - margin : std::clamp(v, lo - margin, hi + margin); };
    const QRectF near(QPointF(held(pixels.left(), whole.left(), whole.right()), held(pixels.top(), whole.top(), whole.bottom())),
                      QPointF(held(pixels.right(), whole.left(), whole.right()), held(pixels.bottom(), whole.top(), whole.bottom())));
    return near.toAlignedRect().adjusted(-reach, -reach, reach, reach) & whole;
}

int CadView::paintReach(const ViewTransform& view) const {
    // Half the widest pen (its round caps) and the antialiased edge; point symbols are drawn at
    // a size of their own about their point. Where entities crowd, each pixel more all round
    // repaints many more of them.
    const Document* doc = document();
    if (!doc) return 0;
    constexpr double heaviestLineWeight = 2.11;   // mm
    const double widest = std::max({1.0, doc->widestPen(), doc->settings().useLineWeights ? heaviestLineWeight * logicalDpiX() / 25.4 : 0.0});
    const int penReach = static_cast<int>(std::ceil(std::min(widest, 1e5) / 2.0)) + 1;
    const int mode = doc->settings().pointMode;
    const bool symbols = (mode & 31) >= 2 && (mode & 31) <= 4;
    if (!symbols && (mode & 96) == 0) return penReach;   // points are dots
    const double size = doc->settings().pointSize;
    const double symbolPx = size > 0.0 ? size / view.pixelSize() : size < 0.0 ? -size / 100.0 * view.viewport().height() : 0.05 * view.viewport().height();
    return penReach + static_cast<int>(std::ceil(std::min(symbolPx, 1e5)));
}

void CadView::discardPicture() {
    m_pictureValid = false;
    m_picture.clearStale();
    Q_EMIT pictureDiscarded();
}

std::optional<QTransform> CadView::pictureMove() const {
    // Views a long way apart in scale or place (a zoom window after the largest view) share
    // nothing a moved picture could show, and the painter takes no such transform.
    constexpr double farthest = 1 << 20;   // in scale and in pixels
    const double k = m_picture.view.pixelSize() / m_view.pixelSize();
    const QPointF origin = m_view.toPixel(m_picture.view.toWorld(QPointF(0.0, 0.0)));
    if (!(k >= 1.0 / farthest && k <= farthest && std::fabs(origin.x()) <= farthest && std::fabs(origin.y()) <= farthest))
        return std::nullopt;
    return QTransform(k, 0.0, 0.0, k, origin.x(), origin.y());
}

void CadView::refreshPicture() {
    if (pictureCurrent() || m_dragging || !isVisible()) return;
    renderEntities();
    viewport()->update();
}

void CadView::regenerate() {
    m_bounds.regenerate();
    // Told of every change since its picture was painted, and with no image file to read again,
    // the view's picture is what a regeneration paints but where told: only that repaints.
    const Document* doc = document();
    if (doc && m_images.empty() && pictureCurrent() && m_picture.drawnWith.toldSince(*doc) && m_picture.drawnWith.holds(*doc)) {
        viewport()->update();
        return;
    }
    m_images.clear();
    redraw();
}

// ---- real-time pan

void CadView::realTimePan() { runRealTime(false); }

void CadView::realTimeZoom() { runRealTime(true); }

void CadView::runRealTime(bool zoom) {
    if (m_panLoop) return;
    QEventLoop loop;
    m_panLoop = &loop;
    m_realTimeZoom = zoom;
    viewport()->setCursor(zoom ? Qt::SizeVerCursor : Qt::OpenHandCursor);
    loop.exec();
    m_panLoop = nullptr;
    m_dragging = false;
    m_dragZooms = false;
    m_settle.stop();
    paintAfresh();
    viewport()->setCursor(Qt::CrossCursor);
}

void CadView::endRealTime() {
    if (m_panLoop) m_panLoop->quit();
}

// ---- settings

void CadView::setDisplaySettings(const DisplaySettings& settings) {
    m_settings = settings;
    redraw();
}

void CadView::setScrollBars(int bars) {
    m_scrollBars = bars;
    setHorizontalScrollBarPolicy((bars & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((bars & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    updateScrollBars();
}

Point CadView::cursorPosition() const { return m_mouseInside ? m_view.toWorld(m_lastMouse) : m_view.center(); }

DrawingPrinter& CadView::printer() {
    if (!m_printer) {
        m_printer = std::make_unique<DrawingPrinter>(document());
        m_printer->setCurrentViewSource([this] { return m_view.visible(); });   // the view outlives its printer
    }
    return *m_printer;
}

// ---- scroll bars: they span the drawing and the visible area together

void CadView::updateScrollBars() {
    if (m_updatingBars || m_scrollBars == 0) return;
    m_updatingBars = true;
    Bounds all = m_view.visible();
    const Bounds visible = all;
    if (const Document* doc = document()) all.add(m_bounds.extents(doc->modelSpace()));
    const auto setBar = [](QScrollBar* bar, double lo, double hi, double visLo, double visHi, bool flipped) {
        const double span = hi - lo;
        if (!(span > 0.0)) return;
        const int page = static_cast<int>(std::lround((visHi - visLo) / span * scrollSteps));
        bar->setRange(0, std::max(0, scrollSteps - page));
        bar->setPageStep(std::max(1, page));
        bar->setSingleStep(std::max(1, page / 10));
        const double from = flipped ? hi - visHi : visLo - lo;
        bar->setValue(static_cast<int>(std::lround(from / span * scrollSteps)));
    };
    setBar(horizontalScrollBar(), all.min.x, all.max.x, visible.min.x, visible.max.x, false);
    setBar(verticalScrollBar(), all.min.y, all.max.y, visible.min.y, visible.max.y, true);
    m_updatingBars = false;
}

void CadView::scrollContentsBy(int dx, int dy) {
    if (m_updatingBars) return;
    // A bar's step is a share of the span the bars covered when last set.
    Bounds all = m_view.visible();
    if (const Document* doc = document()) all.add(m_bounds.extents(doc->modelSpace()));
    const double ux = (all.max.x - all.min.x) / scrollSteps, uy = (all.max.y - all.min.y) / scrollSteps;
    const Point c = m_view.center();
    keepPicture();
    m_view.setCenter({c.x - dx * ux, c.y + dy * uy, 0.0});
    paintAfresh();
    Q_EMIT viewChanged();
}

// ---- painting

RenderOptions CadView::renderOptions() {
    RenderOptions o;
    o.background = paletteColor(m_settings.backgroundColor);
    o.curveResolution = m_settings.curveResolution;
    o.penCaps = m_settings.penCaps;
    o.dotsPerMm = logicalDpiX() / 25.4;
    o.images = &m_images;
    return o;
}

namespace {

/// Whether a paint is under way: a paint the progress words bring about meanwhile shows the
/// picture as it stands.
class Rendering {
public:
    explicit Rendering(bool& flag) : m_flag(flag), m_began(!flag) { m_flag = true; }
    ~Rendering() {
        if (m_began) m_flag = false;
    }
    Rendering(const Rendering&) = delete;
    Rendering& operator=(const Rendering&) = delete;
    bool began() const { return m_began; }

private:
    bool& m_flag;
    bool m_began;
};

}  // namespace

void CadView::renderEntities(bool whole) {
    const Rendering rendering(m_rendering);
    if (!rendering.began()) return;
    // A picture painted after a step (a zoom, a pan, a grip) is part of the wait for it: the
    // words of the step it ends, or its own.
    const progress::Work painting("Drawing the view", progress::Uncounted::ShownAfterDelay);
    (void)progress::shownAsWaitedFor();   // words already due show before the paint, not after it
    Document* doc = document();
    RenderOptions options = renderOptions();
    std::unordered_set<std::uint64_t> highlighted;
    if (doc) {
        for (const std::string& name : doc->selectionSetNames()) {
            const SelectionSet* set = doc->findSelectionSet(name);
            if (set && set->highlight)
                for (const Entity* e : set->entities()) highlighted.insert(e->handle().value());
        }
        options.highlighted = &highlighted;
    }
    if (whole && !(doc && takeKeptPicture(*doc))) paintWhole(options);
    paintStale(options);   // what changed since the picture, or the one kept, was painted
}

void CadView::paintWhole(const RenderOptions& options) {
    Document* doc = document();
    const qreal dpr = devicePixelRatioF();
    const QSize size = viewport()->size() * dpr;
    // A kept picture stays as it is: its images are not painted over.
    m_picture.prepare(size, doc ? doc->firstPartEnd(ViewPicture::firstPart) : 0, [&] { return m_kept.blank(size, dpr); });
    m_picture.view = m_view;
    m_picture.clearStale();
    // Once its index is built, a picture is painted on one thread: bands on several measured
    // no faster on two and four cores. Until then every entity is measured as it is painted,
    // and a large drawing is measured and painted in runs on several free cores, while this
    // thread begins the index's build (a walk of the drawing, no measuring) before it joins them.
    const bool indexed = doc && m_bounds.index().holds(doc->modelSpace());
    const int threads = doc ? paintThreads(static_cast<std::size_t>(doc->modelSpace().count())) : 1;
    const auto beginIndex = [&] { m_bounds.index().buildSome(doc->modelSpace(), std::chrono::nanoseconds(0)); };
    // The entities from the first at orders on, in runs where they pay.
    const auto paintPart = [&](QImage& image, const OrderSpan& orders, const QColor& ground) {
        image.fill(ground);
        const int first = doc && orders.first > 0 ? doc->modelSpace().firstAtOrder(orders.first) : 0;
        if (doc && !indexed && orders.last == OrderSpan::all().last &&
            paintInRuns(image, *doc, doc->modelSpace(), m_view, options, m_bounds, threads, beginIndex, first))
            buildIndexSoon();
        else
            renderRect(image, QRect(), options, orders, ground);
    };
    if (m_picture.isSplit()) {
        paintPart(m_picture.under, m_picture.underOrders(), options.background);
        paintPart(m_picture.over, m_picture.overOrders(), Qt::transparent);
        m_picture.compose(QRect(QPoint(0, 0), viewport()->size()));
    } else {
        paintPart(m_picture.shown, OrderSpan::all(), options.background);
    }
    ++m_wholePaints;
    m_picture.drawnWith = doc ? DrawnWith(*doc) : DrawnWith();
    m_pictureValid = true;
}

void CadView::paintStale(const RenderOptions& options) {
    const Document* doc = document();
    // Where the drawing's first part ends was settled since its picture was painted in one part:
    // painted whole, in its parts, as every view paints it.
    if (doc && doc->firstPartEnd(ViewPicture::firstPart) != m_picture.split) return paintWhole(options);
    if (!m_picture.stale()) return;
    // Until the index is built each rectangle would walk the drawing: the one round them all.
    const bool indexed = doc && m_bounds.index().holds(doc->modelSpace());
    const int reach = paintReach(m_view);
    const auto paintPart = [&](QImage& image, const QRegion& stale, const OrderSpan& orders, const QColor& ground) {
        if (stale.isEmpty()) return;
        if (!indexed) m_entitiesRepainted += renderRect(image, stale.boundingRect(), options, orders, ground);
        else
            for (const QRect& r : rectsToPaint(stale, reach)) m_entitiesRepainted += renderRect(image, r, options, orders, ground);
    };
    if (m_picture.isSplit()) {
        paintPart(m_picture.under, m_picture.staleUnder, m_picture.underOrders(), options.background);
        paintPart(m_picture.over, m_picture.staleOver, m_picture.overOrders(), Qt::transparent);
        m_picture.compose(m_picture.staleShown());
    } else {
        paintPart(m_picture.shown, m_picture.staleUnder, OrderSpan::all(), options.background);
    }
    m_picture.clearStale();
}

std::size_t CadView::renderRect(QImage& image, const QRect& area, const RenderOptions& options, const OrderSpan& orders, const QColor& ground) {
    QPainter p(&image);
    if (!area.isNull()) {
        p.setClipRect(area);
        p.setCompositionMode(QPainter::CompositionMode_Source);   // a transparent ground too
        p.fillRect(area, ground);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    Document* doc = document();
    if (!doc) return 0;
    p.setRenderHint(QPainter::Antialiasing);
    DrawingRenderer renderer(*doc, m_view, options);
    const std::size_t painted = renderer.paintLayout(p, doc->modelSpace(), m_bounds, area.isNull() ? Bounds() : reachingInto(area), orders);
    if (!m_bounds.index().holds(doc->modelSpace())) buildIndexSoon();
    return painted;
}

void CadView::buildIndexSoon() {
    if (m_indexSoon) return;
    m_indexSoon = true;
    // Once the drawing shows, a slice at a time, so that keys and clicks are answered meanwhile.
    QTimer::singleShot(0, this, [this] {
        m_indexSoon = false;
        Document* doc = document();
        if (!doc) return;
        geom::SpatialIndex& index = m_bounds.index();
        if (!index.buildSome(doc->modelSpace(), indexSlice) && !index.lacksMemory()) buildIndexSoon();
    });
}

Bounds CadView::reachingInto(const QRect& area) const {
    // everything that may draw into the area: the same reach beyond it
    const int reach = paintReach(m_view);
    const QRectF around = QRectF(area).adjusted(-reach, -reach, reach, reach);
    Bounds drawn;
    drawn.add(m_view.toWorld(around.topLeft()));
    drawn.add(m_view.toWorld(around.bottomRight()));
    return drawn;
}

void CadView::paintView(QPainter& p, bool screen) {
    // The screen shows a moved picture until its successor comes; an image of the view is
    // always of the view as it stands, but while a drag pans.
    if (!m_pictureValid || (!screen && !m_dragging && !pictureCurrent())) renderEntities();
    else if (pictureCurrent() && m_picture.stale()) renderEntities(false);
    if (pictureCurrent()) {
        p.drawImage(QPoint(0, 0), m_picture.shown);
    } else {
        if (!m_dragging) m_refresh.start();
        p.fillRect(QRect(QPoint(0, 0), viewport()->size()), paletteColor(m_settings.backgroundColor));
        if (const std::optional<QTransform> moved = pictureMove()) {
            p.save();
            p.setTransform(*moved, true);
            p.drawImage(QPoint(0, 0), m_picture.shown);
            p.restore();
        }
    }
    Document* doc = document();
    if (!doc) return;
    p.setRenderHint(QPainter::Antialiasing);
    DrawingRenderer renderer(*doc, m_view, renderOptions());
    Render render(p, m_view, renderer);
    Q_EMIT drawn(render);
    p.setRenderHint(QPainter::Antialiasing, false);   // grips are whole pixels: filled the quick way
    paintGrips(p, renderer);
    if (screen && m_mouseInside && !m_panLoop) {
        const QColor fg = isLight(paletteColor(m_settings.backgroundColor)) ? Qt::black : Qt::white;
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(fg, 0));
        const QPointF c = QPointF(m_lastMouse) + QPointF(0.5, 0.5);
        const double arm = m_settings.crossSize >= fullCrossSize ? 1e5 : m_settings.crossSize;
        p.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() + arm));
        if (m_settings.pickSize > 0) {
            const int s = m_settings.pickSize;
            p.drawRect(QRectF(c.x() - s, c.y() - s, 2.0 * s, 2.0 * s));
        }
    }
}

void CadView::paintGrips(QPainter& p, DrawingRenderer& renderer) {
    const Block& model = document()->modelSpace();
    const auto paint = [&](const Entity& e) { renderer.paintGrips(p, e, m_settings.gripColor, m_settings.gripSize); };
    constexpr std::size_t fewGrips = 64;   // walked at once, the index not asked
    const std::size_t gripped = model.showingGripsCount();
    geom::SpatialIndex& index = m_bounds.index();
    if (gripped <= fewGrips || !index.holds(model)) {   // nor built for them: the paint would wait for it
        model.forEachShowingGrips(paint);
        return;
    }
    // Many show grips: those the view may show, when the index finds them sooner.
    const double reach = (m_settings.gripSize + 8) * m_view.pixelSize();   // the renderer's clip margin
    Bounds seen = m_view.visible();
    seen.add(seen.min - Point{reach, reach, 0.0});
    seen.add(seen.max + Point{reach, reach, 0.0});
    if (index.expectedIn(model, seen) >= static_cast<double>(gripped)) {
        model.forEachShowingGrips(paint);
        return;
    }
    for (const Entity* e : index.reaching(model, seen))
        if (e->gripsShown()) paint(*e);
}

void CadView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    paintView(p, true);
}

QImage CadView::renderToImage() {
    QImage image(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    paintView(p, false);
    return image;
}

void CadView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    m_view.setViewport(viewport()->size());
    discardPicture();
    updateScrollBars();
}

// ---- mouse and keys

void CadView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    const Point at = m_view.toWorld(event->position());
    bool cancel = false;
    Q_EMIT mouseWheel(delta, at, cancel);
    if (!cancel && delta != 0) zoomAbout(at, wheelZoomFactor(delta, m_settings.reverseWheelMouseZoom));
    event->accept();
}

void CadView::mousePressEvent(QMouseEvent* event) {
    m_lastMouse = event->position().toPoint();
    const bool panning = (m_panLoop && event->button() == Qt::LeftButton) || event->button() == Qt::MiddleButton;
    if (panning) {
        m_dragging = true;
        m_dragZooms = m_panLoop && m_realTimeZoom && event->button() == Qt::LeftButton;
        m_zoomAnchor = m_view.toWorld(event->position());
        if (!m_dragZooms) viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (m_panLoop && event->button() == Qt::RightButton) {
        endRealTime();
        return;
    }
    const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
    Q_EMIT mouseDown(button, m_view.toWorld(event->position()));
}

void CadView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (m_dragging) {
        if (m_dragZooms) zoomAbout(m_zoomAnchor, std::pow(zoomPerPixel, pos.y() - m_lastMouse.y()));
        else dragBy(pos - m_lastMouse);
        m_lastMouse = pos;
        return;
    }
    m_lastMouse = pos;
    m_mouseInside = true;
    viewport()->update();
    Q_EMIT coordMouseMove(m_view.toWorld(event->position()));
}

void CadView::dragBy(QPoint delta) {
    keepPicture();
    const Point c = m_view.center();
    m_view.setCenter({c.x - delta.x() * m_view.pixelSize(), c.y + delta.y() * m_view.pixelSize(), 0.0});
    updateScrollBars();
    m_settle.start();
    viewport()->update();
    Q_EMIT viewChanged();
}

void CadView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_dragging && (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton)) {
        m_dragging = false;
        m_dragZooms = false;
        m_settle.stop();
        paintAfresh();
        viewport()->setCursor(!m_panLoop ? Qt::CrossCursor : m_realTimeZoom ? Qt::SizeVerCursor : Qt::OpenHandCursor);
    }
}

void CadView::keyPressEvent(QKeyEvent* event) {
    if (m_panLoop && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        endRealTime();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CadView::leaveEvent(QEvent* event) {
    m_mouseInside = false;
    viewport()->update();
    QAbstractScrollArea::leaveEvent(event);
}

}  // namespace cad
