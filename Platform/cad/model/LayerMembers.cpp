#include "cad/model/LayerMembers.h"

#include "cad/model/Block.h"
#include "cad/model/Entity.h"
#include "cad/model/Name.h"

#include <algorithm>
#include <utility>

namespace cad {

LayerMembers::Layer& LayerMembers::layerOf(const Entity& e) {
    const std::string* name = &e.layer();
    if (name != m_lastLayer) {
        m_last = &m_byLayer[name];   // a node of the map: it stays where it is as others join
        m_lastLayer = name;
    }
    return *m_last;
}

void LayerMembers::list(const Entity& e) {
    Layer& layer = layerOf(e);
    layer.all.add(e.handle());
    if (!e.xdata().empty()) layer.carriers.add(e.handle());
}

void LayerMembers::listCarrier(const Entity& e) { layerOf(e).carriers.add(e.handle()); }

void LayerMembers::sortOut(const std::string* layer, ListedHandles& listed, const Block& layout, Listing listing,
                           const std::function<void(Entity&)>& f) const {
    listed.sortOut(
        m_index,
        [&](const Entity& e) { return e.block() == &layout && &e.layer() == layer && (listing == Listing::All || !e.xdata().empty()); },
        f);
}

std::vector<Entity*> LayerMembers::on(const std::function<bool(std::string_view)>& named, const Block& layout, Listing listing) const {
    std::vector<Entity*> found;
    for (auto& [layer, lists] : m_byLayer)
        if (named(*layer))
            sortOut(layer, listing == Listing::All ? lists.all : lists.carriers, layout, listing, [&](Entity& e) { found.push_back(&e); });
    std::sort(found.begin(), found.end(), [](const Entity* a, const Entity* b) { return a->order() < b->order(); });
    return found;
}

void LayerMembers::forEachOn(const std::string& layer, const Block& layout, const std::function<void(Entity&)>& f) const {
    const std::string* name = &Name(layer).str();
    if (const auto it = m_byLayer.find(name); it != m_byLayer.end()) sortOut(name, it->second.all, layout, Listing::All, f);
}

std::size_t LayerMembers::listed(const std::function<bool(std::string_view)>& named) const {
    std::size_t listed = 0;
    for (const auto& [layer, lists] : m_byLayer)
        if (named(*layer)) listed += lists.all.size();
    return listed;
}

void LayerMembers::clear() {
    m_byLayer.clear();
    m_lastLayer = nullptr;
    m_last = nullptr;
}

void LayerMembers::swapLists(LayerMembers& other) noexcept {
    std::swap(m_byLayer, other.m_byLayer);
    std::swap(m_lastLayer, other.m_lastLayer);
    std::swap(m_last, other.m_last);
}

}  // namespace cad
