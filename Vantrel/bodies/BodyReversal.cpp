// Turning a body end for end: a mirror about the plane across its reference
// point and a shift along x, with every outline kept running nose to tail.

#include "bodies/clsBody.h"

#include "document/drawing.h"

#include <algorithm>

void clsBody::changeOrientation(double pts_offset, double ref_offset) {
    const double r = ref_point.x;
    auto mirrored = [&](double x) { return 2.0 * r - x + pts_offset; };
    std::reverse(frames.begin(), frames.end());
    for (Frame& f : frames) f.station = mirrored(f.station);
    for (BodyOutline* o : {&side_upper, &side_lower, &top_stbd, &top_port}) flipOutline(*o, pts_offset);
    for (BodyOutline* o : {&side_upper, &side_lower, &top_stbd, &top_port}) takeOver(*o);
    ref_point.x += ref_offset;
}

void clsBody::flipOutline(BodyOutline& o, double Offset) {
    if (!o.outline) return;
    const PointList pts = o.outline->coordinates();
    const double s = scale();
    const double ref_x = ref_point.x * s;
    Offset *= s;
    PointList new_pts;
    new_pts.reserve(pts.size());
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) new_pts.push_back({2.0 * ref_x - it->x + Offset, it->y, it->z});
    o.outline->coordinates(new_pts);
}
