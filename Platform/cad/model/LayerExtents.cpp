// The document's extents, kept layer by layer (see LayerExtents.h).

#include "cad/model/Document.h"

#include <algorithm>

namespace cad {

Bounds Document::extents() const {
    // The layers' measures kept for shownExtents, frozen layers too: a change of a few
    // entities costs what they hold, not a walk of the drawing.
    (void)shownExtents();
    Bounds b;
    for (const auto& [name, layer] : m_shown.byLayer) b.add(layer.bounds);
    return b;
}

namespace {

// Bounds strictly inside a layer's are no edge of it: their entity's change or removal leaves
// the layer's bounds as they were. In a flat layer every entity has its level: those that make
// the edges keep it.
bool insideOf(const Bounds& b, const Bounds& all) {
    const bool flat = all.min.z == all.max.z;
    return b.empty() || (b.min.x > all.min.x && b.min.y > all.min.y && b.max.x < all.max.x && b.max.y < all.max.y &&
                         (flat || (b.min.z > all.min.z && b.max.z < all.max.z)));
}

/// Emptied for a walk: the walk counts and measures its entities again.
void clearForWalk(LayerExtents::Layer& layer) {
    layer.bounds = Bounds();
    layer.members = 0;
}

}  // namespace

void Document::noteShapeChange(const Entity& e, bool inBlock) {
    if (!m_shown.valid || e.block() == m_paperSpace.get()) return;
    if (e.block() != m_modelSpace.get()) {
        // A block's entity shows wherever the block is placed: found as the layers are measured.
        std::vector<std::string>& changed = m_shown.changedBlocks;
        if (std::find(changed.begin(), changed.end(), e.block()->name()) == changed.end()) changed.push_back(e.block()->name());
        return;
    }
    if (!inBlock) return noteShown(e);   // whole as it joins the block, told of or not
    // A reference whose block changed since draws elsewhere than its bounds added for it.
    if (e.kind() == EntityKind::Insert && !m_shown.changedBlocks.empty()) return remeasure(e.layer(), true);
    const auto found = m_shown.byLayer.find(e.layer());
    if (found == m_shown.byLayer.end()) return remeasure(e.layer(), true);
    LayerExtents::Layer& layer = found->second;
    const Bounds b = e.bounds();
    // One placed after the last measure is none of it; one inside it is no edge of it.
    if (e.order() < layer.joinedFrom && !insideOf(b, layer.measured)) layer.measuredHolds = false;
    if (!insideOf(b, layer.bounds)) remeasure(e.layer(), false);
}

void Document::remeasure(const std::string& name, bool whole) const {
    if (whole) m_shown.byLayer[name].measuredHolds = false;
    if (std::find(m_shown.remeasured.begin(), m_shown.remeasured.end(), name) == m_shown.remeasured.end())
        m_shown.remeasured.push_back(name);
}

void Document::remeasureChangedBlocks() const {
    if (m_shown.changedBlocks.empty()) return;
    std::vector<const Block*> changed;
    for (const std::string& name : m_shown.changedBlocks)
        if (const Block* b = findBlock(name)) changed.push_back(b);
    m_shown.changedBlocks.clear();
    if (changed.empty()) return;
    listUntold();
    for (const Entity* r : m_references.drawing(changed, *m_modelSpace)) remeasure(r->layer(), true);
}

void Document::noteShown(const Entity& e) {
    if (!m_shown.valid || e.block() != m_modelSpace.get()) return;
    LayerExtents::Layer& layer = m_shown.byLayer[e.layer()];
    layer.joined.push_back(e.handle());
    // Entities changed again and again are listed again and again.
    if (layer.joined.size() > layer.members + 64) return measureLayer(e.layer(), layer);
    if (std::find(m_shown.remeasured.begin(), m_shown.remeasured.end(), e.layer()) != m_shown.remeasured.end()) return;
    // What lies beyond the drawing's reach is no place to zoom to.
    if (const Bounds b = e.bounds(); withinReach(b)) layer.bounds.add(b);
}

bool Document::measuredByWalk(const std::string& name) const {
    // A member costs a look-up where the walk costs a step.
    return 4 * m_members.listed([&](std::string_view layer) { return layer == name; }) > static_cast<std::size_t>(m_modelSpace->count());
}

void Document::measureLayer(const std::string& name, LayerExtents::Layer& layer) const {
    if (!measuredByWalk(name)) return measureMembers(name, layer);
    clearForWalk(layer);
    walkLayers([&](const std::string& walked) { return walked == name; });
    settleMeasure(layer);
}

void Document::walkLayers(const std::function<bool(const std::string&)>& measured) const {
    const std::string* last = nullptr;   // entities drawn together mostly share a layer
    LayerExtents::Layer* into = nullptr;
    m_modelSpace->forEach([&](const Entity& e) {
        if (last != &e.layer()) {   // each layer's name is kept once (cad::Name)
            last = &e.layer();
            into = measured(e.layer()) ? &m_shown.byLayer[e.layer()] : nullptr;
        }
        if (!into) return;
        ++into->members;
        if (const Bounds b = e.bounds(); withinReach(b)) into->bounds.add(b);
    });
}

void Document::measureMembers(const std::string& name, LayerExtents::Layer& layer) const {
    clearForWalk(layer);
    m_members.forEachOn(name, *m_modelSpace, [&](const Entity& e) {
        ++layer.members;
        if (const Bounds b = e.bounds(); withinReach(b)) layer.bounds.add(b);
    });
    settleMeasure(layer);
}

void Document::measureJoined(const std::string& name, LayerExtents::Layer& layer) const {
    // Those joined are listed once each, and only while they stay: a layer edited step after
    // step keeps a short list.
    std::vector<Handle>& joined = layer.joined;
    std::sort(joined.begin(), joined.end());
    joined.erase(std::unique(joined.begin(), joined.end()), joined.end());
    layer.bounds = layer.measured;
    std::erase_if(joined, [&](Handle h) {
        const Entity* e = m_index.find(h);
        if (!e || e->block() != m_modelSpace.get() || e->layer() != name) return true;
        if (const Bounds b = e->bounds(); withinReach(b)) layer.bounds.add(b);
        return false;
    });
}

void Document::settleMeasure(LayerExtents::Layer& layer) const {
    layer.joined.clear();
    layer.measured = layer.bounds;
    layer.joinedFrom = m_nextOrder;
    layer.measuredHolds = true;
}

Bounds Document::shownExtents() const {
    if (!m_shown.valid || m_shown.untold != m_untoldRevision) {
        for (auto& [name, layer] : m_shown.byLayer) clearForWalk(layer);
        m_shown.changedBlocks.clear();
        walkLayers([](const std::string&) { return true; });
        for (auto& [name, layer] : m_shown.byLayer) settleMeasure(layer);
    } else {
        remeasureChangedBlocks();
        // A layer holding much of the drawing is measured by one walk with the others so measured.
        std::vector<std::string> walked;
        for (const std::string& name : m_shown.remeasured) {
            LayerExtents::Layer& layer = m_shown.byLayer[name];
            if (layer.measuredHolds) {
                measureJoined(name, layer);
                continue;
            }
            if (!measuredByWalk(name)) {
                measureMembers(name, layer);
                continue;
            }
            clearForWalk(layer);
            walked.push_back(name);
        }
        if (!walked.empty()) {
            walkLayers([&](const std::string& layer) { return std::find(walked.begin(), walked.end(), layer) != walked.end(); });
            for (const std::string& name : walked) settleMeasure(m_shown.byLayer[name]);
        }
        // Changed and not told of yet: a member of its layer once it is told of, or walked again.
        if (const Entity* e = m_unannounced ? m_index.find(m_unannounced) : nullptr; e && e->block() == m_modelSpace.get() && withinReach(e->bounds()))
            m_shown.byLayer[e->layer()].bounds.add(e->bounds());
    }
    m_shown.remeasured.clear();
    m_shown.untold = m_untoldRevision;
    m_shown.valid = true;
    Bounds b;
    for (const auto& [name, layer] : m_shown.byLayer) {
        const Layer* l = m_layers->find(name);
        if (!(l && l->frozen)) b.add(layer.bounds);
    }
    return b;
}

Bounds Document::extentsOrLimits() const {
    Bounds b = shownExtents();
    if (b.empty()) {
        b.add(m_settings.limitsMin);
        b.add(m_settings.limitsMax);
    }
    return b;
}

}  // namespace cad
