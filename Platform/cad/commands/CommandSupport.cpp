#include "cad/commands/CadCommands.h"

#include "cad/input/JobCodes.h"
#include "cad/model/EditReach.h"
#include "cad/model/UndoGroup.h"

namespace cad {

Document* CadCommands::document(CadJob& job) {
    Document* doc = m_input.document();
    if (!doc) job.fail(error::NoDocument);
    return doc;
}

bool CadCommands::layerLocked(const std::string& layer) const {
    const Document* doc = m_input.document();
    const Layer* l = doc ? doc->layers().find(layer) : nullptr;
    return l && l->locked == 1;
}

bool CadCommands::anyLocked(CadJob& job, const std::vector<Entity*>& entities) {
    for (const Entity* e : entities)
        if (layerLocked(e->layer())) {
            job.fail(error::PermissionDenied);
            return true;
        }
    return false;
}

Document* CadCommands::documentToDrawIn(CadJob& job) {
    Document* doc = document(job);
    if (!doc || !layerLocked(doc->currentLayer())) return doc;
    job.fail(error::PermissionDenied);
    return nullptr;
}

std::optional<CadCommands::Selection> CadCommands::selection(CadJob& job, SelectionSet& set, bool lockedAllowed) {
    Document* doc = document(job);
    if (!doc) return std::nullopt;
    std::vector<Entity*> entities = set.entities();
    if (entities.empty()) {
        job.fail(error::NoSelection);
        return std::nullopt;
    }
    if (!lockedAllowed && anyLocked(job, entities)) return std::nullopt;
    return Selection{doc, std::move(entities)};
}

std::optional<Point> CadCommands::askPoint(CadJob& job, const Given<Point>& given, const char* prompt,
                                           const std::optional<Point>& base) {
    if (given) return given;
    if (job.cancelled()) return std::nullopt;
    const InputAnswer a = m_input.ask({InputKind::Point, prompt, base});
    return a.given() ? std::optional<Point>(a.point) : std::nullopt;
}

std::optional<double> CadCommands::askDistance(CadJob& job, const Given<double>& given, const char* prompt,
                                               const std::optional<Point>& base) {
    if (given) return given;
    if (job.cancelled()) return std::nullopt;
    const InputAnswer a = m_input.ask({InputKind::Distance, prompt, base});
    return a.given() ? std::optional<double>(a.value) : std::nullopt;
}

std::optional<double> CadCommands::askAngle(CadJob& job, const Given<double>& given, const char* prompt, Point base) {
    if (given) return given;
    if (job.cancelled()) return std::nullopt;
    const InputAnswer a = m_input.ask({InputKind::Angle, prompt, base});
    return a.given() ? std::optional<double>(a.value) : std::nullopt;
}

bool CadCommands::edit(CadJob& job, Document& doc, const std::function<void()>& change) {
    try {
        UndoGroup group(doc);   // rolled back by the refusal, or by a stop, on its way out
        const Document::StoppableEdits stoppable(doc);
        change();
    } catch (const BeyondReach& refusal) {
        return job.refuse(refusal);
    }
    return job.finish();
}

bool CadCommands::deleteSet(CadJob& job, Document& doc, SelectionSet& set) {
    return edit(job, doc, [&] {
        for (Entity* e : set.entities()) {   // walked afresh: an insert takes its attributes along
            doc.stopPoint();
            doc.deleteEntity(*e);
        }
    });
}

bool CadCommands::editInChain(CadJob& job, const std::function<void()>& change) {
    try {
        change();
        return true;
    } catch (const BeyondReach& refusal) {
        m_input.raiseJobError(job.number(), error::BeyondReach, QString::fromStdString(refusal.what()));
        return false;
    }
}

std::vector<Entity*> CadCommands::replaceEntity(Entity& e, const std::vector<EntityVariant>& parts) {
    Block* block = e.block();
    std::vector<Entity*> out;
    for (const EntityVariant& part : parts) out.push_back(&block->add(EntityValue{e.common(), part, e.xdata()}));
    block->document()->deleteEntity(e);
    return out;
}

}  // namespace cad
