#include "cad/model/LayerMembers.h"

#include "cad/model/Block.h"
#include "cad/model/Entity.h"
#include "cad/model/Name.h"

#include <algorithm>

namespace cad {

LayerMembers::Layer& LayerMembers::layerOf(const Entity& e) { return m_byLayer.of(e.layer(), &e.layer()); }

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
    for (auto& [layer, lists] : m_byLayer.byName())
        if (named(*layer))
            sortOut(layer, listing == Listing::All ? lists.all : lists.carriers, layout, listing, [&](Entity& e) { found.push_back(&e); });
    std::sort(found.begin(), found.end(), [](const Entity* a, const Entity* b) { return a->order() < b->order(); });
    return found;
}

void LayerMembers::forEachOn(const std::string& layer, const Block& layout, const std::function<void(Entity&)>& f) const {
    const std::string* name = &Name(layer).str();
    auto& byName = m_byLayer.byName();
    if (const auto it = byName.find(name); it != byName.end()) sortOut(name, it->second.all, layout, Listing::All, f);
}

std::size_t LayerMembers::listed(const std::function<bool(std::string_view)>& named) const {
    std::size_t listed = 0;
    for (const auto& [layer, lists] : m_byLayer.byName())
        if (named(*layer)) listed += lists.all.size();
    return listed;
}

}  // namespace cad
