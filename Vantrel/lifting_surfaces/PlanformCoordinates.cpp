// Span and chord fractions of a lifting surface to points of the airplane and back.
#include "lifting_surfaces/LiftingSurfaceClass.h"

#include "core/numerics/Functions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::int32_t LiftingSurfaceClass::findSegmentIndex(double span_loc) const {
    const double span_offset = std::abs(span_loc) * semi_span;
    const std::int32_t last = nSegments() - 1;
    for (std::int32_t i = 0; i <= last; ++i) {
        const LiftingSurfaceSegment* seg = segment(i);
        if (!seg) continue;
        if (span_offset < seg->tip_Offset || (i == last && std::abs(span_offset - seg->tip_Offset) < 1e-8))
            return i;
    }
    return -1;
}

double LiftingSurfaceClass::findSegmentSpanLocation(double span_loc, std::int32_t seg_idx) const {
    if (seg_idx < 0) seg_idx = findSegmentIndex(span_loc);
    const LiftingSurfaceSegment* seg = segment(seg_idx);
    if (!seg) return 0.0;
    return segmentFraction(*seg, std::abs(span_loc) * semi_span);
}

Point3 LiftingSurfaceClass::getPoint(double span_loc, double chord_loc, double mirror) const {
    const double span_offset = std::abs(span_loc) * semi_span;
    Point3 p;
    const LiftingSurfaceSegment* taken = nullptr;
    for (const auto& seg : segments) {
        if (seg && span_offset <= seg->tip_Offset) {
            taken = seg.get();
            break;
        }
    }
    if (taken) {
        p = taken->getPoint(segmentFraction(*taken, span_offset), chord_loc);
    } else {
        // Beyond the tip: the tip section, not an extrapolation.
        const LiftingSurfaceSegment* last = segment(nSegments() - 1);
        if (last) p = last->getPoint(1.0, chord_loc);
    }
    if (mirror != 0.0) p.y = -p.y;
    return p + ref_point;
}

namespace {

/// Chord fraction of x (surface frame) between the leading and trailing edges at a segment station.
double chordFraction(const LiftingSurfaceSegment& seg, double seg_span_loc, double dx) {
    const double le = seg.getPoint(seg_span_loc, 0.0).x;
    const double te = seg.getPoint(seg_span_loc, 1.0).x;
    return std::abs(te - le) > 1e-8 ? (dx - le) / (te - le) : 0.0;
}

bool between(double v, double a, double b) { return (v >= a && v <= b) || (v >= b && v <= a); }

}  // namespace

void LiftingSurfaceClass::invGetPointTop(const Point3& pt, double& span_loc, double& chord_loc) const {
    span_loc = 0.0;
    chord_loc = 0.0;
    double dy = pt.y - ref_point.y;
    const double dx = pt.x - ref_point.x;
    const std::size_t last = segments.size() - 1;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const LiftingSurfaceSegment* seg = segments[i].get();
        if (!seg) continue;
        const double extent = seg->semi_span * std::cos(seg->Dihedral);
        const double y0 = seg->ref_point.y;
        const double y1 = y0 + extent;
        // A tip vertex drawn a round-off outboard of the last segment's tip (its offsets summed
        // over the segments) is on the tip, not off the surface.
        if (i == last && std::abs(dy - y1) <= 1e-9 * std::max(1.0, std::abs(y1))) dy = y1;
        // A segment seen edge-on in the top view holds no point of it.
        if (std::abs(extent) <= 1e-8 || !between(dy, y0, y1)) continue;
        const double seg_offset = dy - y0;
        const double seg_span_loc = seg_offset / extent;
        const double z = seg_offset * std::tan(seg->Dihedral) + seg->ref_point.z;
        // Projection of (dy, z) onto the mean-dihedral line.
        const double l = std::sqrt(dy * dy + z * z);
        const double d = mean_dihedral - Functions::atan2(z, dy);
        span_loc = l * std::cos(d) / semi_span;
        chord_loc = chordFraction(*seg, seg_span_loc, dx);
        return;
    }
}

void LiftingSurfaceClass::invGetPointSide(const Point3& pt, double& span_loc, double& chord_loc) const {
    span_loc = 0.0;
    chord_loc = 0.0;
    double dz = pt.z - ref_point.z;
    const double dx = pt.x - ref_point.x;
    const std::size_t last = segments.size() - 1;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const LiftingSurfaceSegment* seg = segments[i].get();
        if (!seg) continue;
        const double extent = seg->semi_span * std::sin(seg->Dihedral);
        const double z0 = seg->ref_point.z;
        const double z1 = z0 + extent;
        // A point beyond the root or the tip is moved onto it.
        if (i == 0 && ((z1 > z0 && dz < z0) || (z1 < z0 && dz > z0))) dz = z0;
        if (i == last && ((z1 > z0 && dz > z1) || (z1 < z0 && dz < z1))) dz = z1;
        if (std::abs(extent) <= 1e-8 || !between(dz, z0, z1)) continue;
        const double seg_offset = dz - z0;
        const double seg_span_loc = seg_offset / extent;
        const double Y = seg_offset / std::tan(seg->Dihedral) + seg->ref_point.y;
        const double l = std::sqrt(Y * Y + dz * dz);
        const double d = Functions::atan2(Y, dz) + mean_dihedral - std::numbers::pi / 2.0;
        span_loc = l * std::cos(d) / semi_span;
        chord_loc = chordFraction(*seg, seg_span_loc, dx);
        return;
    }
}

void LiftingSurfaceClass::locateInPlan(const Point3& drawn, bool top, double& span_loc, double& chord_loc) const {
    if (!top) {
        // the side view's drawing y is z; past the root or the tip counts there
        invGetPointSide({drawn.x, 0.0, drawn.y}, span_loc, chord_loc);
        return;
    }
    // A point drawn past the tip (or the root) counts there, not at the root's leading edge.
    const double root = getPoint(0.0, 0.0, 0.0).y - ref_point.y;
    const double tip = getPoint(1.0, 0.0, 0.0).y - ref_point.y;
    const double y = ref_point.y + std::clamp(drawn.y - ref_point.y, std::min(root, tip), std::max(root, tip));
    invGetPointTop({drawn.x, y, 0.0}, span_loc, chord_loc);
}

double LiftingSurfaceClass::local_chord(double span_loc) const {
    const LiftingSurfaceSegment* seg = segment(findSegmentIndex(span_loc));
    if (!seg) return 0.0;
    return seg->local_chord(segmentFraction(*seg, std::abs(span_loc) * semi_span));
}
