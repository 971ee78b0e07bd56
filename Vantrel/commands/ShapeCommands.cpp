#include "commands/ShapeCommands.h"

#include "cad/commands/CadControl.h"
#include "cad/model/Document.h"
#include "cad/model/EditReach.h"
#include "cad/model/UndoGroup.h"
#include "commands/CommandFramework.h"
#include "commands/DraftingSupport.h"
#include "commands/SelectionCommands.h"
#include "document/AppClass.h"

#include <exception>

namespace Actions {

void copyShape(bool invert) {
    resetCAD();
    const cad::Entity* poly1 = firstPolyline(getMainSelectionSet());
    if (!poly1) {
        writeLine(kNoPolylineSelected);
        return;
    }
    cad::EntityRef source(*poly1);
    showCADPrompt("Select polyline to modify : ");
    cad::InputAnswer picked = cadInput().pickEntity();
    if (!picked.given() || !picked.entity) {
        writeLine(kNothingSelected);
        return;
    }
    cad::Entity& poly2 = *picked.entity.get();
    if (onLockedLayer(poly2)) {
        writeLine(kLockedEntities);
        return;
    }
    if (poly2.kind() != cad::EntityKind::Polyline) {
        writeLine("Selected entity is not a polyline.");
        return;
    }
    if (!source) return;   // gone while the target was picked
    const cad::PolylineData shape = source->data<cad::PolylineData>();
    if (shape.vertices.empty() || poly2.vertexCount() == 0) return;   // no first vertex to line up
    CommandUndoGroup group;
    const cad::Point v0_1_xyz = shape.vertices.front();
    const cad::Point v0_2_xyz = poly2.vertex(0);
    const cad::Point dv_xyz = v0_1_xyz - v0_2_xyz;
    cad::PolylineData& target = poly2.change<cad::PolylineData>();
    target.vertices = shape.vertices;
    // the arcs between the vertices come with the shape, turning the other way when mirrored
    target.bulges = shape.bulges;
    if (invert)
        for (double& b : target.bulges) b = -b;
    if (target.widths.size() != 2 * target.vertices.size()) target.widths.clear();
    for (cad::Point& v_xyz : target.vertices) {
        const double y = v_xyz.y;
        v_xyz.x -= dv_xyz.x;
        v_xyz.y = invert ? y - dv_xyz.y - 2.0 * (y - v0_1_xyz.y) : y - dv_xyz.y;
        v_xyz.z -= dv_xyz.z;
    }
    poly2.update();
    poly2.invalidate();
    theApp->CAD->redraw();
}

void scaleEntities2D() {
    cad::SelectionSet* selected = guardedSelection(true, kNoEntitiesSelected);
    if (!selected) return;
    cad::SelectionSet& GripSelSet = *selected;
    cad::CadInput& input = cadInput();
    showCADPrompt("Reference Point : ");
    const std::optional<cad::Point> ref = input.getPoint();
    if (!ref) return;
    // From the scale vector on, a cancel or a failure ends the command quietly.
    try {
        showCADPrompt("Scale Vector : ");
        const std::optional<cad::Point> svec = input.getPoint({}, ref);
        if (!svec) return;
        cad::Matrix tm;
        tm.translate(-ref->x, -ref->y, 0.0).scale(svec->x, svec->y, 1.0).translate(ref->x, ref->y, 0.0);
        CommandUndoGroup group;
        hideGrips();
        try {
            ScreenUpdatesOff painting;
            cad::UndoGroup step(activeDocument());   // taken back whole where one result is refused
            activeDocument().transform(GripSelSet.entities(), tm);
        } catch (const cad::BeyondReach& refusal) {
            writeLine(refusal.what());
        }
        theApp->CAD->redraw();
        showGrips();
    } catch (const std::exception&) {
    }
}

}  // namespace Actions
