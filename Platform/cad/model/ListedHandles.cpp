#include "cad/model/ListedHandles.h"

#include "cad/model/Entity.h"
#include "cad/model/HandleIndex.h"
#include "progress/WorkProgress.h"

#include <algorithm>

namespace cad {

void ListedHandles::sortOut(const HandleIndex& index, const std::function<bool(const Entity&)>& belongs, const std::function<void(Entity&)>& f) {
    settle();
    std::size_t looked = 0;
    std::erase_if(m_handles, [&](Handle h) {
        if (++looked % 64 == 0) progress::pulse();   // a list of much of a large drawing is long work
        Entity* e = index.find(h);
        if (!e || !belongs(*e)) return true;
        f(*e);
        return false;
    });
    m_kept = m_handles.size();
}

void ListedHandles::settle() {
    // Those listed as they were given handles (a file read, entities drawn one after another)
    // are each new and after all before: nothing to sort.
    const auto joined = m_handles.begin() + static_cast<std::ptrdiff_t>(m_kept);
    const bool inOrder = std::adjacent_find(joined, m_handles.end(), [](Handle a, Handle b) { return !(a < b); }) == m_handles.end() &&
                         (m_kept == 0 || joined == m_handles.end() || m_handles[m_kept - 1] < *joined);
    if (!inOrder) {
        std::sort(m_handles.begin(), m_handles.end());
        m_handles.erase(std::unique(m_handles.begin(), m_handles.end()), m_handles.end());
    }
    m_kept = m_handles.size();
}

}  // namespace cad
