// Heights, widths and extremes at a station, areas, volume and the frame accessors.

#include "bodies/clsBody.h"

#include "core/numerics/Functions.h"
#include "core/numerics/SplineFunctions.h"
#include "document/drawing.h"

#include <algorithm>
#include <cmath>

double clsBody::findY(const BodyOutline& o, double x) {
    if (o.spline) return o.spline->interpolate(SplineFunctions::findSplineX(*o.spline, x)).y;
    const PointList& pts = o.points;
    // A station a rounding error off a vertex stands at the vertex: frames stand at vertices, and
    // their stations and the outlines are scaled and stored apart and differ in their last digits.
    // Beyond an end it would answer nothing; where the outline steps (two vertices at one x) it
    // would answer the step's far end after a reread and its near end before.
    if (pts.size() >= 2) {
        const double tolerance = 1e-12 * std::max(1.0, std::fabs(x));
        for (const Point3& p : pts)
            if (std::fabs(p.x - x) <= tolerance) {
                x = p.x;
                break;
            }
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Point3& pt1 = pts[i];
        const Point3& pt2 = pts[i + 1];
        if (pt1.x == x) return pt1.y;
        if (pt1.x < x && pt2.x >= x) return (pt2.y - pt1.y) / (pt2.x - pt1.x) * (x - pt1.x) + pt1.y;
    }
    return 0.0;
}

double clsBody::getTop(double x) const { return findY(side_upper, x); }

double clsBody::getBottom(double x) const { return findY(side_lower, x); }

double clsBody::getMiddle(double x) const { return (getTop(x) + getBottom(x)) * 0.5; }

double clsBody::getWidth(double x, double z) const {
    // On the top or bottom is inside, also a rounding error beyond: a low wing is laid out on
    // the fuselage's bottom, and its read-back must find the fuselage there.
    const double tolerance = 1e-12 * std::max(1.0, std::fabs(z));
    if (z - getTop(x) > tolerance || getBottom(x) - z > tolerance) return 0.0;
    // starboard minus port: a body off the centre line is as wide as it is drawn
    const BodyExtent e = getExtent(x);
    return e.stbd - e.port;
}

BodyExtent clsBody::getExtent(double x) const {
    BodyExtent e;
    e.top = findY(side_upper, x);
    e.bottom = findY(side_lower, x);
    e.stbd = findY(top_stbd, x);
    e.port = force_symmetry ? -e.stbd : findY(top_port, x);
    return e;
}

Point3 clsBody::tail_pos() const {
    Point3 pt{0.0, ref_point.y, 0.0};
    if (!side_lower.points.empty()) {
        pt.x = side_lower.points.back().x;
        pt.z = side_lower.points.back().y;
    }
    return pt;
}

double clsBody::findLength() const {
    if (side_upper.points.empty()) return 0.0;
    return side_upper.points.back().x - side_upper.points.front().x;
}

double clsBody::frontal_area() const { return 0.25 * Functions::PI * max_height * max_width; }

double clsBody::refArea() const { return max_height * max_width; }

namespace {

/// The trapezoid rule over the frames of one measure of their outlines.
template <class Frames, class Measure>
double trapezoid(const Frames& frames, Measure measure) {
    double sum = 0.0;
    for (std::size_t i = 1; i < frames.size(); ++i)
        sum += (measure(frames[i - 1]) + measure(frames[i])) * 0.5 * (frames[i].station - frames[i - 1].station);
    return sum;
}

}  // namespace

double clsBody::wetted_area() const {
    if (!mydrawing) return 0.0;
    const double k = force_symmetry ? 2.0 : 1.0;   // a half section counts as the whole one
    const double dscale = scale();
    return trapezoid(frames, [&](const Frame& f) { return f.outline ? k * f.outline->Length() / dscale : 0.0; });
}

double clsBody::volume() const {
    if (!mydrawing) return 0.0;
    const double k = force_symmetry ? 2.0 : 1.0;
    const double dscale2 = scale() * scale();
    return trapezoid(frames, [&](const Frame& f) { return f.outline ? k * f.outline->Area() / dscale2 : 0.0; });
}

std::int32_t clsBody::getNFrontStations() const {
    if (!mydrawing) return 0;
    return static_cast<std::int32_t>(frames.size());
}

double clsBody::getFrontStation(std::int32_t idx) const {
    if (idx < 0 || idx >= static_cast<std::int32_t>(frames.size())) return 0.0;
    return frames[static_cast<std::size_t>(idx)].station;
}

void clsBody::setFrontStation(std::int32_t idx, double x) {
    if (idx < 0 || idx >= static_cast<std::int32_t>(frames.size())) return;
    frames[static_cast<std::size_t>(idx)].station = x;
}

vtlPolyline* clsBody::getFrontStationOutline(std::int32_t idx) const {
    if (idx < 0 || idx >= static_cast<std::int32_t>(frames.size())) return nullptr;
    return frames[static_cast<std::size_t>(idx)].outline.get();
}

const PointList* clsBody::getFrontStationPoints(std::int32_t idx) const {
    if (idx < 0 || idx >= static_cast<std::int32_t>(frames.size())) return nullptr;
    return &frames[static_cast<std::size_t>(idx)].points;
}
