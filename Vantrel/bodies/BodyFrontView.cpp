// Front-view edits taken back: the plan outlines follow only a common move of
// all frames; every frame is then fitted to the plan outlines' extremes.

#include "bodies/clsBody.h"

#include "core/numerics/PointListHelpers.h"
#include "document/OutlineCorners.h"
#include "document/StraightSegments.h"
#include "document/drawing.h"

#include <cmath>

namespace {

/// The mean survives only when the root mean square exceeds its magnitude by at most 5 %:
/// all counted vertices moved by nearly the same amount.
double commonMove(double mean, double rms) {
    if (std::fabs(mean) < 1e-8) return 0.0;
    if (std::fabs((std::fabs(mean) - rms) / mean) > 0.05) return 0.0;
    return mean;
}

}  // namespace

void clsBody::resyncFrontView() {
    const double s = scale();
    // A frame is half a section left open on a symmetric body, a whole one closed on another: an
    // edge left out or added draws no section the body holds.
    for (Frame& f : frames) {
        if (!f.outline) continue;
        if (const std::string fault = closureFault(*f.outline, !force_symmetry); !fault.empty()) {
            if (mydrawing) mydrawing->outlineNotRead(f.outline->handle(), fault);
            f.outline->closed(!force_symmetry);
        }
    }
    double sum_dx = 0.0, sum_dy = 0.0, sum_dx2 = 0.0, sum_dy2 = 0.0;
    long n = 0;
    for (const Frame& f : frames) {
        if (!f.outline) continue;
        const PointList now = f.outline->coordinates();
        if (now.size() != f.points.size()) continue;   // vertices added or removed: no measure of a move
        for (std::size_t k = 0; k < now.size(); ++k) {
            const double dx = now[k].x / s - f.points[k].x;
            const double dy = now[k].y / s - f.points[k].y;
            sum_dx += dx;
            sum_dy += dy;
            sum_dx2 += dx * dx;
            sum_dy2 += dy * dy;
            ++n;
        }
    }
    if (n > 0) {
        double dx = commonMove(sum_dx / n, std::sqrt(sum_dx2 / n));
        const double dy = commonMove(sum_dy / n, std::sqrt(sum_dy2 / n));
        if (force_symmetry) dx = 0.0;
        if (std::fabs(dx) > 1e-8 || std::fabs(dy) > 1e-8) {
            // a frame's drawing x is -y: a lateral move shows in the top view with its sign changed
            for (BodyOutline* o : {&side_upper, &side_lower}) {
                if (o->outline) o->outline->transform2d(1.0, 1.0, 0.0, dy * s);
                takeOver(*o);
            }
            for (BodyOutline* o : {&top_stbd, &top_port}) {
                if (!o->outline) continue;
                o->outline->transform2d(1.0, 1.0, 0.0, -dx * s);
                takeOver(*o);
            }
        }
    }
    for (Frame& f : frames) {
        const BodyExtent e = getExtent(f.station);
        if (f.outline) straightSegments(*f.outline);
        f.points = f.outline ? f.outline->coordinates() : PointList{};
        Macros::scalePoints(f.points, 1.0 / s);
        rescaleFrame(f.points, f.outline.get(), e);
    }
    max_width = findMaxWidth();
    max_height = findMaxHeight();
}

void clsBody::rescaleFrame(PointList& pts, vtlPolyline* lwp, const BodyExtent& target) const {
    const double s = scale();
    if (force_symmetry && !pts.empty()) {
        pts.front().x = 0.0;
        pts.back().x = 0.0;
    }
    double old_top = -100000.0, old_bottom = 100000.0, old_port = 100000.0, old_stbd = -100000.0;
    for (const Point3& p : pts) {
        old_stbd = std::max(old_stbd, -p.x);
        old_port = std::min(old_port, -p.x);
        old_top = std::max(old_top, p.y);
        old_bottom = std::min(old_bottom, p.y);
    }
    // A half frame's port side is the centre line, where its ends lie; vertices dragged
    // across it count too, so that the refit brings them back to the starboard side.
    const double new_port = force_symmetry ? 0.0 : target.port;
    if (std::fabs(target.top - old_top) <= 1e-8 && std::fabs(target.bottom - old_bottom) <= 1e-8 &&
        std::fabs(new_port - old_port) <= 1e-8 && std::fabs(target.stbd - old_stbd) <= 1e-8)
        return;
    if (!lwp) return;
    const double scale_x =
        std::fabs(old_stbd - old_port) < 1e-8 ? 1.0 : (target.stbd - new_port) / (old_stbd - old_port);
    const double shift_x = -((target.stbd + new_port) * 0.5 - scale_x * 0.5 * (old_stbd + old_port));
    const double scale_y =
        std::fabs(old_top - old_bottom) < 1e-8 ? 1.0 : (target.top - target.bottom) / (old_top - old_bottom);
    const double shift_y = (target.top + target.bottom) * 0.5 - scale_y * 0.5 * (old_top + old_bottom);
    lwp->transform2d(scale_x, scale_y, shift_x * s, shift_y * s);
    pts = lwp->coordinates();
    if (force_symmetry && !pts.empty()) {
        pts.front().x = 0.0;
        pts.back().x = 0.0;
        lwp->coordinates(pts);
    }
    Macros::scalePoints(pts, 1.0 / s);
}
