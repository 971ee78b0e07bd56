// Plan outlines: installed from computed vertex lists, and taken back after the
// user edited the top or side view. The edited view decides nose, tail and its
// own shape; the other view is stretched along x and every frame refitted.

#include "bodies/clsBody.h"

#include "core/drawing/CadLookup.h"
#include "core/numerics/PointListHelpers.h"
#include "document/StraightSegments.h"
#include "document/drawing.h"
#include "ui/MessageBox.h"

#include "cad/model/Document.h"

#include <cmath>

namespace {

/// A body outline seen as the vertex list that checkXIncreasing straightens.
class OutlineCoordinates final : public IPolylineCoordinates {
public:
    explicit OutlineCoordinates(vtlPolyline& p) : m_p(p) {}
    PointList coordinates() const override { return m_p.coordinates(); }
    void setCoordinates(const PointList& pts) override { m_p.coordinates(pts); }

private:
    vtlPolyline& m_p;
};

/// The outline as the body reads it: straight segments, x never decreasing.
void straighten(const std::unique_ptr<vtlPolyline>& p) {
    if (!p) return;
    straightSegments(*p);
    OutlineCoordinates c(*p);
    Macros::checkXIncreasing(c);
}

double squaredDistance(const Point3& a, const Point3& b) {
    const Point3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

/// Both ends become their midpoint when they lie apart; answers whether they did.
bool mergeEnds(Point3& a, Point3& b) {
    if (squaredDistance(a, b) <= 1e-8) return false;
    a = (a + b) * 0.5;
    b = a;
    return true;
}

/// The two outlines of a view begun and ended at one point: ends lying apart meet at their
/// midpoint, kept 1 mm ahead of (nose) or behind (tail) the next vertex of both outlines. The
/// outlines then stay in x order, and a later read-back finds them as they were written.
void mergeOutlineEnds(PointList& a, PointList& b) {
    Point3& nose = a.front();
    if (mergeEnds(nose, b.front())) {
        if (a.size() > 1 && nose.x >= a[1].x) nose.x = a[1].x - 0.001;
        if (b.size() > 1 && nose.x >= b[1].x) nose.x = b[1].x - 0.001;
        b.front() = nose;
    }
    Point3& tail = a.back();
    if (mergeEnds(tail, b.back())) {
        if (a.size() > 1 && tail.x <= a[a.size() - 2].x) tail.x = a[a.size() - 2].x + 0.001;
        if (b.size() > 1 && tail.x <= b[b.size() - 2].x) tail.x = b[b.size() - 2].x + 0.001;
        b.back() = tail;
    }
}

void unlockFrontLayer(cad::Document& doc) {
    if (doc.layers().find(clsBody::frontLayer)) doc.layers().change(clsBody::frontLayer).locked = 0;
}

// Through the design, which holds it back while a trial or a step's check reads the views.
void warnNoLength(drawing* design) {
    if (design) design->tell(clsBody::noLengthMessage);
    else ui::msgBox(clsBody::noLengthMessage, ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning");
}

}  // namespace

PointList clsBody::outlinePoints(const BodyOutline& o) const {
    if (!o.outline) return {};
    PointList pts = o.outline->coordinates();
    Macros::scalePoints(pts, 1.0 / scale());
    return pts;
}

void clsBody::writeOutline(BodyOutline& o, const PointList& pts) const {
    // Points as read from the outline stay as drawn: scaled back, they could differ in their last
    // digit, a change to record, save and repaint that moves nothing.
    if (o.outline && pts != outlinePoints(o)) o.outline->coordinates(Macros::copyAndScalePoints(pts, scale()));
}

void clsBody::takeOver(BodyOutline& o) const { adopt(o, outlinePoints(o), false); }

void clsBody::adopt(BodyOutline& o, PointList pts, bool write) const {
    if (write) writeOutline(o, pts);
    o.points = std::move(pts);
    o.spline = o.outline ? createSpline(o.outline->splineFlag(), o.points) : nullptr;
}

void clsBody::replaceOutline(BodyOutline& o, const PointList& pts, const char* layer) const {
    o.points = pts;
    Macros::freeEntity(o.outline);
    o.outline = std::make_unique<vtlPolyline>();
    o.outline->createPolyline(doc(), Macros::copyAndScalePoints(pts, scale()), layer, false);
    o.spline.reset();
}

void clsBody::setTopView(const std::optional<PointList>& stbd_points, const std::optional<PointList>& port_points) {
    if (stbd_points) {
        replaceOutline(top_stbd, *stbd_points, topLayer);
        if (force_symmetry) top_stbd.outline->setMirror();
    }
    if (port_points) replaceOutline(top_port, *port_points, topLayer);
    max_width = findMaxWidth();
}

void clsBody::setSideView(const std::optional<PointList>& upper_pts, const std::optional<PointList>& lower_pts) {
    if (upper_pts) replaceOutline(side_upper, *upper_pts, sideLayer);
    if (lower_pts) replaceOutline(side_lower, *lower_pts, sideLayer);
    max_height = findMaxHeight();
    Length = findLength();
}

void clsBody::stretchAlongX(BodyOutline& a, BodyOutline& b, double x_scale, double x_offset) {
    for (BodyOutline* o : {&a, &b}) {
        if (o->outline) o->outline->transform2d(x_scale, 1.0, x_offset * scale(), 0.0);
        takeOver(*o);   // a missing outline keeps no points and no curve
    }
    refitFrames(x_scale, x_offset);
}

void clsBody::refitFrames(double x_scale, double x_offset) {
    for (Frame& f : frames) {
        f.station = x_scale * f.station + x_offset;
        rescaleFrame(f.points, f.outline.get(), getExtent(f.station));
    }
}

void clsBody::resyncTopView() {
    straighten(top_stbd.outline);
    if (hasPort()) straighten(top_port.outline);
    unlockFrontLayer(doc());

    PointList stbd_pts = outlinePoints(top_stbd);
    PointList port_pts = hasPort() ? outlinePoints(top_port) : PointList{};
    if (stbd_pts.empty() || (!force_symmetry && port_pts.empty())) {
        warnNoLength(mydrawing);
        return;
    }
    if (!force_symmetry) mergeOutlineEnds(stbd_pts, port_pts);
    const Point3 new_ref_point = stbd_pts.front();
    const Point3 last_point = stbd_pts.back();
    const double new_length = last_point.x - new_ref_point.x;
    if (!(new_length >= 1e-8)) {
        warnNoLength(mydrawing);
        writeOutline(top_stbd, top_stbd.points);
        if (hasPort()) writeOutline(top_port, top_port.points);
        return;
    }
    // a body stored without length has no old span to stretch: it is only moved
    const double x_scale = std::fabs(Length) < 1e-8 ? 1.0 : new_length / Length;
    const double x_offset = new_ref_point.x - ref_point.x * x_scale;

    adopt(top_stbd, stbd_pts, true);
    if (hasPort()) {
        adopt(top_port, port_pts, true);
    } else {
        top_port.spline.reset();
    }
    ref_point.x = new_ref_point.x;
    ref_point.y = new_ref_point.y;
    Length = new_length;

    stretchAlongX(side_upper, side_lower, x_scale, x_offset);
    max_width = findMaxWidth();
}

void clsBody::resyncSideView() {
    straighten(side_upper.outline);
    straighten(side_lower.outline);
    unlockFrontLayer(doc());

    PointList upper_pts = outlinePoints(side_upper);
    PointList lower_pts = outlinePoints(side_lower);
    if (upper_pts.empty() || lower_pts.empty()) {
        warnNoLength(mydrawing);
        return;
    }
    mergeOutlineEnds(upper_pts, lower_pts);
    const Point3 new_ref_point = upper_pts.front();
    const Point3 tail = upper_pts.back();
    const double new_length = tail.x - new_ref_point.x;
    if (!(new_length >= 1e-8)) {
        warnNoLength(mydrawing);
        writeOutline(side_upper, side_upper.points);
        writeOutline(side_lower, side_lower.points);
        return;
    }
    const double x_scale = std::fabs(Length) < 1e-8 ? 1.0 : new_length / Length;
    const double x_offset = new_ref_point.x - ref_point.x * x_scale;

    adopt(side_upper, upper_pts, true);
    adopt(side_lower, lower_pts, true);
    ref_point.x = new_ref_point.x;
    ref_point.z = new_ref_point.y;
    Length = new_length;

    stretchAlongX(top_stbd, top_port, x_scale, x_offset);
    max_height = findMaxHeight();
}
