#include "cad/commands/CadCommands.h"

#include "cad/geom/Fillet.h"
#include "cad/input/JobCodes.h"

namespace cad {

namespace {

// Through setValue, which holds the result to the drawing's reach.
void setData(Entity& e, EntityVariant data) {
    EntityValue v = e.value();
    v.data = std::move(data);
    e.setValue(std::move(v));
}

}  // namespace

bool CadCommands::filletLines(double radius, Entity& first, Point pick1, Entity& second, Point pick2, Entity** newArc) {
    if (newArc) *newArc = nullptr;
    CadJob job(m_input, job::FilletLines);
    Document* doc = document(job);
    if (!doc || anyLocked(job, {&first, &second})) return false;
    const auto* l1 = first.as<LineData>();
    const auto* l2 = second.as<LineData>();
    if (!l1 || !l2 || &first == &second) return job.fail(error::InvalidEntity);
    if (radius < 0.0) return job.fail(error::InvalidParameters);
    const auto f = geom::filletLines(*l1, pick1, *l2, pick2, radius);
    if (!f) return job.fail(error::InvalidParameters);
    return edit(job, *doc, [&] {
        // Each told of before the next changes: a change not told of before another entity's
        // costs the views a rebuild of their spatial index.
        setData(first, f->first);
        first.update();
        setData(second, f->second);
        second.update();
        if (f->arc) {
            Entity& arc = doc->add(*f->arc);   // a new entity: the current layer and pen
            if (newArc) *newArc = &arc;
        }
    });
}

bool CadCommands::filletAllVertices(Entity& polyline, double radius) {
    CadJob job(m_input, job::FilletAllVertices);
    Document* doc = document(job);
    if (!doc || anyLocked(job, {&polyline})) return false;
    const auto* p = polyline.as<PolylineData>();
    if (!p || p->splineFlag != SplineFlag::Straight) return job.fail(error::InvalidEntity);
    if (radius <= 0.0) return job.fail(error::InvalidParameters);
    PolylineData rounded = *p;
    if (geom::filletAllVertices(rounded, radius) == 0) return job.fail(error::InvalidParameters);
    return edit(job, *doc, [&] {
        setData(polyline, std::move(rounded));
        polyline.update();
    });
}

bool CadCommands::filletVertex(Entity& polyline, double radius, int vertex) {
    CadJob job(m_input, job::FilletVertex);
    Document* doc = document(job);
    if (!doc || anyLocked(job, {&polyline})) return false;
    const auto* p = polyline.as<PolylineData>();
    if (!p || p->splineFlag != SplineFlag::Straight) return job.fail(error::InvalidEntity);
    PolylineData rounded = *p;
    if (!geom::filletVertex(rounded, vertex, radius)) return job.fail(error::InvalidParameters);
    return edit(job, *doc, [&] {
        setData(polyline, std::move(rounded));
        polyline.update();
    });
}

}  // namespace cad
