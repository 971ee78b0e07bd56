#include "core/drawing/CadCurves.h"

#include "cad/model/Spline.h"
#include "core/numerics/clsBSpline.h"
#include "core/numerics/clsCubicSpline.h"

namespace Functions {

namespace {

constexpr int stepsPerSpan = 16;

/// The spline sampled evenly over its parameter; a point repeated in a row is drawn once,
/// since a spline cannot pass through it twice.
template <class Spline>
std::vector<cad::Point> sampled(const std::vector<cad::Point>& input, bool closed) {
    PointList pts;
    for (const auto& p : input)
        if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
    if (closed && pts.size() > 2 && !(pts.front() == pts.back())) pts.push_back(pts.front());
    if (pts.size() < 3) return pts;
    Spline spline;
    spline.initialize(pts);
    double tlow = 0.0, thigh = 0.0;
    spline.tRange(tlow, thigh);
    const int steps = stepsPerSpan * static_cast<int>(pts.size() - 1);
    std::vector<cad::Point> out;
    out.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i < steps; ++i) out.push_back(spline.interpolate(tlow + (thigh - tlow) * i / steps));
    out.push_back(pts.back());
    return out;
}

}  // namespace

void useProgramSplinesInDrawings() {
    cad::setCurveEvaluators(&sampled<clsCubicSpline>, &sampled<clsBSpline>);
}

}  // namespace Functions
