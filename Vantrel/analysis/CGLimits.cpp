#include "analysis/CGLimits.h"

#include "analysis/AeroSums.h"
#include "analysis/Range.h"
#include "analysis/WeightAndBalance.h"
#include "core/errors/VtError.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "lifting_surfaces/SurfaceServices.h"

#include <cmath>

namespace analysis {

namespace {

constexpr double g = 9.8066;
constexpr int stabilator = 7;

/// num / den, absent when den is 0 or the quotient is no finite number.
std::optional<double> quotient(double num, double den) {
    if (den == 0.0) return std::nullopt;
    const double q = num / den;
    if (!std::isfinite(q)) return std::nullopt;
    return q;
}

}  // namespace

const IControlSurface* findStabilator(const drawing& draw) {
    const IControlSurface* stab_cs = nullptr;
    for (const auto& ls : draw.wings)
        for (const IControlSurface* cs : {ls->inboard_cs(), ls->outboard_cs()})
            if (cs && cs->cs_type() == stabilator) stab_cs = cs;
    return stab_cs;
}

std::optional<CGLimitsCalculation> calculateCGLimits(const drawing& draw) {
    const ILiftingSurface* ref_wing = draw.refWing.get();
    if (!ref_wing) return std::nullopt;

    CGLimitsCalculation c;
    gross_weight_cg(draw, c.gw, c.gcg);
    c.gw = designGrossWeight(draw);

    FlightCondition& fc = c.aft_condition;
    fc.Weight = c.gw;
    fc.Altitude = 0.0;
    fc.climb_rate = 0.0;
    fc.Flaps = 0.0;
    fc.long_cg = c.gcg;
    fc.vert_cg = 0.0;
    fc.Airspeed = draw.params.CruiseSpeed;
    fc.Pitch = 0.0;
    fc.elevator = 0.0;
    fc.update();
    std::optional<Point3> about_cg;
    if (const auto slope_ratio = quotient(calcCma(draw, fc, about_cg), calcCla(draw, fc))) {
        c.neutral_point = fc.long_cg - refChord(draw) * *slope_ratio;
        c.aft_limit = *c.neutral_point - sf().min_static_margin() * ref_wing->mac();
    }

    FlightCondition& fwd = c.forward_condition;
    fwd = fc;
    c.stabilator = findStabilator(draw);
    fwd.Airspeed = draw.params.StallSpeed;
    fwd.Flaps = sf().max_flap_deflection();
    fwd.elevator = sf().max_elevator_deflection();
    fwd.update();
    fwd.Pitch = ref_wing->lsAlphaClmax(fwd.M, fwd.reynoldsNumber(ref_wing->mean_chord())) - ref_wing->mean_incidence();
    fwd.long_cg = c.gcg;
    fwd.vert_cg = 0.0;
    fwd.update();
    if (c.stabilator) c.stabilator->findMaxStabDeflection(fwd);

    const double Cl = calcCl(draw, fwd);
    const double cm = calcCm(draw, fwd);
    const double S = refArea(draw);
    c.min_q = std::fabs(Cl * S) > 1e-8 ? c.gw * g / (Cl * S) : 0.0;
    if (const auto shift = quotient(c.min_q * cm * S * refChord(draw), c.gw * g * std::cos(fwd.Pitch)))
        c.forward_limit = c.gcg - *shift;
    return c;
}

CGLimits calcCGLimits(const drawing& draw) {
    const std::optional<CGLimitsCalculation> c = calculateCGLimits(draw);
    if (!c) return {};
    if (!c->neutral_point || !c->forward_limit)
        throw VtError(vtErrBadArgument, "drawing.calcCGLimits", "Division by zero");
    return {*c->forward_limit, *c->aft_limit, *c->neutral_point};
}

}  // namespace analysis
