// The view layers of a design and the change of view.
#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"
#include "document/AppClass.h"
#include "document/DesignLayers.h"
#include "document/XData.h"
#include "document/drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// In the order their layers are made.
constexpr const char* componentGroups[] = {"AFTWING",    "CABIN",     "FORWARDWING",  "FUSELAGE", "GEAR",
                                           "HORIZTAIL",  "PROPULSION", "VERTICALTAIL", "FUELTANK", "USER"};
constexpr int referenceLineColor = 4;

void addLayer(cad::Document& doc, const std::string& name, bool locked, int color = -1) {
    doc.layers().add(name);   // an existing layer of that name takes the settings below
    cad::Layer& layer = doc.layers().change(name);
    layer.locked = locked ? 1 : 0;
    if (color >= 0) layer.color = color;
}

bool groupVisible(std::string_view group) { return !theApp || theApp->isLayerVisible(group); }

// Where the design keeps a view's zoom from when it was last left; nulls for no view.
struct StoredZoom {
    cad::Point* center;
    double* height;
    cad::Bounds* extents;
};

StoredZoom storedZoom(drawing& d, const std::string& view) {
    if (view == "SIDE") return {&d.side_view_center, &d.side_view_height, &d.side_view_extents};
    if (view == "TOP") return {&d.top_view_center, &d.top_view_height, &d.top_view_extents};
    if (view == "FRONT") return {&d.front_view_center, &d.front_view_height, &d.front_view_extents};
    return {nullptr, nullptr, nullptr};
}

bool sameBounds(const cad::Bounds& a, const cad::Bounds& b) {
    const double tolerance = 1e-9 * std::max({1.0, std::abs(a.max.x - a.min.x), std::abs(a.max.y - a.min.y)});
    return std::abs(a.min.x - b.min.x) <= tolerance && std::abs(a.min.y - b.min.y) <= tolerance &&
           std::abs(a.max.x - b.max.x) <= tolerance && std::abs(a.max.y - b.max.y) <= tolerance;
}

bool inside(const cad::Bounds& b, cad::Point center, double width, double height) {
    const double w = width / 2 * (1 + 1e-9), h = height / 2 * (1 + 1e-9);   // a fit to the edge is inside
    return b.min.x >= center.x - w && b.max.x <= center.x + w && b.min.y >= center.y - h && b.max.y <= center.y + h;
}

// A view that showed its whole drawing, which has since grown out of that zoom (a longer
// span), is fitted to it again; a zoom on a detail is kept.
bool outgrown(const cad::Bounds& left, const cad::Bounds& now, cad::Point center, double width, double height) {
    if (left.empty() || now.empty() || sameBounds(left, now)) return false;
    return inside(left, center, width, height) && !inside(now, center, width, height);
}

}  // namespace

void drawing::applyTemplate() {
    createLayers();
    setView("SIDE");
}

namespace {

struct DesignLayer {
    std::string name;
    bool locked;
    int color;
};

/// The layers of one view, or of its mirror images.
std::vector<DesignLayer> viewLayers(const std::string& viewname, bool mirror) {
    const std::string mirror_tag = mirror ? "-MIRROR" : "";
    std::vector<DesignLayer> layers;
    for (const char* group : componentGroups) layers.push_back({viewname + "-" + group + mirror_tag, mirror, -1});
    if (mirror) return layers;
    layers.push_back({viewname + "-REFERENCELINES", true, referenceLineColor});
    if (viewname == "SIDE") layers.push_back({"SIDE-CGINDICATOR", true, -1});
    return layers;
}

// The views' layer sets, in the order a new design makes them.
const std::pair<const char*, bool> layerSets[] = {{"FRONT", false}, {"SIDE", false}, {"TOP", false}, {"FRONT", true}, {"TOP", true}};

}  // namespace

void drawing::createLayers() {
    for (const auto& [view, mirror] : layerSets) createViewLayers(view, mirror);
}

void drawing::createViewLayers(const std::string& viewname, bool mirror) {
    for (const DesignLayer& l : viewLayers(viewname, mirror)) addLayer(*mydoc, l.name, l.locked, l.color);
}

void drawing::addLayers() { addLayer(*mydoc, "SIDE-CGINDICATOR", true); }

std::vector<std::string> addMissingDesignLayers(cad::Document& doc) {
    std::vector<std::string> made;
    for (const auto& [view, mirror] : layerSets)
        for (const DesignLayer& l : viewLayers(view, mirror)) {
            if (doc.layers().find(l.name)) continue;
            addLayer(doc, l.name, l.locked, l.color);
            made.push_back(l.name);
        }
    return made;
}

std::vector<std::string> lockedDesignLayers() {
    std::vector<std::string> names;
    for (const auto& [view, mirror] : layerSets)
        for (const DesignLayer& l : viewLayers(view, mirror))
            if (l.locked) names.push_back(l.name);
    return names;
}

// The first files named the horizontal tail's layers in full; the tail draws on
// its group's name, so the layers and what lies on them take that name.
void drawing::fixLayerNames() {
    for (const char* oldName : {"TOP-HORIZONTALTAIL", "SIDE-HORIZONTALTAIL", "FRONT-HORIZONTALTAIL",
                                "TOP-HORIZONTALTAIL-MIRROR", "FRONT-HORIZONTALTAIL-MIRROR"}) {
        const cad::Layer* old = mydoc->layers().find(oldName);
        if (!old) continue;
        std::string newName = oldName;
        newName.replace(newName.find("HORIZONTALTAIL"), 14, "HORIZTAIL");
        // Everything of the old layer but its identity, so no setting is left behind.
        if (!mydoc->layers().find(newName)) mydoc->layers().addCopy(newName, *old);
        for (cad::Block* b : mydoc->allBlocks())
            for (cad::Entity* e : b->entities())
                if (cad::sameName(e->layer(), oldName)) e->setLayer(newName);
        if (cad::sameName(mydoc->currentLayer(), oldName)) mydoc->setCurrentLayer(newName);
        mydoc->layers().remove(oldName);
    }
}

void drawing::zoomToExtents() {
    if (theApp && theApp->CAD && &theApp->CAD->activeDocument() == mydoc) {
        theApp->CAD->zoomExtents();
        return;
    }
    // Without a control showing this drawing, the model's own view fits the extents: where
    // it is shown, no edit, as a control's fit is.
    const cad::Bounds b = mydoc->extents();
    if (b.empty()) return;
    mydoc->showAt(cad::Point{(b.min.x + b.max.x) / 2.0, (b.min.y + b.max.y) / 2.0, 0.0},
                  std::max(b.max.y - b.min.y, 1e-9), std::max(b.max.x - b.min.x, 1e-9));
}

void drawing::fitOutgrownView() {
    const StoredZoom stored = storedZoom(*this, current_view);
    if (!stored.extents) return;
    const cad::Bounds now = mydoc->shownExtents();
    const cad::DrawingSettings& shown = mydoc->settings();
    const double width = shown.viewWidth > 0.0 ? shown.viewWidth : shown.viewHeight;
    if (shown.viewHeight > 0.0 && outgrown(*stored.extents, now, shown.viewCenter, width, shown.viewHeight))
        zoomToExtents();
    *stored.extents = now;
}

void drawing::setView(const std::string& View) {
    std::optional<XData> held;
    if (!(mydoc && readsBackAsHeld(held))) resyncViews(nullptr);
    showView(View);
}

void drawing::showView(const std::string& View) {
    std::vector<std::string> turned;   // the layers frozen or thawed
    {
        cad::UndoGroup group(*mydoc);   // the layer and zoom changes are one step
        if (const StoredZoom left = storedZoom(*this, current_view); left.center) {
            *left.center = mydoc->settings().viewCenter;
            *left.height = mydoc->settings().viewHeight;
            *left.extents = mydoc->shownExtents();
        }
        current_view = View;

        const std::size_t slen = View.size();
        std::vector<std::pair<std::string, bool>> frozen;
        for (const cad::Layer& layer : mydoc->layers().items()) {
            bool freeze = true;
            if (layer.name.size() > slen) {
                // The view word is compared with case; one character (the hyphen) follows it.
                if (layer.name.compare(0, slen, View) == 0 && groupVisible(std::string_view(layer.name).substr(slen + 1)))
                    freeze = false;
            } else if (layer.name == "0") {
                freeze = false;
            }
            if (layer.frozen != freeze) frozen.emplace_back(layer.name, freeze);
        }
        for (const auto& [name, freeze] : frozen) {
            mydoc->layers().change(name).frozen = freeze;
            turned.push_back(name);
        }

        const std::string userLayer = View + "-USER";
        if (!mydoc->layers().find(userLayer)) mydoc->layers().add(userLayer);
        mydoc->setCurrentLayer(userLayer);

        if (const StoredZoom stored = storedZoom(*this, View); stored.center) {
            const cad::Point* center = stored.center;
            const double height = *stored.height;
            if (height > 0.0) {
                cad::DrawingSettings& s = mydoc->changeSettings();
                s.viewCenter = cad::Point{center->x, center->y, 0.0};
                // Keep the window's shape: the width follows the height.
                if (s.viewHeight > 0.0) s.viewWidth *= height / s.viewHeight;
                s.viewHeight = height;
            } else {
                mydoc->changeSettings().viewCenter = cad::Point{center->x, center->y, 0.0};
                zoomToExtents();
            }
            fitOutgrownView();
        }
    }
    // Only where those layers' entities lie: the drawing beside the design keeps its picture.
    if (theApp && theApp->CAD && &theApp->CAD->activeDocument() == mydoc) theApp->CAD->repaintLayers(turned);
}
