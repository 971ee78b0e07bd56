#include "explorer/InUseChecks.h"

#include "cad/model/Document.h"
#include "cad/model/TableReferences.h"

namespace {

/// The first entity, model space first, for which uses is true; nullptr for none.
template <class F>
const cad::Entity* firstUse(const cad::Document& doc, F uses) {
    const cad::Entity* found = nullptr;
    for (const cad::Block* b : doc.allBlocks()) {
        b->forEach([&](const cad::Entity& e) {
            if (!found && uses(e)) found = &e;
        });
        if (found) return found;
    }
    return nullptr;
}

bool namesBlock(const cad::Entity& e, std::string_view block) {
    if (!e.common().hatchBlock.empty() && cad::sameName(e.common().hatchBlock, block)) return true;
    if (const auto* i = e.as<cad::InsertData>()) return cad::sameName(i->blockName, block);
    if (const auto* d = e.as<cad::DimensionData>()) return !d->geometryBlock.empty() && cad::sameName(d->geometryBlock, block);
    return false;
}

}  // namespace

bool LayerExistsinEntities(const cad::Document& doc, std::string_view cLayer) {
    return firstUse(doc, [&](const cad::Entity& e) { return cad::refersTo(e, cad::TableKind::Layer, cLayer); }) != nullptr;
}

bool DimStyleExistsinEntities(const cad::Document& doc, std::string_view cDimStyle) {
    return firstUse(doc, [&](const cad::Entity& e) { return cad::refersTo(e, cad::TableKind::DimStyle, cDimStyle); }) != nullptr;
}

bool TextStyleExistsinEntities(const cad::Document& doc, std::string_view cTextStyle) {
    if (firstUse(doc, [&](const cad::Entity& e) { return cad::refersTo(e, cad::TableKind::TextStyle, cTextStyle); })) return true;
    for (const cad::DimStyle& d : doc.dimStyles().items())
        if (cad::sameName(d.textStyle, cTextStyle)) return true;
    return false;
}

bool BlockExistsinEntities(const cad::Document& doc, std::string_view block_name, const cad::Entity** drawingUse) {
    const cad::Entity* use = firstUse(doc, [&](const cad::Entity& e) { return namesBlock(e, block_name); });
    if (drawingUse) *drawingUse = use && use->block() == &doc.modelSpace() ? use : nullptr;
    if (use) return true;
    for (const cad::DimStyle& d : doc.dimStyles().items())
        if (!d.arrowBlock.empty() && cad::sameName(d.arrowBlock, block_name)) return true;
    return false;
}
