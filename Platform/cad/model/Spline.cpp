#include "cad/model/Spline.h"

#include <cmath>

namespace cad {

namespace {

constexpr int stepsPerSpan = 16;

// Natural parametric cubic spline over the chord length, one coordinate at a time.
std::vector<double> secondDerivatives(const std::vector<double>& t, const std::vector<double>& v) {
    const std::size_t n = v.size();
    std::vector<double> m(n, 0.0), u(n, 0.0);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double sig = (t[i] - t[i - 1]) / (t[i + 1] - t[i - 1]);
        const double p = sig * m[i - 1] + 2.0;
        m[i] = (sig - 1.0) / p;
        u[i] = (v[i + 1] - v[i]) / (t[i + 1] - t[i]) - (v[i] - v[i - 1]) / (t[i] - t[i - 1]);
        u[i] = (6.0 * u[i] / (t[i + 1] - t[i - 1]) - sig * u[i - 1]) / p;
    }
    m[n - 1] = 0.0;
    for (std::size_t k = n - 1; k-- > 0;) m[k] = m[k] * m[k + 1] + u[k];
    return m;
}

std::vector<Point> builtinCubic(const std::vector<Point>& input, bool closed) {
    std::vector<Point> pts = input;
    if (closed && pts.size() > 2 && !(pts.front() == pts.back())) pts.push_back(pts.front());
    if (pts.size() < 3) return pts;
    std::vector<double> t(pts.size(), 0.0), xs, ys, zs;
    for (std::size_t i = 1; i < pts.size(); ++i) t[i] = t[i - 1] + std::max(distance(pts[i - 1], pts[i]), 1e-12);
    for (const auto& p : pts) {
        xs.push_back(p.x);
        ys.push_back(p.y);
        zs.push_back(p.z);
    }
    const auto mx = secondDerivatives(t, xs), my = secondDerivatives(t, ys), mz = secondDerivatives(t, zs);
    auto eval = [&](const std::vector<double>& v, const std::vector<double>& m, std::size_t i, double s) {
        const double h = t[i + 1] - t[i];
        const double a = (t[i + 1] - s) / h, b = (s - t[i]) / h;
        return a * v[i] + b * v[i + 1] + ((a * a * a - a) * m[i] + (b * b * b - b) * m[i + 1]) * h * h / 6.0;
    };
    std::vector<Point> out;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        for (int k = 0; k < stepsPerSpan; ++k) {
            const double s = t[i] + (t[i + 1] - t[i]) * k / stepsPerSpan;
            out.push_back({eval(xs, mx, i, s), eval(ys, my, i, s), eval(zs, mz, i, s)});
        }
    out.push_back(pts.back());
    return out;
}

std::vector<Point> builtinBSpline(const std::vector<Point>& input, bool closed) {
    std::vector<Point> ctrl = input;
    if (closed && ctrl.size() > 2 && !(ctrl.front() == ctrl.back())) ctrl.push_back(ctrl.front());
    const int n = static_cast<int>(ctrl.size());
    if (n < 3) return ctrl;
    const int degree = std::min(3, n - 1);
    // clamped uniform knots: degree+1 zeros, interior steps, degree+1 ones
    std::vector<double> knots;
    for (int i = 0; i <= degree; ++i) knots.push_back(0.0);
    const int interior = n - degree - 1;
    for (int i = 1; i <= interior; ++i) knots.push_back(static_cast<double>(i) / (interior + 1));
    for (int i = 0; i <= degree; ++i) knots.push_back(1.0);
    auto deBoor = [&](double u) {
        int k = degree;
        while (k < n - 1 && u >= knots[static_cast<std::size_t>(k + 1)]) ++k;
        std::vector<Point> d(static_cast<std::size_t>(degree + 1));
        for (int j = 0; j <= degree; ++j) d[static_cast<std::size_t>(j)] = ctrl[static_cast<std::size_t>(j + k - degree)];
        for (int r = 1; r <= degree; ++r)
            for (int j = degree; j >= r; --j) {
                const double left = knots[static_cast<std::size_t>(j + k - degree)];
                const double right = knots[static_cast<std::size_t>(j + 1 + k - r)];
                const double alpha = right > left ? (u - left) / (right - left) : 0.0;
                d[static_cast<std::size_t>(j)] = d[static_cast<std::size_t>(j - 1)] * (1.0 - alpha) + d[static_cast<std::size_t>(j)] * alpha;
            }
        return d[static_cast<std::size_t>(degree)];
    };
    const int steps = stepsPerSpan * (n - 1);
    std::vector<Point> out;
    for (int i = 0; i < steps; ++i) out.push_back(deBoor(static_cast<double>(i) / steps));
    out.push_back(ctrl.back());
    return out;
}

CurveEvaluator g_cubic = builtinCubic;
CurveEvaluator g_bspline = builtinBSpline;

}  // namespace

std::vector<Point> cubicSplineCurve(const std::vector<Point>& points, bool closed) { return g_cubic(points, closed); }
std::vector<Point> bSplineCurve(const std::vector<Point>& points, bool closed) { return g_bspline(points, closed); }

void setCurveEvaluators(CurveEvaluator cubic, CurveEvaluator bspline) {
    g_cubic = cubic ? cubic : builtinCubic;
    g_bspline = bspline ? bspline : builtinBSpline;
}

}  // namespace cad
