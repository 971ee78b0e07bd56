#include "reports/ReportAnalysis.h"

#include "analysis/WeightAndBalance.h"
#include "core/errors/VtError.h"

#include <cmath>

namespace reports {

std::optional<analysis::CGLimits> cgLimits(const drawing& draw) {
    try {
        const analysis::CGLimits limits = analysis::calcCGLimits(draw);
        if (std::isfinite(limits.forward_limit) && std::isfinite(limits.aft_limit) &&
            std::isfinite(limits.neutral_point))
            return limits;
    } catch (const VtError&) {
    }
    return std::nullopt;
}

std::optional<analysis::LoadingExtremes> loadingExtremes(const drawing& draw) {
    try {
        return analysis::calcLoadingExtremes(draw);
    } catch (const VtError&) {
        return std::nullopt;
    }
}

std::optional<GrossWeight> grossWeight(const drawing& draw) {
    try {
        GrossWeight out;
        analysis::gross_weight_cg(draw, out.weight, out.cg);
        return out;
    } catch (const VtError&) {
        return std::nullopt;
    }
}

}  // namespace reports
