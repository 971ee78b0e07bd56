#pragma once
// A drawing: tables, blocks, the model space, settings, selection sets, undo.
//
// Ownership: every entity and block belongs to the document or, once deleted, to
// exactly one undo record; undo and redo move it back. Everything that changes the
// drawing is recorded in the open undo group ("BEGIN"/"END" nest; only the outermost
// END commits; an empty group is dropped and leaves the redo steps alone). A change
// made with no group open is a step of its own.

#include "cad/CadInterface.h"
#include "cad/model/Block.h"
#include "cad/model/BlockReferences.h"
#include "cad/model/Entity.h"
#include "cad/model/HandleIndex.h"
#include "cad/model/LayerExtents.h"
#include "cad/model/LayerMembers.h"
#include "cad/model/OrderSpan.h"
#include "cad/model/SelectionSet.h"
#include "cad/model/Signal.h"
#include "cad/model/Table.h"
#include "cad/model/Tables.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace progress {
class Work;
}

CAD_INTERFACE_BEGIN

namespace cad {

class Document;
struct UndoRecord;

/// A record of a drawing file the model does not take apart (an object, a dictionary, a
/// table record): its type, its handle and its other groups in order, written back as read.
struct FileRecord {
    std::string type;
    Handle handle;
    std::vector<FileTag> tags;
    friend bool operator==(const FileRecord&, const FileRecord&) = default;
};

/// Reads and writes drawing files; the file library installs one.
class DrawingFormat {
public:
    virtual ~DrawingFormat() = default;
    /// Fills an empty document from the file; throws CadError naming the fault
    /// (DamagedDrawingError for damaged structure).
    virtual void read(const std::filesystem::path& path, Document& into) = 0;
    /// Reads what a tolerant pass can of a damaged file, with a read note for each repair.
    virtual void recover(const std::filesystem::path& path, Document& into) = 0;
    virtual void write(const Document& doc, const std::filesystem::path& path) = 0;
};
void setDrawingFormat(DrawingFormat* format);
DrawingFormat* drawingFormat();

/// A reference to an entity by handle: reads as empty once the entity is deleted
/// (or its document is gone), never dangles.
class EntityRef {
public:
    EntityRef() = default;
    EntityRef(const Entity& e);
    Entity* get();
    const Entity* get() const;
    Entity* operator->() { return get(); }
    const Entity* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return m_handle; }
    void reset() { *this = EntityRef(); }

private:
    std::weak_ptr<Document*> m_doc;
    Handle m_handle;
};

class Document {
public:
    static constexpr const char* modelSpaceName = "*Model_Space";
    static constexpr const char* paperSpaceName = "*Paper_Space";

    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    /// A handle that reads as null once this document is destroyed: holders that may
    /// outlive it (views, references) keep this rather than a raw pointer.
    std::weak_ptr<Document*> selfHandle() const { return m_self; }

    // ---- the drawing as a whole
    void clear();                                   ///< a new empty drawing
    const std::string& fileName() const { return m_fileName; }
    void setFileName(std::string name) { m_fileName = std::move(name); }
    /// Opens a drawing; on any failure the document stays as it was. A file whose structure
    /// is damaged throws DamagedDrawingError; recovering, a tolerant reader opens what it can.
    void open(const std::string& path, bool recovering = false);
    /// Trades everything with other: drawing, file name, modified flag and undo steps.
    /// Lets a caller read a file into a second document first and take it over only
    /// when the rest of the opening succeeds (and hand it back when it does not).
    void swapWith(Document& other);
    /// To fileName(); beforeSave runs first, saved after the file is written. False when
    /// the save was incomplete: saveNotes() name what was left out, and the drawing
    /// stays marked as modified.
    bool save();
    bool saveAs(const std::string& path);
    void close();                                   ///< the close event, then an empty drawing
    bool isModified() const { return m_modified; }
    /// Counts every change to the entities, blocks and tables: what caches keyed on it compare.
    std::uint64_t revision() const { return m_revision; }
    /// Counts the changes that may move what an entity draws: every change but those of the
    /// settings and current names. What caches of where entities draw compare.
    std::uint64_t shapeRevision() const { return m_revision - m_shapelessChanges; }
    /// Names what the drawing holds as revision() counts it, unique among all documents: every
    /// change gives a new one, and an undo, a redo or a group rolled back that brings back a
    /// state whole, nothing changed beside its records, brings back that state's. What was found
    /// of a whole drawing holds again where its identity comes back.
    std::uint64_t contentIdentity() const;
    /// Counts entities put into or taken from blocks (and whole contents swapped): what a
    /// cache of which entities a block holds compares.
    std::uint64_t membershipRevision() const { return m_membershipRevision; }
    /// Counts changes that may move what entities show with no entityChanged, entityAdded or
    /// entityRemoved for each: a block's base point or presence, a table, a drawing opened or
    /// swapped in, undone and redone alike, and an entity changed but not told of before
    /// another is. What follows the signals compares it.
    std::uint64_t untoldRevision() const { return m_untoldRevision; }
    /// untoldRevision, and one more while an entity changed and was not told of yet: a view
    /// that painted everything at one count was told since, at the same count, of every change
    /// to what entities draw but those of the layers and settings.
    std::uint64_t untoldChanges() const { return m_untoldRevision + (m_unannounced ? 1 : 0); }
    /// The widest pen (pixels) an entity of the drawing has been given since it was made or
    /// opened, the blocks' entities included: how far beyond its bounds an entity may ink.
    double widestPen() const { return m_widestPen; }
    /// Where a large drawing's first part ends in its order: the order of the model space's
    /// entity at index first, taken the first time it is asked while the model space holds four
    /// times as many or more, and kept whatever is added or deleted since, until the drawing is
    /// replaced; 0 before. The views paint the entities before it apart from the later ones, and
    /// all agree where that part ends.
    std::uint64_t firstPartEnd(int first) const;
    void setModified(bool modified) {
        m_modified = modified;
        m_endedStep = 0;   // a save after the step: what it found is no longer what is on disk
    }

    // ---- handles
    Entity* findEntity(std::string_view handleText);   ///< nullptr for unknown or empty
    const Entity* findEntity(std::string_view handleText) const;
    Entity* findEntity(Handle handle);
    const Entity* findEntity(Handle handle) const;
    Handle handleSeed() const;                       ///< the next handle to be given out
    Handle newHandle();
    /// The lasting handle of a file object the model does not keep (an APPID, a dictionary).
    Handle objectHandle(const std::string& key) const;
    /// That handle when one was given or read; null otherwise (and none is taken).
    Handle findObjectHandle(const std::string& key) const;

    // ---- tables
    Table<Layer>& layers() { return *m_layers; }
    const Table<Layer>& layers() const { return *m_layers; }
    Table<TextStyle>& textStyles() { return *m_textStyles; }
    const Table<TextStyle>& textStyles() const { return *m_textStyles; }
    Table<DimStyle>& dimStyles() { return *m_dimStyles; }
    const Table<DimStyle>& dimStyles() const { return *m_dimStyles; }
    Table<NamedView>& views() { return *m_views; }
    const Table<NamedView>& views() const { return *m_views; }
    const std::string& currentLayer() const { return m_current.layer; }
    void setCurrentLayer(const std::string& name);   ///< the layer must exist; it may be frozen
    const std::string& currentTextStyle() const { return m_current.textStyle; }
    void setCurrentTextStyle(const std::string& name);
    const std::string& currentDimStyle() const { return m_current.dimStyle; }
    void setCurrentDimStyle(const std::string& name);
    const DrawingSettings& settings() const { return m_settings; }
    DrawingSettings& changeSettings();               ///< recorded for undo
    /// Where a window shows the drawing, kept with it for its file: no edit, so no undo step
    /// and no change to save.
    void showAt(Point center, double height, double width);

    // ---- blocks
    Block& modelSpace() { return *m_modelSpace; }
    const Block& modelSpace() const { return *m_modelSpace; }
    Block& paperSpace() { return *m_paperSpace; }
    const Block& paperSpace() const { return *m_paperSpace; }
    std::vector<Block*> blocks();                    ///< block definitions in table order
    std::vector<const Block*> blocks() const;
    std::vector<Block*> allBlocks();                 ///< the model space, the paper space, then blocks()
    std::vector<const Block*> allBlocks() const;
    Block* findBlock(std::string_view name);         ///< any letter case; nullptr when none
    const Block* findBlock(std::string_view name) const;
    Block& addBlock(const std::string& name, Point basePoint);   ///< the existing one when the name exists
    void deleteBlock(std::string_view name);         ///< with its entities; nothing when none
    /// The block a drawing file becomes, named by the file's base name, loaded once.
    Block& loadBlockFile(const std::string& path);
    /// A block of another document copied in under its name (the existing one when the name is taken).
    Block& copyBlock(const Block& source);

    // ---- entities (of the model space; Block::add for a block's own)
    /// A new entity with the current layer and pen, appended last; refused (BeyondReach) where
    /// it would not lie within the drawing's reach.
    Entity& add(EntityVariant data);
    Entity& add(EntityValue value) { return m_modelSpace->add(std::move(value)); }
    /// The same on that layer, where the drawing has it: within a redraw, the entity of its kind
    /// deleted from that layer is the one drawn again.
    Entity& add(EntityVariant data, const std::string& layer);
    /// A block reference by block name, or by "=" and a drawing file's path; on the current layer,
    /// or on the one named as add does.
    Entity& addInsert(const std::string& blockNameOrPath, Point insertionPoint, double xScale = 1.0,
                      double yScale = 1.0, double rotation = 0.0, const std::string& layer = {});
    /// A copy of an entity of another document (or this one), with a new handle.
    Entity& addCopy(const Entity& source, Block* into = nullptr);
    void deleteEntity(Entity& entity);               ///< from whatever block holds it
    /// Of the model space's entities within the drawing's reach (withinReach).
    Bounds extents() const;
    /// Of what is shown: the entities on layers that are not frozen, within the drawing's reach.
    Bounds shownExtents() const;
    Bounds extentsOrLimits() const;                  ///< shown extents; the limits when nothing is shown
    /// The model space's entities on these layers (in any letter case) and the block references
    /// whose blocks draw on one: where a change of whether the layers show repaints. Nothing
    /// where the layers hold much of the drawing: that is a repaint of all of it.
    std::optional<std::vector<const Entity*>> layerEntities(const std::vector<std::string>& names) const;
    /// The model space's block references that draw block, themselves or through the blocks
    /// they hold: where a change of one of its entities shows. Found by the references to each
    /// block, however many references to others the drawing holds.
    std::vector<const Entity*> referencesDrawing(const Block& block) const;
    /// The model space's entities on the layers whose names (as the entities spell them) pass
    /// named, or those of them that carry extended data, in the drawing's order: found by the
    /// layers' members, costing what those layers hold (what of it carries data), not a walk.
    std::vector<Entity*> entitiesOnLayers(const std::function<bool(std::string_view)>& named,
                                          LayerMembers::Listing listing = LayerMembers::Listing::All);

    // ---- editing
    void transform(const std::vector<Entity*>& entities, const Matrix& m);
    /// Copies mirrored about the line a-b, appended last and answered in order.
    std::vector<Entity*> mirror(const std::vector<Entity*>& entities, Point a, Point b, bool deleteSource);
    /// Replaces a block reference, polyline or rectangle by its parts; answers them. An array
    /// of a block, as any other kind, answers none and stays.
    std::vector<Entity*> explode(Entity& entity);
    /// Removes unused blocks, layers, text and dimension styles but those named to keep
    /// (any letter case); answers how many.
    int purge(const std::vector<std::string>& keepBlocks = {}, const std::vector<std::string>& keepLayers = {});

    // ---- selection sets
    SelectionSet& selectionSet(const std::string& name);   ///< found or added
    SelectionSet* findSelectionSet(std::string_view name);
    void removeSelectionSet(std::string_view name);
    std::vector<std::string> selectionSetNames() const;

    // ---- undo
    void beginUndoGroup();
    void endUndoGroup();
    /// Ends the outermost open group as no step of its own: its changes join the step
    /// before it, so one UNDO takes both back, and end the redo tail, which was recorded
    /// before them; with no step before, nothing names what they changed and they are left
    /// out. An inner group merges into the outer one as endUndoGroup does.
    void endUndoGroupIntoLastStep();
    /// Undoes and drops the innermost open group; the outermost leaves the modified flag as it
    /// found it.
    void rollBackUndoGroup();
    /// Undoes the last step and forgets it, as though it had never been made: no step to redo
    /// is left of it, and a step just told of by stepEnded leaves the modified flag as it found
    /// it. Only with no group open.
    void withdrawLastStep();
    /// The entities the last step added, removed or changed.
    std::vector<Handle> lastStepEntities() const;
    /// The entities the last step changed, where they are all that changed since the drawing
    /// was in state (a contentIdentity): the step began there, changed entities alone (a table,
    /// the current names or a base point only where it put them back as it found them; no
    /// block) and the drawing stands as it left it. Otherwise nothing. One the step added and
    /// removed again is left out.
    std::optional<std::vector<Handle>> lastStepEntitiesSince(std::uint64_t state) const;
    /// The layers the last step found the entity on, where it changed or removed it: a layer row
    /// that moves an entity leaves the view it left as changed as the one it went to.
    std::vector<std::string> lastStepEarlierLayers(Handle entity) const;
    /// The extended data the last step found the entity with, where it changed it; nullptr elsewhere.
    const ExtendedData* lastStepEarlierXData(Handle entity) const;
    /// The entity as the last step found it, where it changed it in place; nullptr elsewhere.
    const EntityValue* lastStepEarlierValue(Handle entity) const;
    /// Whether the last step changed only what no entity draws: the layers' settings (each layer
    /// kept under its name), the drawing's settings and current names, and entities' extended data.
    bool lastStepShapeless() const;
    /// The identity of the drawing the last step began at, while the drawing is as it left it;
    /// 0 otherwise, or where it is not known.
    std::uint64_t lastStepFrom() const;
    /// "BEGIN" opens a group, "END" closes it, the empty text undoes the last step.
    void undoCommand(std::string_view text);
    bool undo();
    bool redo();
    bool canUndo() const { return m_undoPosition > 0; }
    bool canRedo() const { return m_undoPosition < m_undoSteps.size(); }
    int undoDepth() const { return static_cast<int>(m_groupMarks.size()); }
    void clearUndo();
    /// While one lives, a redraw that deletes entities and draws them again keeps them: an entity
    /// deleted, then one of its kind added to its block, is that entity with the new value (its
    /// handle and its place in the drawing order kept), and a block definition deleted and filled
    /// again is the same block. As it ends, what was deleted and not drawn again goes; as the
    /// outermost ends, an entity, layer or setting the redraw left as it found it keeps no record
    /// in the open group, and a redraw that leaves no record at all leaves the drawing's content
    /// identity as it found it (what was found of that drawing holds). The views repaint an
    /// entity asked for meanwhile as the redraw ends, and only where it changed or went: one drawn
    /// again as it was costs no paint.
    class Redraw {
    public:
        explicit Redraw(Document& doc);
        ~Redraw();
        Redraw(const Redraw&) = delete;
        Redraw& operator=(const Redraw&) = delete;

    private:
        friend class Document;
        friend class Block;
        Document& m_doc;
        Redraw* m_outer;
        std::vector<Entity*> m_parked;     // deleted by the redraw, in the order deleted
        std::vector<Block*> m_emptied;     // deleted by the redraw, not filled again yet
        struct Owed {
            std::optional<EntityValue> was;   // as it was when its repaint was first asked for; none if added meanwhile
            Bounds area;       // where it drew then, and when asked again
            bool showed = false;   // on a layer shown at any of those asks
            std::uint64_t order = 0;   // its place in its block
        };
        std::unordered_map<Handle, Owed> m_owed;   // repaints asked for meanwhile
        std::size_t m_groupDepth;
        std::size_t m_recordsFrom;
        std::uint64_t m_identity;    // the drawing's as the redraw began
        std::uint64_t m_untracked;   // the changes no record holds, as it began
    };

    /// While one lives, changes are all taken back before it ends (a trial reading of the
    /// drawing that rolls its group back): the caches follow each, the views repaint none of
    /// the areas they tell, as the drawing shows as it did.
    class UnseenChanges {
    public:
        explicit UnseenChanges(Document& doc) : m_doc(doc) { ++doc.m_unseen; }
        ~UnseenChanges() { --m_doc.m_unseen; }
        UnseenChanges(const UnseenChanges&) = delete;
        UnseenChanges& operator=(const UnseenChanges&) = delete;

    private:
        Document& m_doc;
    };

    /// While one lives, changes are not recorded for undo: they follow from the state an
    /// undo or redo restored (a model reading itself again) and are no user action.
    class UndoPause {
    public:
        explicit UndoPause(Document& doc) : m_doc(doc), m_before(doc.m_replaying) { doc.m_replaying = true; }
        ~UndoPause() { m_doc.m_replaying = m_before; }
        UndoPause(const UndoPause&) = delete;
        UndoPause& operator=(const UndoPause&) = delete;

    private:
        Document& m_doc;
        bool m_before;
    };

    /// While one lives, this document's long edits (transform, mirror, and the loops of the
    /// command that opened it, through stopPoint) may be stopped between entities: a command
    /// opens one inside the undo group that takes back all it did when it is stopped. Elsewhere
    /// (a design drawing itself, under its own groups or none) they run to their end.
    class StoppableEdits {
    public:
        explicit StoppableEdits(Document& doc) : m_doc(doc) { ++doc.m_stoppable; }
        ~StoppableEdits() { --m_doc.m_stoppable; }
        StoppableEdits(const StoppableEdits&) = delete;
        StoppableEdits& operator=(const StoppableEdits&) = delete;

    private:
        Document& m_doc;
    };
    /// A point between two entities of a long edit: progress::stopPoint within StoppableEdits.
    void stopPoint() const;

    // ---- events
    /// A group ended as a step of its own, every group closed. A slot may add changes that join
    /// the step (UndoGroup::Step::JoinsLast) or take it back (withdrawLastStep); it must not throw.
    Signal<> stepEnded;
    Signal<> beforeSave;                             ///< changes made here are saved
    Signal<> saved;                                  ///< the file is written
    Signal<> closing;
    /// An area to paint again, empty for the whole drawing, whether what changed there shows
    /// with the layers as they stand (a change on a frozen or hidden layer alters only pictures
    /// painted while that layer showed), and where in the drawing's order what changed stands.
    Signal<const Bounds&, bool, const OrderSpan&> redrawRequested;
    /// An undo or redo swapped layers or settings back, which tell no area: each view brings what
    /// it shows to them, as a view switch does (a picture kept with them shows again).
    Signal<> layersOrSettingsSwapped;
    Signal<const Entity&> entityChanged;
    /// While entityChanged is raised: whether the change shows nothing new now, the entity set back
    /// to what it held before it, the change one an UnseenChanges takes back, or one within a
    /// Redraw, which repaints as it ends where it left an entity changed.
    bool changeUnseen() const { return m_keptValue || m_unseen > 0; }
    /// While entityChanged is raised: whether e showed before the change told of, as far as known
    /// (an entity other than the one changed shows as it did).
    bool showedBeforeChange(const Entity& e) const { return &e == m_announcing ? m_changedShowed : shows(e); }
    /// Whether an entity of block with these common values shows, its layer neither frozen nor
    /// off: in model space, where the layers alone decide; elsewhere it may.
    bool shows(const CommonData& common, const Block* block) const;
    bool shows(const Entity& e) const;
    /// An entity was put into a block (added, or brought back by undo or redo), its step recorded.
    Signal<const Entity&> entityAdded;
    /// An entity was taken from its block; it lives on in the undo step that holds it.
    Signal<const Entity&> entityRemoved;

    // ---- for readers of drawing files
    /// Adds an entity keeping the handle the file gives it (a new one when it is taken or null).
    /// Not recorded for undo: a reader fills a fresh document.
    Entity& adoptEntity(Block& block, EntityValue value, Handle handle);
    /// The same for an entity made apart, with the handle the file gives it and no block yet:
    /// a reader makes entities on several threads and adds them in the file's order.
    Entity& adoptEntity(Block& block, std::unique_ptr<Entity> entity);
    void setHandleSeed(Handle seed);
    /// Room for about this many entities, so a large drawing is indexed and listed in model
    /// space without growing storage it copies as it goes.
    void reserveEntities(std::size_t count);
    /// Starts the lookup of a handle an entity about to be added has: a reader adding many
    /// names the next few ahead.
    void prefetchHandle(Handle handle) const { m_index.prefetch(handle); }
    /// Starts fetching, to be written, what adding e made apart reads and writes of it: its
    /// first bytes, the layer's name included. Inlined, or the compiler drops a call that only prefetches.
    [[gnu::always_inline]] static void prefetchAdopted(const Entity& e) {
        __builtin_prefetch(&e, 1);
        __builtin_prefetch(reinterpret_cast<const char*>(&e.m_common.layer + 1) - 1, 1);
    }
    void setObjectHandle(const std::string& key, Handle handle);
    Block& adoptBlock(const std::string& name, Point basePoint, Handle recordHandle);
    void setTableHandle(Handle& slot, Handle fromFile);
    Handle blockBeginHandle(const Block& b) const { return b.m_beginHandle; }
    Handle blockEndHandle(const Block& b) const { return b.m_endHandle; }
    void setBlockFileHandles(Block& b, Handle begin, Handle end, Handle record = Handle());
    /// Gives a new handle to any table record or block whose handle an entity also has.
    void resolveHandleClashes();
    /// Records of the file's OBJECTS section kept as read, in file order.
    const std::vector<FileRecord>& fileObjects() const { return m_fileObjects; }
    std::vector<FileRecord>& changeFileObjects() { return m_fileObjects; }
    /// The header variables as read, each a group 9 with its name and then its groups; a save
    /// writes those it does not write itself.
    const std::vector<FileTag>& fileHeaderVariables() const { return m_fileHeaderVariables; }
    std::vector<FileTag>& changeFileHeaderVariables() { return m_fileHeaderVariables; }
    /// Table records kept as read (a user coordinate system, a line type of the file's own), in file order.
    const std::vector<FileRecord>& fileTableRecords() const { return m_fileTableRecords; }
    std::vector<FileRecord>& changeFileTableRecords() { return m_fileTableRecords; }
    /// The class definitions of the file's CLASSES section as read, in file order.
    const std::vector<FileRecord>& fileClasses() const { return m_fileClasses; }
    std::vector<FileRecord>& changeFileClasses() { return m_fileClasses; }
    /// Entries of a dictionary we write ourselves (by its object key, "DICT:root") that
    /// name records kept as read: written after our own.
    const std::vector<std::pair<std::string, Handle>>& dictionaryExtras(const std::string& key) const;
    void addDictionaryExtra(const std::string& key, std::string name, Handle handle);
    /// What the last open skipped or changed (unknown entities, sections), for the user.
    const std::vector<std::string>& readNotes() const { return m_readNotes; }
    void addReadNote(std::string note) { m_readNotes.push_back(std::move(note)); }
    /// What the last save left out (a step of beforeSave that failed), for the user.
    const std::vector<std::string>& saveNotes() const { return m_saveNotes; }
    void addSaveNote(std::string note) { m_saveNotes.push_back(std::move(note)); }

private:
    friend class Entity;
    friend class Block;
    friend class SelectionSet;
    template <class T> friend class Table;
    friend struct EntityPresence;
    friend struct BlockPresence;
    friend struct EntityValueRecord;
    friend struct ExtendedDataRecord;
    friend class EntityRef;

    struct CurrentNames {
        std::string layer = "0";
        std::string textStyle = "STANDARD";
        std::string dimStyle = "STANDARD";
        friend bool operator==(const CurrentNames&, const CurrentNames&) = default;
    };

    void reset();
    template <class Self>
    static auto* blockNamed(Self& self, std::string_view name);
    void record(std::unique_ptr<UndoRecord> rec);
    /// What every change tells, recorded or not: the revisions caches go by.
    void noteChange(bool toldPerEntity, bool shapeless = false);
    void commit(std::vector<std::unique_ptr<UndoRecord>> step, std::uint64_t before);
    Entity& placeEntity(Block& block, std::unique_ptr<Entity> e);
    /// Toggles records last to first (backwards) or first to last, all of them even
    /// when a listener throws, so the step stays whole; the first error is rethrown.
    void replay(std::vector<std::unique_ptr<UndoRecord>>& records, bool backwards);
    void noteChange(const Entity& e);
    /// e's extended data is about to change: recorded, and no change of what it draws.
    void noteExtendedDataChange(const Entity& e);
    /// Raises signal for e; a change of another entity not told of before counts as untold.
    void announce(const Signal<const Entity&>& signal, const Entity& e);
    /// The entity changed last and not told of has changed by now: it is counted as untold.
    void untoldChangeEnded();
    void widenPen(const Entity& e) { m_widestPen = std::max(m_widestPen, e.common().penWidth); }
    void indexEntity(Entity& e);
    void unindexEntity(const Entity& e);
    void insertIntoBlock(Block& b, std::unique_ptr<Entity> e);
    std::unique_ptr<Entity> takeFromBlock(Entity& e);
    /// Before e changes, joins or leaves a block: what shownExtents has to look at again.
    void noteShapeChange(const Entity& e, bool inBlock);
    /// Within a redraw: keeps the entity for one of its kind added to its block; false when it
    /// goes at once (none open, or an insert with attributes).
    bool parkForRedraw(Entity& entity);
    /// The views repaint where the entity draws: within a redraw, as it ends and where it changed,
    /// or, just added to its block, as it ends whatever it holds.
    void askRepaint(const Entity& entity, bool added = false);
    /// The entity changed (Entity::update): told to those who follow, and repainted unless it holds
    /// what it held before the change.
    void tellChanged(const Entity& entity);
    /// The views repaint area (everything when empty), unless the change shows nothing new; what
    /// changed there stands at orders of its block.
    void requestRepaint(const Bounds& area, bool shown, const OrderSpan& orders);
    bool asBeforeItsChange(const Entity& entity) const;
    void oweRepaint(const Entity& entity, bool added = false);
    bool repaintOwed(const Entity& entity) const;
    bool emptyForRedraw(Block& block);
    /// An entity of value's kind the open redraw deleted from block, of its layer where there is
    /// one, taken back; nullptr for none.
    Entity* takeParked(Block& block, const EntityValue& value);
    /// The entity and xdata records of the group since from whose entity ends as it began.
    void dropUnchangedRecords(std::size_t from);
    /// shows: a reference draws the block (blockShows), so its coming or going changes what is drawn.
    void parkBlock(std::size_t index, std::unique_ptr<Block>& parked, bool shows);
    void unparkBlock(std::size_t index, std::unique_ptr<Block>& parked, bool shows);
    /// Whether a model-space reference draws the block, or another block holds a reference to it.
    bool blockShows(const Block& block) const;
    CommonData currentPen() const;
    /// One of m_current's names, recorded for undo; the caller has checked the record exists.
    void setCurrentName(std::string& slot, const std::string& name);
    Block& copyBlockAs(const Block& source, const std::string& name, Point basePoint);
    void swapContent(Document& other);

    std::shared_ptr<Document*> m_self;
    std::string m_fileName;
    bool m_modified = false;
    mutable std::uint64_t m_seed = 0x30;
    std::uint64_t m_nextOrder = 1;
    std::uint64_t m_removals = 0;
    std::uint64_t m_revision = 0;
    std::uint64_t m_membershipRevision = 0;
    std::uint64_t m_untoldRevision = 0;
    double m_widestPen = 0.0;   // only widens: an entity may take its pen back by an undo
    mutable std::uint64_t m_firstPartEnd = 0;
    std::uint64_t m_shapelessChanges = 0;   // of m_revision
    Handle m_unannounced;   // the entity changed since the last signal, when it was not told of yet
    bool m_unannouncedShowed = true;   // whether it showed at any of those changes
    bool m_changedShowed = true;
    const Entity* m_announcing = nullptr;
    std::optional<std::size_t> m_unannouncedWas;   // the open group's record of what it held before
    bool m_keptValue = false;
    int m_unseen = 0;   // UnseenChanges alive
    std::unique_ptr<Table<Layer>> m_layers;
    std::unique_ptr<Table<TextStyle>> m_textStyles;
    std::unique_ptr<Table<DimStyle>> m_dimStyles;
    std::unique_ptr<Table<NamedView>> m_views;
    CurrentNames m_current;
    DrawingSettings m_settings;
    std::unique_ptr<Block> m_modelSpace;
    std::unique_ptr<Block> m_paperSpace;
    std::vector<std::unique_ptr<Block>> m_blocks;
    // m_blocks by name in any case: a drawing of many blocks looks each up at once.
    std::unordered_map<std::string_view, Block*, NameHash, SameName> m_blocksByName;
    HandleIndex m_index;
    // After m_index, which they look their entities up in.
    mutable BlockReferences m_references{m_index};
    mutable LayerMembers m_members{m_index};
    /// e has joined a block, or may lie on another layer, name another block or carry other data
    /// than before: listed where the look-ups find it.
    void listForLookUps(const Entity& e) const;
    /// The entity changed last and not told of yet, listed as it stands now: a look-up finds it
    /// where it lies before its change is told.
    void listUntold() const;
    /// e's extended data is about to change: listed among its layer's carriers.
    void listCarrier(const Entity& e) const;

    /// e, added or told of as changed, is where it is now.
    void noteShown(const Entity& e);
    /// The layer's edge is measured again; from all its members where how may have left
    /// the last measure's edge.
    void remeasure(const std::string& name, bool whole) const;
    /// The layers of the model space's block references that draw a changed block, measured again.
    void remeasureChangedBlocks() const;
    /// The layer measured now: what the next measure starts from.
    void settleMeasure(LayerExtents::Layer& layer) const;
    /// Whether the layer holds so much of the drawing that a walk of the model space measures it
    /// sooner than its members' look-ups.
    bool measuredByWalk(const std::string& name) const;
    /// The layer's bounds afresh, by its members or by a walk, whichever costs less.
    void measureLayer(const std::string& name, LayerExtents::Layer& layer) const;
    /// The layers measured takes, measured by one walk of the model space.
    void walkLayers(const std::function<bool(const std::string&)>& measured) const;
    /// The layer's bounds from its members, as the layer's list of them finds them.
    void measureMembers(const std::string& name, LayerExtents::Layer& layer) const;
    /// The layer's bounds from its last measure and the entities joined since.
    void measureJoined(const std::string& name, LayerExtents::Layer& layer) const;
    mutable LayerExtents m_shown;
    mutable std::map<std::string, Handle> m_objectHandles;
    std::vector<FileRecord> m_fileObjects;
    std::vector<FileRecord> m_fileTableRecords;
    std::vector<FileRecord> m_fileClasses;
    std::vector<FileTag> m_fileHeaderVariables;
    std::map<std::string, std::vector<std::pair<std::string, Handle>>> m_dictionaryExtras;
    std::vector<std::unique_ptr<SelectionSet>> m_selectionSets;
    std::vector<std::string> m_readNotes;
    std::vector<std::string> m_saveNotes;

    /// A step, and the identities of the drawing it leads from and to (0: not known).
    struct UndoStep {
        std::vector<std::unique_ptr<UndoRecord>> records;
        std::uint64_t before = 0;
        std::uint64_t after = 0;
    };
    /// Where an open group began in m_openGroup, and the drawing it found.
    struct GroupMark {
        std::size_t at;
        std::uint64_t identity;
        std::uint64_t untracked;
    };
    /// The identity the mark found, where every change since is held in records.
    std::uint64_t identityKept(const GroupMark& mark) const;
    /// Empties the open redraws, as the drawing they were drawing goes.
    void forgetRedrawn();
    /// A replay that began at identity from with untracked changes counted brought back to.
    void identityBack(std::uint64_t from, std::uint64_t untrackedBefore, std::uint64_t expected, std::uint64_t to);
    /// An undone (backwards) or redone step replayed, and the identity of the drawing at its other end
    /// taken where the replay began at the one end and changed nothing beside its records.
    void replayStep(UndoStep& step, bool backwards);

    std::vector<UndoStep> m_undoSteps;
    std::size_t m_undoPosition = 0;
    std::vector<std::unique_ptr<UndoRecord>> m_openGroup;
    std::vector<GroupMark> m_groupMarks;
    mutable std::uint64_t m_identity = 0;
    mutable std::uint64_t m_identityAt = ~std::uint64_t{0};   // the revision m_identity names
    std::uint64_t m_untracked = 0;   // changes no record holds: made while replaying, or read in
    std::unique_ptr<progress::Work> m_editing;   // while the outermost group is open
    bool m_modifiedAtGroupStart = false;     // as the outermost open group found the drawing
    // The step stepEnded told of, while it is the last, and the modified flag before it.
    std::size_t m_endedStep = 0;
    bool m_modifiedBeforeEndedStep = true;
    bool m_replaying = false;
    int m_stoppable = 0;   // StoppableEdits alive
    Redraw* m_redraw = nullptr;
};

}  // namespace cad

CAD_INTERFACE_END
