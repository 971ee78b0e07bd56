#include "commands/InquiryCommands.h"

#include "cad/commands/CadControl.h"
#include "cad/model/Document.h"
#include "commands/CommandFramework.h"
#include "core/numerics/Functions.h"
#include "core/text/NumberText.h"
#include "core/text/PropertyTexts.h"

#include <cmath>
#include <optional>

namespace Actions {

namespace {

// Parted as the properties pane parts a point's coordinates, so the text types back as the point.
std::string coordinates(const cad::Point& p) {
    return Functions::real2String(p.x) + Functions::pointSeparator() + " " + Functions::real2String(p.y);
}

// An angle or an area is no length: where the drawing writes lengths in feet and
// inches it is written as a plain number.
std::string nonLength(double value) {
    const int units = activeDocument().settings().linearUnits;
    return units == 3 || units == 4 ? Macros::formatNumber(value) : Functions::real2String(value);
}

}  // namespace

void measurePoint() {
    resetCAD();
    showCADPrompt("Please select point: ");
    const std::optional<cad::Point> p = cadControl().input().getPoint();
    if (!p) return;
    writeLine("Point Coordinates = " + coordinates(*p));
}

void measureDistance() {
    resetCAD();
    cad::CadInput& input = cadControl().input();
    showCADPrompt("Please select starting point: ");
    const std::optional<cad::Point> p1 = input.getPoint();
    if (p1) write(coordinates(*p1));
    showCADPrompt("End point: ");
    // Without a first point there is no rubber line to draw from.
    const std::optional<cad::Point> p2 = input.getPoint({}, p1);
    if (p2) write(coordinates(*p2));
    if (!p1 || !p2) return;
    const double dx = p2->x - p1->x;
    const double dy = p2->y - p1->y;
    const double dz = p2->z - p1->z;
    const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double angle = Functions::atan2(dy, dx) * 180.0 / kCommandPi;
    writeLine("Delta X = " + Functions::real2String(dx) + "     Delta Y = " + Macros::formatNumber(dy));
    writeLine("Distance = " + Functions::real2String(distance) + "     Angle = " + nonLength(angle));
}

void measureArea() {
    resetCAD();
    cad::Document& doc = activeDocument();
    const int before = doc.modelSpace().count();
    const bool wasModified = doc.isModified();
    // Everything the outline does to the drawing is rolled back with this group.
    doc.beginUndoGroup();
    try {
        const bool drawn = cadControl().commands().drawPolyline();
        const auto entities = doc.modelSpace().entities();
        cad::Entity* outline = drawn && doc.modelSpace().count() > before && !entities.empty() ? entities.back() : nullptr;
        if (outline && outline->as<cad::PolylineData>()) {
            outline->change<cad::PolylineData>().flag |= 1;
            outline->update();
            writeLine("Area = " + nonLength(outline->area()) +
                      "     Perimeter = " + Functions::real2String(outline->length()));
            outline->invalidate();
        }
    } catch (...) {
        doc.rollBackUndoGroup();
        doc.setModified(wasModified);
        throw;
    }
    doc.rollBackUndoGroup();
    doc.setModified(wasModified);
}

}  // namespace Actions
