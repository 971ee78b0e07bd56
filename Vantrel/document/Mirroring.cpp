#include "document/Mirroring.h"

#include "document/XData.h"

#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"

#include <string_view>
#include <vector>

namespace Mirroring {

namespace {

// updateMirrorObjects counts only names of eight characters or more, so a
// layer named "MIRROR" or "XMIRROR" holds no images for it; deleting counts six.
bool onMirrorLayer(std::string_view layer, std::size_t minimumLength) {
    return layer.size() >= minimumLength && layer.ends_with("MIRROR");
}

// The views whose entities have images: the front view about its vertical axis, the top view
// about its horizontal one.
bool mirrored(std::string_view layer) { return layer.starts_with("FRONT") || layer.starts_with("TOP"); }

void erase(cad::Document& doc, cad::Entity& e) {
    e.invalidate();
    doc.deleteEntity(e);
}

}  // namespace

void updateMirrorObjects(cad::Document* doc) {
    if (!doc) return;
    cad::UndoGroup group(*doc);
    // The images and the entities of the views mirrored, not the drawing around them; what
    // carries no extended data has no mark.
    std::vector<cad::Entity*> images, sources;
    for (cad::Entity* e : doc->entitiesOnLayers([](std::string_view layer) { return onMirrorLayer(layer, 8) || mirrored(layer); })) {
        if (onMirrorLayer(e->layer(), 8)) {
            images.push_back(e);
            continue;
        }
        if (e->xdata().empty()) continue;
        XData marks;
        marks.readXData(*e);
        if (marks.getBooleanParam("Mirror", false)) sources.push_back(e);
    }
    for (cad::Entity* e : images) erase(*doc, *e);
    for (cad::Entity* e : sources) mirrorObject(*doc, *e);   // each image erased or added repaints where it is
}

void deleteMirrorObjects(cad::Document* doc) {
    if (!doc) return;
    cad::UndoGroup group(*doc);
    for (cad::Entity* e : doc->modelSpace().entities())
        if (onMirrorLayer(e->layer(), 6)) erase(*doc, *e);
}

cad::Entity* mirrorObject(cad::Document& doc, cad::Entity& ent) {
    const std::string layer = ent.layer();
    if (!mirrored(layer)) return nullptr;   // two coinciding points would name no mirror line
    const cad::Point p2 = layer.starts_with("FRONT") ? cad::Point{0.0, 1.0, 0.0} : cad::Point{1.0, 0.0, 0.0};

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
    XData().writeXData(copy);   // the copy took over the source's mark and link

    XData links;
    links.readXData(ent);
    links.setParam("MObject", copy.handleText());
    links.writeXData(ent);

    copy.update();
    return &copy;
}

}  // namespace Mirroring
