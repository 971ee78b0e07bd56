#pragma once
// Pictures a view painted before, from where it looked then and with the layers it showed
// then, each with the pixels that changed since. A view turned back to (a design's side view
// after its top view, a zoom returned to) shows its picture again, paying for what changed
// meanwhile rather than for all it shows: a frozen layer of many entities thawed again costs
// no paint of them.

#include "cad/CadInterface.h"
#include "cad/model/Geometry.h"
#include "cad/view/DrawnWith.h"
#include "cad/view/ViewTransform.h"

#include <QImage>
#include <QRegion>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

class Document;

/// Adds pixels to the stale pixels of a picture of size; false once they would cover most of
/// it, when painting it all costs no more and later changes need no sums.
bool addStale(QRegion& stale, const QRect& pixels, QSize size);
/// The rectangles stale pixels are painted in, entities reaching reach pixels beyond what they
/// cover: those an entity could reach both of are joined, as it would be painted once for each.
std::vector<QRect> rectsToPaint(const QRegion& stale, int reach);

class KeptPictures {
public:
    struct Picture {
        QImage image;
        ViewTransform view;
        DrawnWith drawnWith;   // what it shows, as far as layers and settings go
        QRegion stale;         // pixels that changed since it was painted
    };
    /// The pixels of a view a drawing area's change paints afresh.
    using Pixels = std::function<QRect(const ViewTransform& view, const Bounds& area)>;

    /// Keeps picture in place of one from the same view; the oldest goes when more are kept
    /// than a few, or than their memory allows.
    void keep(Picture picture);
    /// The picture kept from view, of the size pixels, that shows doc's layers and settings
    /// as they stand now; it leaves the keep.
    std::optional<Picture> take(const ViewTransform& view, QSize pixels, const Document& doc);
    /// A told change of area: each picture paints it afresh when taken, and one that would
    /// paint most of itself again goes.
    void changed(const Bounds& area, const Pixels& pixels);
    /// A change no area tells (a block, a regeneration, a setting of the view): none stays.
    void clear();
    /// An image of pixels to paint a new picture on: one let go of when its memory is free,
    /// which spares the new one's pages being mapped and cleared by the system.
    QImage blank(QSize pixels, qreal devicePixelRatio);
    /// An image no longer shown, for blank to give again when nothing else holds it.
    void letGo(QImage image);

private:
    std::deque<Picture> m_pictures;   // the newest first
    QImage m_spare;
};

}  // namespace cad

CAD_INTERFACE_END
