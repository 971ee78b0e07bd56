/*
 * Waits for a picked point and turns it into model coordinates, provided the design asked about is
 * current both before and after the wait. An empty point with designGone false means that nothing
 * was picked.
 */
#include "document/DesignPick.h"

#include "document/AppClass.h"
#include "document/ICadControl.h"
#include "document/drawing.h"

#include <memory>

DesignPick pickForDesign(const drawing& design, const std::string& prompt) {
    DesignPick pick;
    const std::weak_ptr<drawing> asked = theApp ? theApp->current_drawing() : nullptr;
    if (asked.lock().get() != &design) {
        pick.designGone = true;
        return pick;
    }
    const std::optional<cad::Point> picked = theApp->CAD ? theApp->CAD->getPoint(prompt) : std::nullopt;
    const std::shared_ptr<drawing> shown = theApp ? theApp->current_drawing() : nullptr;
    // The weak pointer lets the design be closed during the wait. This test must precede any use
    // of design, which may then be a dangling reference.
    if (!shown || shown != asked.lock()) {
        pick.designGone = true;
        return pick;
    }
    if (picked) pick.point = modelPointOfPick(design.current_view, *picked, design.drawing_scale);
    return pick;
}

Point3 modelPointOfPick(const std::string& view, const Point3& picked, double drawing_scale) {
    Point3 p = picked;
    if (view == "TOP") {
        p = {picked.x, picked.y, 0.0};
    } else if (view == "SIDE") {
        p = {picked.x, 0.0, picked.y};
    } else if (view == "FRONT") {
        // the front view is seen from ahead: drawing x is -y
        p = {0.0, -picked.x, picked.y};
    }
    // A FRONT pick at (4, 2) with scale 2 gives (0, -2, 1).
    return {p.x / drawing_scale, p.y / drawing_scale, p.z / drawing_scale};
}
