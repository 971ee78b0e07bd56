// What a drawing tells of its changes: the revisions that caches compare, the identity of its
// content that an undo brings back, each entity's change told to those who follow it, and the
// areas the views repaint, with where in the drawing's order what changed stands.

#include "cad/model/Document.h"

#include "cad/model/ShapeBounds.h"
#include "cad/model/UndoRecord.h"

#include <atomic>

namespace cad {

namespace {

std::atomic<std::uint64_t> g_lastIdentity{0};

}  // namespace

std::uint64_t Document::contentIdentity() const {
    if (m_identityAt != m_revision) {
        m_identity = ++g_lastIdentity;
        m_identityAt = m_revision;
    }
    return m_identity;
}

std::uint64_t Document::identityKept(const GroupMark& mark) const {
    return mark.untracked == m_untracked ? mark.identity : 0;
}

void Document::identityBack(std::uint64_t from, std::uint64_t untrackedBefore, std::uint64_t expected, std::uint64_t to) {
    if (from != expected || !to || untrackedBefore != m_untracked) return;
    m_identity = to;
    m_identityAt = m_revision;
}

void Document::announce(const Signal<const Entity&>& signal, const Entity& e) {
    if (m_unannounced && m_unannounced != e.handle()) untoldChangeEnded();
    m_unannounced = Handle();
    if (&signal == &entityChanged) {
        widenPen(e);
        noteShown(e);   // one added was noted as it joined its block
        listForLookUps(e);
    }
    signal.raise(e);
}

void Document::untoldChangeEnded() {
    ++m_untoldRevision;
    if (const Entity* e = findEntity(m_unannounced)) {
        widenPen(*e);
        listForLookUps(*e);
    }
}

void Document::noteChange(bool toldPerEntity, bool shapeless) {
    ++m_revision;   // blocks, base points and tables change too: cached block bounds go
    if (shapeless) ++m_shapelessChanges;
    else if (!toldPerEntity) ++m_untoldRevision;
}

void Document::noteExtendedDataChange(const Entity& e) {
    listCarrier(e);
    if (m_replaying) {
        ++m_untracked;
        return noteChange(true, true);
    }
    record(std::make_unique<ExtendedDataRecord>(e.handle(), e.xdata()));
}

void Document::noteChange(const Entity& e) {
    noteShapeChange(e, true);
    ++m_revision;   // the value changes right after
    if (m_unannounced && m_unannounced != e.handle()) untoldChangeEnded();
    const bool first = m_unannounced != e.handle();
    m_unannounced = e.handle();
    m_unannouncedShowed = (!first && m_unannouncedShowed) || shows(e);
    if (m_redraw && e.block()->isLayout()) oweRepaint(e);   // as it was: painted as the redraw ends, if it changed
    if (first) m_unannouncedWas.reset();
    if (m_replaying) {
        ++m_untracked;
        return;
    }
    record(std::make_unique<EntityValueRecord>(e.handle(), e.value()));
    if (first && !m_groupMarks.empty()) m_unannouncedWas = m_openGroup.size() - 1;
}

bool Document::asBeforeItsChange(const Entity& e) const {
    if (m_unannounced != e.handle() || !m_unannouncedWas || *m_unannouncedWas >= m_openGroup.size()) return false;
    const auto* was = dynamic_cast<const EntityValueRecord*>(m_openGroup[*m_unannouncedWas].get());
    return was && was->handle == e.handle() && was->value == e.value();
}

void Document::tellChanged(const Entity& e) {
    // Set back to what it held, it draws as it did: the caches follow, the views paint nothing.
    // Within a redraw, they paint as it ends, where an entity changed.
    m_keptValue = asBeforeItsChange(e) || repaintOwed(e);
    m_changedShowed = m_unannounced != e.handle() || m_unannouncedShowed;   // unknown: it may have
    {
        const struct Announcing {
            const Entity*& at;
            ~Announcing() { at = nullptr; }
        } announcing{m_announcing = &e};
        announce(entityChanged, e);
    }
    requestRepaint(shapeBounds(e), shows(e), OrderSpan::at(e.order()));
    m_keptValue = false;
}

void Document::requestRepaint(const Bounds& area, bool shown, const OrderSpan& orders) {
    if (!area.empty() && changeUnseen()) return;
    redrawRequested.raise(area, shown || area.empty(), area.empty() ? OrderSpan::all() : orders);
}

std::uint64_t Document::firstPartEnd(int first) const {
    if (m_firstPartEnd == 0 && first > 0 && m_modelSpace->count() >= 4 * first) m_firstPartEnd = m_modelSpace->entityAt(first)->order();
    return m_firstPartEnd;
}

}  // namespace cad
