#include "cad/model/Document.h"
#include "cad/model/EditReach.h"

#include "cad/model/BlockCycle.h"
#include "cad/model/CadError.h"
#include "cad/model/ChangedAreas.h"
#include "cad/model/ShapeBounds.h"
#include "cad/model/UndoRecord.h"
#include "progress/WorkProgress.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <type_traits>
#include <utility>

namespace cad {

namespace {

DrawingFormat* g_format = nullptr;

// Replayed records are no new user action. The flag drops again however the
// replay ends: left set, every later edit would go unrecorded and unmarked.
class ReplayScope {
public:
    explicit ReplayScope(bool& flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~ReplayScope() { m_flag = m_before; }
    ReplayScope(const ReplayScope&) = delete;
    ReplayScope& operator=(const ReplayScope&) = delete;

private:
    bool& m_flag;
    bool m_before;
};

}  // namespace

void setDrawingFormat(DrawingFormat* format) { g_format = format; }
DrawingFormat* drawingFormat() { return g_format; }

EntityRef::EntityRef(const Entity& e) : m_handle(e.handle()) {
    if (Document* doc = e.document()) m_doc = doc->selfHandle();
}

Entity* EntityRef::get() {
    auto doc = m_doc.lock();
    return doc ? (*doc)->findEntity(m_handle) : nullptr;
}

const Entity* EntityRef::get() const {
    auto doc = m_doc.lock();
    return doc ? std::as_const(**doc).findEntity(m_handle) : nullptr;
}

Document::Document() : m_self(std::make_shared<Document*>(this)) { reset(); }

Document::~Document() { *m_self = nullptr; }

void Document::reset() {
    forgetRedrawn();
    ++m_revision;
    ++m_untoldRevision;
    m_unannounced = Handle();
    m_widestPen = 0.0;
    m_firstPartEnd = 0;
    m_seed = 0x30;   // lower handles are kept for the fixed objects of a drawing file
    m_nextOrder = 1;
    m_index.clear();
    m_references.clear();
    m_members.clear();
    m_objectHandles.clear();
    m_fileObjects.clear();
    m_fileTableRecords.clear();
    m_fileClasses.clear();
    m_fileHeaderVariables.clear();
    m_dictionaryExtras.clear();
    m_layers = std::make_unique<Table<Layer>>(this, "layer", "0");
    m_textStyles = std::make_unique<Table<TextStyle>>(this, "text style", "STANDARD");
    m_dimStyles = std::make_unique<Table<DimStyle>>(this, "dimension style", "STANDARD");
    m_views = std::make_unique<Table<NamedView>>(this, "view", nullptr);
    m_current = CurrentNames();
    m_settings = DrawingSettings();
    m_blocks.clear();
    m_blocksByName.clear();
    m_modelSpace = std::make_unique<Block>(this, modelSpaceName, Point{});
    m_paperSpace = std::make_unique<Block>(this, paperSpaceName, Point{});
    for (Block* b : {m_modelSpace.get(), m_paperSpace.get()}) {
        b->m_handle = newHandle();
        b->m_beginHandle = newHandle();
        b->m_endHandle = newHandle();
    }
    {
        const ReplayScope scope(m_replaying);   // the fixed records are no user action
        m_layers->add("0");
        m_textStyles->add("STANDARD");
        m_dimStyles->add("STANDARD");
    }
    for (auto& s : m_selectionSets) s->clear();
    clearUndo();
    m_modified = false;
}

void Document::clear() {
    reset();
    m_fileName.clear();
    redrawRequested.raise(Bounds(), true, OrderSpan::all());
}

void Document::swapContent(Document& other) {
    forgetRedrawn();
    other.forgetRedrawn();
    ++m_revision;
    ++other.m_revision;
    ++m_untracked;
    ++other.m_untracked;
    ++m_membershipRevision;
    ++other.m_membershipRevision;
    ++m_untoldRevision;
    ++other.m_untoldRevision;
    std::swap(m_unannounced, other.m_unannounced);
    std::swap(m_widestPen, other.m_widestPen);
    std::swap(m_firstPartEnd, other.m_firstPartEnd);
    std::swap(m_seed, other.m_seed);
    std::swap(m_nextOrder, other.m_nextOrder);
    std::swap(m_index, other.m_index);
    m_references.swapLists(other.m_references);
    m_members.swapLists(other.m_members);
    std::swap(m_objectHandles, other.m_objectHandles);
    std::swap(m_fileObjects, other.m_fileObjects);
    std::swap(m_fileTableRecords, other.m_fileTableRecords);
    std::swap(m_fileClasses, other.m_fileClasses);
    std::swap(m_fileHeaderVariables, other.m_fileHeaderVariables);
    std::swap(m_dictionaryExtras, other.m_dictionaryExtras);
    std::swap(m_layers, other.m_layers);
    std::swap(m_textStyles, other.m_textStyles);
    std::swap(m_dimStyles, other.m_dimStyles);
    std::swap(m_views, other.m_views);
    std::swap(m_current, other.m_current);
    std::swap(m_settings, other.m_settings);
    std::swap(m_modelSpace, other.m_modelSpace);
    std::swap(m_paperSpace, other.m_paperSpace);
    std::swap(m_blocks, other.m_blocks);
    std::swap(m_blocksByName, other.m_blocksByName);
    std::swap(m_readNotes, other.m_readNotes);
    std::swap(m_saveNotes, other.m_saveNotes);
    for (Document* d : {this, &other}) {
        d->m_layers->m_doc = d;
        d->m_textStyles->m_doc = d;
        d->m_dimStyles->m_doc = d;
        d->m_views->m_doc = d;
        d->m_modelSpace->m_doc = d;
        d->m_paperSpace->m_doc = d;
        for (auto& b : d->m_blocks) b->m_doc = d;
    }
}

void Document::open(const std::string& path, bool recovering) {
    if (!g_format) throw CadError("No drawing file format is installed.");
    Document loaded;
    if (recovering) g_format->recover(path, loaded);   // throws before anything of this document changes
    else g_format->read(path, loaded);
    refuseBlockCycle(loaded, path);   // no reading mends it: which insert to drop is not the reader's to guess
    swapContent(loaded);
    for (auto& s : m_selectionSets) s->clear();   // their handles named the other drawing's entities
    clearUndo();
    m_modified = false;
    m_fileName = path;
    redrawRequested.raise(Bounds(), true, OrderSpan::all());
}

void Document::swapWith(Document& other) {
    swapContent(other);
    std::swap(m_fileName, other.m_fileName);
    std::swap(m_modified, other.m_modified);
    std::swap(m_undoSteps, other.m_undoSteps);
    std::swap(m_undoPosition, other.m_undoPosition);
    std::swap(m_openGroup, other.m_openGroup);
    std::swap(m_groupMarks, other.m_groupMarks);
    std::swap(m_editing, other.m_editing);
    m_endedStep = other.m_endedStep = 0;
    for (Document* d : {this, &other}) {
        for (auto& s : d->m_selectionSets) s->clear();   // their handles named the other drawing's entities
        d->redrawRequested.raise(Bounds(), true, OrderSpan::all());
    }
}

bool Document::save() {
    if (m_fileName.empty()) throw CadError("The drawing has no file name yet; save it under a name.");
    return saveAs(m_fileName);
}

bool Document::saveAs(const std::string& path) {
    if (!g_format) throw CadError("No drawing file format is installed.");
    m_saveNotes.clear();
    beforeSave.raise();
    g_format->write(*this, path);
    m_fileName = path;
    // a file that lacks part of the drawing is no reason to close it without asking
    m_modified = !m_saveNotes.empty();
    saved.raise();
    return m_saveNotes.empty();
}

void Document::close() {
    closing.raise();
    clear();
}

// ---- handles

const Entity* Document::findEntity(Handle handle) const { return m_index.find(handle); }

Entity* Document::findEntity(Handle handle) { return m_index.find(handle); }

const Entity* Document::findEntity(std::string_view handleText) const {
    auto h = Handle::fromText(handleText);
    return h ? findEntity(*h) : nullptr;
}

Entity* Document::findEntity(std::string_view handleText) {
    auto h = Handle::fromText(handleText);
    return h ? findEntity(*h) : nullptr;
}

Handle Document::handleSeed() const { return Handle(m_seed); }
namespace {
// The counter must never wrap to 0, the null handle: the last value stays unused.
constexpr std::uint64_t lastHandle = std::numeric_limits<std::uint64_t>::max() - 1;

std::uint64_t takeHandle(std::uint64_t& seed) {
    if (seed > lastHandle) throw CadError("The drawing has used up its handles; no object can be added to it.");
    return seed++;
}

std::uint64_t seedAfter(std::uint64_t seed, Handle used) {
    if (used.value() > lastHandle) throw CadError("The handle " + used.text() + " is beyond the last one a drawing can use.");
    return std::max(seed, used.value() + 1);
}
}  // namespace

Handle Document::newHandle() { return Handle(takeHandle(m_seed)); }

Handle Document::objectHandle(const std::string& key) const {
    auto [it, added] = m_objectHandles.try_emplace(key);
    if (added) {
        try {
            it->second = Handle(takeHandle(m_seed));
        } catch (...) {
            m_objectHandles.erase(it);
            throw;
        }
    }
    return it->second;
}

Handle Document::findObjectHandle(const std::string& key) const {
    const auto it = m_objectHandles.find(key);
    return it == m_objectHandles.end() ? Handle() : it->second;
}

void Document::setHandleSeed(Handle seed) {
    if (seed.value() > lastHandle + 1) throw CadError("The handle seed " + seed.text() + " is beyond the last handle a drawing can use.");
    m_seed = std::max(m_seed, seed.value());
}

void Document::setObjectHandle(const std::string& key, Handle handle) {
    if (!handle) return;
    m_seed = seedAfter(m_seed, handle);
    m_objectHandles[key] = handle;
}

void Document::setTableHandle(Handle& slot, Handle fromFile) {
    if (!fromFile) return;
    m_seed = seedAfter(m_seed, fromFile);
    slot = fromFile;
}

const std::vector<std::pair<std::string, Handle>>& Document::dictionaryExtras(const std::string& key) const {
    static const std::vector<std::pair<std::string, Handle>> none;
    const auto it = m_dictionaryExtras.find(key);
    return it == m_dictionaryExtras.end() ? none : it->second;
}

void Document::addDictionaryExtra(const std::string& key, std::string name, Handle handle) {
    m_dictionaryExtras[key].emplace_back(std::move(name), handle);
}

// ---- current names and settings

void Document::setCurrentName(std::string& slot, const std::string& name) {
    record(std::make_unique<SwapRecord<CurrentNames, true>>(&m_current, m_current));
    slot = name;
}

void Document::setCurrentLayer(const std::string& name) { setCurrentName(m_current.layer, m_layers->at(name).name); }
void Document::setCurrentTextStyle(const std::string& name) { setCurrentName(m_current.textStyle, m_textStyles->at(name).name); }
void Document::setCurrentDimStyle(const std::string& name) { setCurrentName(m_current.dimStyle, m_dimStyles->at(name).name); }

void Document::showAt(Point center, double height, double width) {
    m_settings.viewCenter = center;
    m_settings.viewHeight = height;
    m_settings.viewWidth = width;
}

DrawingSettings& Document::changeSettings() {
    record(std::make_unique<SwapRecord<DrawingSettings, true>>(&m_settings, m_settings));
    return m_settings;
}

// ---- blocks

namespace {
// The one walk over the blocks, for the const and the mutable accessors alike.
template <class B, class Owned>
std::vector<B*> blockList(const Owned& model, const Owned& paper, const std::vector<Owned>& blocks, bool withLayouts) {
    std::vector<B*> out;
    if (withLayouts) out = {model.get(), paper.get()};
    for (const auto& b : blocks) out.push_back(b.get());
    return out;
}
}  // namespace

std::vector<Block*> Document::blocks() { return blockList<Block>(m_modelSpace, m_paperSpace, m_blocks, false); }
std::vector<const Block*> Document::blocks() const {
    return blockList<const Block>(m_modelSpace, m_paperSpace, m_blocks, false);
}
std::vector<Block*> Document::allBlocks() { return blockList<Block>(m_modelSpace, m_paperSpace, m_blocks, true); }
std::vector<const Block*> Document::allBlocks() const {
    return blockList<const Block>(m_modelSpace, m_paperSpace, m_blocks, true);
}

template <class Self>
auto* Document::blockNamed(Self& self, std::string_view name) {
    using B = std::conditional_t<std::is_const_v<Self>, const Block, Block>;
    if (sameName(name, modelSpaceName)) return static_cast<B*>(self.m_modelSpace.get());
    if (sameName(name, paperSpaceName)) return static_cast<B*>(self.m_paperSpace.get());
    const auto it = self.m_blocksByName.find(name);
    return static_cast<B*>(it == self.m_blocksByName.end() ? nullptr : it->second);
}

const Block* Document::findBlock(std::string_view name) const { return blockNamed(*this, name); }
Block* Document::findBlock(std::string_view name) { return blockNamed(*this, name); }

Block& Document::addBlock(const std::string& name, Point basePoint) {
    if (Block* existing = findBlock(name)) return *existing;
    return adoptBlock(name, basePoint, Handle());
}

Block& Document::adoptBlock(const std::string& name, Point basePoint, Handle recordHandle) {
    if (name.empty()) throw CadError("A block needs a name.");
    if (Block* existing = findBlock(name)) return *existing;
    auto block = std::make_unique<Block>(this, name, basePoint);
    block->m_handle = recordHandle && !findEntity(recordHandle) ? recordHandle : newHandle();
    m_seed = seedAfter(m_seed, block->m_handle);
    block->m_beginHandle = newHandle();
    block->m_endHandle = newHandle();
    Block& ref = *block;
    m_blocksByName.emplace(block->name(), block.get());
    m_blocks.push_back(std::move(block));
    record(std::make_unique<BlockPresence>(m_blocks.size() - 1, nullptr, blockShows(ref)));
    return ref;
}

void Document::setBlockFileHandles(Block& b, Handle begin, Handle end, Handle record) {
    setTableHandle(b.m_beginHandle, begin);
    setTableHandle(b.m_endHandle, end);
    setTableHandle(b.m_handle, record);
}

void Document::resolveHandleClashes() {
    // A handle given while reading, to a record that had none, may be one a later record's
    // object noted: the object takes another, written from this map wherever it is named.
    for (auto& [key, h] : m_objectHandles)
        if (findEntity(h)) h = newHandle();
    std::unordered_map<Handle, int> seen;
    for (const auto& [key, h] : m_objectHandles) ++seen[h];
    auto check = [&](Handle& h) {
        if (!h || findEntity(h) || seen[h]++ > 0) h = newHandle();
    };
    for (Block* b : allBlocks()) {
        check(b->m_handle);
        check(b->m_beginHandle);
        check(b->m_endHandle);
    }
    for (auto& l : m_layers->m_items) check(l.handle);
    for (auto& s : m_textStyles->m_items) check(s.handle);
    for (auto& s : m_dimStyles->m_items) check(s.handle);
    for (auto& v : m_views->m_items) check(v.handle);
    for (auto& r : m_fileTableRecords) check(r.handle);
}

void Document::deleteBlock(std::string_view name) {
    const Block* named = findBlock(name);
    auto it = std::find_if(m_blocks.begin(), m_blocks.end(), [&](const auto& b) { return b.get() == named; });
    if (it == m_blocks.end() || emptyForRedraw(**it)) return;
    const auto index = static_cast<std::size_t>(it - m_blocks.begin());
    const bool shows = blockShows(**it);
    std::unique_ptr<Block> parked;
    parkBlock(index, parked, shows);
    record(std::make_unique<BlockPresence>(index, std::move(parked), shows));
}

void Document::parkBlock(std::size_t index, std::unique_ptr<Block>& parked, bool shows) {
    ++m_revision;
    if (shows) ++m_untoldRevision;   // the references to it show nothing now
    else ++m_shapelessChanges;       // nothing draws it
    parked = std::move(m_blocks[index]);
    m_blocksByName.erase(parked->name());
    m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(index));
    parked->forEach([&](const Entity& e) { unindexEntity(e); });
    ++m_removals;
}

void Document::unparkBlock(std::size_t index, std::unique_ptr<Block>& parked, bool shows) {
    ++m_revision;
    if (shows) ++m_untoldRevision;
    else ++m_shapelessChanges;
    parked->forEach([&](Entity& e) {
        indexEntity(e);
        listForLookUps(e);
    });
    m_blocksByName.emplace(parked->name(), parked.get());
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(index), std::move(parked));
}

void BlockPresence::toggle(Document& doc) {
    if (parked) doc.unparkBlock(index, parked, shows);
    else doc.parkBlock(index, parked, shows);
}

// ---- entities

CommonData Document::currentPen() const {
    CommonData c;
    c.layer = m_current.layer;
    c.color = m_settings.currentColor;
    c.penStyle = m_settings.penStyle;
    c.penWidth = m_settings.penWidth;
    c.fillMode = m_settings.fillMode;
    c.fillColor = m_settings.fillColor;
    c.fillBkColor = m_settings.fillBkColor;
    return c;
}

Entity& Document::add(EntityVariant data) {
    refuseBeyondReach(this, data);
    return m_modelSpace->add(EntityValue{currentPen(), std::move(data), {}});
}

Entity& Document::add(EntityVariant data, const std::string& layer) {
    refuseBeyondReach(this, data);
    CommonData pen = currentPen();
    if (const Layer* named = layer.empty() ? nullptr : m_layers->find(layer)) pen.layer = named->name;
    return m_modelSpace->add(EntityValue{std::move(pen), std::move(data), {}});
}

Entity& Document::adoptEntity(Block& block, EntityValue value, Handle handle) {
    return adoptEntity(block, std::make_unique<Entity>(&block, handle, std::move(value)));
}

Entity& Document::adoptEntity(Block& block, std::unique_ptr<Entity> e) {
    ++m_untracked;
    return placeEntity(block, std::move(e));
}

Entity& Document::placeEntity(Block& block, std::unique_ptr<Entity> e) {
    Handle handle = e->m_handle;
    if (!handle || findEntity(handle)) handle = newHandle();
    m_seed = seedAfter(m_seed, handle);
    e->m_block = &block;
    e->m_handle = handle;
    e->m_order = m_nextOrder++;
    Entity& ref = *e;
    insertIntoBlock(block, std::move(e));
    return ref;
}

void Document::reserveEntities(std::size_t count) {
    m_index.reserve(count);
    m_modelSpace->m_entities.reserve(count);
}

void Document::deleteEntity(Entity& entity) {
    if (entity.document() != this) throw CadError("The entity does not belong to this drawing.");
    if (parkForRedraw(entity)) return;
    if (entity.kind() == EntityKind::Insert)   // its attributes go with it
        for (Entity* a : attributesOf(entity)) deleteEntity(*a);
    entity.invalidate();
    Block* block = entity.block();
    const Handle h = entity.handle();
    std::unique_ptr<Entity> taken = takeFromBlock(entity);
    // Told once its step is recorded; a change that is not recorded keeps it alive till then.
    record(std::make_unique<EntityPresence>(block, h, m_replaying ? nullptr : std::move(taken)));
    announce(entityRemoved, entity);
}

void Document::insertIntoBlock(Block& b, std::unique_ptr<Entity> e) {
    ++m_revision;
    ++m_membershipRevision;
    indexEntity(*e);
    Entity& placed = *e;
    listForLookUps(placed);
    if (e->m_gripsShown) b.m_gripped.emplace(std::uint64_t{e->m_order}, e.get());
    widenPen(*e);
    const bool attribute = e->kind() == EntityKind::Attrib;
    b.m_entities.insert(std::move(e));
    if (attribute) ++b.m_attributes;
    noteShapeChange(placed, false);   // once its handle and a walk of its block find it
}

std::unique_ptr<Entity> Document::takeFromBlock(Entity& e) {
    noteShapeChange(e, true);
    Block& b = *e.m_block;
    auto owned = b.m_entities.take(e);
    if (owned && e.kind() == EntityKind::Attrib) --b.m_attributes;
    b.m_gripped.erase(e.m_order);
    ++m_revision;
    ++m_membershipRevision;
    unindexEntity(e);
    ++m_removals;
    return owned;
}

void Document::indexEntity(Entity& e) { m_index.insert(e); }
void Document::unindexEntity(const Entity& e) { m_index.erase(e.handle()); }

namespace {
Entity& recordedEntity(Document& doc, Handle handle) {
    Entity* e = doc.findEntity(handle);
    if (!e) throw StaleUndoStep("The undo step names entity " + handle.text() + ", which the drawing no longer holds.");
    return *e;
}
}  // namespace

void EntityPresence::toggle(Document& doc) {
    if (parked) {
        Entity& e = *parked;
        doc.insertIntoBlock(*block, std::move(parked));
        doc.announce(doc.entityAdded, e);
    } else {
        parked = doc.takeFromBlock(recordedEntity(doc, handle));
        doc.announce(doc.entityRemoved, *parked);
    }
}

void EntityValueRecord::toggle(Document& doc) {
    Entity* e = &recordedEntity(doc, handle);
    doc.noteShapeChange(*e, true);
    e->swapValue(value);   // the record now holds the other state
    ++doc.m_revision;
    doc.announce(doc.entityChanged, *e);
}

void ExtendedDataRecord::toggle(Document& doc) {
    Entity& e = recordedEntity(doc, handle);
    std::swap(e.m_xdata, xdata);   // the record now holds the other state
    doc.listCarrier(e);
}

bool Document::shows(const CommonData& common, const Block* block) const {
    if (block != m_modelSpace.get()) return true;
    if (common.highlight == 2) return false;
    const Layer* layer = m_layers->find(common.layer.str());
    return !layer || (!layer->frozen && layer->on);
}

bool Document::shows(const Entity& e) const { return shows(e.common(), e.block()); }

// ---- selection sets

SelectionSet& Document::selectionSet(const std::string& name) {
    if (SelectionSet* s = findSelectionSet(name)) return *s;
    m_selectionSets.push_back(std::make_unique<SelectionSet>(this, name));
    return *m_selectionSets.back();
}

SelectionSet* Document::findSelectionSet(std::string_view name) {
    for (auto& s : m_selectionSets)
        if (sameName(s->name(), name)) return s.get();
    return nullptr;
}

void Document::removeSelectionSet(std::string_view name) {
    std::erase_if(m_selectionSets, [&](const auto& s) { return sameName(s->name(), name); });
}

std::vector<std::string> Document::selectionSetNames() const {
    std::vector<std::string> out;
    for (const auto& s : m_selectionSets) out.push_back(s->name());
    return out;
}

// ---- undo

void Document::record(std::unique_ptr<UndoRecord> rec) {
    progress::pulse();   // every change of a large edit passes here
    noteChange(rec->toldPerEntity(), rec->shapeless());
    if (m_replaying) {
        ++m_untracked;
        return;
    }
    m_modified = true;
    if (!m_groupMarks.empty()) {
        m_openGroup.push_back(std::move(rec));
        return;
    }
    std::vector<std::unique_ptr<UndoRecord>> step;
    step.push_back(std::move(rec));
    commit(std::move(step), 0);   // changed before it was recorded: the drawing it left is not known
}

void Document::commit(std::vector<std::unique_ptr<UndoRecord>> step, std::uint64_t before) {
    m_endedStep = 0;
    m_undoSteps.resize(m_undoPosition);   // a new step ends the redo tail
    m_undoSteps.push_back({std::move(step), before, contentIdentity()});
    m_undoPosition = m_undoSteps.size();
}

void Document::beginUndoGroup() {
    if (m_groupMarks.empty()) {
        m_modifiedAtGroupStart = m_modified;
        // An edit from anywhere (a pane, a dialog, a drag) says so once it keeps the user waiting.
        m_editing = std::make_unique<progress::Work>("Editing the drawing", progress::Uncounted::ShownAfterDelay);
    }
    m_groupMarks.push_back({m_openGroup.size(), contentIdentity(), m_untracked});
}

void Document::endUndoGroup() {
    if (m_groupMarks.empty()) return;
    const GroupMark mark = m_groupMarks.back();
    m_groupMarks.pop_back();
    if (!m_groupMarks.empty()) return;   // an inner group merges into the outer one
    m_editing.reset();
    if (m_openGroup.empty()) return;  // an empty group is dropped, redo steps stay
    commit(std::move(m_openGroup), identityKept(mark));
    m_openGroup.clear();
    m_unannouncedWas.reset();
    m_endedStep = m_undoPosition;
    m_modifiedBeforeEndedStep = m_modifiedAtGroupStart;
    stepEnded.raise();
}

void Document::endUndoGroupIntoLastStep() {
    if (m_groupMarks.size() != 1) {
        endUndoGroup();
        return;
    }
    const GroupMark mark = m_groupMarks.back();
    m_groupMarks.pop_back();
    m_editing.reset();
    std::vector<std::unique_ptr<UndoRecord>> records = std::move(m_openGroup);
    m_openGroup.clear();
    m_unannouncedWas.reset();
    if (records.empty()) return;   // nothing changed: the redo steps still hold
    m_undoSteps.resize(m_undoPosition);
    if (m_undoSteps.empty()) return;
    UndoStep& last = m_undoSteps.back();
    last.records.insert(last.records.end(), std::make_move_iterator(records.begin()),
                        std::make_move_iterator(records.end()));
    // undone whole, it leads back to where it began only if the group began where it ended
    if (identityKept(mark) != last.after) last.before = 0;
    last.after = contentIdentity();
}

void Document::rollBackUndoGroup() {
    if (m_groupMarks.empty()) return;
    const GroupMark mark = m_groupMarks.back();
    const std::uint64_t from = contentIdentity();
    const auto groupStart = m_openGroup.begin() + static_cast<std::ptrdiff_t>(mark.at);
    std::vector<std::unique_ptr<UndoRecord>> rolledBack(std::make_move_iterator(groupStart),
                                                        std::make_move_iterator(m_openGroup.end()));
    m_openGroup.resize(mark.at);
    const bool outermost = m_groupMarks.size() == 1;
    endUndoGroup();   // closed first: a throwing listener must not leave it open
    replay(rolledBack, true);
    identityBack(from, mark.untracked, from, mark.identity);
    // all of it undone: the drawing is as the group found it, saved or not
    if (outermost) m_modified = m_modifiedAtGroupStart;
}

void Document::undoCommand(std::string_view text) {
    if (sameName(text, "BEGIN")) beginUndoGroup();
    else if (sameName(text, "END")) endUndoGroup();
    else if (text.empty()) undo();
    else throw CadError("Undo knows \"BEGIN\", \"END\" and the empty text, not \"" + std::string(text) + "\".");
}

void Document::withdrawLastStep() {
    if (!m_groupMarks.empty()) throw CadError("An undo group is still open.");
    if (!canUndo()) return;
    UndoStep step = std::move(m_undoSteps[m_undoPosition - 1]);
    const bool ended = m_endedStep == m_undoPosition;
    m_undoSteps.resize(--m_undoPosition);
    m_endedStep = 0;
    m_modified = ended ? m_modifiedBeforeEndedStep : true;
    replayStep(step, true);
}

std::vector<Handle> Document::lastStepEntities() const {
    std::vector<Handle> handles;
    if (!canUndo()) return handles;
    for (const auto& rec : m_undoSteps[m_undoPosition - 1].records) {
        if (const auto* value = dynamic_cast<const EntityValueRecord*>(rec.get())) handles.push_back(value->handle);
        else if (const auto* carried = dynamic_cast<const ExtendedDataRecord*>(rec.get())) handles.push_back(carried->handle);
        else if (const auto* presence = dynamic_cast<const EntityPresence*>(rec.get())) handles.push_back(presence->handle);
    }
    return handles;
}

std::optional<std::vector<Handle>> Document::lastStepEntitiesSince(std::uint64_t state) const {
    if (!state || !canUndo() || !m_groupMarks.empty()) return std::nullopt;
    const UndoStep& last = m_undoSteps[m_undoPosition - 1];
    if (last.before != state || last.after != contentIdentity()) return std::nullopt;
    std::vector<Handle> handles;
    std::vector<const void*> others;   // changed beside the entities, and back as the step found them
    std::vector<Handle> added;         // not there before the step
    for (const auto& rec : last.records) {
        if (const auto* value = dynamic_cast<const EntityValueRecord*>(rec.get())) handles.push_back(value->handle);
        else if (const auto* carried = dynamic_cast<const ExtendedDataRecord*>(rec.get())) handles.push_back(carried->handle);
        else if (const auto* presence = dynamic_cast<const EntityPresence*>(rec.get())) {
            if (!presence->parked && std::ranges::find(handles, presence->handle) == handles.end())
                added.push_back(presence->handle);
            handles.push_back(presence->handle);
        }
        else if (!rec->changedState()) return std::nullopt;
        // the first record of each holds it as the step found it (a layer unlocked and locked again)
        else if (std::ranges::find(others, rec->changedState()) != others.end()) continue;
        else if (!rec->stateAsBefore()) return std::nullopt;
        else others.push_back(rec->changedState());
    }
    // one the step added and removed again is in neither drawing
    std::erase_if(handles, [&](Handle h) { return !findEntity(h.text()) && std::ranges::find(added, h) != added.end(); });
    return handles;
}

std::vector<std::string> Document::lastStepEarlierLayers(Handle entity) const {
    std::vector<std::string> layers;
    if (!canUndo()) return layers;
    // Each record holds the state the step replaced; a removed entity is parked as it was.
    for (const auto& rec : m_undoSteps[m_undoPosition - 1].records) {
        std::string layer;
        if (const auto* value = dynamic_cast<const EntityValueRecord*>(rec.get()); value && value->handle == entity)
            layer = static_cast<const std::string&>(value->value.common.layer);
        else if (const auto* presence = dynamic_cast<const EntityPresence*>(rec.get());
                 presence && presence->handle == entity && presence->parked)
            layer = presence->parked->layer();
        else
            continue;
        if (std::find(layers.begin(), layers.end(), layer) == layers.end()) layers.push_back(std::move(layer));
    }
    return layers;
}

const ExtendedData* Document::lastStepEarlierXData(Handle entity) const {
    if (!canUndo()) return nullptr;
    for (const auto& rec : m_undoSteps[m_undoPosition - 1].records) {   // the first holds it as the step found it
        if (const auto* value = dynamic_cast<const EntityValueRecord*>(rec.get()); value && value->handle == entity)
            return &value->value.xdata;
        if (const auto* x = dynamic_cast<const ExtendedDataRecord*>(rec.get()); x && x->handle == entity) return &x->xdata;
    }
    return nullptr;
}

const EntityValue* Document::lastStepEarlierValue(Handle entity) const {
    if (!canUndo()) return nullptr;
    for (const auto& rec : m_undoSteps[m_undoPosition - 1].records)   // the first holds it as the step found it
        if (const auto* value = dynamic_cast<const EntityValueRecord*>(rec.get()); value && value->handle == entity)
            return &value->value;
    return nullptr;
}

bool Document::lastStepShapeless() const {
    if (!canUndo()) return false;
    return std::ranges::all_of(m_undoSteps[m_undoPosition - 1].records, [](const auto& rec) {
        const bool entityRecord = rec->toldPerEntity();
        return rec->shapeless() && rec->keepsNames() && (!entityRecord || dynamic_cast<const ExtendedDataRecord*>(rec.get()));
    });
}

std::uint64_t Document::lastStepFrom() const {
    if (!canUndo()) return 0;
    const UndoStep& last = m_undoSteps[m_undoPosition - 1];
    return last.after && last.after == contentIdentity() ? last.before : 0;
}

// A step naming an entity the drawing no longer holds throws StaleUndoStep: nothing of it is
// taken, and the steps beyond it on that side, out of reach now, are dropped.
bool Document::undo() {
    if (!m_groupMarks.empty()) throw CadError("An undo group is still open.");
    if (!canUndo()) return false;
    const bool wasModified = m_modified;
    m_modified = true;
    m_endedStep = 0;
    try {
        replayStep(m_undoSteps[--m_undoPosition], true);
    } catch (const StaleUndoStep&) {
        m_modified = wasModified;
        m_undoSteps.erase(m_undoSteps.begin(), m_undoSteps.begin() + static_cast<std::ptrdiff_t>(m_undoPosition) + 1);
        m_undoPosition = 0;
        throw;
    }
    return true;
}

bool Document::redo() {
    if (!m_groupMarks.empty()) throw CadError("An undo group is still open.");
    if (!canRedo()) return false;
    const bool wasModified = m_modified;
    m_modified = true;
    m_endedStep = 0;
    try {
        replayStep(m_undoSteps[m_undoPosition], false);
    } catch (const StaleUndoStep&) {
        m_modified = wasModified;
        m_undoSteps.resize(m_undoPosition);
        throw;
    }
    ++m_undoPosition;
    return true;
}

void Document::replayStep(UndoStep& step, bool backwards) {
    const std::uint64_t from = contentIdentity();
    const std::uint64_t untracked = m_untracked;
    replay(step.records, backwards);
    if (backwards) identityBack(from, untracked, step.after, step.before);
    else identityBack(from, untracked, step.before, step.after);
}

void Document::replay(std::vector<std::unique_ptr<UndoRecord>>& records, bool backwards) {
    std::exception_ptr firstError;
    std::exception_ptr stale;
    // A step of model-space entities, each told of, repaints where they were and are, as the
    // edit did, however many they are: in a few areas, which a view paints whole where they
    // cover most of it. Layers and settings swapped with them (a view switch undone) are each
    // view's to compare with its picture. Any other step repaints the whole drawing.
    bool inPlace = true;
    ChangedAreas touched, touchedUnseen;   // where an entity shows, and where it drew on a hidden layer
    bool entitiesOnly = true;   // every record an entity's: none touched, nothing shows anew
    const auto cover = [&](const UndoRecord& rec) {
        entitiesOnly = entitiesOnly && rec.toldPerEntity();
        if (!inPlace || rec.shapeless()) return;   // nothing to paint anew
        const Entity* e = rec.toldPerEntity() ? rec.entity(*this) : nullptr;
        if (e && !e->block()->isLayout()) return;   // told where its block's references draw, as it changes
        inPlace = e && e->block() == m_modelSpace.get();
        if (inPlace) (shows(*e) ? touched : touchedUnseen).add(shapeBounds(*e), e->order());
    };
    {
        const ReplayScope scope(m_replaying);
        const std::size_t n = records.size();
        auto at = [&](std::size_t i) -> UndoRecord& { return *records[backwards ? n - 1 - i : i]; };
        auto toggle = [&](UndoRecord& rec) {
            progress::pulse();
            noteChange(rec.toldPerEntity(), rec.shapeless());
            cover(rec);
            rec.toggle(*this);
            cover(rec);
        };
        for (std::size_t i = 0; i < n && !stale; ++i) {
            try {
                toggle(at(i));
            } catch (const StaleUndoStep&) {
                // Taken half, the step would leave a drawing no step names: the records
                // already toggled go back, and the drawing stays as it was.
                stale = std::current_exception();
                inPlace = false;
                for (std::size_t j = i; j-- > 0;) {
                    try {
                        toggle(at(j));
                    } catch (...) {
                        // a listener's failure; the record itself is toggled back
                    }
                }
            } catch (...) {
                if (!firstError) firstError = std::current_exception();
                inPlace = false;
            }
        }
    }
    if (inPlace) {
        for (const ChangedAreas::Area& a : touched.areas()) requestRepaint(a.bounds, true, a.orders);
        for (const ChangedAreas::Area& a : touchedUnseen.areas()) requestRepaint(a.bounds, false, a.orders);
        if (!entitiesOnly) layersOrSettingsSwapped.raise();
    } else
        redrawRequested.raise(Bounds(), true, OrderSpan::all());
    if (stale) std::rethrow_exception(stale);
    if (firstError) std::rethrow_exception(firstError);
}

void Document::clearUndo() {
    m_endedStep = 0;
    m_undoSteps.clear();
    m_undoPosition = 0;
    m_openGroup.clear();
    m_unannouncedWas.reset();
    m_groupMarks.clear();
    m_editing.reset();
}

}  // namespace cad
