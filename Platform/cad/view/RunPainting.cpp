#include "cad/view/RunPainting.h"

#include "cad/view/GeometryCache.h"

#include <QPainter>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <cmath>
#include <exception>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace cad {

namespace {

// Fewer entities a run than this cost more in its picture (cleared, then laid over the
// picture) than measuring and painting them on another thread saves.
constexpr std::size_t leastRun = 1 << 15;
// Runs a thread: a thread slowed by the rest of the machine takes fewer of them.
constexpr std::size_t runsPerThread = 4;
// The most the runs' pictures take at once; a picture laid over the result is used again.
constexpr qsizetype mostPictureBytes = qsizetype(96) << 20;
// Measured on an eight-core machine: a drawing of 200 000 entities painted in runs showed
// later than on one thread, on two cores, on eight, quiet or busy; a million painted sooner
// on eight free cores, never on two, and not once other programs kept the cores busy.
constexpr std::size_t leastPaintedInRuns = std::size_t{1} << 19;
constexpr int leastFreeCores = 4;
constexpr int mostThreads = 8;

/// The machine's load over the last minute: about how many of its cores other work keeps busy.
double machineLoad() {
    double load = 0.0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

/// The runs of one paint, taken in order by the threads, each painted on a picture of the
/// pool's and laid over the result in order as soon as the runs before it are.
class Runs {
public:
    Runs(QImage& result, std::size_t runs, std::size_t pictures) : m_result(result), m_finished(runs, nullptr) {
        m_pictures.reserve(pictures);
        for (std::size_t i = 0; i < pictures; ++i) {
            m_pictures.emplace_back(result.size(), QImage::Format_ARGB32_Premultiplied);
            if (m_pictures.back().isNull()) throw std::bad_alloc();
            m_pictures.back().setDevicePixelRatio(result.devicePixelRatio());
        }
        for (QImage& p : m_pictures) m_free.push_back(&p);
    }

    /// The next run with a picture to paint it on; false when none is left. The picture is
    /// taken before the run, so the first run not yet laid over always has one.
    bool take(std::size_t& run, QImage*& picture) {
        std::unique_lock lock(m_mutex);
        m_pictureFreed.wait(lock, [&] { return !m_free.empty() || m_stopped; });
        if (m_stopped || m_next == m_finished.size()) return false;
        picture = m_free.back();
        m_free.pop_back();
        run = m_next++;
        return true;
    }

    /// run painted on picture: laid over the result with every run after it that is painted,
    /// unless a run before it is still being painted (whose thread then lays this one over).
    void finish(std::size_t run, QImage* picture) {
        const std::lock_guard lock(m_mutex);
        m_finished[run] = picture;
        if (run != m_laidOver) return;
        QPainter p(&m_result);
        while (m_laidOver < m_finished.size() && m_finished[m_laidOver]) {
            p.drawImage(QPointF(0.0, 0.0), *m_finished[m_laidOver]);
            m_free.push_back(m_finished[m_laidOver]);
            ++m_laidOver;
        }
        m_pictureFreed.notify_all();
    }

    /// A run failed: the others stop, and the first failure is thrown once they have.
    void fail(std::exception_ptr failure) {
        const std::lock_guard lock(m_mutex);
        if (!m_failure) m_failure = failure;
        m_stopped = true;
        m_pictureFreed.notify_all();
    }
    void throwFailure() const {
        if (m_failure) std::rethrow_exception(m_failure);
    }

private:
    QImage& m_result;
    std::vector<QImage> m_pictures;
    std::mutex m_mutex;
    std::condition_variable m_pictureFreed;
    std::vector<QImage*> m_free;
    std::vector<QImage*> m_finished;   // by run: its picture once painted, until laid over
    std::size_t m_next = 0, m_laidOver = 0;
    bool m_stopped = false;
    std::exception_ptr m_failure;
};

}  // namespace

int paintThreads(std::size_t entities) {
    if (entities < leastPaintedInRuns) return 1;
    const int usable = std::clamp(QThread::idealThreadCount(), 1, mostThreads);   // follows the process's cores
    const int free = usable - static_cast<int>(std::lround(machineLoad()));
    return free >= leastFreeCores ? free : 1;
}

bool paintInRuns(QImage& picture, const Document& doc, const Block& layout, const ViewTransform& view, const RenderOptions& options,
                 GeometryCache& cache, int threads, const std::function<void()>& meanwhile, int from) {
    const auto count = static_cast<std::size_t>(std::max(layout.count() - from, 0));
    const auto threadCount = static_cast<std::size_t>(std::max(threads, 1));
    const std::size_t runs = std::min(threadCount * runsPerThread, count / leastRun);
    // A picture a thread, and as many again for runs painted before the one they wait to be laid over.
    const std::size_t pictures = std::min(
        {runs, 2 * threadCount, static_cast<std::size_t>(mostPictureBytes / std::max<qsizetype>(picture.sizeInBytes(), 1))});
    // Blocks keep their bounds from a drawing's first revision on; before, every ask measures anew.
    if (threadCount < 2 || runs < 2 || pictures < 2 || doc.shapeRevision() == 0) return false;

    // What the threads share is made ready here, so that they only read it: the list of every
    // block a reference may name (the other layout too) in order with its bounds kept, and the
    // layout's entities each at its place.
    for (const Block* b : doc.allBlocks()) {
        if (b == &layout) continue;
        b->forEach([](const Entity&) {});
        (void)b->bounds();
    }
    if (!layout.entitiesSettled()) return false;   // a walk of it under way: it keeps its holes
    std::optional<Runs> taken;
    try {
        taken.emplace(picture, runs, pictures);
    } catch (const std::bad_alloc&) {
        return false;
    }

    const auto paintRuns = [&] {
        std::size_t k = 0;
        QImage* onto = nullptr;
        try {
            DrawingRenderer renderer(doc, view, options);   // its pens and fonts serve every run the thread takes
            while (taken->take(k, onto)) {
                onto->fill(Qt::transparent);
                {
                    const auto first = from + static_cast<int>(count * k / runs), last = from + static_cast<int>(count * (k + 1) / runs);
                    QPainter p(onto);
                    p.setRenderHint(QPainter::Antialiasing);
                    renderer.paintRun(p, layout, first, last, cache);
                }
                taken->finish(k, onto);
            }
        } catch (...) {
            taken->fail(std::current_exception());
        }
    };
    {
        std::vector<std::jthread> painters;
        try {
            for (std::size_t t = 1; t < std::min(threadCount, pictures); ++t) painters.emplace_back(paintRuns);
        } catch (const std::system_error&) {   // fewer threads: the runs are shared among those there are
        }
        try {
            if (meanwhile) meanwhile();
        } catch (...) {
            taken->fail(std::current_exception());
        }
        paintRuns();
    }   // joined
    taken->throwFailure();
    return true;
}

}  // namespace cad
