// The document's look-ups by block and by layer: the references that draw a block, the entities
// on layers, and where a change of whether layers show repaints. Each finds what it answers by
// the lists of references to each block (BlockReferences) and of each layer's entities
// (LayerMembers), which every change feeds, not by a walk of the drawing.

#include "cad/model/Document.h"

#include <algorithm>

namespace cad {

void Document::listForLookUps(const Entity& e) const {
    m_references.list(e);
    if (e.block() == m_modelSpace.get()) m_members.list(e);
}

void Document::listUntold() const {
    if (const Entity* e = m_unannounced ? m_index.find(m_unannounced) : nullptr) listForLookUps(*e);
}

void Document::listCarrier(const Entity& e) const {
    if (e.block() == m_modelSpace.get()) m_members.listCarrier(e);
}

bool Document::blockShows(const Block& block) const {
    if (block.count() == 0) return false;   // an empty block draws nothing wherever it is placed
    // Held by another block it may show through that block's references, placed since or later.
    listUntold();
    const std::vector<Entity*> references = m_references.naming(block.name());
    return std::any_of(references.begin(), references.end(), [&](const Entity* r) { return r->block() != m_paperSpace.get(); });
}

std::vector<const Entity*> Document::referencesDrawing(const Block& block) const {
    listUntold();
    return m_references.drawing({&block}, *m_modelSpace);
}

std::vector<Entity*> Document::entitiesOnLayers(const std::function<bool(std::string_view)>& named, LayerMembers::Listing listing) {
    listUntold();
    return m_members.on(named, *m_modelSpace, listing);
}

std::optional<std::vector<const Entity*>> Document::layerEntities(const std::vector<std::string>& names) const {
    const auto named = [&](std::string_view layer) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return sameName(n, layer); });
    };
    if (4 * m_members.listed(named) > static_cast<std::size_t>(m_modelSpace->count())) return std::nullopt;
    listUntold();
    const std::vector<Entity*> onLayers = m_members.on(named, *m_modelSpace, LayerMembers::Listing::All);
    std::vector<const Entity*> found(onLayers.begin(), onLayers.end());
    // The blocks that draw on the layers, themselves or through the blocks they hold; one's
    // entity on layer 0 takes its reference's layer.
    std::vector<const Block*> drawing;
    for (const auto& b : m_blocks) {
        bool draws = false;
        b->forEach([&](const Entity& e) { draws = draws || (!sameName(e.layer(), "0") && named(e.layer())); });
        if (draws) drawing.push_back(b.get());
    }
    if (drawing.empty()) return found;
    const std::vector<const Entity*> references = m_references.drawing(drawing, *m_modelSpace);
    found.insert(found.end(), references.begin(), references.end());
    return found;
}

}  // namespace cad
