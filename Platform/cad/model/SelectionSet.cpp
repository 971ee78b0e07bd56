#include "cad/model/SelectionSet.h"

#include "cad/model/Document.h"
#include "cad/model/Shown.h"

#include <algorithm>

namespace cad {

void SelectionSet::prune() const {
    if (m_seenRemovals == m_doc->m_removals) return;
    std::erase_if(m_handles, [&](Handle h) {
        if (m_doc->findEntity(h)) return false;
        m_members.erase(h);
        return true;
    });
    m_seenRemovals = m_doc->m_removals;
}

int SelectionSet::count() const {
    prune();
    return static_cast<int>(m_handles.size());
}

Entity* SelectionSet::item(int index) const {
    prune();
    if (index < 0 || index >= static_cast<int>(m_handles.size())) return nullptr;
    return m_doc->findEntity(m_handles[static_cast<std::size_t>(index)]);
}

std::vector<Entity*> SelectionSet::entities() const {
    prune();
    std::vector<Entity*> out;
    out.reserve(m_handles.size());
    for (Handle h : m_handles) out.push_back(m_doc->findEntity(h));
    return out;
}

// A live entity whose handle is held is a member, pruned or not: handles are never reused.
bool SelectionSet::contains(const Entity& e) const { return m_members.contains(e.handle()); }

void SelectionSet::add(const Entity& e) {
    if (m_members.insert(e.handle()).second) m_handles.push_back(e.handle());
}

void SelectionSet::remove(const Entity& e) {
    if (m_members.erase(e.handle())) std::erase(m_handles, e.handle());
}

void SelectionSet::clear() {
    m_handles.clear();
    m_members.clear();
}

void SelectionSet::selectAll() {
    clear();
    m_doc->modelSpace().forEach([&](const Entity& e) {
        if (shows(*m_doc, e)) add(e);   // what draws
    });
    m_seenRemovals = m_doc->m_removals;
}

}  // namespace cad
