/*
 * Keeps an entity's kind-specific data in a slot from that kind's pool, and lets its state be
 * read, edited and exchanged. The stored kind and the data pointer describe each other, so they
 * are set together and the old pair is kept until its data is destroyed. Edits of the value first
 * check what could be refused, then tell the document, and only then write, so a refused edit
 * leaves neither a record nor a half-made change. An entity without a document is edited without
 * being recorded.
 */
#include "cad/model/Entity.h"

#include "cad/model/Block.h"
#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "cad/model/EditReach.h"
#include "progress/WorkProgress.h"

#include <mutex>
#include <new>
#include <set>

namespace cad {

const char* typeName(EntityKind kind) {
    switch (kind) {
    case EntityKind::Line: return "CADLINE";
    case EntityKind::Circle: return "CADCIRCLE";
    case EntityKind::Arc: return "CADARC";
    case EntityKind::Ellipse: return "CADELLIPSE";
    case EntityKind::Polyline: return "CADPOLYLINE";
    case EntityKind::Rect: return "CADRECT";
    case EntityKind::Text: return "CADTEXT";
    case EntityKind::Attrib: return "CADATTRIB";
    case EntityKind::Insert: return "CADINSERT";
    case EntityKind::Dimension: return "CADDIMENSION";
    case EntityKind::Image: return "CADIMAGE";
    case EntityKind::Point: return "CADPOINT";
    case EntityKind::PolyfaceMesh: return "CADPOLYFACEMESH";
    case EntityKind::Opaque: return "CADOPAQUE";
    }
    return "";
}

// Names stay in the set once added, and a set does not move its elements when others join, so a
// returned pointer outlives later calls. The lock covers threads asking at once.
const char* Entity::typeName() const {
    const auto* o = as<OpaqueData>();
    if (!o) return cad::typeName(kind());
    // Few distinct names in a process: keep each once so callers may hold the pointer.
    static std::mutex lock;
    static std::set<std::string> names;
    const std::lock_guard<std::mutex> guard(lock);
    // a polygon mesh is a POLYLINE in the file, but no CADPOLYLINE of ours
    return names.insert(o->type == "POLYLINE" ? std::string("CADPOLYGONMESH") : "CAD" + o->type).first->c_str();
}

Entity::Entity(Block* block, Handle handle, EntityValue&& value)
    : m_block(block), m_handle(handle), m_common(std::move(value.common)), m_xdata(std::move(value.xdata)) {
    placeData(std::move(value.data));
}

Entity::~Entity() { dropData(m_kind, m_data); }

// Does not release data already held: a caller replacing some must save the old kind and pointer
// first. The slot is obtained before either member is set, so a throw there leaves the entity as
// it was.
void Entity::placeData(EntityVariant&& data) {
    std::visit(
        [&](auto& d) {
            using T = std::decay_t<decltype(d)>;
            constexpr std::size_t kind = detail::KindOf<T, EntityVariant>::index;
            void* slot = detail::allocateKindSlot(kind);
            m_data = new (slot) T(std::move(d));   // moves do not throw
            m_kind = static_cast<std::uint8_t>(kind);
        },
        data);
}

// Takes the kind as an argument because m_kind may already describe the replacement. It must be
// the kind the data was placed with, as it picks both the destructor and the pool.
void Entity::dropData(std::uint8_t kind, void* data) noexcept {
    detail::withKind(kind, [&](auto type) {
        using T = typename decltype(type)::type;
        static_cast<T*>(data)->~T();
    });
    detail::releaseKindSlot(kind, data);
}

// Within one kind the value is assigned in the same slot, so references to the data stay valid. A
// change of kind moves to a new slot and ends them.
void Entity::replaceData(EntityVariant&& data) {
    if (data.index() == m_kind) {
        detail::withKind(m_kind, [&](auto type) {
            using T = typename decltype(type)::type;
            *static_cast<T*>(m_data) = std::move(std::get<T>(data));
        });
        return;
    }
    const std::uint8_t oldKind = m_kind;
    void* old = m_data;
    placeData(std::move(data));
    dropData(oldKind, old);
}

EntityValue Entity::value() const {
    return EntityValue{m_common, visit([](const auto& d) { return EntityVariant(d); }), m_xdata};
}

// Records nothing itself. For a circle traded for an ellipse, the circle is moved out first, the
// ellipse gets a new slot, and the emptied circle is destroyed; value then holds the circle, so a
// second swap restores it.
void Entity::swapValue(EntityValue& value) {
    EntityVariant mine = detail::withKind(m_kind, [&](auto type) {
        using T = typename decltype(type)::type;
        return EntityVariant(std::in_place_type<T>, std::move(*static_cast<T*>(m_data)));
    });
    replaceData(std::move(value.data));
    value.data = std::move(mine);
    std::swap(m_common, value.common);
    std::swap(m_xdata, value.xdata);
}

Document* Entity::document() const { return m_block ? m_block->document() : nullptr; }

// Attributes are found by their owner handle in the block that holds the reference itself, not in
// the block it draws. The reference must be in a block; holdsAttributes spares the walk where
// there are none.
std::vector<Entity*> attributesOf(const Entity& insert) {
    std::vector<Entity*> out;
    if (!insert.block()->holdsAttributes()) return out;
    insert.block()->forEach([&](Entity& e) {
        if (const auto* a = e.as<AttribData>(); a && a->owner == insert.handle().value()) out.push_back(&e);
    });
    return out;
}

void Entity::recordChange() {
    if (Document* doc = document()) doc->noteChange(*this);
}

void Entity::throwWrongKind(EntityKind wanted) const {
    throw CadError(std::string("The entity ") + handleText() + " is a " + typeName() + ", not a " + cad::typeName(wanted) + ".");
}

// The record is made before the reference is handed out, since writes through it go unseen; ask
// again for each separate edit.
CommonData& Entity::changeCommon() {
    recordChange();
    return m_common;
}

ExtendedData& Entity::changeXData() {
    if (Document* doc = document()) doc->noteExtendedDataChange(*this);
    return m_xdata;
}

// The kind must match, so replaceData assigns in place here.
void Entity::setValue(EntityValue value) {
    if (value.data.index() != m_kind) throwWrongKind(static_cast<EntityKind>(value.data.index()));
    refuseBeyondReach(*this, value.data);
    recordChange();
    m_common = std::move(value.common);
    m_xdata = std::move(value.xdata);
    replaceData(std::move(value.data));
}

// Stores the name as the layer itself holds it, not the caller's text; without a document the text
// is taken unchecked.
void Entity::setLayer(const std::string& layerName) {
    const Document* doc = document();
    const std::string& name = doc ? doc->layers().at(layerName).name : layerName;   // throws before anything changes
    changeCommon().layer = name;
}

void Entity::setGripsShown(bool shown) {
    if (shown == m_gripsShown) return;
    progress::pulse();   // a selection of a large drawing gives each of its entities grips
    m_gripsShown = shown;
    if (!m_block) return;
    // Only while it is in its block: an entity held by an undo step joins again when it comes back.
    if (!m_block->m_entities.contains(*this)) return;
    // The map is keyed by place in the block, so that place must not change while the entity is
    // listed. The braces copy the number, because a bit-field cannot bind to emplace's reference
    // parameters.
    if (shown) m_block->m_gripped.emplace(std::uint64_t{m_order}, this);
    else m_block->m_gripped.erase(m_order);
}

void Entity::invalidate() const {
    progress::pulse();
    if (Document* doc = document()) doc->askRepaint(*this);
}

void Entity::update() const {
    if (Document* doc = document()) doc->tellChanged(*this);
}

// ---- polyline vertices

namespace {
// With 4 vertices, 0 to 3 pass; 4 passes only with allowEnd, where it means appending.
void checkIndex(int index, int count, bool allowEnd) {
    if (index < 0 || index > count || (!allowEnd && index == count))
        throw CadError("Vertex " + std::to_string(index) + " is out of range; the polyline has " + std::to_string(count) + ".");
}
}  // namespace

// Counts a polyface mesh's vertices too, though reading or editing a single vertex works on
// polylines only.
int Entity::vertexCount() const {
    if (const auto* p = as<PolylineData>()) return static_cast<int>(p->vertices.size());
    if (const auto* m = as<PolyfaceData>()) return static_cast<int>(m->vertices.size());
    throwWrongKind(EntityKind::Polyline);
}

Point Entity::vertex(int index) const {
    const auto& v = data<PolylineData>().vertices;
    checkIndex(index, static_cast<int>(v.size()), false);
    return v[static_cast<std::size_t>(index)];
}

// Works on a copy so that a point beyond the reach is refused before the change is recorded.
void Entity::setVertex(int index, Point p) {
    checkIndex(index, vertexCount(), false);
    PolylineData next = data<PolylineData>();
    next.vertices[static_cast<std::size_t>(index)] = p;
    refuseBeyondReach(*this, next);
    change<PolylineData>() = std::move(next);
}

void Entity::insertVertex(int index, Point p) {
    checkIndex(index, vertexCount(), true);
    PolylineData next = data<PolylineData>();
    next.vertices.insert(next.vertices.begin() + index, p);
    // Bulges go by vertex index, so later ones must shift along: inserting at 1 turns {0.5, 0, 1}
    // into {0.5, 0, 0, 1}. A list that ends before index has nothing to shift and stays as it is.
    if (static_cast<std::size_t>(index) < next.bulges.size()) next.bulges.insert(next.bulges.begin() + index, 0.0);
    refuseBeyondReach(*this, next);
    change<PolylineData>() = std::move(next);
}

void Entity::removeVertex(int index) {
    checkIndex(index, vertexCount(), false);
    PolylineData& d = change<PolylineData>();
    d.vertices.erase(d.vertices.begin() + index);
    // Drops the bulge of the removed vertex so later ones stay with theirs: removing 1 turns {0.5,
    // 0, 1} into {0.5, 1}.
    if (static_cast<std::size_t>(index) < d.bulges.size()) d.bulges.erase(d.bulges.begin() + index);
}

}  // namespace cad
