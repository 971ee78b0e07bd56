#include "cad/model/Block.h"

#include "cad/model/Document.h"
#include "cad/model/UndoRecord.h"

namespace cad {

bool Block::isLayout() const {
    return sameName(m_name, Document::modelSpaceName) || sameName(m_name, Document::paperSpaceName);
}

void Block::setBasePoint(Point p) {
    m_doc->record(std::make_unique<SwapRecord<Point>>(&m_basePoint, m_basePoint));
    m_basePoint = p;
}

Entity* Block::entityAt(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return m_entities.at(static_cast<std::size_t>(index));
}

std::vector<Entity*> Block::entities() const {
    std::vector<Entity*> out;
    out.reserve(m_entities.size());
    m_entities.forEach([&](Entity& e) { out.push_back(&e); });
    return out;
}

Entity& Block::add(EntityValue value) {
    // drawn again where a redraw deleted one of its kind: the same entity, its value changed
    if (Entity* again = m_doc ? m_doc->takeParked(*this, value) : nullptr) {
        if (again->value() == value) return *again;   // drawn as it was: nothing to record or repaint
        again->invalidate();
        again->setValue(std::move(value));
        again->update();
        return *again;
    }
    Entity& e = m_doc->placeEntity(*this, std::make_unique<Entity>(this, Handle(), std::move(value)));
    m_doc->record(std::make_unique<EntityPresence>(this, e.handle(), nullptr));
    e.invalidate();   // a view shows it at once, not at its next redraw
    m_doc->announce(m_doc->entityAdded, e);
    return e;
}

void Block::remove(Entity& entity) { m_doc->deleteEntity(entity); }

void Block::hideGripsWhere(const std::function<bool(const Entity&)>& hidden) {
    std::vector<const Entity*> hid;
    for (auto it = m_gripped.begin(); it != m_gripped.end();) {
        if (!hidden(*it->second)) {
            ++it;
            continue;
        }
        it->second->m_gripsShown = false;
        hid.push_back(it->second);
        it = m_gripped.erase(it);
    }
    if (hid.size() > Document::mostAreasRepainted) {
        if (m_doc) m_doc->redrawRequested.raise(Bounds());
        return;
    }
    for (const Entity* e : hid) e->invalidate();
}

Bounds Block::bounds() const {
    const std::uint64_t revision = m_doc ? m_doc->shapeRevision() : 0;
    if (revision != 0 && m_boundsRevision == revision) return m_bounds;
    if (m_measuring) return {};   // shown inside itself: the outer walk covers it
    m_measuring = true;
    Bounds b;
    try {
        m_entities.forEach([&](const Entity& e) { b.add(e.bounds()); });
    } catch (...) {
        m_measuring = false;
        throw;
    }
    m_measuring = false;
    m_bounds = b;
    m_boundsRevision = revision;
    return b;
}

}  // namespace cad
