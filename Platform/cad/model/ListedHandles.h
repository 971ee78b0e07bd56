#pragma once
// Handles of entities listed as they join a list's group or may have joined it (a change told, or
// ended untold): the list may name one twice, one gone, or one that left the group since, and is
// sorted out as it is read, against what the group asks of its members now. Listing costs a
// push. As the list outgrows twice what it held when last sorted out, those listed twice go, so
// an entity changed again and again is not listed again and again for long.

#include "cad/CadInterface.h"
#include "cad/model/Handle.h"

#include <cstddef>
#include <functional>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

class Entity;
class HandleIndex;

class ListedHandles {
public:
    void add(Handle h) {
        m_handles.push_back(h);
        if (m_handles.size() > 2 * m_kept + 64) settle();
    }
    /// As many as listed: at least as many as belong.
    std::size_t size() const { return m_handles.size(); }

    /// Each entity listed once, in handle order, those of which belongs is false (or that the
    /// index no longer holds) left out of the list; f for each kept.
    void sortOut(const HandleIndex& index, const std::function<bool(const Entity&)>& belongs, const std::function<void(Entity&)>& f);

private:
    /// Each listed once and in order.
    void settle();

    std::vector<Handle> m_handles;   // m_handles[0, m_kept) in order, each once
    std::size_t m_kept = 0;
};

}  // namespace cad

CAD_INTERFACE_END
