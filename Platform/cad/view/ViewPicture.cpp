#include "cad/view/ViewPicture.h"

#include <QPainter>

#include <limits>

namespace cad {

namespace {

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

OrderSpan ViewPicture::underOrders() const { return isSplit() ? OrderSpan{0, split - 1} : OrderSpan::all(); }

OrderSpan ViewPicture::overOrders() const { return {split, std::numeric_limits<std::uint64_t>::max()}; }

bool ViewPicture::changed(const QRect& pixels, const OrderSpan& orders) {
    const QSize size = view.viewport().toSize();
    if (!isSplit()) return addStale(staleUnder, pixels, size);
    // A part most of which changed is painted whole: the other part keeps its picture.
    const QRegion all(QRect(QPoint(0, 0), size));
    const auto mark = [&](QRegion& part) {
        if (!addStale(part, pixels, size)) part = all;
    };
    if (orders.first < split) mark(staleUnder);
    if (orders.last >= split) mark(staleOver);
    return staleUnder != all || staleOver != all;
}

void ViewPicture::compose(const QRegion& region) {
    if (!isSplit() || region.isEmpty()) return;
    QPainter p(&shown);
    // The region in the view's pixels, the images' own pixels as many again as their ratio says.
    const qreal ratio = shown.devicePixelRatio();
    const auto pixels = [ratio](const QRect& r) { return QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio); };
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : region) p.drawImage(QRectF(r), under, pixels(r));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const QRect& r : region) p.drawImage(QRectF(r), over, pixels(r));
}

}  // namespace cad
