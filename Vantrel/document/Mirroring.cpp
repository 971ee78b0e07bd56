#include "document/Mirroring.h"

#include "document/XData.h"

#include "cad/model/Block.h"
#include "cad/model/Document.h"
#include "cad/model/Grips.h"
#include "cad/model/Table.h"
#include "cad/model/UndoGroup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace Mirroring {

namespace {

constexpr const char* imageEntry = "MObject";     // on a source: its image's handle
constexpr const char* sourceEntry = "MirrorOf";   // on an image: its source's handle
constexpr const char* ownEntry = "MirrorImage";   // on an image: its own handle, which no copy has
constexpr const char* layerEntry = "MirrorLayer";  // on an image: the layer the design put it on

bool onMirrorLayer(std::string_view layer) { return layer.ends_with("MIRROR"); }

// The views whose entities have images: the front view about its vertical axis, the top view
// about its horizontal one.
bool mirrored(std::string_view layer) { return layer.starts_with("FRONT") || layer.starts_with("TOP"); }

XData marksOf(const cad::Entity& e) {
    XData marks;
    if (!e.xdata().empty()) marks.readXData(e);
    return marks;
}

void link(cad::Entity& image, const cad::Entity& source) {
    XData links;
    links.setParam(sourceEntry, source.handleText());
    links.setParam(ownEntry, image.handleText());
    links.setParam(layerEntry, image.layer());
    links.writeXData(image);
}

/// Image and source name each other: the image its source and itself, the source its image.
void pair(cad::Entity& image, cad::Entity& source) {
    link(image, source);
    XData marks = marksOf(source);
    marks.setParam(imageEntry, image.handleText());
    marks.writeXData(source);
}

void erase(cad::Document& doc, cad::Entity& e) {
    e.invalidate();
    doc.deleteEntity(e);
}

/// Whether e is an image the design drew: it names its own handle, as no copy of it does, lies on
/// the layer the design put it on (an image moved onto another layer is the user's, whatever that
/// layer is named later), and its source is gone or names no other image (a source drawn anew is
/// marked afresh).
bool drawnImage(const cad::Document& doc, const cad::Entity& e) {
    if (e.xdata().empty()) return false;
    const XData links = marksOf(e);
    if (links.getParam(ownEntry) != e.handleText()) return false;
    // images of earlier versions of this one name no layer
    if (const std::string placed = links.getParam(layerEntry); !placed.empty() && !cad::sameName(e.layer(), placed))
        return false;
    const cad::Entity* source = doc.findEntity(links.getParam(sourceEntry));
    if (!source) return true;
    const std::string named = marksOf(*source).getParam(imageEntry);
    return named.empty() || named == e.handleText();
}

/// The marked entities of doc and the images the design drew, each in the drawing's order.
struct Marked {
    std::vector<cad::Entity*> sources;
    std::vector<cad::Entity*> images;
};

Marked marked(cad::Document& doc) {
    Marked found;
    // Images lie only on the twins of the views mirrored, so those layers hold all there is; and
    // sources and images both carry extended data (marks, links): only those entities are looked at.
    for (cad::Entity* e : doc.entitiesOnLayers(mirrored, cad::LayerMembers::Listing::Carriers)) {
        if (onMirrorLayer(e->layer())) {
            // never a source, whatever its marks say
            if (drawnImage(doc, *e)) found.images.push_back(e);
        } else if (!e->xdata().empty() && marksOf(*e).getBooleanParam("Mirror", false)) {
            found.sources.push_back(e);
        }
    }
    return found;
}

/// A point of the line the images of the layer's view are mirrored about, the other the origin.
cad::Point mirrorAxis(std::string_view layer) {
    return layer.starts_with("FRONT") ? cad::Point{0.0, 1.0, 0.0} : cad::Point{1.0, 0.0, 0.0};
}

/// Whether image may be the image an earlier save holds of source: in model space on its source's
/// mirror layer, of its kind, carrying nothing of the program's (an earlier version drew it) or
/// only its own links to source (the source lost its mark, the image kept its links).
bool earlierImageOf(const cad::Document& doc, const cad::Entity& image, const cad::Entity& source) {
    if (&image == &source || image.block() != &doc.modelSpace() || image.kind() != source.kind() ||
        !cad::sameName(image.layer(), source.layer() + mirrorLayerEnding))
        return false;
    if (image.xdata().items(XData::applicationName).empty()) return true;
    const XData links = marksOf(image);
    return links.getParam(sourceEntry) == source.handleText() && links.getParam(ownEntry) == image.handleText();
}

/// Whether image lies where source's image does: each of its points mirrored, to round-off.
bool mirrorsShape(const cad::Entity& image, const cad::Entity& source) {
    cad::Matrix m;
    m.mirror(cad::Point{}, mirrorAxis(source.layer()));
    const std::vector<cad::Point> at = cad::gripPoints(source), found = cad::gripPoints(image);
    if (at.empty() || at.size() != found.size()) return false;
    for (std::size_t i = 0; i < at.size(); ++i) {
        const cad::Point p = m.apply(at[i]), q = found[i];
        const double size = std::max({1.0, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
        if (std::fabs(p.x - q.x) > 1e-9 * size || std::fabs(p.y - q.y) > 1e-9 * size || std::fabs(p.z - q.z) > 1e-9 * size)
            return false;
    }
    return true;
}

/// An entity of the design that lost its mark (another program wrote it without our own data)
/// is marked again when its mirror layer holds its image, which it then names.
void adoptByShape(cad::Document& doc, cad::Entity& source) {
    const std::string imageLayer = source.layer() + mirrorLayerEnding;
    for (cad::Entity* image : doc.entitiesOnLayers([&](std::string_view layer) { return cad::sameName(layer, imageLayer); }))
        if (earlierImageOf(doc, *image, source) && mirrorsShape(*image, source)) {
            XData marks = marksOf(source);
            marks.setParam("Mirror", true);
            marks.writeXData(source);
            pair(*image, source);
            return;
        }
}

}  // namespace

void updateMirrorObjects(cad::Document* doc) {
    if (!doc) return;
    cad::UndoGroup group(*doc);
    const Marked found = marked(*doc);
    // in the drawing's order, so that a redraw takes each image's entity for the one drawn anew
    for (cad::Entity* e : found.images) erase(*doc, *e);
    for (cad::Entity* e : found.sources) mirrorObject(*doc, *e);   // each image erased or added repaints where it is
}

void deleteMirrorObjects(cad::Document* doc) {
    if (!doc) return;
    cad::UndoGroup group(*doc);
    for (cad::Entity* e : marked(*doc).images) erase(*doc, *e);
}

cad::Entity* mirrorObject(cad::Document& doc, cad::Entity& ent) {
    const std::string layer = ent.layer();
    if (!mirrored(layer)) return nullptr;   // two coinciding points would name no mirror line
    const cad::Point p2 = mirrorAxis(layer);

    cad::SelectionSet& ss = doc.selectionSet("MirrorSelections");
    ss.clear();
    ss.add(ent);
    const std::vector<cad::Entity*> copies = doc.mirror(ss.entities(), cad::Point{}, p2, false);
    ss.clear();
    if (copies.empty()) return nullptr;
    cad::Entity& copy = *copies.front();

    const std::string mirrorLayer = layer + mirrorLayerEnding;
    doc.layers().add(mirrorLayer);
    copy.setLayer(mirrorLayer);
    copy.changeCommon().highlight = 0;
    pair(copy, ent);   // in place of the source's mark and link, which the copy took over

    copy.update();
    return &copy;
}

void adoptEarlierImages(cad::Document& doc, const std::vector<std::string>& designHandles) {
    for (cad::Entity* source : marked(doc).sources) {
        cad::Entity* image = doc.findEntity(marksOf(*source).getParam(imageEntry));
        if (image && earlierImageOf(doc, *image, *source)) link(*image, *source);
    }
    for (const std::string& handle : designHandles) {
        cad::Entity* source = doc.findEntity(handle);
        if (source && source->block() == &doc.modelSpace() && mirrored(source->layer()) &&
            !onMirrorLayer(source->layer()) && !marksOf(*source).getBooleanParam("Mirror", false))
            adoptByShape(doc, *source);
    }
}

}  // namespace Mirroring
