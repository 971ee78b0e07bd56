/*
 * Answers painting from earlier results: curves by entity handle, extents by shape revision,
 * advances by font key and text. Curves and advances are looked up under a shared lock, worked out
 * with none held, and stored under an exclusive one.
 */
#include "cad/view/GeometryCache.h"

#include <QFontMetricsF>

#include <mutex>

namespace cad {

void GeometryCache::watch(Document* doc, geom::SpatialIndex::ChangeHook hook) {
    clear();
    m_index.watch(doc, [this, hook = std::move(hook)](const Entity& e, const Bounds& before) {
        // The old curve goes before the hook runs, so a hook asking for it gets a fresh one.
        forget(e);
        if (hook) hook(e, before);
    });
}

void GeometryCache::forget(const Entity& e) { m_curves.erase(e.handle().value()); }

const Bounds& GeometryCache::extents(const Block& layout) {
    const std::uint64_t revision = layout.document() ? layout.document()->shapeRevision() : 0;
    if (!m_extents || m_extentsRevision != revision) {
        Bounds all;
        layout.forEach([&](const Entity& e) { all.add(bounds(e)); });
        m_extents = all;
        m_extentsRevision = revision;
    }
    return *m_extents;
}

const std::vector<Point>& GeometryCache::curve(const Entity& e, const PolylineData& d) {
    // This reference points into d itself, not the cache, so it lives no longer than d's vertices.
    if (d.splineFlag == SplineFlag::Straight && !hasBulges(d)) return d.vertices;
    {
        const std::shared_lock lock(m_painting);
        if (const auto it = m_curves.find(e.handle().value()); it != m_curves.end()) return it->second;
    }
    std::vector<Point> points = displayedPoints(d);
    const std::unique_lock lock(m_painting);   // an element stays in place as the map grows
    // Two threads may work out the same curve; emplace keeps the first stored, so references
    // already handed out stay good.
    return m_curves.emplace(e.handle().value(), std::move(points)).first->second;
}

double GeometryCache::textAdvance(const QFont& font, const QString& fontKey, std::string_view text) {
    {
        const std::shared_lock lock(m_painting);
        if (const auto known = m_advances.find(fontKey); known != m_advances.end())
            if (const auto it = known->second.find(text); it != known->second.end()) return it->second;
    }
    const double w = QFontMetricsF(font).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    constexpr std::size_t mostKept = 1 << 18;   // a drawing of ever new texts starts afresh
    const std::unique_lock lock(m_painting);
    Advances& known = m_advances[fontKey];
    // At 262144 texts this font's map is emptied; other fonts keep theirs.
    if (known.size() >= mostKept) known.clear();
    known.emplace(text, w);
    return w;
}

}  // namespace cad
