#include "cad/model/Block.h"

#include "cad/model/ChangedAreas.h"
#include "cad/model/Document.h"
#include "cad/model/DrawnAgain.h"
#include "cad/model/ShapeBounds.h"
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

int Block::firstAtOrder(std::uint64_t order) const {
    int lo = 0, hi = count();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (entityAt(mid)->order() < order) lo = mid + 1;
        else hi = mid;
    }
    return lo;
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
        // a shape drawn again within round-off keeps its numbers, whatever its data is given after
        const EntityValue was = again->value();
        if (sameButRoundOff(was.data, value.data)) value.data = was.data;
        if (was == value) return *again;   // nothing to record or repaint
        again->invalidate();
        again->setValue(std::move(value));
        again->update();
        return *again;
    }
    Entity& e = m_doc->placeEntity(*this, std::make_unique<Entity>(this, Handle(), std::move(value)));
    m_doc->record(std::make_unique<EntityPresence>(this, e.handle(), nullptr));
    m_doc->askRepaint(e, true);   // a view shows it at once, not at its next redraw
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
    if (!m_doc || !isLayout()) return;
    // Repainted where they lie, in a few areas however many there are: many selected together
    // repaint where they are, not the whole drawing.
    ChangedAreas shown, unseen;
    for (const Entity* e : hid) (m_doc->shows(*e) ? shown : unseen).add(shapeBounds(*e), e->order());
    for (const ChangedAreas::Area& a : shown.areas()) m_doc->requestRepaint(a.bounds, true, a.orders);
    for (const ChangedAreas::Area& a : unseen.areas()) m_doc->requestRepaint(a.bounds, false, a.orders);
}

/// Measures blocks to a number of levels, each block at each number once: references may
/// name one block many times over, and only the levels, never the file, set how deep the
/// walk goes.
class Block::Measure {
public:
    struct Result {
        Bounds bounds;
        int wholeLevels = 1;   // the levels it takes to show all of it; levels + 1 where it is cut off
    };

    Result of(const Block& b, int levels) {
        if (levels <= 0) return {{}, 1};
        const std::uint64_t revision = b.m_doc ? b.m_doc->shapeRevision() : 0;
        if (revision != 0 && b.m_boundsRevision == revision && b.m_boundsLevels > 0) {
            const bool whole = b.m_wholeLevels <= b.m_boundsLevels;
            if ((whole && b.m_wholeLevels <= levels) || b.m_boundsLevels == levels) return {b.m_bounds, b.m_wholeLevels};
        }
        if (const auto known = m_known.find({&b, levels}); known != m_known.end()) return known->second;
        Result r;
        b.m_entities.forEach([&](const Entity& e) {
            const auto* ins = e.as<InsertData>();
            const Block* inner = ins && b.m_doc ? b.m_doc->findBlock(ins->blockName) : nullptr;
            if (!inner) {
                r.bounds.add(e.bounds());
                return;
            }
            if (levels == 1) {   // nested past what a reference shows: it sizes nothing either
                r.wholeLevels = 2;
                return;
            }
            const Result shown = of(*inner, levels - 1);
            r.bounds.add(referenceBounds(*ins, inner->basePoint(), shown.bounds));
            r.wholeLevels = std::max(r.wholeLevels, std::min(shown.wholeLevels + 1, levels + 1));
        });
        m_known.emplace(std::pair{&b, levels}, r);
        // Whole, they are its bounds at any number of levels from there; cut off, at this one.
        const bool whole = r.wholeLevels <= levels;
        if (revision != 0 && (whole || levels == shownLevels || b.m_boundsRevision != revision)) {
            b.m_bounds = r.bounds;
            b.m_boundsRevision = revision;
            b.m_boundsLevels = levels;
            b.m_wholeLevels = r.wholeLevels;
        }
        return r;
    }

private:
    std::map<std::pair<const Block*, int>, Result> m_known;
};

Bounds Block::bounds(int levels) const { return Measure().of(*this, levels).bounds; }

}  // namespace cad
