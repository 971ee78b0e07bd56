/*
 * Wraps whole-airplane calculations so that a report receives an empty optional where a design is
 * too incomplete for a result. The calculations run inside unlessRaised, and limits and tail
 * heights must also be finite.
 */
#include "reports/ReportAnalysis.h"

#include "analysis/GroundAngles.h"
#include "analysis/WeightAndBalance.h"
#include "core/drawing/GeometryQueries.h"
#include "core/errors/CheckedArithmetic.h"
#include "document/drawing.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"

#include <algorithm>
#include <cmath>

namespace reports {

std::optional<analysis::CGLimits> cgLimits(const drawing& draw) {
    const std::optional<analysis::CGLimits> limits = unlessRaised([&] { return analysis::calcCGLimits(draw); });
    // One value that is not finite discards all three, so a caller never gets a partly usable set.
    if (limits && std::isfinite(limits->forward_limit) && std::isfinite(limits->aft_limit) &&
        std::isfinite(limits->neutral_point))
        return limits;
    return std::nullopt;
}

std::optional<analysis::LoadingExtremes> loadingExtremes(const drawing& draw) {
    return unlessRaised([&] { return analysis::calcLoadingExtremes(draw); });
}

namespace {

/// A weight and its station from sum; nothing when the components cannot be weighed.
std::optional<GrossWeight> weighed(const drawing& draw, void (*sum)(const drawing&, double&, double&)) {
    // The chosen function fills weight and station through its reference parameters; both start at
    // 0.
    return unlessRaised([&] {
        GrossWeight out;
        sum(draw, out.weight, out.cg);
        return out;
    });
}

}  // namespace

std::optional<GrossWeight> grossWeight(const drawing& draw) { return weighed(draw, analysis::gross_weight_cg); }

std::optional<GrossWeight> emptyWeight(const drawing& draw) { return weighed(draw, analysis::empty_weight_cg); }

std::optional<double> tailHeight(const drawing& draw) {
    double tail_height = 0.0;
    for (const char* type : {"VERTICALTAIL", "HORIZTAIL"}) {
        const LiftingSurfaceClass* tail = LiftingSurfaceComponent::surfaceOf(draw.findWing(type));
        if (!tail) continue;
        // Tested only once a tail is found, so a design with neither tails nor gear still gives 0.
        if (!draw.landing_gear) return std::nullopt;   // no ground to stand on
        // The quarter-chord point of its tip.
        const double height = Functions::heightAboveGround(tail->getPoint(1.0, 0.25, 0.0),
                                                           analysis::gearStance(*draw.landing_gear));
        // Must precede the maximum, where std::max would silently drop a NaN and keep the other
        // height.
        if (!std::isfinite(height)) return std::nullopt;
        tail_height = std::max(tail_height, height);
    }
    // Starting from 0, the result is never negative: tips at 3.1 m and 2.4 m give 3.1.
    return tail_height;
}

}  // namespace reports
