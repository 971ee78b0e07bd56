#include "cad/commands/CadCommands.h"

#include "cad/input/JobCodes.h"
#include "cad/model/Grips.h"
#include "cad/model/UndoGroup.h"

namespace cad {

bool CadCommands::insertVertex(Entity& polyline, int segment, Point at) {
    CadJob job(m_input, job::InsertVertex);
    Document* doc = document(job);
    if (!doc || anyLocked(job, {&polyline})) return false;
    if (!polyline.as<PolylineData>()) return job.fail(error::InvalidEntity);
    if (segment < 0 || segment >= polyline.vertexCount()) return job.fail(error::InvalidParameters);
    return edit(job, *doc, [&] {
        polyline.insertVertex(segment + 1, at);
        polyline.update();
    });
}

bool CadCommands::removeVertex(Entity& polyline, int vertex) {
    CadJob job(m_input, job::RemoveVertex);
    Document* doc = document(job);
    if (!doc || anyLocked(job, {&polyline})) return false;
    const auto* p = polyline.as<PolylineData>();
    if (!p) return job.fail(error::InvalidEntity);
    // fewer would leave no line to draw: two for an open polyline, three for a closed one
    const int least = p->closed() ? 3 : 2;
    if (vertex < 0 || vertex >= polyline.vertexCount() || polyline.vertexCount() <= least)
        return job.fail(error::InvalidParameters);
    UndoGroup group(*doc);
    polyline.removeVertex(vertex);
    polyline.update();
    return job.finish();
}

bool CadCommands::moveGrips(Entity& e, const std::vector<int>& indexes, double dx, double dy) {
    return moveGrips({{&e, indexes}}, dx, dy);
}

bool CadCommands::moveGrips(const std::vector<std::pair<Entity*, std::vector<int>>>& grips, double dx, double dy) {
    CadJob job(m_input, job::MoveGrips);
    Document* doc = document(job);
    if (!doc) return false;
    for (const auto& [e, indexes] : grips) {
        if (anyLocked(job, {e})) return false;
        const int count = static_cast<int>(gripPoints(*e).size());
        for (int i : indexes)
            if (i < 0 || i >= count) return job.fail(error::InvalidParameters);
    }
    return edit(job, *doc, [&] {
        for (const auto& [e, indexes] : grips) {
            cad::moveGrips(*e, indexes, dx, dy);
            e->update();
        }
    });
}

}  // namespace cad
