#pragma once
// What the three wrappers of view entities (vtlPolyline, vtlBlockInsert,
// vtlLine) share. A wrapper holds its entity by handle: the document owns the
// entity, only freeEntity deletes it, and an entity deleted by other means
// (the user, an undo) leaves the wrapper empty instead of dangling.

#include "core/drawing/CadLookup.h"
#include "core/numerics/Point3.h"

#include "cad/model/Document.h"

#include <string>

namespace wrapper_detail {

template <class Data>
class EntityWrapper : public IEntityWrapper {
public:
    /// Refreshes the entity's area and deletes it from the drawing; empty afterwards.
    void freeEntity() override;
    cad::Entity* entity() { return held(); }
    const cad::Entity* entity() const { return held(); }
    std::string handle() const;
    /// Exact: no trimming, no change of case, no leading zeros.
    bool handleMatches(const std::string& handle) const override;
    /// Holds the entity of that handle when it is of the wrapper's kind, else nothing.
    void findEntity(cad::Document& doc, const std::string& handle) override;
    bool valid() const override { return held() != nullptr; }
    /// Marks the entity for a mirror image: its only entry of our own is "Mirror = True".
    void setMirror();
    std::string layerName() const;
    /// Each point (x, y, z) becomes (xs x + xoff, ys y + yoff, z).
    void transform2d(double xs, double ys, double xoff, double yoff);

protected:

    cad::Entity* held() { return m_entity.get(); }
    const cad::Entity* held() const { return m_entity.get(); }
    void hold(cad::Entity* e) {
        m_entity = e ? cad::EntityRef(*e) : cad::EntityRef();
        m_handleText = e ? e->handleText() : std::string();
    }
    /// A change of the held entity's geometry, told to the views once made.
    template <class Change>
    void edit(Change&& change) {
        cad::Entity* e = held();
        if (!e) return;
        change(*e);
        e->update();   // the views repaint where it drew and draws, unless it holds what it held
    }
    /// The CAD mirror command on this entity alone, through a named selection set.
    void mirrorThrough(const char* setName, cad::Document& doc, Point3 pt1, Point3 pt2, bool delete_source);
    /// The entity's layer and the closing recompute of the create operations.
    void finishCreate(const std::string& layerName);

private:
    cad::EntityRef m_entity;
    // Its handle's text, kept: a design is asked about every entity of a large selection.
    std::string m_handleText;
};

}  // namespace wrapper_detail
