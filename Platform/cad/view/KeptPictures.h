#pragma once
// Pictures a view painted before, from where it looked then and with the layers it showed
// then, each with the pixels that changed since. A view turned back to (a design's side view
// after its top view, a zoom returned to) shows its picture again, paying for what changed
// meanwhile rather than for all it shows: a frozen layer of many entities thawed again costs
// no paint of them.

#include "cad/CadInterface.h"
#include "cad/model/Geometry.h"
#include "cad/model/OrderSpan.h"
#include "cad/view/ViewPicture.h"

#include <QImage>
#include <QRegion>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

class Document;

/// The rectangles stale pixels are painted in, entities reaching reach pixels beyond what they
/// cover: those an entity could reach both of are joined, as it would be painted once for each.
std::vector<QRect> rectsToPaint(const QRegion& stale, int reach);

class KeptPictures {
public:
    /// The pixels of a view a drawing area's change paints afresh.
    using Pixels = std::function<QRect(const ViewTransform& view, const Bounds& area)>;

    /// Keeps picture in place of one from the same view with the same layers and settings; the
    /// oldest goes when more are kept than a few, or than their memory allows.
    void keep(ViewPicture picture);
    /// The picture kept from view, of the size pixels, that shows doc's layers and settings
    /// as they stand now; it leaves the keep.
    std::optional<ViewPicture> take(const ViewTransform& view, QSize pixels, const Document& doc);
    /// A told change of area, where entities at orders stand: each picture paints it afresh
    /// when taken, and one that would paint most of itself again goes.
    void changed(const Bounds& area, const OrderSpan& orders, const Pixels& pixels);
    /// A change no area tells (a block, a regeneration, a setting of the view): none stays.
    void clear();
    /// An image of pixels to paint a new picture on: one let go of when its memory is free,
    /// which spares the new one's pages being mapped and cleared by the system.
    QImage blank(QSize pixels, qreal devicePixelRatio);
    /// The images of a picture no longer shown, for blank to give again when nothing else holds them.
    void letGo(ViewPicture picture);

private:
    void letGo(QImage image);

    std::deque<ViewPicture> m_pictures;   // the newest first
    std::vector<QImage> m_spare;
};

}  // namespace cad

CAD_INTERFACE_END
