#include "core/numerics/clsCubicSpline.h"

#include "core/errors/CheckedArithmetic.h"
#include "core/numerics/Functions.h"
#include "core/errors/VariableDump.h"
#include "core/errors/VtError.h"

#include <cmath>

namespace {
const std::string kInitialize = "clsCubicSpline.ISpline_initialize";
}

void clsCubicSpline::initialize(const PointList& points) {
    const std::size_t n = points.size();
    if (n < 2) throw VtError(vtErrSubscriptOutOfRange, kInitialize, "A cubic spline needs at least two points");

    std::vector<double> t(n, 0.0), x2(n, 0.0), y2(n, 0.0);
    for (std::size_t idx = 1; idx < n; ++idx) {
        const double dx = points[idx].x - points[idx - 1].x, dy = points[idx].y - points[idx - 1].y;
        t[idx] = t[idx - 1] + std::sqrt(dx * dx + dy * dy);
    }

    // Tridiagonal sweep for x(t) and y(t) together; zero second derivative at both ends.
    std::vector<double> xu(n - 1, 0.0), yu(n - 1, 0.0);
    const auto slopeOf = [&](double a, double b, std::size_t lo, std::size_t hi) {
        return checkedDivide(b - a, t[hi] - t[lo], kInitialize);
    };
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double span = t[i + 1] - t[i - 1];
        const double sig = checkedDivide(t[i] - t[i - 1], span, kInitialize);

        double p = sig * x2[i - 1] + 2.0;
        x2[i] = (sig - 1.0) / p;
        xu[i] = slopeOf(points[i].x, points[i + 1].x, i, i + 1) - slopeOf(points[i - 1].x, points[i].x, i - 1, i);
        xu[i] = (6.0 * xu[i] / span - sig * xu[i - 1]) / p;

        p = sig * y2[i - 1] + 2.0;
        y2[i] = (sig - 1.0) / p;
        yu[i] = slopeOf(points[i].y, points[i + 1].y, i, i + 1) - slopeOf(points[i - 1].y, points[i].y, i - 1, i);
        yu[i] = (6.0 * yu[i] / span - sig * yu[i - 1]) / p;
    }
    x2[n - 1] = 0.0;
    y2[n - 1] = 0.0;
    for (std::size_t k = n - 1; k-- > 0;) {
        x2[k] = x2[k] * x2[k + 1] + xu[k];
        y2[k] = y2[k] * y2[k + 1] + yu[k];
    }

    pts = points;
    ts = std::move(t);
    xpp = std::move(x2);
    ypp = std::move(y2);
    last_ki = 0;
}

std::string clsCubicSpline::memberDump() const {
    return VariableDump().external("pts").add("ts", ts).add("xpp", xpp).add("ypp", ypp).add("last_ki", last_ki).text();
}

void clsCubicSpline::requireInitialized(const char* source) const {
    if (ts.empty()) throw VtError(vtErrSubscriptOutOfRange, source, "The spline has no points");
}

Point3 clsCubicSpline::interpolate(double t) {
    requireInitialized("clsCubicSpline.ISpline_interpolate");
    const std::int32_t kmax = static_cast<std::int32_t>(pts.size()) - 1;
    if (!(t > ts[0])) return pts.front();  // NaN included
    if (t >= ts[kmax]) return pts.back();

    // Nearby parameters come in runs: try the last interval before searching.
    std::int32_t ki = last_ki;
    std::int32_t kip1 = Functions::lMin(last_ki + 1, kmax);
    if (!(ts[ki] <= t && t <= ts[kip1])) {
        ki = 0;
        kip1 = kmax;
        while (kip1 - ki > 1) {
            const auto trial_ki = static_cast<std::int32_t>(std::nearbyint((ki + kip1) / 2.0));
            if (ts[trial_ki] > t)
                kip1 = trial_ki;
            else
                ki = trial_ki;
        }
    }
    last_ki = ki;

    const double dt = ts[kip1] - ts[ki];
    const double u = (t - ts[ki]) / dt;
    const double a = 1.0 - u;
    const double b = u;
    const double c = ((a * a * a - a) / 6.0) * dt * dt;
    const double d = ((b * b * b - b) / 6.0) * dt * dt;
    return {a * pts[ki].x + b * pts[kip1].x + c * xpp[ki] + d * xpp[kip1],
            a * pts[ki].y + b * pts[kip1].y + c * ypp[ki] + d * ypp[kip1], 0.0};
}

void clsCubicSpline::tRange(double& tlow, double& thigh) const {
    requireInitialized("clsCubicSpline.ISpline_tRange");
    tlow = ts.front();
    thigh = ts.back();
}
