// The trim solves a three-unknown system per flight condition; body outlines
// evaluate splines many times per view.
#include "core/numerics/NewtonSolver.h"
#include "core/numerics/clsBSpline.h"
#include "core/numerics/clsCubicSpline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// F = (x0^2 + x1^2 + x2^2 - 3, x0 x1 - 1, x2 - x0), root (1, 1, 1); residuals = -F, fjac = dF/dx.
class SphereSystem : public INewtonSystem {
public:
    void setX(const std::vector<double>& x) override { m_x = x; }
    double calcResiduals(std::vector<double>& r) override {
        r[0] = -(m_x[0] * m_x[0] + m_x[1] * m_x[1] + m_x[2] * m_x[2] - 3);
        r[1] = -(m_x[0] * m_x[1] - 1);
        r[2] = -(m_x[2] - m_x[0]);
        return std::fabs(r[0]) + std::fabs(r[1]) + std::fabs(r[2]);
    }
    void calcDerivativeMatrix(Matrix& j) override {
        j = Matrix(3, 3, {2 * m_x[0], 2 * m_x[1], 2 * m_x[2], m_x[1], m_x[0], 0, -1, 0, 1});
    }

private:
    std::vector<double> m_x;
};

void BM_NewtonSolveThreeUnknowns(benchmark::State& state) {
    SphereSystem system;
    const std::vector<double> maxStep{0.0872664626, 0.0872664626, 0.3};
    for (auto _ : state) {
        std::vector<double> X{1.3, 0.8, 1.2};
        benchmark::DoNotOptimize(NewtonSolver::solveSystem(system, X, 3, 50, 1e-9, maxStep, nullptr));
    }
}
BENCHMARK(BM_NewtonSolveThreeUnknowns);

PointList outline(int n) {
    PointList pts;
    for (int i = 0; i < n; ++i) pts.push_back({i * 0.5, std::sin(i * 0.3), 0.0});
    return pts;
}

template <class Spline>
void BM_SplineInterpolate(benchmark::State& state) {
    Spline spline;
    spline.initialize(outline(static_cast<int>(state.range(0))));
    double tlow = 0, thigh = 0;
    spline.tRange(tlow, thigh);
    double t = tlow;
    const double step = (thigh - tlow) / 101.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spline.interpolate(t));
        t = t + step > thigh ? tlow : t + step;  // a sweep along the curve, as when drawing it
    }
}
BENCHMARK(BM_SplineInterpolate<clsCubicSpline>)->Arg(10)->Arg(100);
BENCHMARK(BM_SplineInterpolate<clsBSpline>)->Arg(10)->Arg(100);

}  // namespace
