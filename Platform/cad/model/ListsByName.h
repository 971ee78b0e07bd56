#pragma once
// Lists of entities kept by a name the entities give (the block a reference draws, the layer an
// entity lies on), the lists last reached kept at hand: entities drawn or read together mostly
// give the same name, and a name's text is kept once (cad::Name), so the same address is the same
// name and no look-up is needed.

#include "cad/CadInterface.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

CAD_INTERFACE_BEGIN

namespace cad {

template <class Key, class Lists, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class ListsByName {
public:
    using Map = std::unordered_map<Key, Lists, Hash, Equal>;

    /// The lists of key, made when it is the first; name: the kept text the entity gives it by.
    Lists& of(const std::string& name, const Key& key) {
        if (&name != m_lastName) {
            m_last = &m_byName.try_emplace(key).first->second;   // a node of the map: it stays as others join
            m_lastName = &name;
        }
        return *m_last;
    }
    Map& byName() { return m_byName; }
    const Map& byName() const { return m_byName; }

    /// Nothing listed, as a drawing is made afresh.
    void clear() {
        m_byName.clear();
        m_lastName = nullptr;
        m_last = nullptr;
    }
    /// The lists traded: the drawings were swapped.
    void swap(ListsByName& other) noexcept {
        std::swap(m_byName, other.m_byName);
        std::swap(m_lastName, other.m_lastName);
        std::swap(m_last, other.m_last);
    }

private:
    Map m_byName;
    const std::string* m_lastName = nullptr;
    Lists* m_last = nullptr;
};

}  // namespace cad

CAD_INTERFACE_END
