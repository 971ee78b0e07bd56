/*
 * Finds a spot where a click picks one chosen entity among its neighbours, and clicks there.
 * Sample points of the entity are ranked by their distance to the nearest other entity shown, the
 * view is zoomed until a pick's reach is small beside that distance, and the program's own pick
 * then confirms the spot before the mouse is used.
 */
#include "OwnPick.h"

#include "InRangeDamage.h"

#include "cad/commands/CadControl.h"
#include "cad/geom/Pick.h"
#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "cad/model/Shown.h"
#include "cad/view/CadView.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"

#include <QTest>

#include <algorithm>
#include <limits>
#include <vector>

namespace session {

namespace {

constexpr int kSamples = 16;   // points along each segment, or across each side of an extent

/// Points of what e draws: along each segment of a polyline, else a grid over its extent.
std::vector<cad::Point> pointsOf(const cad::Entity& e) {
    std::vector<cad::Point> points;
    if (const auto* line = e.as<cad::PolylineData>()) {
        const std::vector<cad::Point>& v = line->vertices;
        // An open line has one segment fewer than vertices, a closed one as many: 3 and 4 for four
        // vertices. The min keeps the unsigned subtraction from wrapping when there are none.
        const std::size_t segments = line->closed() ? v.size() : v.size() - std::min<std::size_t>(v.size(), 1);
        for (std::size_t i = 0; i < segments; ++i) {
            const cad::Point a = v[i], b = v[(i + 1) % v.size()];
            for (int k = 0; k < kSamples; ++k) {
                // Samples sit at the middle of each sixteenth, from 1/32 to 31/32, so none falls
                // on a vertex, where neighbouring lines often meet.
                const double t = (k + 0.5) / kSamples;
                points.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0.0});
            }
        }
        return points;
    }
    const cad::Bounds b = e.bounds();
    if (b.empty()) return points;
    for (int i = 0; i <= kSamples; ++i)
        for (int j = 0; j <= kSamples; ++j)
            points.push_back({b.min.x + (b.max.x - b.min.x) * i / kSamples, b.min.y + (b.max.y - b.min.y) * j / kSamples, 0.0});
    return points;
}

}  // namespace

// Compares the geometry data alone, so two entities with equal data on different layers count as
// alike.
bool drawnAlike(const cad::Entity& a, const cad::Entity& b) { return &a == &b || a.value().data == b.value().data; }

OwnPoint ownPoint(const cad::Document& doc, const cad::Entity& e) {
    std::vector<const cad::Entity*> others;
    doc.modelSpace().forEach([&](const cad::Entity& o) {
        if (&o != &e && cad::shows(doc, o) && !drawnAlike(o, e)) others.push_back(&o);
    });
    // Starting below zero lets even a point with clearance 0 be taken. With no other entity shown
    // the clearance is infinite and the first point stays, since ties do not replace it.
    OwnPoint best{{}, -1.0};
    for (const cad::Point& p : pointsOf(e)) {
        double clearance = std::numeric_limits<double>::infinity();
        for (const cad::Entity* o : others) clearance = std::min(clearance, cad::geom::distanceTo(*o, p));
        if (clearance > best.clearance) best = {p, clearance};
    }
    best.clearance = std::max(best.clearance, 0.0);
    return best;
}

std::optional<cad::Point> aimAt(ProgramSession& s, const cad::Entity& e) {
    const OwnPoint own = ownPoint(s.document(), e);
    // Also keeps the zoom window below from having no size.
    if (own.clearance <= 0.0) return std::nullopt;
    cad::CadControl& control = s.window().cadForm()->cadControl();
    const int pickSize = std::max(control.input().pickSize(), 1);
    // a pick reaches pickSize pixels: zoomed until that is a quarter of the clearance
    if (pickSize * control.pixelSize() > own.clearance / 4.0) {
        const QSize shown = s.view().viewport()->size();
        // The smaller side of the view sets the window: with clearance 8, a pick size of 4 and a
        // view of 800 by 600, side is 300, a pixel is 0.5 units and the pick reaches 2, a quarter
        // of 8.
        const double side = own.clearance * std::min(shown.width(), shown.height()) / (4.0 * pickSize);
        s.type(pointText({own.at.x - side / 2, own.at.y - side / 2, 0.0}))
            .type(pointText({own.at.x + side / 2, own.at.y + side / 2, 0.0}))
            .run("ZOOMWINDOW");
    }
    // Asked after any zoom, because the pick's reach in drawing units depends on the view's scale.
    const cad::Entity* found = control.input().entityAt(own.at);
    if (!found || !drawnAlike(*found, e)) return std::nullopt;
    return own.at;
}

void clickOn(ProgramSession& s, const cad::Entity& e, const std::string& what) {
    const std::optional<cad::Point> at = aimAt(s, e);
    if (!at) s.fail("no click picks " + what + " alone");
    // The point is turned into pixels only now, as aimAt may have changed the view.
    s.act("click on " + what, [&] { QTest::mouseClick(s.view().viewport(), Qt::LeftButton, {}, s.view().toPixel(*at).toPoint()); });
}

}  // namespace session
