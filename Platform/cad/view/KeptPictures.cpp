#include "cad/view/KeptPictures.h"

#include <algorithm>

namespace cad {

namespace {

// A design's three views and one more: beyond, the oldest picture goes.
constexpr std::size_t mostPictures = 4;
constexpr qsizetype mostBytes = qsizetype(128) << 20;
// Rectangles kept apart, so that changes far apart paint only themselves; beyond, the
// rectangle round them all.
constexpr int mostStaleRects = 32;

long long pixelCount(const QRegion& region) {
    long long n = 0;
    for (const QRect& r : region) n += 1LL * r.width() * r.height();
    return n;
}

}  // namespace

bool addStale(QRegion& stale, const QRect& pixels, QSize size) {
    stale += pixels;
    if (stale.rectCount() > mostStaleRects) stale = stale.boundingRect();
    return 2 * pixelCount(stale) <= 1LL * size.width() * size.height();
}

std::vector<QRect> rectsToPaint(const QRegion& stale, int reach) {
    std::vector<QRect> rects(stale.begin(), stale.end());
    const auto reached = [reach](const QRect& r) { return r.adjusted(-reach, -reach, reach, reach); };
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (!reached(rects[i]).intersects(reached(rects[j]))) continue;
                rects[i] |= rects[j];
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
                break;
            }
    }
    return rects;
}

void KeptPictures::keep(Picture picture) {
    const auto same = std::ranges::find_if(m_pictures, [&](const Picture& p) { return p.view == picture.view; });
    if (same != m_pictures.end()) {
        letGo(std::move(same->image));
        m_pictures.erase(same);
    }
    m_pictures.push_front(std::move(picture));
    qsizetype bytes = 0;
    std::size_t kept = 0;
    while (kept < m_pictures.size() && kept < mostPictures && bytes + m_pictures[kept].image.sizeInBytes() <= mostBytes)
        bytes += m_pictures[kept++].image.sizeInBytes();
    while (m_pictures.size() > kept) {
        letGo(std::move(m_pictures.back().image));
        m_pictures.pop_back();
    }
}

void KeptPictures::clear() {
    for (Picture& p : m_pictures) letGo(std::move(p.image));
    m_pictures.clear();
}

void KeptPictures::letGo(QImage image) {
    if (image.isDetached()) m_spare = std::move(image);
}

QImage KeptPictures::blank(QSize pixels, qreal devicePixelRatio) {
    QImage image = m_spare.size() == pixels ? std::move(m_spare) : QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_spare = QImage();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

std::optional<KeptPictures::Picture> KeptPictures::take(const ViewTransform& view, QSize pixels, const Document& doc) {
    const auto found = std::ranges::find_if(m_pictures, [&](const Picture& p) {
        return p.view == view && p.image.size() == pixels && p.drawnWith.holds(doc);
    });
    if (found == m_pictures.end()) return std::nullopt;
    Picture picture = std::move(*found);
    m_pictures.erase(found);
    return picture;
}

void KeptPictures::changed(const Bounds& area, const Pixels& pixels) {
    for (auto p = m_pictures.begin(); p != m_pictures.end();) {
        const QRect changed = pixels(p->view, area);
        if (changed.isEmpty() || addStale(p->stale, changed, p->view.viewport().toSize())) {
            ++p;
            continue;
        }
        letGo(std::move(p->image));
        p = m_pictures.erase(p);
    }
}

}  // namespace cad
