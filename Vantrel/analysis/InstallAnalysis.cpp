#include "analysis/InstallAnalysis.h"

#include "analysis/CGLimits.h"
#include "analysis/DesignWeightView.h"
#include "analysis/PowerOffLongTrim.h"
#include "analysis/PowerOnLongTrim.h"
#include "analysis/Range.h"
#include "analysis/WeightAndBalance.h"
#include "core/errors/VtError.h"
#include "document/DrawingExtensions.h"
#include "document/drawing.h"

void installAnalysis() {
    DrawingExtensions& e = drawingExtensions();
    e.updateGrossWeight = [](drawing& draw) {
        // The document settles the weight after every read-back of a view. A component that
        // cannot be weighed yet (a new design's gear before it is placed) keeps the design
        // gross weight as it is rather than stopping the read-back or the save; the weight
        // reports raise the error when they are asked. Weights that never settle are the
        // document's to tell.
        try {
            analysis::updateGrossWeight(draw);
        } catch (const VtError& e) {
            if (e.number() == vtErrCannotWeigh) throw;
        }
    };
    e.gross_weight_cg = [](drawing& draw, double& weight, double& cg) { analysis::gross_weight_cg(draw, weight, cg); };
    e.calcCGLimits = [](drawing& draw, double& forward_limit, double& aft_limit, double& neutral_point) {
        const analysis::CGLimits limits = analysis::calcCGLimits(draw);
        forward_limit = limits.forward_limit;
        aft_limit = limits.aft_limit;
        neutral_point = limits.neutral_point;
    };
    e.makeDesignView = [](const drawing& draw) { return makeDesignWeightView(draw); };

    LongTrimMakers& trims = longTrimMakers();
    trims.powerOn = [] { return std::make_unique<analysis::PowerOnLongTrim>(); };
    trims.powerOff = [] { return std::make_unique<analysis::PowerOffLongTrim>(); };
}
