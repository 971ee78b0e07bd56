#pragma once
// Undo records (internal). Each record toggles between the state before and after
// its change, so undo walks a step backwards and redo forwards through the same records.

#include "cad/CadInterface.h"
#include "cad/model/Document.h"

#include <memory>
#include <utility>

CAD_INTERFACE_BEGIN

namespace cad {

struct UndoRecord {
    virtual ~UndoRecord() = default;
    virtual void toggle(Document& doc) = 0;
    /// Whether the document tells of the change entity by entity, done, undone or redone.
    virtual bool toldPerEntity() const { return false; }
    /// Whether it leaves every entity drawn where it was: what caches of where entities draw
    /// keep, so a drawing of a million entities keeps its grid of bounds.
    virtual bool shapeless() const { return false; }
    /// Whether what it swaps back keeps every name a table holds as it is now.
    virtual bool keepsNames() const { return true; }
    /// The one entity it adds, removes or changes, whether in its block or not; nullptr for
    /// a record of something else.
    virtual const Entity* entity(const Document&) const { return nullptr; }
    /// What a record of something other than entities changed (a table, the current names, a
    /// block's base point); nullptr for an entity's record or one of a block's presence.
    virtual const void* changedState() const { return nullptr; }
    /// Whether what it changed now holds what it held before this change.
    virtual bool stateAsBefore() const { return false; }
};

/// An entity's value before a change.
struct EntityValueRecord final : UndoRecord {
    Handle handle;
    EntityValue value;
    EntityValueRecord(Handle h, EntityValue v) : handle(h), value(std::move(v)) {}
    void toggle(Document& doc) override;
    bool toldPerEntity() const override { return true; }
    const Entity* entity(const Document& doc) const override { return doc.findEntity(handle); }
};

/// An entity's extended data before a change: what it carries, not what it draws, so the
/// caches of where entities draw keep, a block's entity changed so included.
struct ExtendedDataRecord final : UndoRecord {
    Handle handle;
    ExtendedData xdata;
    ExtendedDataRecord(Handle h, ExtendedData x) : handle(h), xdata(std::move(x)) {}
    void toggle(Document& doc) override;
    bool toldPerEntity() const override { return true; }
    bool shapeless() const override { return true; }
    const Entity* entity(const Document& doc) const override { return doc.findEntity(handle); }
};

/// An entity that was added or removed: it is either in its block or parked here.
struct EntityPresence final : UndoRecord {
    Block* block;
    std::unique_ptr<Entity> parked;
    Handle handle;
    EntityPresence(Block* b, Handle h, std::unique_ptr<Entity> p) : block(b), parked(std::move(p)), handle(h) {}
    void toggle(Document& doc) override;
    bool toldPerEntity() const override { return true; }
    const Entity* entity(const Document& doc) const override { return parked ? parked.get() : doc.findEntity(handle); }
};

/// A block definition that was added or deleted, parked here while it is out.
struct BlockPresence final : UndoRecord {
    std::size_t index;
    std::unique_ptr<Block> parked;
    bool shows;   // a reference drew it as it came or went: else nothing drawn changes
    BlockPresence(std::size_t i, std::unique_ptr<Block> p, bool s) : index(i), parked(std::move(p)), shows(s) {}
    void toggle(Document& doc) override;
    bool shapeless() const override { return !shows; }
};

/// A value swapped back and forth; Shapeless for one no entity's shape depends on.
template <class T, bool Shapeless = false>
struct SwapRecord final : UndoRecord {
    T* target;
    T before;
    SwapRecord(T* t, T b) : target(t), before(std::move(b)) {}
    void toggle(Document&) override { std::swap(*target, before); }
    bool shapeless() const override { return Shapeless; }
    const void* changedState() const override { return target; }
    bool stateAsBefore() const override { return before == *target; }
};

}  // namespace cad

CAD_INTERFACE_END
