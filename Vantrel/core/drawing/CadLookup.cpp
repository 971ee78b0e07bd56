#include "core/drawing/CadLookup.h"

#include "core/errors/VtError.h"
#include "core/text/Blanks.h"

namespace {

[[noreturn]] void refuse(const std::string& handle, const std::string& key, const std::string& what,
                         const std::string& heldUnder = {}) {
    throw StoredHandleRefusal("Functions.createFromHandle",
                              "its handle \"" + handle.substr(0, 16) + "\" under \"" + key + "\" names " + what, key,
                              what, heldUnder);
}

/// Whether a layer, style, view or block record of the drawing has that handle.
bool namesTableRecord(const cad::Document& doc, cad::Handle handle) {
    const auto in = [&](const auto& table) {
        for (const auto& record : table.items())
            if (record.handle == handle) return true;
        return false;
    };
    if (in(doc.layers()) || in(doc.textStyles()) || in(doc.dimStyles()) || in(doc.views())) return true;
    for (const cad::Block* block : doc.allBlocks())
        if (block->handle() == handle) return true;
    for (const cad::FileRecord& record : doc.fileTableRecords())
        if (record.handle == handle) return true;
    return false;
}

/// Why a component cannot take the entity as one of its own, drawn in a view; empty when it can.
/// Only the model space is drawn, and only a view's own layer is shown in that view and
/// mirrored with it: taken from elsewhere, the component would be saved half drawn.
std::string outsideTheViews(const cad::Entity& entity) {
    if (!entity.block() || entity.block()->name() != cad::Document::modelSpaceName)
        return "an entity outside the model space";
    const std::string_view layer = entity.layer();
    const bool viewLayer = layer.starts_with("TOP-") || layer.starts_with("SIDE-") || layer.starts_with("FRONT-");
    if (!viewLayer || layer.ends_with("MIRROR"))
        return "an entity on the layer \"" + entity.layer() + "\", which no view draws as a component's";
    return {};
}

}  // namespace

StoredHandleRefusal::StoredHandleRefusal(std::string source, std::string description, std::string key,
                                         std::string names, std::string heldUnder)
    : VtError(vtErrDamagedComponent, std::move(source), std::move(description)),
      m_key(std::move(key)),
      m_names(std::move(names)),
      m_heldUnder(std::move(heldUnder)) {}

StoredHandleRefusal::StoredHandleRefusal(const StoredHandleRefusal& refusal, std::string description)
    : VtError(refusal.number(), refusal.source(), std::move(description)),
      m_key(refusal.m_key),
      m_names(refusal.m_names),
      m_heldUnder(refusal.m_heldUnder) {}

void HeldEntities::hold(const cad::Entity& entity, const std::string& handle, const std::string& key) {
    if (m_reader.empty()) return;
    if (const std::string outside = outsideTheViews(entity); !outside.empty()) refuse(handle, key, outside);
    const auto [it, added] = m_holders.try_emplace(entity.handle(), Holder{m_reader, key});
    if (added) return;
    const Holder& holder = it->second;
    if (holder.component != m_reader) refuse(handle, key, "an entity of " + holder.component);
    if (holder.key != key) refuse(handle, key, "the entity it stores under \"" + holder.key + "\"", holder.key);
}

void HeldEntities::claim(const std::string& record, const std::string& key) {
    const auto [it, added] = m_records.try_emplace(record, Holder{m_reader, key});
    if (!added)
        throw VtError(vtErrDamagedComponent, "HeldEntities.claim",
                      "its key \"" + key + "\" links " + record + ", which \"" + it->second.key + "\" links too");
}

void HeldEntities::lose(const std::string& key) {
    if (!m_reader.empty()) m_lost.push_back({m_reader, key});
}

std::vector<std::string> HeldEntities::lostBy(const std::string& component) const {
    std::vector<std::string> keys;
    for (const Holder& lost : m_lost)
        if (lost.component == component) keys.push_back(lost.key);
    return keys;
}

void HeldEntities::clear() {
    m_reader.clear();
    m_holders.clear();
    m_records.clear();
    m_lost.clear();
}

namespace Functions {

cad::Entity* findEntityFromHandle(cad::Document& doc, const std::string& hdl) {
    if (cad::Entity* ent = doc.findEntity(hdl)) return ent;
    const std::string_view trimmed = withoutBlanks(hdl);
    if (trimmed.empty() || trimmed.front() != '0') return nullptr;
    return doc.findEntity(trimmed.substr(1));
}

void checkStoredHandle(cad::Document& doc, const std::string& handle, const std::string& key, bool bound,
                       HeldEntities& held) {
    if (withoutBlanks(handle).empty()) return;   // nothing stored
    if (const cad::Entity* entity = findEntityFromHandle(doc, handle)) {
        if (!bound) refuse(handle, key, "an entity of another kind");
        held.hold(*entity, handle, key);
        return;
    }
    const std::optional<cad::Handle> parsed = cad::Handle::parse(withoutBlanks(handle));
    if (!parsed || !*parsed) refuse(handle, key, "no entity");
    if (namesTableRecord(doc, *parsed)) refuse(handle, key, "a table record");
    if (*parsed >= doc.handleSeed()) refuse(handle, key, "no entity");
}

void selectWithGrips(cad::Document& doc, const cad::Entity& ent) {
    cad::Entity* held = doc.findEntity(ent.handle());
    if (!held) return;
    cad::SelectionSet& set = doc.selectionSet(kGripSelectionSet);
    held->setGripsShown(true);
    held->invalidate();
    set.add(*held);
    set.highlight = true;
}

bool handleMatches(const IEntityWrapper* obj, const std::string& handle) {
    return obj != nullptr && obj->handleMatches(handle);
}

cad::Block* findBlock(const std::string& bname, cad::Document& doc) {
    std::size_t start = bname.rfind('\\');
    if (start == std::string::npos) start = bname.rfind('/');
    start = start == std::string::npos ? 0 : start + 1;
    const std::size_t dot = bname.find('.', start);
    const std::string name = bname.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    for (cad::Block* bl : doc.blocks())
        if (bl->name() == name) return bl;
    return nullptr;
}

}  // namespace Functions

namespace Macros {

void freeNamedBlock(cad::Document& doc, const std::string& Name) {
    if (cad::Block* blk = doc.findBlock(Name); blk && !blk->isLayout()) doc.deleteBlock(blk->name());
}

void clearBlock(cad::Block& blk) {
    for (cad::Entity* fig : blk.entities()) blk.remove(*fig);
}

}  // namespace Macros
