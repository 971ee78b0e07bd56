// Stations from the plan outlines' vertices and the conic frames built at them.

#include "bodies/clsBody.h"
#include "bodies/clsConicInterp.h"

#include "core/drawing/CadLookup.h"
#include "core/numerics/PointListHelpers.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "ui/MessageBox.h"

#include <cmath>

namespace {
// Vertices within 1e-8 m of a station merge into it. A vertex drawn 1e-8 m from the one before
// (a boom of an earlier version reaches full radius so) lies there only up to the rounding of
// the drawing's coordinates: it merges whichever way they round, so its width reads back alike.
constexpr double mergedWithin = 1e-8 + 1e-12;
}  // namespace

bool clsBody::getNextStation(StationWalk& walk) const {
    struct Cursor {
        const PointList* pts;
        std::size_t* idx;
    };
    const Cursor cursors[] = {{&side_upper.points, &walk.idx_side_upper},
                              {&side_lower.points, &walk.idx_side_lower},
                              {&top_stbd.points, &walk.idx_stbd_top},
                              {&top_port.points, &walk.idx_port_top}};
    double next = 1e6;
    bool found = false;
    for (const Cursor& c : cursors) {
        // the first vertex beyond the last station; closer ones merge into it
        while (*c.idx < c.pts->size()) {
            const double v = (*c.pts)[*c.idx].x;
            if (v - walk.x > mergedWithin) {
                if (v < next) {
                    next = v;
                    found = true;
                }
                break;
            }
            ++*c.idx;
        }
    }
    walk.x = next;
    return found;
}

std::int32_t clsBody::findNStations() const {
    StationWalk walk;
    std::int32_t count = 0;
    while (getNextStation(walk)) {
        const BodyExtent e = getExtent(walk.x);
        if (std::fabs(e.stbd - e.port) > 1e-8) ++count;
    }
    return count;
}

double clsBody::findMaxWidth() const {
    StationWalk walk;
    double widest = 1e-8;
    while (getNextStation(walk)) {
        const BodyExtent e = getExtent(walk.x);
        if (e.stbd - e.port > widest) widest = e.stbd - e.port;
    }
    return widest;
}

double clsBody::findMaxHeight() const {
    StationWalk walk;
    double highest = 1e-8;
    while (getNextStation(walk)) {
        const double h = getTop(walk.x) - getBottom(walk.x);
        if (h > highest) highest = h;
    }
    return highest;
}

void clsBody::createFrontView() {
    const std::int32_t n = findNStations();
    if (n < 1) {
        ui::msgBox("The body has no width at any station: no frame was built.");
        return;
    }
    // the frames held before would stay in the drawing, owned by nobody
    for (Frame& f : frames) Macros::freeEntity(f.outline);
    frames.clear();
    frames.reserve(static_cast<std::size_t>(n));
    const double body_shape = sf().body_shape();
    const std::int32_t npoints = defaultFramePoints();
    StationWalk walk;
    while (getNextStation(walk)) {
        const BodyExtent e = getExtent(walk.x);
        if (std::fabs(e.stbd - e.port) <= 1e-8) continue;
        Frame& f = frames.emplace_back();
        f.station = walk.x;
        f.height_max_width = 0.5;
        f.top_shape = body_shape;
        f.bottom_shape = body_shape;
        createFrame(f.points, f.outline, e, f.height_max_width, f.top_shape, f.bottom_shape, npoints);
    }
}

void clsBody::createFrame(PointList& pts, std::unique_ptr<vtlPolyline>& lwp, const BodyExtent& e,
                          double height_max_width, double top_shape, double bottom_shape,
                          std::int32_t NPoints) const {
    const double h = e.top - e.bottom;
    const double center_y = height_max_width * h + e.bottom;
    const double center_x = (e.port + e.stbd) / 2.0;
    const double quarter = NPoints / 4.0;
    const long last = std::lrint(quarter - 1.0);   // halves to even, as the frame counts are rounded

    struct Quarter {
        double rho, x1, y1, x2, y2;
        long last;
    };
    std::vector<Quarter> quarters;
    if (force_symmetry) {
        quarters = {{top_shape, center_x, e.top, e.stbd, center_y, last},
                    {bottom_shape, e.stbd, center_y, center_x, e.bottom, std::lrint(quarter)}};
    } else {
        quarters = {{top_shape, e.port, center_y, center_x, e.top, last},
                    {top_shape, center_x, e.top, e.stbd, center_y, last},
                    {bottom_shape, e.stbd, center_y, center_x, e.bottom, last},
                    {bottom_shape, center_x, e.bottom, e.port, center_y, last}};
    }
    PointList out;
    clsConicInterp ci;
    for (const Quarter& q : quarters) {
        ci.initialize(q.rho, q.x1, q.y1, q.x2, q.y2);
        for (long idx = 0; idx <= q.last; ++idx) {
            const double t = 2.0 * static_cast<double>(idx) / quarter - 1.0;
            double x = 0.0, Y = 0.0;
            ci.interpolate(t, x, Y);
            out.push_back({-x, Y, 0.0});
        }
    }
    auto outline = std::make_unique<vtlPolyline>();
    outline->createPolyline(doc(), Macros::copyAndScalePoints(out, scale()), frontLayer, false);
    if (force_symmetry) {
        outline->setMirror();
        outline->closed(false);
    } else {
        outline->closed(true);
    }
    pts = std::move(out);
    lwp = std::move(outline);
}
