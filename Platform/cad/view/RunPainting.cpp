#include "cad/view/RunPainting.h"

#include "cad/view/GeometryCache.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace cad {

namespace {

// Fewer entities a run than this cost more in its picture (cleared, then laid over the
// others) than measuring and painting them on another thread saves.
constexpr std::size_t leastRun = 1 << 15;
// Runs a thread: a thread slowed by the rest of the machine takes fewer of them.
constexpr std::size_t runsPerThread = 4;
// The most the runs' pictures take.
constexpr qsizetype mostPictureBytes = qsizetype(256) << 20;

}  // namespace

bool paintInRuns(QImage& picture, const Document& doc, const Block& layout, const ViewTransform& view, const RenderOptions& options,
                 GeometryCache& cache, int threads) {
    const auto count = static_cast<std::size_t>(layout.count());
    const auto threadCount = static_cast<std::size_t>(std::max(threads, 1));
    const auto pictures = static_cast<std::size_t>(mostPictureBytes / std::max<qsizetype>(picture.sizeInBytes(), 1));
    const std::size_t runs = std::min({threadCount * runsPerThread, count / leastRun, pictures + 1});
    // Blocks keep their bounds from a drawing's first revision on; before, every ask measures anew.
    if (threadCount < 2 || runs < 2 || doc.shapeRevision() == 0) return false;

    // What the threads share is made ready here, so that they only read it: every block's
    // list in order with its bounds kept, and the layout's entities in order.
    for (const Block* b : doc.blocks()) {
        b->forEach([](const Entity&) {});
        (void)b->bounds();
    }
    std::vector<const Entity*> entities;
    std::vector<QImage> above(runs - 1);   // the picture of each run after the first, which paints the picture itself
    try {
        entities.reserve(count);
        layout.forEach([&](const Entity& e) { entities.push_back(&e); });
        for (QImage& run : above) {
            run = QImage(picture.size(), QImage::Format_ARGB32_Premultiplied);
            if (run.isNull()) return false;
            run.setDevicePixelRatio(picture.devicePixelRatio());
        }
    } catch (const std::bad_alloc&) {
        return false;
    }

    // Each thread takes the next run not taken until none is left.
    std::atomic<std::size_t> next = 0;
    std::mutex failed;
    std::exception_ptr failure;
    const auto paintRuns = [&] {
        try {
            for (std::size_t k; (k = next.fetch_add(1)) < runs;) {
                QImage& onto = k == 0 ? picture : above[k - 1];
                if (k > 0) onto.fill(Qt::transparent);
                const std::size_t from = entities.size() * k / runs, to = entities.size() * (k + 1) / runs;
                QPainter p(&onto);
                p.setRenderHint(QPainter::Antialiasing);
                DrawingRenderer(doc, view, options).paintRun(p, std::span(entities).subspan(from, to - from), cache);
            }
        } catch (...) {
            const std::lock_guard lock(failed);
            if (!failure) failure = std::current_exception();
            next = runs;   // the others stop at their next run
        }
    };
    {
        std::vector<std::jthread> painters;
        try {
            for (std::size_t t = 1; t < std::min(threadCount, runs); ++t) painters.emplace_back(paintRuns);
        } catch (const std::system_error&) {   // fewer threads: the runs are shared among those there are
        }
        paintRuns();
    }   // joined
    if (failure) std::rethrow_exception(failure);
    QPainter p(&picture);
    for (const QImage& run : above) p.drawImage(QPointF(0.0, 0.0), run);
    return true;
}

}  // namespace cad
