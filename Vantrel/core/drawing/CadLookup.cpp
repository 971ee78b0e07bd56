#include "core/drawing/CadLookup.h"

#include "core/errors/VtError.h"
#include "core/text/Blanks.h"

namespace {

[[noreturn]] void refuse(const std::string& handle, const std::string& what) {
    throw VtError(vtErrDamagedComponent, "Functions.createFromHandle",
                  "its handle \"" + handle.substr(0, 16) + "\" names " + what);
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

}  // namespace

void HeldEntities::hold(const cad::Entity& entity, const std::string& handle) {
    if (m_reader.empty()) return;
    const auto [it, added] = m_holders.try_emplace(entity.handle(), m_reader);
    if (!added && it->second != m_reader) refuse(handle, "an entity of " + it->second);
}

void HeldEntities::clear() {
    m_reader.clear();
    m_holders.clear();
}

namespace Functions {

cad::Entity* findEntityFromHandle(cad::Document& doc, const std::string& hdl) {
    if (cad::Entity* ent = doc.findEntity(hdl)) return ent;
    const std::string_view trimmed = withoutBlanks(hdl);
    if (trimmed.empty() || trimmed.front() != '0') return nullptr;
    return doc.findEntity(trimmed.substr(1));
}

void checkStoredHandle(cad::Document& doc, const std::string& handle, bool bound, HeldEntities& held) {
    if (withoutBlanks(handle).empty()) return;   // nothing stored
    if (const cad::Entity* entity = findEntityFromHandle(doc, handle)) {
        if (!bound) refuse(handle, "an entity of another kind");
        held.hold(*entity, handle);
        return;
    }
    const std::optional<cad::Handle> parsed = cad::Handle::parse(withoutBlanks(handle));
    if (!parsed || !*parsed) refuse(handle, "no entity");
    if (namesTableRecord(doc, *parsed)) refuse(handle, "a table record");
    if (*parsed >= doc.handleSeed()) refuse(handle, "no entity");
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
