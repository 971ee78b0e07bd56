#pragma once
// The model space's entities by the layer each names, and among them those that carry extended
// data: what lies on a few layers, or what of it carries the data a program marks its own
// entities with, is found by their lists, however much the other layers hold and without a walk
// of the drawing. An entity is listed under its layer as it joins the model space and whenever it
// may lie on another (its change told, or ended untold), and among the carriers as well whenever
// its extended data may have changed; a look-up sorts out those gone, moved or bare since.

#include "cad/CadInterface.h"
#include "cad/model/ListedHandles.h"
#include "cad/model/ListsByName.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

class Block;
class Entity;
class HandleIndex;

class LayerMembers {
public:
    /// Whom a look-up answers.
    enum class Listing {
        All,        ///< every entity of the layers
        Carriers,   ///< those of them that carry extended data
    };

    /// index: of the document whose model space these are, which stays with it.
    explicit LayerMembers(const HandleIndex& index) : m_index(index) {}
    LayerMembers(const LayerMembers&) = delete;
    LayerMembers& operator=(const LayerMembers&) = delete;

    /// e, of the model space, has joined it or may lie on another layer or carry other data than before.
    void list(const Entity& e);
    /// e, of the model space, is about to have its extended data changed.
    void listCarrier(const Entity& e);

    /// The entities of layout (the model space) on the layers whose names, as the entities spell
    /// them, pass named: each once, in the drawing's order.
    std::vector<Entity*> on(const std::function<bool(std::string_view)>& named, const Block& layout, Listing listing) const;
    /// f(Entity&) for each entity of layout on the layer spelled so, once each, in no set order.
    void forEachOn(const std::string& layer, const Block& layout, const std::function<void(Entity&)>& f) const;
    /// How many are listed on the layers whose names pass named: as many as lie on them, or more.
    std::size_t listed(const std::function<bool(std::string_view)>& named) const;

    /// Nothing listed, as a drawing is made afresh.
    void clear() { m_byLayer.clear(); }
    /// The lists traded, each document's index staying with it: the drawings were swapped.
    void swapLists(LayerMembers& other) noexcept { m_byLayer.swap(other.m_byLayer); }

private:
    struct Layer {
        ListedHandles all;
        ListedHandles carriers;
    };
    /// The lists of the layer e lies on, made when it is the first.
    Layer& layerOf(const Entity& e);
    /// The layer's list sorted out; f for each that belongs.
    void sortOut(const std::string* layer, ListedHandles& listed, const Block& layout, Listing listing,
                 const std::function<void(Entity&)>& f) const;

    const HandleIndex& m_index;
    // By the address of the layer's name as entities keep it: each text is kept once (cad::Name).
    mutable ListsByName<const std::string*, Layer> m_byLayer;
};

}  // namespace cad

CAD_INTERFACE_END
