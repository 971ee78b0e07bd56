/*
 * Turns the placement of a control surface, a band of its lifting surface's span plus a hinge
 * position, into areas, a centre of pressure and coefficient increments. UpdateValues runs the
 * calc methods and keeps their results in members, which the delta_ methods later combine with the
 * section values of the flap model. A change of span or chord therefore reaches the increments
 * only after UpdateValues has run again. findMaxStabDeflection stands apart: it uses none of those
 * results and changes the flight condition it is given.
 */
#include "control_surfaces/ControlSurfaceClass.h"

#include "lifting_surfaces/FlightConditionView.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/LiftingSurfaceSegment.h"

#include <functional>

namespace {

// Calls pass(seg, y1, y2) for the part of each segment inside the band, y in segment fractions.
void walkBand(const LiftingSurfaceClass& ls, double from, double to,
              const std::function<void(const LiftingSurfaceSegment&, double, double)>& pass) {
    const std::int32_t idx1 = ls.findSegmentIndex(from);
    const std::int32_t idx2 = ls.findSegmentIndex(to);
    const double loc1 = ls.findSegmentSpanLocation(from, idx1);
    const double loc2 = ls.findSegmentSpanLocation(to, idx2);
    for (std::int32_t idx = idx1; idx <= idx2; ++idx) {
        const LiftingSurfaceSegment* seg = ls.segment(idx);
        if (!seg) continue;
        // Inner segments are passed whole. A band from 0.4 of segment 0 to 0.3 of segment 2 gives
        // (0.4, 1), (0, 1) and (0, 0.3).
        pass(*seg, idx == idx1 ? loc1 : 0.0, idx == idx2 ? loc2 : 1.0);
    }
}

}  // namespace

double ControlSurfaceClass::hingeX() const {
    return ls->getPoint(inboard_edge + 0.5 * Span, 1.0 - mean_chord, 0).x - ls->ref_point.x;
}

void ControlSurfaceClass::calcArea() {
    if (constant_percent_chord) {
        Area = ls->subArea(inboard_edge, inboard_edge + Span) * mean_chord;
        return;
    }
    // The hinge is a straight line at one x here, so the flap chord varies along the span and is
    // integrated by trapezoids from the hinge to the trailing edge.
    const double xval = hingeX();
    double area = 0.0;
    walkBand(*ls, inboard_edge, inboard_edge + Span, [&](const LiftingSurfaceSegment& seg, double y1, double y2) {
        const double dx1 = seg.local_x(y1, 1.0) - xval;
        const double dx2 = seg.local_x(y2, 1.0) - xval;
        area += (y2 - y1) * seg.semi_span * 0.5 * (dx1 + dx2);
    });
    Area = (ls->Symmetric || ls->Twin) ? 2.0 * area : area;
}

// Averages the local centre of pressure weighted by local chord. Both sums cover one side only,
// which cancels in the quotient, so there is no doubling as in calcArea. With no chord area, Xcp
// falls back to the reference point.
void ControlSurfaceClass::calcXcp() {
    const double xval = constant_percent_chord ? 0.0 : hingeX();
    double moment = 0.0;
    double chordArea = 0.0;
    walkBand(*ls, inboard_edge, inboard_edge + Span, [&](const LiftingSurfaceSegment& seg, double y1, double y2) {
        const double c1 = seg.local_chord(y1);
        const double c2 = seg.local_chord(y2);
        const auto cpAt = [&](double y, double c) {
            // With a straight hinge the flap's share of the chord differs from station to station,
            // so the model is asked again at each end.
            const double ratio = constant_percent_chord ? mean_chord : (seg.local_x(y, 1.0) - xval) / c;
            return seg.local_x(y, flap_aero->flapXcp(ratio, extended_chord_ratio));
        };
        const double x1 = cpAt(y1, c1);
        const double x2 = cpAt(y2, c2);
        // exact integral of the product of two linear quantities
        moment += (2 * x1 * c1 + x1 * c2 + x2 * c1 + 2 * x2 * c2) / 6 * (y2 - y1) * seg.semi_span;
        chordArea += (c1 + c2) * 0.5 * (y2 - y1) * seg.semi_span;
    });
    Xcp = (chordArea != 0.0 ? moment / chordArea : 0.0) + ls->ref_point.x;
}

void ControlSurfaceClass::calcAffectedWingArea() {
    affected_wing_area = ls->subArea(inboard_edge, inboard_edge + Span);
}

void ControlSurfaceClass::calcAreaRatio() {
    area_ratio = ls->ref_area != 0.0 ? affected_wing_area / ls->ref_area : 0.0;
}

// A ratio of areas, not a length: flap area over the wing area it spans. The delta_ methods pass
// it to the flap model as cf/c.
void ControlSurfaceClass::calcMeanAeroChord() {
    mean_aero_chord = affected_wing_area != 0.0 ? Area / affected_wing_area : 0.0;
}

// The order matters: the area ratio needs affected_wing_area, and the mean chord needs both that
// and Area.
void ControlSurfaceClass::UpdateValues() {
    calcArea();
    calcXcp();
    calcAffectedWingArea();
    calcAreaRatio();
    calcMeanAeroChord();
}

double ControlSurfaceClass::delta_cl(double Delta) const {
    return flap_aero->flapCl(deflection(Delta), mean_aero_chord, extended_chord_ratio) * area_ratio;
}

// The model's slope is per rad of surface deflection, hence the extra factor m_coupling.
double ControlSurfaceClass::delta_cle(double Delta) const {
    return flap_aero->flapCld(deflection(Delta), mean_aero_chord, extended_chord_ratio) * m_coupling * area_ratio;
}

double ControlSurfaceClass::delta_cd(double Delta) const {
    return flap_aero->flapCd(deflection(Delta), mean_aero_chord, extended_chord_ratio) * area_ratio;
}

double ControlSurfaceClass::delta_cde(double Delta) const {
    return flap_aero->flapCdd(deflection(Delta), mean_aero_chord, extended_chord_ratio) * m_coupling * area_ratio;
}

// A lift increment behind x pitches nose down.
double ControlSurfaceClass::delta_cm(double Delta, double x) const {
    // With x = 10, Xcp = 12, Mac = 2 and a lift increment of 0.3 the moment is -0.3.
    return ls->Mac != 0.0 ? (x - Xcp) / ls->Mac * delta_cl(Delta) : 0.0;
}

double ControlSurfaceClass::delta_cme(double Delta, double x) const {
    return ls->Mac != 0.0 ? (x - Xcp) / ls->Mac * delta_cle(Delta) : 0.0;
}

void ControlSurfaceClass::findMaxStabDeflection(FlightCondition& fc) const {
    const FlightConditionView view(fc);
    const double aClmax = ls->lsAlphaClmax(fc.M, fc.reynoldsNumber(ls->Mac));
    const double target = fc.elevator > 0.0 ? aClmax * m_coupling : -m_coupling * aClmax;
    // lsAlpha carries Coupling * elevator for a stabilator: no convergence test, ten steps
    for (int i = 1; i <= 10; ++i) {
        // Steps the elevator by the remaining angle error. If lsAlpha changes by just m_coupling
        // per unit of elevator, a coupling of 1 or -1 lands in one step, while 0.5 leaves 0.75 of
        // the error each time. update() must follow before lsAlpha is read again.
        fc.elevator = (target - ls->lsAlpha(view)) * m_coupling + fc.elevator;
        fc.update();
    }
}
