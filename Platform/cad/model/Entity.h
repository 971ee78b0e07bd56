#pragma once
// One entity of a drawing: the common properties, the data of its kind and its
// extended data. Every change goes through change...(), which the document
// records in the open undo group before the value changes. The data of its kind sits in
// a pool of that kind's own, so an entity holds no more than its kind uses.

#include "cad/CadInterface.h"
#include "cad/model/EntityData.h"
#include "cad/model/EntityPool.h"
#include "cad/model/Handle.h"
#include "cad/model/ExtendedData.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <optional>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

class Block;
class Document;

enum class EntityKind { Line, Circle, Arc, Ellipse, Polyline, Rect, Text, Attrib, Insert, Dimension, Image, Point, PolyfaceMesh, Opaque };

using EntityVariant = std::variant<LineData, CircleData, ArcData, EllipseData, PolylineData, RectData, TextData,
                                   AttribData, InsertData, DimensionData, ImageData, PointData, PolyfaceData, OpaqueData>;

/// The whole state of an entity apart from its handle and place: what undo restores.
struct EntityValue {
    CommonData common;
    EntityVariant data;
    ExtendedData xdata;
    friend bool operator==(const EntityValue&, const EntityValue&) = default;
};

/// "CADLINE", "CADCIRCLE", ... as the callers compare them; "CADOPAQUE" for a kind kept as read.
const char* typeName(EntityKind kind);

/// A value read or set by property name: nothing, a number, a text or a point.
using PropertyValue = std::variant<std::monostate, double, std::string, Point>;

class Entity {
public:
    Entity(Block* block, Handle handle, EntityValue&& value);
    ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    static void* operator new(std::size_t size) { return detail::allocateEntitySlot(size); }
    static void operator delete(void* p) noexcept { detail::releaseEntitySlot(p); }

    Handle handle() const { return m_handle; }
    std::string handleText() const { return m_handle.text(); }
    EntityKind kind() const { return static_cast<EntityKind>(m_kind); }
    /// typeName(kind()), except that a kind kept as read answers "CAD" and its file type
    /// ("CADMTEXT"; "CADPOLYGONMESH" for a polygon mesh).
    const char* typeName() const;
    Block* block() const { return m_block; }
    /// Its place in its block: an entity drawn later answers more.
    std::uint64_t order() const { return m_order; }
    Document* document() const;

    /// A copy of its whole state.
    EntityValue value() const;
    const CommonData& common() const { return m_common; }
    const ExtendedData& xdata() const { return m_xdata; }
    const std::string& layer() const { return m_common.layer; }
    template <class T> const T* as() const;
    template <class T> const T& data() const;   ///< throws std::bad_variant_access for another kind
    /// f(const T&) with the data of its kind, as std::visit would call it.
    template <class F> decltype(auto) visit(F&& f) const;

    // Changes, recorded for undo before they happen.
    CommonData& changeCommon();
    ExtendedData& changeXData();
    template <class T> T& change();
    void setValue(EntityValue value);
    void setLayer(const std::string& layerName);   ///< the layer must exist

    // Properties by the names the property rows use ("radius", "StartPoint", ...).
    bool hasProperty(std::string_view name) const;
    PropertyValue property(std::string_view name) const;
    void setProperty(std::string_view name, const PropertyValue& value);

    // Geometry.
    double length() const;
    double area() const;
    Bounds bounds() const;
    void transform(const Matrix& m);
    void scale(Point base, double factor);

    // Polyline vertex editing.
    int vertexCount() const;
    Point vertex(int index) const;
    void setVertex(int index, Point p);
    void insertVertex(int index, Point p);   ///< before index; index == count appends
    void removeVertex(int index);

    /// Whether the views show the entity's grips: display state, neither saved nor undone.
    bool gripsShown() const { return m_gripsShown; }
    void setGripsShown(bool shown);

    /// Asks the views to repaint the area the entity covers.
    void invalidate() const;
    /// Tells the views the entity changed (recompute and repaint).
    void update() const;

private:
    friend class Document;
    friend class Block;
    friend class EntityList;
    friend struct EntityValueRecord;
    friend struct ExtendedDataRecord;
    void recordChange();
    [[noreturn]] void throwWrongKind(EntityKind wanted) const;
    void placeData(EntityVariant&& data);   // into a slot of its kind's pool
    void replaceData(EntityVariant&& data);   // of the same kind or another
    static void dropData(std::uint8_t kind, void* data) noexcept;
    /// Trades its state for value, kind included (a transform may have changed it).
    void swapValue(EntityValue& value);

    // What a document reads and sets as the entity joins a block, the layer included, lies
    // in the first 32 bytes: a reader adding entities another thread made fetches little of each.
    Block* m_block;
    Handle m_handle;
    // One word: a document gives out fewer than 2^48 places in its life.
    std::uint64_t m_order : 48 = 0;      // place in its block
    std::uint64_t m_kind : 8 = 0;        // index of its data's type in EntityVariant
    std::uint64_t m_gripsShown : 1 = 0;
    CommonData m_common;
    void* m_data = nullptr;
    ExtendedData m_xdata;
};

namespace detail {
template <class T, class V> struct KindOf;
template <class T, class... Ts> struct KindOf<T, std::variant<Ts...>> {
    static constexpr std::size_t index = [] {
        std::size_t i = 0;
        static_cast<void>(((std::is_same_v<T, Ts> ? false : (++i, true)) && ...));
        return i;
    }();
};
}  // namespace detail

template <class T>
const T* Entity::as() const {
    return m_kind == detail::KindOf<T, EntityVariant>::index ? static_cast<const T*>(m_data) : nullptr;
}

template <class T>
T& Entity::change() {
    if (!as<T>()) throwWrongKind(static_cast<EntityKind>(detail::KindOf<T, EntityVariant>::index));
    recordChange();
    return *static_cast<T*>(m_data);
}

template <class T>
const T& Entity::data() const {
    if (const T* d = as<T>()) return *d;
    throw std::bad_variant_access();
}

namespace detail {
/// f(std::type_identity<T>{}) for the type T at index kind of EntityVariant.
template <std::size_t I = 0, class F>
decltype(auto) withKind(std::size_t kind, F&& f) {
    using T = std::variant_alternative_t<I, EntityVariant>;
    if constexpr (I + 1 == std::variant_size_v<EntityVariant>) return f(std::type_identity<T>{});
    else {
        if (kind == I) return f(std::type_identity<T>{});
        return withKind<I + 1>(kind, std::forward<F>(f));
    }
}
}  // namespace detail

template <class F>
decltype(auto) Entity::visit(F&& f) const {
    return detail::withKind(m_kind, [&](auto type) -> decltype(auto) {
        using T = typename decltype(type)::type;
        return f(*static_cast<const T*>(m_data));
    });
}

/// Moves, turns, scales or mirrors an entity's data by m, as Entity::transform does.
void transformData(EntityVariant& data, const Matrix& m);

/// Data of a 2-D kind between its own plane (the extrusion direction, by the arbitrary-axis rule
/// of drawing files) and the drawing's: toWorld from its plane, else back into it. The two are
/// each other's inverse.
void placeInPlane(EntityVariant& data, Point extrusion, bool toWorld);

/// Where data would draw as an entity of doc (its styles and blocks): what Entity::bounds answers.
Bounds valueBounds(const EntityVariant& data, const Document* doc);

/// Whether a reference places its block more than once, in rows and columns.
bool isArray(const InsertData& d);
/// Where the copy of an arrayed block reference in a column and row (from 0) sits: columns
/// and rows along its turned axes, spaced in drawing units; the first is its insertion point.
Point arrayCellAt(const InsertData& d, int column, int row);

/// The counter-clockwise angle from start to end, in (0, 2 pi]: equal angles make a whole turn.
double sweep(double start, double end);

/// The point of an ellipse at parameter angle t.
Point ellipsePoint(const EllipseData& e, double t);

/// The curve a polyline shows: its vertices (bulged segments as fine chords of their
/// arcs), or the spline through or over them.
std::vector<Point> displayedPoints(const PolylineData& p);
/// Whether any segment of the polyline is an arc.
bool hasBulges(const PolylineData& p);
/// The arc of a polyline segment from a to b with a bulge: sweep is signed, negative clockwise.
struct BulgeArc {
    Point center;
    double radius = 0.0;
    double startAngle = 0.0;
    double sweep = 0.0;
};
/// None where the segment is its chord: no bulge, its ends together, or an arc doubles cannot
/// place (too flat to tell from its chord, or its centre beyond any number).
std::optional<BulgeArc> bulgeArc(Point a, Point b, double bulge);

/// The attributes a block reference owns, in the order of the block that holds them.
std::vector<Entity*> attributesOf(const Entity& insert);

/// The matrix that places a block's entities where a block reference shows them.
Matrix blockReferenceMatrix(const InsertData& d, Point blockBase);
/// The bounds of a block reference (every cell of an array) whose block, based at blockBase,
/// shows within inner; its insertion point where inner is empty.
Bounds referenceBounds(const InsertData& d, Point blockBase, const Bounds& inner);

}  // namespace cad

CAD_INTERFACE_END
