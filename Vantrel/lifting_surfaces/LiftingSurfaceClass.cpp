#include "lifting_surfaces/LiftingSurfaceClass.h"

#include "core/errors/CheckedArithmetic.h"
#include "core/numerics/Functions.h"
#include "core/errors/VariableDump.h"
#include "factors/ComponentWeights.h"
#include "lifting_surfaces/LiftingSurfaceWeightView.h"
#include "lifting_surfaces/SectionCalls.h"

#include <cmath>

LiftingSurfaceClass::LiftingSurfaceClass() : segments(1) {}

std::int32_t LiftingSurfaceClass::nSegments() const { return static_cast<std::int32_t>(segments.size()); }

void LiftingSurfaceClass::nSegments(std::int32_t new_nseg) {
    if (new_nseg < 1)
        throw VtError(vtErrBadArgument, "LiftingSurfaceClass.nSegments", "A lifting surface needs at least one segment.");
    segments.resize(static_cast<std::size_t>(new_nseg));
    for (auto& slot : segments)
        if (!slot) slot = std::make_shared<LiftingSurfaceSegment>();
}

LiftingSurfaceSegment* LiftingSurfaceClass::segment(std::int32_t idx) const {
    if (idx < 0 || idx >= nSegments()) return nullptr;
    return segments[static_cast<std::size_t>(idx)].get();
}

bool LiftingSurfaceClass::drawHorizontal() const {
    return std::abs(std::sin(mean_dihedral)) < std::abs(std::cos(mean_dihedral));
}

namespace {

/// Share of a segment's span inside the half width `halfWidth` of the fuselage.
double segmentCutout(const LiftingSurfaceSegment& seg, double halfWidth) {
    const double extent = seg.semi_span * std::cos(seg.Dihedral);
    // A segment without spanwise extent is wholly inside or wholly outside.
    if (std::abs(extent) <= 1e-8) return seg.ref_point.y < halfWidth ? 1.0 : 0.0;
    return Functions::bound((halfWidth - seg.ref_point.y) / extent, 0.0, 1.0);
}

/// Chord-weighted thickness of a segment's two sections.
double segmentThickness(const LiftingSurfaceSegment& seg) {
    const double cr = seg.root_chord;
    const double ct = seg.tip_chord();
    const std::string source = "LiftingSurfaceClass.recalcValues";
    const double tr = section_calls::thickness(seg.root_section.get(), source);
    const double tt = section_calls::thickness(seg.tip_section.get(), source);
    return checkedDivide(tr * cr + tt * ct, cr + ct, source);
}

}  // namespace

void LiftingSurfaceClass::recalcValues() {
    nSegments(nSegments());   // no empty slot from here on
    // The previous mean dihedral decides: it is recomputed only below.
    cutout = (Symmetric && drawHorizontal() && mydrawing)
                 ? 0.5 * mydrawing->fuselageWidth(ref_point.x, ref_point.z)
                 : 0.0;
    segments.front()->ref_point = {};
    root_chord = segments.front()->root_chord;
    mean_chord = ref_area = wetted_area = exposed_area = cg = Mac = wing_ac = wing_zref = mean_incidence =
        mean_thickness = mean_qc = 0.0;

    for (std::size_t i = 0; i < segments.size(); ++i) {
        LiftingSurfaceSegment& seg = *segments[i];
        seg.cutout = segmentCutout(seg, cutout);
        const double A = seg.ref_area();
        // A segment without area weighs nothing in the means (and a zero chord has none).
        if (A != 0.0) {
            ref_area += A;
            wetted_area += seg.wetted_area(mydrawing);
            exposed_area += seg.exposed_area();
            mean_chord += seg.mean_chord() * A;
            cg += seg.cg() * A;
            Mac += seg.Mac() * A;
            wing_ac += seg.xac() * A;
            wing_zref += seg.zref() * A;
            mean_incidence += seg.mean_incidence() * A;
            mean_thickness += segmentThickness(seg) * A;
            mean_qc += seg.mean_qc() * A;
        }
        if (i + 1 < segments.size()) {
            segments[i + 1]->ref_point = seg.getPoint(1.0, 0.25);
        } else {
            const Point3 tip = seg.getPoint(1.0, 0.25);
            semi_span = std::sqrt(tip.y * tip.y + tip.z * tip.z);
            mean_dihedral = Functions::atan2(tip.z, tip.y);
            mean_sweep = Functions::atan2(tip.x, semi_span);
            tip_point = tip + ref_point;
            tip_chord = seg.tip_chord();
        }
    }

    double offset = 0.0;
    for (const auto& seg : segments) {
        seg->root_Offset = offset;
        offset += seg->semi_span * std::cos(mean_dihedral - seg->Dihedral);
        seg->tip_Offset = offset;
    }

    Span = Symmetric ? 2.0 * semi_span : semi_span;
    integrate_area = ref_area;
    if (Symmetric || Twin) {
        ref_area *= 2.0;
        wetted_area *= 2.0;
        exposed_area *= 2.0;
    }
    if (ref_area > 1e-8) {
        mean_chord /= integrate_area;
        cg = cg / integrate_area + ref_point.x;
        Mac /= integrate_area;
        wing_ac = wing_ac / integrate_area + ref_point.x;
        mean_incidence /= integrate_area;
        wing_zref = wing_zref / integrate_area + ref_point.z;
        mean_thickness /= integrate_area;
        mean_qc = mean_qc / integrate_area + ref_point.x;
        area_ratio = exposed_area / ref_area;
        aspect_ratio = Span * Span / ref_area;
    } else {
        aspect_ratio = mean_chord = Mac = mean_incidence = mean_thickness = 0.0;
        cg = wing_ac = mean_qc = ref_point.x;
        wing_zref = ref_point.z;
        area_ratio = 1.0;
    }
    if (aspect_ratio > 100.0) aspect_ratio = 100.0;
    taper_ratio = root_chord > 1e-8 ? tip_chord / root_chord : 1000.0;
}

double LiftingSurfaceClass::segmentFraction(const LiftingSurfaceSegment& seg, double offset) {
    const double interval = seg.tip_Offset - seg.root_Offset;
    if (std::abs(interval) <= 1e-8) return 0.0;
    return (offset - seg.root_Offset) / interval;
}

double LiftingSurfaceClass::subArea(double span_start, double span_end) const {
    const double startOffset = std::abs(span_start) * semi_span;
    const double endOffset = std::abs(span_end) * semi_span;
    double area = 0.0;
    for (const auto& seg : segments) {
        if (!seg) continue;
        const double s = Functions::bound(segmentFraction(*seg, startOffset), 0.0, 1.0);
        const double e = Functions::bound(segmentFraction(*seg, endOffset), 0.0, 1.0);
        area += (seg->local_chord(s) + seg->local_chord(e)) * 0.5 * (e - s) * seg->semi_span;
    }
    return (Symmetric || Twin) ? 2.0 * area : area;
}

template <class SegmentVisit>
void LiftingSurfaceClass::forSegmentsWithin(double span_start, double span_end, SegmentVisit visit) const {
    const double startOffset = std::abs(span_start) * semi_span;
    const double endOffset = std::abs(span_end) * semi_span;
    for (const auto& seg : segments) {
        if (!seg) continue;
        const double s = segmentFraction(*seg, startOffset);
        const double e = segmentFraction(*seg, endOffset);
        if (!(s < 1.0 && e > 0.0)) continue;
        visit(*seg, Functions::bound(s, 0.0, 1.0), Functions::bound(e, 0.0, 1.0));
    }
}

double LiftingSurfaceClass::subMac(double span_start, double span_end) const {
    double numerator = 0.0;
    double cbar = 0.0;
    forSegmentsWithin(span_start, span_end, [&](const LiftingSurfaceSegment& seg, double s, double e) {
        const double c1 = seg.local_chord(s);
        const double c2 = seg.local_chord(e);
        numerator += (c1 * c1 + c1 * c2 + c2 * c2) / 3.0;
        cbar += (c1 + c2) * 0.5;
    });
    return std::abs(cbar) > 1e-8 ? numerator / cbar : numerator;
}

double LiftingSurfaceClass::subXac(double span_start, double span_end) const {
    double numerator = 0.0;
    double cbar = 0.0;
    forSegmentsWithin(span_start, span_end, [&](const LiftingSurfaceSegment& seg, double s, double e) {
        double seg_cbar = 0.0;
        const double seg_xac = seg.subXac(s, e, seg_cbar);
        numerator += seg_xac * seg_cbar;
        cbar += seg_cbar;
    });
    return std::abs(cbar) > 1e-8 ? numerator / cbar + ref_point.x : ref_point.x;
}

double LiftingSurfaceClass::Weight(std::string_view est_type, std::string_view const_type_in) const {
    // The construction type is overridden in a view of the surface, never on it, so
    // nothing is left to restore when a method fails.
    return ComponentWeights::Weight(LiftingSurfaceWeightView(*this), est_type, const_type_in);
}

void LiftingSurfaceClass::setWeight(double new_weight) {
    weight_est_type = "User Defined";
    user_def_weight = new_weight;
}

std::string LiftingSurfaceClass::memberDump() const {
    VariableDump dump;
    dump.external("mydrawing").external("ref_point").add("ls_type", ls_type).add("ls_name", ls_name)
        .add("ls_handle", ls_handle).add("other_ls_handle", other_ls_handle).external("other_ls")
        .external("biplane").add("Symmetric", Symmetric).add("Twin", Twin).external("tip_point")
        .add("semi_span", semi_span).add("Span", Span).add("root_chord", root_chord).add("tip_chord", tip_chord)
        .add("mean_chord", mean_chord).add("ref_area", ref_area).add("wetted_area", wetted_area)
        .add("cutout", cutout).add("aspect_ratio", aspect_ratio).add("cg", cg).add("Mac", Mac)
        .add("wing_ac", wing_ac).add("wing_zref", wing_zref).add("area_ratio", area_ratio)
        .add("exposed_area", exposed_area).add("mean_dihedral", mean_dihedral)
        .add("mean_incidence", mean_incidence).add("mean_thickness", mean_thickness)
        .add("mean_sweep", mean_sweep).add("taper_ratio", taper_ratio).add("mean_qc", mean_qc)
        .add("integrate_area", integrate_area).external("segments").add("span_efficiency", span_efficiency)
        .add("interference_factor", interference_factor).add("weight_est_type", weight_est_type)
        .add("user_def_weight", user_def_weight).add("const_type", const_type).external("top_outline")
        .external("top_block1").external("top_block2").external("side_outline").external("side_block1")
        .external("side_block2").external("front_outline").external("front_block").external("inboard_cs")
        .external("outboard_cs").external("fuel_tank");
    return dump.text();
}
