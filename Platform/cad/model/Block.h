#pragma once
// A named list of entities: a block definition, or the model space itself.

#include "cad/CadInterface.h"
#include "cad/model/Entity.h"
#include "cad/model/EntityList.h"
#include "cad/model/Geometry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

class Document;

class Block {
public:
    Block(Document* doc, std::string name, Point basePoint) : m_doc(doc), m_name(std::move(name)), m_basePoint(basePoint) {}
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    const std::string& name() const { return m_name; }
    Point basePoint() const { return m_basePoint; }
    void setBasePoint(Point p);
    Handle handle() const { return m_handle; }               ///< its block record
    Document* document() const { return m_doc; }
    bool isLayout() const;                                   ///< the model or paper space
    /// The drawing file it was loaded from, for blocks inserted by "=" and a path.
    const std::string& sourcePath() const { return m_sourcePath; }

    int count() const { return static_cast<int>(m_entities.size()); }
    Entity* entityAt(int index) const;                       ///< from 0, in the block's order
    /// The index of the first entity whose order is order or later; count() for none.
    int firstAtOrder(std::uint64_t order) const;
    /// Whether entityAt finds each entity at once, and threads that only read may ask it at
    /// once; false only while a walk of the block is under way.
    bool entitiesSettled() const { return m_entities.settled(); }
    /// A copy of the list, safe to walk while entities are removed.
    std::vector<Entity*> entities() const;
    /// f(Entity&) in the block's order; f may add and remove entities.
    template <class F> void forEach(F&& f) const { m_entities.forEach(f); }
    /// The entities whose grips show, in the block's order, without walking the others.
    template <class F> void forEachShowingGrips(F&& f) const {
        for (const auto& [order, e] : m_gripped) f(*e);
    }
    std::size_t showingGripsCount() const { return m_gripped.size(); }
    /// Hides the grips of those showing them for which hidden(e) answers true, without a look
    /// up of each: they are repainted where they are, in a few areas however many they are.
    void hideGripsWhere(const std::function<bool(const Entity&)>& hidden);
    /// Whether it holds an attribute: a block reference's attributes are looked for only then,
    /// so deleting many references of a block without any costs no walk each.
    bool holdsAttributes() const { return m_attributes != 0; }

    Entity& add(EntityValue value);       ///< appended last, recorded for undo
    void remove(Entity& entity);          ///< removed and deleted, recorded for undo
    /// How many levels of blocks a reference shows: its block, the blocks that one references,
    /// and so on. A reference nested deeper shows nothing, sizes nothing and is picked by
    /// nothing; it is kept and saved as read.
    static constexpr int shownLevels = 16;
    /// Of everything a reference shows of it, nested references included; kept until the drawing changes.
    Bounds bounds() const { return bounds(shownLevels); }
    /// Of what it shows to this many levels, itself the first: what a reference nested
    /// within others shows of it.
    Bounds bounds(int levels) const;

private:
    friend class Document;
    friend class Entity;
    Document* m_doc;
    std::string m_name;
    Point m_basePoint;
    Handle m_handle;
    Handle m_beginHandle, m_endHandle;    // its BLOCK and ENDBLK in a file
    std::string m_sourcePath;
    EntityList m_entities;
    std::map<std::uint64_t, Entity*> m_gripped;   // those of m_entities showing their grips
    std::size_t m_attributes = 0;                  // of m_entities; no entity becomes one or stops being one
    class Measure;
    mutable Bounds m_bounds;
    mutable std::uint64_t m_boundsRevision = 0;   // the drawing's revision they belong to; 0 none
    mutable int m_boundsLevels = 0;                // measured to; none deeper when m_wholeLevels is no more
    mutable int m_wholeLevels = 0;                 // the levels it takes to show all of it, or more
};

}  // namespace cad

CAD_INTERFACE_END
