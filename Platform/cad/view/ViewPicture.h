#pragma once
// A view's picture of a document's entities: from where the view looked, with the layers and
// settings it showed, and the pixels of it to paint afresh since. A drawing of many entities is
// painted in two parts: its first entities in drawing order (where a drawing's own outlines,
// drawn before what was added to them, stand) on the background, and all later ones over them on
// a transparent ground; the view shows the second laid over the first. A change repaints only the
// part that holds what changed, and lays the parts together again where it did: a large outline
// moved across a crowd of later entities repaints the outline's part, not the crowd.

#include "cad/CadInterface.h"
#include "cad/model/OrderSpan.h"
#include "cad/view/DrawnWith.h"
#include "cad/view/ViewTransform.h"

#include <QColor>
#include <QImage>
#include <QRegion>

#include <cstdint>

CAD_INTERFACE_BEGIN

namespace cad {

/// Adds pixels to the stale pixels of a picture of size; false once they would cover most of
/// it, when painting it all costs no more and later changes need no sums.
bool addStale(QRegion& stale, const QRect& pixels, QSize size);

class ViewPicture {
public:
    /// Entities before which a drawing's first part ends (Document::firstPartEnd); a drawing of
    /// fewer than four times as many is painted in one.
    static constexpr int firstPart = 4096;

    QImage shown;              ///< what the view shows: the parts laid together, or the one part
    QImage under, over;        ///< the two parts, where split
    std::uint64_t split = 0;   ///< the order from which entities are painted over; 0: one part
    ViewTransform view;
    DrawnWith drawnWith;       ///< the layers and settings it shows
    QRegion staleUnder;        ///< pixels of the first part, or of the one, to paint afresh
    QRegion staleOver;         ///< of the second part
    /// Its layers turned since it was painted: what they draw is still to paint. The picture as
    /// it was before they turned was kept; this one is no picture to keep.
    bool layersTurned = false;

    bool isSplit() const { return split != 0; }
    /// The orders the first part holds, or all of them where there is one part.
    OrderSpan underOrders() const;
    OrderSpan overOrders() const;
    /// Whether anything is left to paint afresh.
    bool stale() const { return !staleUnder.isEmpty() || !staleOver.isEmpty(); }
    /// The pixels to paint afresh in any part.
    QRegion staleShown() const { return staleUnder | staleOver; }
    void clearStale() {
        staleUnder = QRegion();
        staleOver = QRegion();
        layersTurned = false;
    }
    /// Pixels where entities at orders changed, to paint afresh in the parts that hold them; false
    /// once they would cover most of the picture.
    bool changed(const QRect& pixels, const OrderSpan& orders);
    /// The parts laid together again within region, into shown.
    void compose(const QRegion& region);
    /// The images made ready for a whole paint of pixels at devicePixelRatio, split at split:
    /// blank gives each image not held elsewhere that is not the size.
    template <class Blank> void prepare(QSize pixels, std::uint64_t at, Blank blank) {
        split = at;
        for (QImage* image : {&shown, &under, &over})
            if (image == &shown || isSplit()) {
                if (image->size() != pixels || !image->isDetached()) *image = blank();
            } else {
                *image = QImage();
            }
    }
    qsizetype sizeInBytes() const { return shown.sizeInBytes() + under.sizeInBytes() + over.sizeInBytes(); }
};

}  // namespace cad

CAD_INTERFACE_END
