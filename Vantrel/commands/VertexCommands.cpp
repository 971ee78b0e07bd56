#include "commands/VertexCommands.h"

#include "cad/commands/CadControl.h"
#include "cad/model/Document.h"
#include "commands/CommandFramework.h"
#include "commands/DraftingSupport.h"
#include "core/drawing/GeometryQueries.h"
#include "core/text/NumberText.h"

namespace Actions {

namespace {

struct VertexPick {
    cad::Entity* polyline;
    cad::Point pt;
};

// The steps both commands share: the polyline, its lock, and the picked point echoed on
// the prompt's line. Nothing when refused or cancelled.
template <class Check>
std::optional<VertexPick> pickOnPolyline(const char* prompt, Check refuses) {
    resetCAD();
    cad::Entity* pl = firstPolyline(getMainSelectionSet());
    if (!pl) {
        writeLine(kNoPolylineSelected);
        return std::nullopt;
    }
    if (onLockedLayer(*pl)) {
        writeLine(kLockedEntities);
        return std::nullopt;
    }
    if (refuses(*pl)) return std::nullopt;
    cad::EntityRef held(*pl);
    showCADPrompt(prompt);
    const std::optional<cad::Point> pt = cadInput().getPoint();
    if (!pt) return std::nullopt;
    write(Functions::real2String(pt->x) + ", " + Functions::real2String(pt->y));
    pl = held.get();
    if (!pl) return std::nullopt;   // gone while the point was picked
    return VertexPick{pl, *pt};
}

}  // namespace

void insertPolylineVertex() {
    const auto pick = pickOnPolyline("Please select point for new vertex: ", [](const cad::Entity&) { return false; });
    if (!pick) return;
    cad::Entity& pl = *pick->polyline;
    const cad::PolylineData& data = pl.data<cad::PolylineData>();
    double d = 0.0;
    int i = Functions::findPolylineSegment(data.vertices, pick->pt, d);
    // A closed polyline draws its closing edge as any other: a vertex put there follows the last.
    if (data.closed() && data.vertices.size() > 2) {
        double closing = 0.0;
        Functions::findPolylineSegment({data.vertices.back(), data.vertices.front()}, pick->pt, closing);
        if (closing < d) {
            d = closing;
            i = static_cast<int>(data.vertices.size()) - 1;
        }
    }
    const double tolerance = cadControl().pixelSize() * 2.0 * cadInput().pickSize();
    if (!(d < tolerance && i >= 0)) {
        writeLine("Selected point is not on polyline.");
        return;
    }
    CommandUndoGroup group;
    cadCommands().insertVertex(pl, i, pick->pt);
}

void deletePolylineVertex() {
    const auto pick = pickOnPolyline("Please select vertex to delete: ", [](const cad::Entity& pl) {
        // one vertex fewer must still leave a line: two vertices open, three closed
        const int least = pl.data<cad::PolylineData>().closed() ? 3 : 2;
        if (pl.vertexCount() > least) return false;
        writeLine("Selected polyline doesn't have enough points to delete a vertex.");
        return true;
    });
    if (!pick) return;
    cad::Entity& pl = *pick->polyline;
    double d = 0.0;
    const int j = Functions::findPolylineVertex(pl.data<cad::PolylineData>().vertices, pick->pt, d);
    const double tolerance = pl.length() * 0.25 / pl.vertexCount();
    if (!(d < tolerance && j >= 0)) {
        writeLine("Selected point is not near polyline.");
        return;
    }
    CommandUndoGroup group;
    cadCommands().removeVertex(pl, j);
}

}  // namespace Actions
