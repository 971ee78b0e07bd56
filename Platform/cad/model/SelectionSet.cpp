#include "cad/model/SelectionSet.h"

#include "cad/model/Document.h"

#include <algorithm>

namespace cad {

void SelectionSet::prune() const {
    if (m_seenRemovals == m_doc->m_removals) return;
    std::erase_if(m_handles, [&](Handle h) { return m_doc->findEntity(h) == nullptr; });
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

bool SelectionSet::contains(const Entity& e) const {
    prune();
    return std::find(m_handles.begin(), m_handles.end(), e.handle()) != m_handles.end();
}

void SelectionSet::add(const Entity& e) {
    if (!contains(e)) m_handles.push_back(e.handle());
}

void SelectionSet::remove(const Entity& e) { std::erase(m_handles, e.handle()); }

void SelectionSet::selectAll() {
    m_handles.clear();
    m_doc->modelSpace().forEach([&](const Entity& e) { m_handles.push_back(e.handle()); });
    m_seenRemovals = m_doc->m_removals;
}

}  // namespace cad
