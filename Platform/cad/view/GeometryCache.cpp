#include "cad/view/GeometryCache.h"

#include <QFontMetricsF>

namespace cad {

void GeometryCache::watch(Document* doc, geom::SpatialIndex::ChangeHook hook) {
    clear();
    m_index.watch(doc, [this, hook = std::move(hook)](const Entity& e, const Bounds& before) {
        forget(e);
        if (hook) hook(e, before);
    });
}

void GeometryCache::forget(const Entity& e) { m_curves.erase(e.handle().value()); }

const Bounds& GeometryCache::extents(const Block& layout) {
    const std::uint64_t revision = layout.document() ? layout.document()->revision() : 0;
    if (!m_extents || m_extentsRevision != revision) {
        Bounds all;
        layout.forEach([&](const Entity& e) { all.add(bounds(e)); });
        m_extents = all;
        m_extentsRevision = revision;
    }
    return *m_extents;
}

const std::vector<Point>& GeometryCache::curve(const Entity& e, const PolylineData& d) {
    if (d.splineFlag == SplineFlag::Straight && !hasBulges(d)) return d.vertices;
    auto it = m_curves.find(e.handle().value());
    if (it == m_curves.end()) it = m_curves.emplace(e.handle().value(), displayedPoints(d)).first;
    return it->second;
}

double GeometryCache::textAdvance(const QFont& font, const QString& fontKey, std::string_view text) {
    constexpr std::size_t mostKept = 1 << 18;   // a drawing of ever new texts starts afresh
    if (!m_lastAdvances || fontKey != m_lastFont) {
        m_lastAdvances = &m_advances[fontKey];   // nodes stay in place as the map grows
        m_lastFont = fontKey;
    }
    auto& known = *m_lastAdvances;
    if (auto it = known.find(text); it != known.end()) return it->second;
    if (known.size() >= mostKept) known.clear();
    const double w = QFontMetricsF(font).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    known.emplace(text, w);
    return w;
}

}  // namespace cad
