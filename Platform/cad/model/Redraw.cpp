// A redraw that deletes its entities and draws them again: each entity drawn again where one of
// its kind was deleted from its block is that entity, so handles the drawing keeps stay put and a
// redraw that draws what was there leaves nothing to undo.

#include "cad/model/Block.h"
#include "cad/model/Document.h"
#include "cad/model/DrawnAgain.h"
#include "cad/model/ShapeBounds.h"
#include "cad/model/Table.h"
#include "cad/model/UndoRecord.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace cad {

Document::Redraw::Redraw(Document& doc)
    : m_doc(doc),
      m_outer(doc.m_redraw),
      m_groupDepth(doc.m_groupMarks.size()),
      m_recordsFrom(doc.m_openGroup.size()),
      m_identity(doc.contentIdentity()),
      m_untracked(doc.m_untracked) {
    doc.m_redraw = this;
}

Document::Redraw::~Redraw() {
    m_doc.m_redraw = nullptr;   // what goes now goes for good
    try {
        for (Entity* e : m_parked) {
            const bool blockGoes = std::find(m_emptied.begin(), m_emptied.end(), e->block()) != m_emptied.end();
            if (!blockGoes && m_doc.findEntity(e->handle()) == e) m_doc.deleteEntity(*e);
        }
        for (Block* b : m_emptied) m_doc.deleteBlock(b->name());
        for (auto& [handle, owed] : m_owed) {
            const Entity* e = m_doc.findEntity(handle);
            if (e && owed.was && drawsAsItDid(*owed.was, e->value())) continue;
            if (!owed.area.empty()) m_doc.requestRepaint(owed.area, owed.showed, OrderSpan::at(owed.order));
            if (e) m_doc.requestRepaint(shapeBounds(*e), m_doc.shows(*e), OrderSpan::at(e->order()));
        }
        // Only records of one open group, seen whole, are dropped: a step already ended is kept.
        if (!m_outer && m_groupDepth > 0 && m_doc.m_groupMarks.size() == m_groupDepth &&
            m_doc.m_openGroup.size() >= m_recordsFrom) {
            m_doc.dropUnchangedRecords(m_recordsFrom);
            // nothing left to undo: the drawing is the one it began with
            if (m_doc.m_openGroup.size() == m_recordsFrom) {
                const std::uint64_t now = m_doc.contentIdentity();
                m_doc.identityBack(now, m_untracked, now, m_identity);
            }
        }
    } catch (...) {
        // the entities stay in the drawing, recorded as they were changed
    }
    m_doc.m_redraw = m_outer;
}

void Document::forgetRedrawn() {
    // A redraw open while its drawing is replaced (a design's action around a word that opened
    // another file) holds nothing of the new drawing.
    for (Redraw* r = m_redraw; r; r = r->m_outer) {
        r->m_parked.clear();
        r->m_emptied.clear();
        r->m_owed.clear();
        r->m_groupDepth = 0;
    }
}

void Document::askRepaint(const Entity& entity, bool added) {
    if (!entity.block()->isLayout()) return;   // painted where its block's references draw, as it changes
    if (!m_redraw) return requestRepaint(shapeBounds(entity), shows(entity), OrderSpan::at(entity.order()));
    oweRepaint(entity, added);
}

void Document::oweRepaint(const Entity& entity, bool added) {
    const auto [owed, first] = m_redraw->m_owed.try_emplace(entity.handle());
    if (first && !added) owed->second.was = entity.value();
    owed->second.area.add(shapeBounds(entity));
    owed->second.order = entity.order();
    owed->second.showed = owed->second.showed || shows(entity);
}

bool Document::repaintOwed(const Entity& entity) const {
    return m_redraw && entity.block()->isLayout() && m_redraw->m_owed.contains(entity.handle());
}

bool Document::parkForRedraw(Entity& entity) {
    if (!m_redraw || entity.block() == m_paperSpace.get()) return false;
    if (entity.kind() == EntityKind::Insert && !attributesOf(entity).empty()) return false;
    std::vector<Entity*>& parked = m_redraw->m_parked;
    if (std::find(parked.begin(), parked.end(), &entity) == parked.end()) parked.push_back(&entity);
    return true;
}

bool Document::emptyForRedraw(Block& block) {
    // A block read from a drawing file is found again by that file's name, and would stay empty.
    if (!m_redraw || block.isLayout() || !block.sourcePath().empty()) return false;
    const std::vector<Entity*> entities = block.entities();
    if (std::ranges::any_of(entities, [](const Entity* e) { return e->kind() == EntityKind::Insert && !attributesOf(*e).empty(); }))
        return false;
    for (Entity* e : entities) parkForRedraw(*e);
    m_redraw->m_emptied.push_back(&block);
    return true;
}

Entity* Document::takeParked(Block& block, const EntityValue& value) {
    if (!m_redraw) return nullptr;
    std::erase(m_redraw->m_emptied, &block);   // filled again: it stays
    std::vector<Entity*>& parked = m_redraw->m_parked;
    const auto fits = [&](const Entity* e) {
        return e->block() == &block && e->kind() == static_cast<EntityKind>(value.data.index()) &&
               findEntity(e->handle()) == e;
    };
    // A redraw frees and draws its views in orders of its own: the layer tells one role from
    // another, and of references on one layer (an engine's and its propeller's) the block.
    const auto onLayer = [&](const Entity* e) { return fits(e) && sameName(e->layer(), value.common.layer); };
    const auto* placing = std::get_if<InsertData>(&value.data);
    auto it = std::find_if(parked.begin(), parked.end(), [&](const Entity* e) {
        return onLayer(e) && (!placing || sameName(e->data<InsertData>().blockName, placing->blockName));
    });
    if (it == parked.end()) it = std::find_if(parked.begin(), parked.end(), onLayer);
    if (it == parked.end()) it = std::find_if(parked.begin(), parked.end(), fits);
    if (it == parked.end()) return nullptr;
    Entity* e = *it;
    parked.erase(it);
    return e;
}

void Document::dropUnchangedRecords(std::size_t from) {
    m_unannouncedWas.reset();   // the records it names move
    // Each record holds the state it replaced: the first of an entity's holds what it began as.
    struct Began {
        const EntityValueRecord* value = nullptr;
        const ExtendedData* xdataBeforeValue = nullptr;   // an xdata record before its first value record
        bool present = false;                             // added or removed on the way
    };
    std::unordered_map<Handle, Began> began;
    for (std::size_t i = from; i < m_openGroup.size(); ++i) {
        const UndoRecord* rec = m_openGroup[i].get();
        if (const auto* v = dynamic_cast<const EntityValueRecord*>(rec)) {
            Began& b = began[v->handle];
            if (!b.value) b.value = v;
        } else if (const auto* x = dynamic_cast<const ExtendedDataRecord*>(rec)) {
            Began& b = began[x->handle];
            if (!b.value && !b.xdataBeforeValue) b.xdataBeforeValue = &x->xdata;
        } else if (const auto* p = dynamic_cast<const EntityPresence*>(rec)) {
            began[p->handle].present = true;
        }
    }
    // A table or a setting changed and set back (a layer unlocked and locked again, the current
    // layer switched while drawing): the first record of each holds it as the redraw found it.
    std::vector<const void*> states, unchangedStates;
    for (std::size_t i = from; i < m_openGroup.size(); ++i) {
        const UndoRecord* rec = m_openGroup[i].get();
        const void* state = rec->changedState();
        if (!state || std::ranges::find(states, state) != states.end()) continue;
        states.push_back(state);
        if (rec->stateAsBefore()) unchangedStates.push_back(state);
    }
    std::unordered_set<Handle> unchanged;
    for (const auto& [handle, b] : began) {
        if (b.present) continue;
        const Entity* e = findEntity(handle);
        if (!e) continue;
        EntityValue was = b.value ? b.value->value : e->value();
        if (b.xdataBeforeValue) was.xdata = *b.xdataBeforeValue;
        if (e->value() == was) unchanged.insert(handle);
    }
    if (unchanged.empty() && unchangedStates.empty()) return;
    const auto dropped = [&](const std::unique_ptr<UndoRecord>& rec) {
        if (const void* state = rec->changedState()) return std::ranges::find(unchangedStates, state) != unchangedStates.end();
        if (const auto* v = dynamic_cast<const EntityValueRecord*>(rec.get())) return unchanged.contains(v->handle);
        if (const auto* x = dynamic_cast<const ExtendedDataRecord*>(rec.get())) return unchanged.contains(x->handle);
        return false;
    };
    m_openGroup.erase(std::remove_if(m_openGroup.begin() + static_cast<std::ptrdiff_t>(from), m_openGroup.end(), dropped),
                      m_openGroup.end());
}

}  // namespace cad
