// Editing operations of the document that work on several entities or tables at once.
#include "cad/model/BlockCycle.h"
#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "cad/model/EditReach.h"
#include "progress/Stopping.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cad {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

/// The name a drawing file gets as a block: its base name up to the first ".".
std::string blockNameOfFile(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

/// The file to read for a drawing named by a caller: the DXF of that base name
/// whatever extension was named, since the shipped drawings are DXF files.
std::filesystem::path resolveDrawingFile(const std::string& path) {
    std::filesystem::path p(path);
    const std::string ext = lower(p.extension().string());
    if (ext == ".dxf" && std::filesystem::exists(p)) return p;
    for (const char* candidate : {".dxf", ".DXF"}) {
        auto q = p;
        q.replace_extension(candidate);
        if (std::filesystem::exists(q)) return q;
    }
    if (ext == ".dwg")
        throw CadError("The drawing \"" + path + "\" is a DWG file; DWG drawings are not supported. Save it as DXF.");
    throw MissingBlockError("The drawing file \"" + path + "\" does not exist.");
}

/// Whether the references of from reach a block named name, at any depth.
bool reachesBlockNamed(const Document& doc, const Block& from, const std::string& name) {
    std::vector<const Block*> open{&from};
    std::unordered_map<const Block*, bool> seen{{&from, true}};
    while (!open.empty()) {
        const Block* block = open.back();
        open.pop_back();
        for (int i = 0; i < block->count(); ++i) {
            const auto* ins = block->entityAt(i)->as<InsertData>();
            const Block* inner = ins ? doc.findBlock(ins->blockName) : nullptr;
            if (!inner || !seen.emplace(inner, true).second) continue;
            if (lower(inner->name()) == lower(name)) return true;
            open.push_back(inner);
        }
    }
    return false;
}

template <class T> void copyMissing(const Table<T>& from, Table<T>& into, std::string_view name) {
    const T* record = from.find(name);
    if (!record || into.find(name)) return;
    T copy = *record;
    // the handles its groups kept as read name records of the other drawing
    std::erase_if(copy.fileGroups, [](const FileTag& t) { return namesHandle(t.code); });
    into.addCopy(record->name, std::move(copy));
}

/// The blocks of from an entity shows: a reference's, its dimension style's arrow.
std::vector<const Block*> blocksNamed(const Document& from, const InsertData* ins, const DimensionData* dim) {
    std::vector<const Block*> out;
    if (const Block* b = ins ? from.findBlock(ins->blockName) : nullptr) out.push_back(b);
    if (const DimStyle* style = dim ? from.dimStyles().find(dim->styleName) : nullptr; style && !style->arrowBlock.empty())
        if (const Block* arrow = from.findBlock(style->arrowBlock)) out.push_back(arrow);
    return out;
}

/// The blocks of from that source shows, at any depth, each once and after every block it
/// shows itself. Walked with a stack of its own: how deep blocks nest is the file's to choose.
std::vector<const Block*> blocksBelow(const Document& from, const Block& source) {
    const auto namedIn = [&](const Block& b) {
        std::vector<const Block*> named;
        b.forEach([&](const Entity& e) {
            for (const Block* inner : blocksNamed(from, e.as<InsertData>(), e.as<DimensionData>())) named.push_back(inner);
        });
        return named;
    };
    struct Step {
        const Block* block;
        std::vector<const Block*> named;
        std::size_t next = 0;
    };
    std::vector<const Block*> order;
    std::unordered_set<const Block*> seen{&source};
    std::vector<Step> path{{&source, namedIn(source)}};
    while (!path.empty()) {
        Step& step = path.back();
        if (step.next == step.named.size()) {
            if (step.block != &source) order.push_back(step.block);
            path.pop_back();
            continue;
        }
        const Block* inner = step.named[step.next++];
        if (seen.insert(inner).second) path.push_back({inner, namedIn(*inner)});
    }
    return order;
}

/// What an entity of from names (layer, block, styles) copied into `into` where missing, so
/// the copy is whole there; a name that means something only in from is dropped from value.
void bringAlong(const Document& from, Document& into, EntityValue& value) {
    copyMissing(from.layers(), into.layers(), value.common.layer);
    for (const Block* b : blocksNamed(from, std::get_if<InsertData>(&value.data), std::get_if<DimensionData>(&value.data)))
        into.copyBlock(*b);
    if (const auto* t = std::get_if<TextData>(&value.data)) copyMissing(from.textStyles(), into.textStyles(), t->styleName);
    if (const auto* a = std::get_if<AttribData>(&value.data)) copyMissing(from.textStyles(), into.textStyles(), a->styleName);
    if (auto* d = std::get_if<DimensionData>(&value.data)) {
        if (const DimStyle* style = from.dimStyles().find(d->styleName)) {
            copyMissing(from.textStyles(), into.textStyles(), style->textStyle);
            copyMissing(from.dimStyles(), into.dimStyles(), d->styleName);
        }
        // Its picture is a block of the other drawing, whose name may mean another here:
        // a save draws it a picture of its own.
        d->geometryBlock.clear();
    }
}

}  // namespace

Entity& Document::addInsert(const std::string& blockNameOrPath, Point insertionPoint, double xScale, double yScale,
                            double rotation, const std::string& layer) {
    Block* block = nullptr;
    if (!blockNameOrPath.empty() && blockNameOrPath.front() == '=') block = &loadBlockFile(blockNameOrPath.substr(1));
    else block = findBlock(blockNameOrPath);
    if (!block || block->isLayout()) throw MissingBlockError("There is no block \"" + blockNameOrPath + "\".");
    InsertData d;
    d.blockName = block->name();
    d.insertionPoint = insertionPoint;
    d.xScale = xScale;
    d.yScale = yScale;
    d.rotation = rotation;
    return add(std::move(d), layer);
}

Block& Document::loadBlockFile(const std::string& path) {
    const std::string name = blockNameOfFile(path);
    if (Block* existing = findBlock(name)) return *existing;
    if (name.empty()) throw MissingBlockError("\"" + path + "\" names no drawing file.");
    if (!drawingFormat()) throw MissingBlockError("No drawing file format is installed.");
    Document source;
    const std::filesystem::path file = resolveDrawingFile(path);
    drawingFormat()->read(file, source);
    refuseBlockCycle(source, file.string());
    // Its own blocks are copied by name: one named as the drawing would make the copy insert itself.
    if (reachesBlockNamed(source, source.modelSpace(), name))
        throw DamagedDrawingError("The drawing \"" + file.string() + "\" inserts a block of its own name \"" + name +
                                  "\", which would insert itself.");
    Block& block = copyBlockAs(source.modelSpace(), name, source.settings().basePoint);
    block.m_sourcePath = path;
    return block;
}

Entity& Document::addCopy(const Entity& source, Block* into) {
    if (!into) into = m_modelSpace.get();
    const Document* from = source.document();
    EntityValue value = source.value();
    if (from && from != this) bringAlong(*from, *this, value);
    if (auto* a = std::get_if<AttribData>(&value.data)) a->owner = 0;
    Entity& copy = into->add(std::move(value));
    if (from && source.kind() == EntityKind::Insert)
        for (Entity* a : attributesOf(source)) {
            EntityValue av = a->value();
            std::get<AttribData>(av.data).owner = copy.handle().value();
            into->add(std::move(av));
        }
    return copy;
}

Block& Document::copyBlock(const Block& source) { return copyBlockAs(source, source.name(), source.basePoint()); }

Block& Document::copyBlockAs(const Block& source, const std::string& name, Point basePoint) {
    if (Block* existing = findBlock(name)) return *existing;
    const auto copyInto = [&](Block& copy, const Block& from) {
        for (Entity* e : from.entities())
            if (const auto* a = e->as<AttribData>(); !a || a->owner == 0) addCopy(*e, &copy);   // owned ones come with their insert
    };
    // The blocks it shows first, each before those that show it: every copy then finds its
    // blocks here, and no copy waits on another's, however deep they nest.
    if (const Document* from = source.document(); from && from != this)
        for (const Block* inner : blocksBelow(*from, source))
            if (!findBlock(inner->name())) copyInto(addBlock(inner->name(), inner->basePoint()), *inner);
    Block& copy = addBlock(name, basePoint);
    copyInto(copy, source);
    return copy;
}

void Document::stopPoint() const {
    if (m_stoppable > 0 && !m_replaying) progress::stopPoint();
}

void Document::transform(const std::vector<Entity*>& entities, const Matrix& m) {
    for (Entity* e : entities) {
        stopPoint();
        if (e) e->transform(m);
    }
}

std::vector<Entity*> Document::mirror(const std::vector<Entity*>& entities, Point a, Point b, bool deleteSource) {
    Matrix m;
    m.mirror(a, b);
    std::set<std::uint64_t> inserts;
    for (Entity* e : entities)
        if (e && e->kind() == EntityKind::Insert) inserts.insert(e->handle().value());
    std::vector<Entity*> copies;
    for (Entity* e : entities) {
        stopPoint();
        if (!e) continue;
        if (const auto* at = e->as<AttribData>(); at && inserts.count(at->owner)) continue;   // goes with its insert
        refuseBeyondReach(*e, m);   // named by the entity copied
        Entity& copy = addCopy(*e, e->block());
        const std::size_t before = copies.size();
        copies.push_back(&copy);
        if (copy.kind() == EntityKind::Insert)
            for (Entity* a : attributesOf(copy)) copies.push_back(a);
        for (std::size_t i = before; i < copies.size(); ++i) copies[i]->transform(m);
    }
    if (deleteSource)
        for (Entity* e : entities) {
            stopPoint();
            if (e && findEntity(e->handle()) == e) deleteEntity(*e);
        }
    return copies;
}

std::vector<Entity*> Document::explode(Entity& entity) {
    std::vector<Entity*> parts;
    Block* owner = entity.block();
    const CommonData pen = entity.common();
    auto addLine = [&](Point p, Point q) {
        parts.push_back(&owner->add(EntityValue{pen, LineData{p, q}, {}}));
    };
    if (const auto* ins = entity.as<InsertData>()) {
        // An array's cells are no entities of their own, and may be a thousand million: it stays
        // whole, as an entity that does not explode.
        if (isArray(*ins)) return parts;
        const Block* block = findBlock(ins->blockName);
        if (!block) throw CadError("The block \"" + ins->blockName + "\" of the reference is missing.");
        const Matrix m = blockReferenceMatrix(*ins, block->basePoint());
        for (Entity* e : block->entities()) {
            if (e->kind() == EntityKind::Attrib) continue;   // definitions only show through references
            Entity& part = addCopy(*e, owner);
            if (part.layer() == "0") part.changeCommon().layer = pen.layer;
            part.transform(m);
            parts.push_back(&part);
        }
    } else if (const auto* pl = entity.as<PolylineData>()) {
        const auto pts = displayedPoints(*pl);
        for (std::size_t i = 1; i < pts.size(); ++i) addLine(pts[i - 1], pts[i]);
        if (pl->closed() && pl->splineFlag == SplineFlag::Straight && pts.size() > 2) addLine(pts.back(), pts.front());
    } else if (const auto* r = entity.as<RectData>()) {
        const auto corners = rectangleCorners(r->insertionPoint, r->width, r->height, r->rotation);
        for (std::size_t i = 0; i < 4; ++i) addLine(corners[i], corners[(i + 1) % 4]);
    } else {
        return parts;
    }
    deleteEntity(entity);
    return parts;
}

int Document::purge(const std::vector<std::string>& keepBlocks, const std::vector<std::string>& keepLayers) {
    int removed = 0;
    for (bool again = true; again;) {
        again = false;
        std::set<std::string> usedBlocks, usedLayers{"0"}, usedText{"STANDARD"}, usedDim{"STANDARD"};
        auto note = [](std::set<std::string>& s, const std::string& n) { s.insert(lower(n)); };
        note(usedLayers, m_current.layer);
        for (const auto& n : keepBlocks) note(usedBlocks, n);
        for (const auto& n : keepLayers) note(usedLayers, n);
        note(usedText, m_current.textStyle);
        note(usedDim, m_current.dimStyle);
        auto scan = [&](const Entity& e) {
            note(usedLayers, e.layer());
            if (!e.common().hatchBlock.empty()) note(usedBlocks, e.common().hatchBlock);
            if (const auto* i = e.as<InsertData>()) note(usedBlocks, i->blockName);
            if (const auto* t = e.as<TextData>()) note(usedText, t->styleName);
            if (const auto* a = e.as<AttribData>()) note(usedText, a->styleName);
            if (const auto* d = e.as<DimensionData>()) note(usedDim, d->styleName);
        };
        for (const Block* b : allBlocks()) b->forEach(scan);
        for (const auto& d : m_dimStyles->items()) note(usedText, d.textStyle);
        for (const auto& d : m_dimStyles->items())
            if (!d.arrowBlock.empty()) note(usedBlocks, d.arrowBlock);
        for (Block* b : blocks())
            if (!usedBlocks.count(lower(b->name()))) {
                deleteBlock(b->name());
                ++removed;
                again = true;   // its entities may have kept others in use
            }
        if (again) continue;
        // All unused records of a table go at once: removed one by one, each would keep a
        // copy of the whole table for undo.
        auto purgeTable = [&](auto& table, const std::set<std::string>& used) {
            removed += table.removeIf([&](const auto& item) { return !used.count(lower(item.name)); });
        };
        purgeTable(*m_layers, usedLayers);
        purgeTable(*m_textStyles, usedText);
        purgeTable(*m_dimStyles, usedDim);
    }
    return removed;
}

}  // namespace cad
