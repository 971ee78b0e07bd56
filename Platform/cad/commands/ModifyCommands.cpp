#include "cad/commands/CadCommands.h"

#include "cad/commands/Prompts.h"
#include "cad/geom/Edit.h"
#include "cad/input/JobCodes.h"
#include "cad/model/EditReach.h"
#include "cad/model/EntityRoom.h"
#include "cad/model/UndoGroup.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace cad {

namespace {

/// The words on an array too large for the drawing: rows (and the columns of those rows) of
/// the selected entities, and the entities they would make.
std::string tooManyEntities(std::optional<int> rowsBefore, int count, std::int64_t selected, std::int64_t made,
                            std::int64_t held, std::int64_t most) {
    const std::string cells = rowsBefore ? std::to_string(*rowsBefore) + " rows and " + std::to_string(count) + " columns"
                                         : std::to_string(count) + " rows";
    return cells + " of " + std::to_string(selected) + (selected == 1 ? " entity" : " entities") + " would make " +
           std::to_string(made) + " entities; the drawing holds " + std::to_string(held) + " and can hold " +
           std::to_string(most) + ".";
}

}  // namespace

bool CadCommands::transformSet(int jobNumber, SelectionSet& set, Given<Point> base, Given<Point> to, bool copies) {
    CadJob job(m_input, jobNumber);
    const auto chosen = selection(job, set, true);
    if (!chosen) return false;
    Document* doc = chosen->doc;
    const std::vector<Entity*>& entities = chosen->entities;
    if (!copies && anyLocked(job, entities)) return false;
    const auto from = askPoint(job, base, prompt::BasePoint);
    if (!from) return false;
    const auto target = askPoint(job, to, prompt::SecondPoint, from);
    if (!target) return false;
    Matrix m;
    m.translate(target->x - from->x, target->y - from->y, target->z - from->z);
    return edit(job, *doc, [&] {
        std::vector<Entity*> moving = entities;
        if (copies) {
            moving.clear();
            for (Entity* e : entities) {
                doc->stopPoint();
                refuseBeyondReach(*e, m);   // named by the entity copied
                moving.push_back(&doc->addCopy(*e, e->block()));
            }
        }
        doc->transform(moving, m);
    });
}

bool CadCommands::move(SelectionSet& set, Given<Point> from, Given<Point> to) {
    return transformSet(job::Move, set, from, to, false);
}

bool CadCommands::copy(SelectionSet& set, Given<Point> from, Given<Point> to) {
    return transformSet(job::Copy, set, from, to, true);
}

bool CadCommands::mirror(SelectionSet& set, Given<Point> a, Given<Point> b, Given<bool> deleteSource) {
    CadJob job(m_input, job::Mirror);
    const auto chosen = selection(job, set, true);
    if (!chosen) return false;
    Document* doc = chosen->doc;
    const std::vector<Entity*>& entities = chosen->entities;
    const auto p1 = askPoint(job, a, prompt::MirrorFirst);
    if (!p1) return false;
    const auto p2 = askPoint(job, b, prompt::MirrorSecond, p1);
    if (!p2) return false;
    if (distance(*p1, *p2) <= 0.0) return job.fail(error::InvalidParameters);
    bool remove = false;
    if (deleteSource) {
        remove = *deleteSource;
    } else {
        if (job.cancelled()) return false;
        const InputAnswer yn = m_input.ask({InputKind::Text, prompt::DeleteSource, std::nullopt, {"Yes", "No"}, true});
        if (yn.status == InputStatus::Cancelled) return false;
        if (yn.status == InputStatus::Given) return job.fail(error::InvalidParameters);
        remove = yn.status == InputStatus::Keyword && yn.text == "Yes";
    }
    if (remove && anyLocked(job, entities)) return false;
    return edit(job, *doc, [&] { doc->mirror(entities, *p1, *p2, remove); });
}

bool CadCommands::array(SelectionSet& set, Given<int> rows, Given<int> columns, Given<double> rowDistance,
                        Given<double> columnDistance) {
    CadJob job(m_input, job::Array);
    const auto chosen = selection(job, set, true);
    if (!chosen) return false;
    Document* doc = chosen->doc;
    const std::vector<Entity*>& entities = chosen->entities;
    // A count whose cells, with the rows before it, would hold more entities than the drawing
    // can is refused at its prompt, saying how many, and asked again.
    const std::int64_t held = entitiesHeld(*doc), most = mostEntities();
    const auto selected = static_cast<std::int64_t>(entities.size());
    auto count = [&](const Given<int>& given, const char* prompt, std::optional<int> rowsBefore) -> std::optional<int> {
        for (;;) {
            const auto v = askDistance(job, given ? Given<double>(*given) : std::nullopt, prompt);
            if (!v) return std::nullopt;
            if (*v < 1.0 || *v != std::floor(*v) || *v > 100000.0) return 0;
            const auto n = static_cast<int>(*v);
            std::int64_t made = 0;
            if (__builtin_mul_overflow(std::int64_t{n} * rowsBefore.value_or(1) - 1, selected, &made))
                made = std::numeric_limits<std::int64_t>::max();
            if (made <= most - held) return n;
            m_input.raiseJobNote(job.number(), QString::fromStdString(tooManyEntities(rowsBefore, n, selected, made, held, most)));
            if (given) return 0;
        }
    };
    const auto r = count(rows, prompt::Rows, std::nullopt);
    if (!r) return false;
    const auto c = count(columns, prompt::Columns, *r);
    if (!c) return false;
    if (*r < 1 || *c < 1) return job.fail(error::InvalidParameters);
    double dy = 0.0, dx = 0.0;
    if (*r > 1) {
        const auto v = askDistance(job, rowDistance, prompt::RowDistance);
        if (!v) return false;
        dy = *v;
    }
    if (*c > 1) {
        const auto v = askDistance(job, columnDistance, prompt::ColumnDistance);
        if (!v) return false;
        dx = *v;
    }
    return edit(job, *doc, [&] {
        for (int i = 0; i < *r; ++i)
            for (int j = 0; j < *c; ++j) {
                if (i == 0 && j == 0) continue;
                Matrix m;
                m.translate(j * dx, i * dy, 0.0);
                std::vector<Entity*> copies;
                for (Entity* e : entities) {
                    doc->stopPoint();
                    refuseBeyondReach(*e, m);   // named by the entity copied
                    copies.push_back(&doc->addCopy(*e, e->block()));
                }
                doc->transform(copies, m);
            }
    });
}

bool CadCommands::rotate(SelectionSet& set, Given<Point> base, Given<double> angle) {
    CadJob job(m_input, job::Rotate);
    const auto chosen = selection(job, set, false);
    if (!chosen) return false;
    Document* doc = chosen->doc;
    const std::vector<Entity*>& entities = chosen->entities;
    const auto b = askPoint(job, base, prompt::BasePoint);
    if (!b) return false;
    const auto a = askAngle(job, angle, prompt::RotationAngle, *b);
    if (!a) return false;
    Matrix m;
    m.translate(-b->x, -b->y, 0.0).rotateZ(*a).translate(b->x, b->y, 0.0);
    return edit(job, *doc, [&] { doc->transform(entities, m); });
}

bool CadCommands::scale(SelectionSet& set, Given<Point> base, Given<double> factor) {
    CadJob job(m_input, job::Scale);
    const auto chosen = selection(job, set, false);
    if (!chosen) return false;
    Document* doc = chosen->doc;
    const std::vector<Entity*>& entities = chosen->entities;
    const auto b = askPoint(job, base, prompt::BasePoint);
    if (!b) return false;
    const auto f = askDistance(job, factor, prompt::ScaleFactor, b);
    if (!f) return false;
    if (*f <= 0.0) return job.fail(error::InvalidParameters);
    return edit(job, *doc, [&] {
        for (Entity* e : entities) {
            doc->stopPoint();
            e->scale(*b, *f);
        }
    });
}

bool CadCommands::erase(SelectionSet& set) {
    CadJob job(m_input, job::Erase);
    const auto chosen = selection(job, set, false);
    if (!chosen) return false;
    return deleteSet(job, *chosen->doc, set);
}

std::vector<Entity*> CadCommands::explode(Entity& e) {
    CadJob job(m_input, job::Explode);
    Document* doc = document(job);
    if (!doc || anyLocked(job, {&e})) return {};
    std::vector<Entity*> parts;
    edit(job, *doc, [&] { parts = doc->explode(e); });
    return parts;
}

bool CadCommands::pickAndEdit(SelectionSet& set, int jobNumber, const char* prompt, bool trimming) {
    CadJob job(m_input, jobNumber);
    Document* doc = document(job);
    if (!doc) return false;
    std::vector<const Entity*> edges;
    for (Entity* e : set.entities()) edges.push_back(e);
    if (edges.empty()) return job.fail(error::NoSelection);
    UndoGroup group(*doc);   // every pick of the run in one step
    int edited = 0;
    for (;;) {
        const InputAnswer a = m_input.ask({InputKind::Entity, prompt, std::nullopt, {}, true});
        if (!a.given()) break;
        Entity* target = doc->findEntity(a.entity.handle());   // edited through its document
        if (!target) continue;
        if (anyLocked(job, {target})) return false;
        if (trimming) {
            const auto parts = geom::trim(*target, edges, a.point);
            if (!parts) {
                m_input.raiseJobError(jobNumber, error::InvalidEntity);
                continue;
            }
            replaceEntity(*target, *parts);
        } else {
            const auto longer = geom::extend(*target, edges, a.point);
            if (!longer) {
                m_input.raiseJobError(jobNumber, error::InvalidEntity);
                continue;
            }
            EntityValue v = target->value();
            v.data = *longer;
            if (!editInChain(job, [&] { target->setValue(std::move(v)); })) continue;
            target->update();
        }
        // an edge trimmed away or replaced no longer bounds the next pick
        edges.clear();
        for (Entity* e : set.entities()) edges.push_back(e);
        ++edited;
    }
    if (edited == 0) return false;
    return job.finish();   // Escape keeps the picks already made, as in a chain
}

bool CadCommands::trim(SelectionSet& edges) { return pickAndEdit(edges, job::Trim, prompt::TrimObject, true); }

bool CadCommands::extend(SelectionSet& boundaries) {
    return pickAndEdit(boundaries, job::Extend, prompt::ExtendObject, false);
}

bool CadCommands::breakEntity(Given<EntityRef> target, Given<Point> first, Given<Point> second) {
    CadJob job(m_input, job::Break);
    Document* doc = document(job);
    if (!doc) return false;
    EntityRef picked;
    if (target) {
        picked = *target;
    } else {
        const InputAnswer a = m_input.ask({InputKind::Entity, prompt::BreakObject});
        if (!a.given()) return false;
        picked = a.entity;
    }
    Entity* e = picked.get();
    if (!e) return job.fail(error::InvalidEntity);
    if (anyLocked(job, {e})) return false;
    if (!e->as<LineData>() && !e->as<ArcData>() && !e->as<CircleData>()) return job.fail(error::InvalidEntity);
    const auto p1 = askPoint(job, first, prompt::FirstBreakPoint);
    if (!p1) return false;
    const auto p2 = askPoint(job, second, prompt::SecondBreakPoint, p1);
    if (!p2) return false;
    e = picked.get();   // the waits may have let it go
    if (!e) return job.fail(error::InvalidEntity);
    const auto parts = geom::breakBetween(*e, *p1, *p2);
    if (!parts) return job.fail(error::InvalidParameters);
    UndoGroup group(*doc);
    replaceEntity(*e, *parts);
    return job.finish();
}

}  // namespace cad
