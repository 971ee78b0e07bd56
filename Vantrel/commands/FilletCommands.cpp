#include "commands/FilletCommands.h"

#include "cad/commands/CadControl.h"
#include "cad/model/Document.h"
#include "commands/CommandFramework.h"
#include "commands/DraftingSupport.h"
#include "core/drawing/GeometryQueries.h"

#include <QString>

#include <functional>

namespace Actions {

namespace {

constexpr const char* kFilletCanceled = "Fillet canceled.";
constexpr const char* kNotALine = "Selected entity is not a line.";

struct Pick {
    cad::EntityRef entity;
    cad::Point at;
};

// The entity picked, or nothing with the refusal written when it is missing or locked.
std::optional<Pick> pickUnlocked(const char* prompt) {
    showCADPrompt(prompt);
    cad::InputAnswer a = cadInput().pickEntity();
    if (!a.given() || !a.entity) {
        writeLine(kNothingSelected);
        return std::nullopt;
    }
    if (onLockedLayer(*a.entity.get())) {
        writeLine(kLockedEntities);
        return std::nullopt;
    }
    return Pick{a.entity, a.point};
}

void showNormal(cad::EntityRef& ref) {
    if (cad::Entity* e = ref.get()) setDisplayMode(*e, 0);
}

std::optional<double> askRadius(cad::Point base) {
    showCADPrompt("Fillet radius : ");
    return cadInput().getDistance(base);
}

// Asks the radius from base, then rounds the polyline in one undo group.
void roundPolyline(cad::EntityRef& polyline, cad::Point base, const std::function<void(double)>& round) {
    const std::optional<double> rad = askRadius(base);
    if (!rad) {
        writeLine(kFilletCanceled);
        return;
    }
    cad::Entity* pl = polyline.get();
    if (!pl) return;   // gone while the radius was asked
    CommandUndoGroup group;
    round(*rad);
}

std::vector<cad::Point> verticesOf(const cad::Entity& pl) { return pl.data<cad::PolylineData>().vertices; }

}  // namespace

void filletEntity() {
    resetCAD();
    std::optional<Pick> first = pickUnlocked("First Entity :");
    if (!first) return;
    cad::Entity& fig1 = *first->entity.get();
    if (fig1.kind() == cad::EntityKind::Polyline) {
        filletPolyline(fig1);
        return;
    }
    if (fig1.kind() != cad::EntityKind::Line) {
        writeLine(kNotALine);
        return;
    }
    setDisplayMode(fig1, 1);
    std::optional<Pick> second = pickUnlocked("Second Entity : ");
    if (second && second->entity->kind() != cad::EntityKind::Line) {
        writeLine(kNotALine);
        second.reset();
    }
    if (!second) {
        showNormal(first->entity);
        return;
    }
    setDisplayMode(*second->entity.get(), 1);
    const std::optional<double> rad = askRadius(first->at);
    showNormal(first->entity);
    showNormal(second->entity);
    if (!rad) {
        writeLine(kFilletCanceled);
        return;
    }
    cad::Entity* fig1Now = first->entity.get();
    cad::Entity* fig2Now = second->entity.get();
    if (!fig1Now || !fig2Now) return;   // gone while the radius was asked
    CommandUndoGroup group;
    cad::Entity* new_arc = nullptr;
    if (!cadCommands().filletLines(*rad, *fig1Now, first->at, *fig2Now, second->at, &new_arc)) {
        writeLine("Couldn't fillet entities.");
        return;
    }
    if (new_arc) setDisplayMode(*new_arc, 0);
}

void filletPolyline(cad::Entity& pl) {
    if (pl.vertexCount() < 3) {
        writeLine("Selected polyline doesn't have enough points to fillet.");
        return;
    }
    cad::EntityRef polyline(pl);
    showCADPrompt("Fillet All vertices or one vertex (all/one) :");
    // Enter alone is an answer here (all vertices); only a cancel ends the command
    const cad::InputAnswer answer = cadInput().ask({cad::InputKind::Text, {}, std::nullopt, {}, true});
    if (answer.status == cad::InputStatus::Cancelled) return;
    const std::string all_or_one = QString::fromStdString(answer.text).toUpper().toStdString();
    if (!polyline) return;
    if (all_or_one.empty() || all_or_one == "A" || all_or_one == "ALL") {
        roundPolyline(polyline, pl.vertex(1), [&pl](double rad) { cadCommands().filletAllVertices(pl, rad); });
        return;
    }
    showCADPrompt("Select vertex : ");
    const std::optional<cad::Point> pt = cadInput().getPoint();
    if (!pt) {
        writeLine(kFilletCanceled);
        return;
    }
    if (!polyline) return;
    double min_distance = 0.0;
    const int min_dist_idx = Functions::findPolylineVertex(verticesOf(pl), *pt, min_distance);
    const int count = pl.vertexCount();
    if (!(min_dist_idx > 0 && min_dist_idx < count - 1)) {
        writeLine("Invalid vertex selected.");
        return;
    }
    roundPolyline(polyline, pl.vertex(min_dist_idx),
                  [&pl, min_dist_idx](double rad) { cadCommands().filletVertex(pl, rad, min_dist_idx); });
}

}  // namespace Actions
