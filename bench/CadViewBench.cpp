// Paint time of a large drawing in the view: the whole drawing, and a zoomed-in
// window where culling leaves most entities out; and what a user meets in the view
// widget at 10 000, 50 000 and 200 000 entities: a full repaint, a wheel-zoom step,
// an edit of one entity, a hover, a zoomed-in repaint (also at 1 000 000), and entities
// added to a large drawing, deleted, undone and redone; the index built afresh; the first
// paint of a labelled drawing of a million entities.
#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "cad/view/DrawingPrinter.h"
#include "cad/view/DrawingRenderer.h"
#include "cad/view/GeometryCache.h"
#include "cad/view/PagePreview.h"

#include "MixedDrawing.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <QWheelEvent>

#include <cmath>
#include <map>
#include <random>

namespace {

/// count entities over a side x side area: lines, circles, arcs, polylines (some
/// splines), a few texts, on ten layers.
void fill(cad::Document& doc, int count, double side = 1000.0) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> at(0.0, side), size(0.5, 8.0), angle(0.0, 6.28);
    for (int l = 0; l < 10; ++l) {
        doc.layers().add("L" + std::to_string(l));
        doc.layers().change("L" + std::to_string(l)).color = l + 1;
    }
    for (int i = 0; i < count; ++i) {
        cad::CommonData c;
        c.layer = "L" + std::to_string(i % 10);
        const cad::Point p{at(rng), at(rng), 0.0};
        const double s = size(rng);
        cad::EntityVariant data;
        switch (i % 10) {
        case 0: case 1: case 2: case 3: data = cad::LineData{p, {p.x + s, p.y + s * 0.5, 0.0}}; break;
        case 4: case 5: data = cad::CircleData{p, s}; break;
        case 6: data = cad::ArcData{p, s, angle(rng), angle(rng)}; break;
        case 7: data = cad::PolylineData{{p, {p.x + s, p.y, 0}, {p.x + s, p.y + s, 0}, {p.x, p.y + s, 0}}, 1}; break;
        case 8: data = cad::PolylineData{{p, {p.x + s, p.y + s, 0}, {p.x + 2 * s, p.y, 0}, {p.x + 3 * s, p.y + s, 0}}, 0, cad::SplineFlag::CubicSpline}; break;
        default: data = cad::TextData{"W" + std::to_string(i), p, {}, s * 0.3}; break;
        }
        doc.add(cad::EntityValue{c, data, {}});
    }
}

cad::Document& bigDrawing() {
    static cad::Document doc;
    if (doc.modelSpace().count() == 0) fill(doc, 50000);
    return doc;
}

/// A drawing of count entities over a side x side area, kept for all benchmarks that use it.
cad::Document& drawingOf(int count, double side = 1000.0) {
    static std::map<std::pair<int, double>, std::unique_ptr<cad::Document>> docs;
    auto& doc = docs[{count, side}];
    if (!doc) {
        doc = std::make_unique<cad::Document>();
        fill(*doc, count, side);
    }
    return *doc;
}

/// count entities as densely as 10 000 over 1000 x 1000: any window shows alike, whatever the count.
cad::Document& spreadDrawingOf(int count) { return drawingOf(count, 1000.0 * std::sqrt(count / 10000.0)); }

cad::Document& previewDrawing() {
    static cad::Document doc;
    if (doc.modelSpace().count() == 0) fill(doc, 100000);
    return doc;
}

/// Events handled until the view's index holds its drawing, as the program's event loop
/// builds it once a drawing shows.
void indexBuilt(cad::CadView& view) {
    const cad::Block& model = view.document()->modelSpace();
    while (!view.spatialIndex().holds(model)) QApplication::processEvents();
}

/// The page of a 100 000-entity drawing, fitted to A4, drawn anew: what a change in
/// the page setup costs.
void BM_PreviewPage(benchmark::State& state) {
    cad::Document& doc = previewDrawing();
    cad::DrawingPrinter printer(&doc);
    printer.printer().setPageSize(QPageSize(QPageSize::A4));
    printer.windowToExtents();
    printer.scaleToFit();
    QImage image(700, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        printer.paintPreview(p, image.rect());
    }
    state.SetItemsProcessed(state.iterations() * doc.modelSpace().count());
}

/// A repaint of the preview window's page with its layout unchanged (uncovered,
/// moved, after a print).
void BM_PreviewRepaint(benchmark::State& state) {
    cad::Document& doc = previewDrawing();
    cad::DrawingPrinter printer(&doc);
    printer.printer().setPageSize(QPageSize(QPageSize::A4));
    printer.windowToExtents();
    printer.scaleToFit();
    cad::PagePreview preview(printer);
    preview.resize(700, 900);
    QImage image(700, 900, QImage::Format_ARGB32_Premultiplied);
    preview.render(&image);   // the first paint draws the page
    for (auto _ : state) preview.render(&image);
}

void paint(benchmark::State& state, cad::Point center, double height) {
    cad::Document& doc = bigDrawing();
    QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    const cad::ViewTransform view(center, height, image.size());
    cad::GeometryCache bounds;   // kept between paints, as the view keeps it
    bounds.index().build(doc.modelSpace());   // as the view has it once a drawing shows
    for (auto _ : state) {
        image.fill(Qt::black);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        cad::DrawingRenderer renderer(doc, view, {});
        renderer.paintLayout(p, doc.modelSpace(), bounds);
    }
    state.SetItemsProcessed(state.iterations() * doc.modelSpace().count());
}

/// The first paint of a drawing just opened, fitted to the window: a million entities, half
/// of them texts and block references, no text measured and no grid built before it.
void BM_FirstPaintLabelled(benchmark::State& state) {
    static cad::Document doc;
    if (doc.modelSpace().count() == 0) fillLabelled(doc, static_cast<int>(state.range(0)));
    QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    const cad::Bounds b = doc.extents();
    const cad::ViewTransform view({(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, 0}, (b.max.y - b.min.y) * 1.05, image.size());
    for (auto _ : state) {
        state.PauseTiming();
        auto cache = std::make_unique<cad::GeometryCache>();
        image.fill(Qt::black);
        state.ResumeTiming();
        QPainter p(&image);
        cad::DrawingRenderer renderer(doc, view, {});
        renderer.paintLayout(p, doc.modelSpace(), *cache);
    }
}

void BM_PaintWholeDrawing(benchmark::State& state) { paint(state, {500, 500, 0}, 1050); }
void BM_PaintZoomedIn(benchmark::State& state) { paint(state, {500, 500, 0}, 100); }

/// One step of a pan drag over the whole drawing: the view moves the picture it has
/// and paints the overlay, so the drag keeps up with the mouse however large the drawing.
void BM_PanDragStep(benchmark::State& state) {
    cad::CadView view;
    view.resize(1600, 1000);
    view.show();
    view.setDocument(&bigDrawing());
    view.zoomExtents();
    view.renderToImage();
    indexBuilt(view);
    QPointF at(800, 500);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &press);
    for (auto _ : state) {
        at += QPointF(1, 0);
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        benchmark::DoNotOptimize(view.renderToImage());
    }
    view.setDocument(nullptr);
}

/// The view widget showing the whole of a drawing, its first picture drawn and the events
/// after it handled, as the program's view has them.
class ShownDrawing {
public:
    explicit ShownDrawing(int count) : ShownDrawing(drawingOf(count)) {}
    explicit ShownDrawing(cad::Document& shown) : doc(shown) {
        view.resize(1600, 1000);
        view.show();
        view.setDocument(&doc);
        view.zoomExtents();
        view.renderToImage();
        indexBuilt(view);
    }
    ~ShownDrawing() { view.setDocument(nullptr); }
    cad::Document& doc;
    cad::CadView view;
};

void BM_ViewFullRepaint(benchmark::State& state) {
    ShownDrawing shown(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        shown.view.redraw();
        benchmark::DoNotOptimize(shown.view.renderToImage());
    }
}

void wheelNotch(ShownDrawing& shown, int notch) {
    const QPointF at(600, 400);
    QWheelEvent wheel(at, shown.view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(shown.view.viewport(), &wheel);
}

/// One notch of the wheel, in and out by turns, about a point off the centre, and the
/// screen painted; with `settled`, the event loop's next turn too, which paints the fresh
/// picture (else that turn is left out of the time).
void wheelZoom(benchmark::State& state, bool settled) {
    ShownDrawing shown(static_cast<int>(state.range(0)));
    int notch = 120;
    int paints = 0;
    QObject::connect(&shown.view, &cad::CadView::drawn, [&] { ++paints; });
    for (auto _ : state) {
        wheelNotch(shown, notch);
        shown.view.viewport()->repaint();
        notch = -notch;
        if (!settled) state.PauseTiming();
        QApplication::processEvents();
        if (!settled) state.ResumeTiming();
    }
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}

/// What the user sees at once.
void BM_ViewWheelZoomStep(benchmark::State& state) { wheelZoom(state, false); }

/// The step and the fresh picture after it.
void BM_ViewWheelZoomSettled(benchmark::State& state) { wheelZoom(state, true); }

/// One line moved a little and back by turns, then the view painted.
void BM_ViewEditOneEntity(benchmark::State& state) {
    ShownDrawing shown(static_cast<int>(state.range(0)));
    cad::Entity& line = *shown.doc.modelSpace().entityAt(shown.doc.modelSpace().count() / 2);
    double step = 0.5;
    for (auto _ : state) {
        line.change<cad::LineData>().end.x += step;
        line.update();
        benchmark::DoNotOptimize(shown.view.renderToImage());
        step = -step;
    }
    shown.doc.clearUndo();
}

/// The mouse moved a pixel to and fro over the view, and the view painted, once an iteration.
void hover(benchmark::State& state, ShownDrawing& shown) {
    QPointF at(800, 500);
    int dx = 1;
    for (auto _ : state) {
        at += QPointF(dx, 0);
        dx = -dx;
        QMouseEvent move(QEvent::MouseMove, at, shown.view.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(shown.view.viewport(), &move);
        benchmark::DoNotOptimize(shown.view.renderToImage());
    }
}

/// The mouse moved over the view: the picture stands, the cursor and grips are painted.
void BM_ViewHover(benchmark::State& state) {
    ShownDrawing shown(static_cast<int>(state.range(0)));
    hover(state, shown);
}

/// The view zoomed in to a window 20 units high about the middle of its drawing, painted; answers the middle.
cad::Point zoomInOnTheMiddle(ShownDrawing& shown) {
    const cad::Bounds all = shown.doc.extents();
    const cad::Point middle = (all.min + all.max) * 0.5;
    shown.view.setViewCenter(middle);
    shown.view.setViewHeight(20.0);
    shown.view.renderToImage();
    return middle;
}

/// A line, a circle and a text about p.
std::vector<cad::Entity*> addThree(cad::Document& doc, cad::Point p) {
    return {&doc.add(cad::LineData{p, p + cad::Point{3.0, 1.0, 0.0}}), &doc.add(cad::CircleData{p, 2.0}),
            &doc.add(cad::TextData{"added", p, {}, 0.5})};
}

/// The mouse moved over a window 20 units high while every entity of the drawing shows
/// its grips: only those in view are looked at.
void BM_ViewHoverAllGripped(benchmark::State& state) {
    cad::Document& doc = spreadDrawingOf(static_cast<int>(state.range(0)));
    doc.modelSpace().forEach([](cad::Entity& e) { e.setGripsShown(true); });
    ShownDrawing shown(doc);
    zoomInOnTheMiddle(shown);
    hover(state, shown);
    doc.modelSpace().forEach([](cad::Entity& e) { e.setGripsShown(false); });
}

/// The paint of a window 20 units high, one of 64 by turns across a drawing of entities
/// as dense whatever their count: the windows show about a dozen each, alike at every
/// size ("shown": entities a window shows, on average).
void BM_ViewZoomedInRepaint(benchmark::State& state) {
    cad::Document& doc = spreadDrawingOf(static_cast<int>(state.range(0)));
    ShownDrawing shown(doc);
    shown.view.setViewHeight(20.0);
    const cad::Bounds all = doc.extents();
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> x(all.min.x + 20.0, all.max.x - 20.0), y(all.min.y + 20.0, all.max.y - 20.0);
    std::vector<cad::Point> centers(64);
    std::vector<cad::geom::SpatialIndex::Hit> hits;
    std::size_t shownCount = 0;
    for (cad::Point& c : centers) {
        c = {x(rng), y(rng), 0.0};
        shown.view.setViewCenter(c);
        shown.view.spatialIndex().inArea(doc.modelSpace(), shown.view.transform().visible(), hits);
        shownCount += hits.size();
    }
    std::size_t next = 0;
    for (auto _ : state) {
        shown.view.setViewCenter(centers[next++ % centers.size()]);
        benchmark::DoNotOptimize(shown.view.renderToImage());
    }
    state.counters["shown"] = static_cast<double>(shownCount) / static_cast<double>(centers.size());
}

/// Three entities added to a window 20 units high and the view painted, then deleted and
/// the view painted: the index takes them in place, whatever the drawing holds.
void BM_ViewAddAndDelete(benchmark::State& state) {
    cad::Document& doc = spreadDrawingOf(static_cast<int>(state.range(0)));
    ShownDrawing shown(doc);
    const cad::Point middle = zoomInOnTheMiddle(shown);
    for (auto _ : state) {
        const std::vector<cad::Entity*> added = addThree(doc, middle);
        benchmark::DoNotOptimize(shown.view.renderToImage());
        for (cad::Entity* e : added) doc.deleteEntity(*e);
        benchmark::DoNotOptimize(shown.view.renderToImage());
    }
    doc.clearUndo();
}

/// The same, the first time after a fresh drawing is shown: nothing the edit needs is
/// built only when the first edit comes.
void BM_ViewFirstAddAndDelete(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<cad::Document>();
        fill(*doc, count, 1000.0 * std::sqrt(count / 10000.0));
        doc->clearUndo();
        auto shown = std::make_unique<ShownDrawing>(*doc);
        const cad::Point middle = zoomInOnTheMiddle(*shown);
        state.ResumeTiming();
        const std::vector<cad::Entity*> added = addThree(*doc, middle);
        benchmark::DoNotOptimize(shown->view.renderToImage());
        for (cad::Entity* e : added) doc->deleteEntity(*e);
        benchmark::DoNotOptimize(shown->view.renderToImage());
        state.PauseTiming();
        shown.reset();
        doc.reset();
        state.ResumeTiming();
    }
}

/// Three entities added in one step to a window 20 units high; then that step undone and
/// the view painted, redone and the view painted: the index follows both in place.
void BM_ViewUndoRedoAddition(benchmark::State& state) {
    cad::Document& doc = spreadDrawingOf(static_cast<int>(state.range(0)));
    ShownDrawing shown(doc);
    const cad::Point middle = zoomInOnTheMiddle(shown);
    doc.beginUndoGroup();
    addThree(doc, middle);
    doc.endUndoGroup();
    shown.view.renderToImage();
    for (auto _ : state) {
        doc.undo();
        benchmark::DoNotOptimize(shown.view.renderToImage());
        doc.redo();
        benchmark::DoNotOptimize(shown.view.renderToImage());
    }
    doc.undo();
    doc.clearUndo();
}

/// A regeneration and the paint of a window 20 units high after it, which walks the
/// drawing; then the index built afresh over the whole drawing between events, as after an open.
void BM_ViewRegenerate(benchmark::State& state) {
    cad::Document& doc = spreadDrawingOf(static_cast<int>(state.range(0)));
    ShownDrawing shown(doc);
    shown.view.setViewHeight(20.0);
    for (auto _ : state) {
        shown.view.regenerate();
        benchmark::DoNotOptimize(shown.view.renderToImage());
        indexBuilt(shown.view);
    }
}

}  // namespace

#define VIEW_SIZES Arg(10000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ViewFullRepaint)->VIEW_SIZES;
BENCHMARK(BM_ViewWheelZoomStep)->VIEW_SIZES;
BENCHMARK(BM_ViewWheelZoomSettled)->VIEW_SIZES;
BENCHMARK(BM_ViewEditOneEntity)->VIEW_SIZES;
BENCHMARK(BM_ViewHover)->VIEW_SIZES;
BENCHMARK(BM_ViewZoomedInRepaint)->VIEW_SIZES->Arg(1000000);
BENCHMARK(BM_ViewHoverAllGripped)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewAddAndDelete)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewFirstAddAndDelete)->Arg(200000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewUndoRedoAddition)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewRegenerate)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanDragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintWholeDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPaintLabelled)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintZoomedIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewRepaint)->Unit(benchmark::kMillisecond);

// The application lives in main, so it is gone before the statics and the
// benchmark library shut down.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
