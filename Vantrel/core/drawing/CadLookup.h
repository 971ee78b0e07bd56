#pragma once
// Entity lookup by handle, wrappers from stored handles, and block lookup, on the
// CAD document. Stateless; nothing found is never an error.

#include "core/errors/VtError.h"

#include "cad/model/Document.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

/// The error number of a design whose component stores a handle that cannot be its own
/// (an entity of another kind or another component, a table record, a handle never given
/// out); its description names the component.
inline constexpr std::int32_t vtErrDamagedComponent = vtObjectErrorBase + 110;

/// A stored handle a component's reading refuses, with what a message to the designer says of
/// it: the key that stores it and what the handle names instead ("an entity on the layer "0",
/// which no view draws as a component's"), or the other key of the component that holds it.
class StoredHandleRefusal : public VtError {
public:
    StoredHandleRefusal(std::string source, std::string description, std::string key, std::string names,
                        std::string heldUnder = {});
    /// The same refusal told otherwise (a reading's own description of it).
    StoredHandleRefusal(const StoredHandleRefusal& refusal, std::string description);
    const std::string& key() const { return m_key; }
    const std::string& names() const { return m_names; }
    const std::string& heldUnder() const { return m_heldUnder; }

private:
    std::string m_key;
    std::string m_names;
    std::string m_heldUnder;
};

/// What the entity wrappers (vtlPolyline, vtlLine, vtlBlockInsert) offer these helpers.
class IEntityWrapper {
public:
    virtual ~IEntityWrapper() = default;
    /// Binds the entity of that handle when it is of the wrapper's kind.
    virtual void findEntity(cad::Document& doc, const std::string& handle) = 0;
    virtual bool valid() const = 0;
    /// True when the held entity's handle equals the text exactly (case-sensitive, untrimmed).
    virtual bool handleMatches(const std::string& handle) const = 0;
    /// Redraws the entity's area, deletes it from the drawing and drops it.
    virtual void freeEntity() = 0;
};

/// Which component holds each entity, and under which key, while a design is read. Two
/// components that name one entity would each redraw it as their own, and the save would
/// delete it from the other; two keys of one component that name one entity would each give
/// it their own shape, and the save would store one role's drawing under the other's key.
class HeldEntities {
public:
    /// The component whose stored handles are bound next, as a damage message names it
    /// ("the fuselage"); empty when no design is being read, and nothing is checked.
    void setReader(std::string component) { m_reader = std::move(component); }
    /// Throws VtError (vtErrDamagedComponent) when another component, or another key of
    /// this one, holds the entity, or when it lies outside the views (not in the model space,
    /// or on a layer no view draws as a component's).
    void hold(const cad::Entity& entity, const std::string& handle, const std::string& key);
    /// Takes the stored record ("control surface 7") that key links for the component being
    /// read; throws VtError (vtErrDamagedComponent) when another key links it already: both
    /// owners would save it, and deleting it from one would drop it from the other.
    void claim(const std::string& record, const std::string& key);
    /// Whether a key has linked the record since the reading began.
    bool claimed(const std::string& record) const { return m_records.contains(record); }
    /// Notes that key, stored for the component being read, named no entity: it was left
    /// empty, or its entity was deleted. The component draws that role anew.
    void lose(const std::string& key);
    /// Whether the component being read has lost a key so.
    bool readerLost() const { return !m_reader.empty() && !lostBy(m_reader).empty(); }
    /// The keys lost so by the component of that name, in the order read.
    std::vector<std::string> lostBy(const std::string& component) const;
    /// Whether a component holds the entity of that handle.
    bool holds(cad::Handle entity) const { return m_holders.contains(entity); }
    void clear();

    /// A design's reading: who held what is asked only while it lasts, and nothing of it outlives it.
    class Reading {
    public:
        explicit Reading(HeldEntities& held) : m_held(held) { held.clear(); }
        ~Reading() { m_held.clear(); }
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        HeldEntities& m_held;
    };

private:
    struct Holder {
        std::string component;
        std::string key;
    };
    std::string m_reader;
    std::unordered_map<cad::Handle, Holder> m_holders;   // by the entity's handle, never given again
    std::unordered_map<std::string, Holder> m_records;   // by the record's name
    std::vector<Holder> m_lost;
};

namespace Functions {

/// The entity of that handle; when there is none, one retry with a single leading "0"
/// dropped from the trimmed text (handles once written with one). nullptr when neither finds it.
cad::Entity* findEntityFromHandle(cad::Document& doc, const std::string& hdl);

/// Checks the handle stored under key against what the drawing has under it; bound:
/// whether the component's wrapper took that entity. Throws VtError (vtErrDamagedComponent),
/// naming the handle and the key, for an entity of another kind, one another component or
/// another key holds, a table record, and a handle the drawing never gave out. A handle
/// given out whose entity was deleted is no damage.
void checkStoredHandle(cad::Document& doc, const std::string& handle, const std::string& key, bool bound,
                       HeldEntities& held);

/// A new wrapper bound to the entity of the handle stored under key, or nullptr when
/// nothing is stored or that entity was deleted (the component draws itself anew). A
/// handle that cannot be the component's is refused (checkStoredHandle): taken as gone,
/// the component would draw itself anew beside its old entities, or take over and redraw
/// another's. Used as createFromHandle<vtlPolyline>(doc, handle, key, held).
template <class Wrapper>
std::unique_ptr<Wrapper> createFromHandle(cad::Document& doc, const std::string& handle, const std::string& key,
                                          HeldEntities& held) {
    auto wrapper = std::make_unique<Wrapper>();
    wrapper->findEntity(doc, handle);
    checkStoredHandle(doc, handle, key, wrapper->valid(), held);
    if (wrapper->valid()) return wrapper;
    return nullptr;
}

/// Whether obj is a wrapper holding the entity with exactly this handle; false for nothing.
bool handleMatches(const IEntityWrapper* obj, const std::string& handle);

/// The drawing window's grip selection: what the commands on the selection work on.
inline constexpr const char* kGripSelectionSet = "Grip_SET";

/// Adds the entity to the grip selection set, shows its grips and highlights the set;
/// the change goes through doc, which holds it.
void selectWithGrips(cad::Document& doc, const cad::Entity& ent);

/// The first block of the table named exactly (case-sensitive) as the base name of bname:
/// after its last "\" (or, when it has none, its last "/"), up to the first "." after that.
cad::Block* findBlock(const std::string& bname, cad::Document& doc);

}  // namespace Functions

namespace Macros {

/// Has the wrapper delete its entity, then empties the caller's variable; nothing for nothing.
template <class WrapperPtr>
void freeEntity(WrapperPtr& ent) {
    if (!ent) return;
    ent->freeEntity();
    ent.reset();
}

/// Deletes the block definition of that name as the document looks it up; nothing when none.
void freeNamedBlock(cad::Document& doc, const std::string& Name);

/// Removes and deletes every entity of the block; the definition stays, empty.
void clearBlock(cad::Block& blk);

}  // namespace Macros
