/*
 * Holds a short queue of pictures and recycles the images of those it drops. keep adds at the
 * front and trims the back, while take removes what it returns, so a picture must be kept again to
 * be found later. Dropped images pass through letGo to the spares that blank draws on.
 */
#include "cad/view/KeptPictures.h"

#include <algorithm>

namespace cad {

namespace {

// A design's three views and one more: beyond, the oldest picture goes.
constexpr std::size_t mostPictures = 4;
constexpr qsizetype mostBytes = qsizetype(128) << 20;
// Images let go of kept for new pictures: the three of a picture in parts.
constexpr std::size_t mostSpare = 3;

}  // namespace

// With reach 2, columns 0 to 9 and 13 to 20 grow to -2 to 11 and 11 to 22, share column 11 and are
// joined if their rows meet too.
std::vector<QRect> rectsToPaint(const QRegion& stale, int reach) {
    std::vector<QRect> rects(stale.begin(), stale.end());
    const auto reached = [reach](const QRect& r) { return r.adjusted(-reach, -reach, reach, reach); };
    for (bool joined = true; joined;) {
        // A joined rectangle may now reach one already passed over, so the search restarts; each
        // join removes a rectangle, so it ends.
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

void KeptPictures::keep(ViewPicture picture) {
    const auto same = std::ranges::find_if(m_pictures, [&](const ViewPicture& p) {
        return p.view == picture.view && p.drawnWith.alike(picture.drawnWith);
    });
    if (same != m_pictures.end()) {
        letGo(std::move(*same));
        m_pictures.erase(same);
    }
    m_pictures.push_front(std::move(picture));
    qsizetype bytes = 0;
    std::size_t kept = 0;
    // Counting stops at the first picture over a limit, and all older ones go: of three at 50 MiB
    // each, two stay under 128 MiB.
    while (kept < m_pictures.size() && kept < mostPictures && bytes + m_pictures[kept].sizeInBytes() <= mostBytes)
        bytes += m_pictures[kept++].sizeInBytes();
    while (m_pictures.size() > kept) {
        letGo(std::move(m_pictures.back()));
        m_pictures.pop_back();
    }
}

void KeptPictures::clear() {
    for (ViewPicture& p : m_pictures) letGo(std::move(p));
    m_pictures.clear();
}

void KeptPictures::letGo(ViewPicture picture) {
    // Moved rather than copied, as a second reference to the pixels would fail the isDetached
    // test.
    for (QImage* image : {&picture.shown, &picture.under, &picture.over}) letGo(std::move(*image));
}

void KeptPictures::letGo(QImage image) {
    // Pixels still shared elsewhere would be copied at the first paint, which saves nothing.
    if (image.isNull() || !image.isDetached()) return;
    if (m_spare.size() >= mostSpare) m_spare.erase(m_spare.begin());
    m_spare.push_back(std::move(image));
}

// The pixels are not cleared: a spare still shows its old picture and a new QImage is
// uninitialised, so the caller has to fill it.
QImage KeptPictures::blank(QSize pixels, qreal devicePixelRatio) {
    QImage image;
    if (const auto spare = std::ranges::find_if(m_spare, [&](const QImage& i) { return i.size() == pixels; }); spare != m_spare.end()) {
        image = std::move(*spare);
        m_spare.erase(spare);
    } else {
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

std::optional<ViewPicture> KeptPictures::take(const ViewTransform& view, QSize pixels, const Document& doc) {
    const auto found = std::ranges::find_if(m_pictures, [&](const ViewPicture& p) {
        return p.view == view && p.shown.size() == pixels && p.drawnWith.holds(doc);
    });
    if (found == m_pictures.end()) return std::nullopt;
    ViewPicture picture = std::move(*found);
    m_pictures.erase(found);
    return picture;
}

void KeptPictures::changed(const Bounds& area, const OrderSpan& orders, const Pixels& pixels) {
    for (auto p = m_pictures.begin(); p != m_pictures.end();) {
        const QRect changed = pixels(p->view, area);
        // An empty rectangle means the change misses this view, and the picture stays without
        // being asked.
        if (changed.isEmpty() || p->changed(changed, orders)) {
            ++p;
            continue;
        }
        letGo(std::move(*p));
        p = m_pictures.erase(p);
    }
}

}  // namespace cad
