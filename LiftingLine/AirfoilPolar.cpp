#include "LiftingLine/AirfoilPolar.h"

#include "LiftingLine/LinearFit.h"

#include <cmath>

namespace murvane {

namespace {

constexpr double kSixDegrees = 0.10471975513333334;

}  // namespace

void AirfoilPolar::setMachNumber(double M) {
    MachNumber = M;
    compressibility = M <= 0.99 ? std::sqrt(1.0 - M * M) : 1.0;
}

void AirfoilPolar::extendRange() {
    if (points.empty() || points.front().alpha > -kEndThreshold)
        points.insert(points.begin(), PolarPoint{-kEndAlpha, 0.0, 1.0, 0.25});
    if (points.back().alpha < kEndThreshold) points.push_back(PolarPoint{kEndAlpha, 0.0, 1.0, -0.25});
}

void AirfoilPolar::calcZeroLiftAndAc() {
    alpha0lift = 0.0;
    xac = 0.25;
    const std::size_t n = points.size();
    std::size_t a = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const PolarPoint& p = points[i];
        const PolarPoint& q = points[i + 1];
        if (p.Cl <= 0.0 && q.Cl > 0.0) {
            a = i;
            alpha0lift = p.alpha - p.Cl * (q.alpha - p.alpha) / (q.Cl - p.Cl);
            break;
        }
    }
    std::size_t e = a;
    for (std::size_t i = a + 1; i < n; ++i) {
        if (points[i].alpha > alpha0lift + kSixDegrees) {
            e = i;
            break;
        }
    }
    if (e < a + 2) return;
    LinearFit lift, moment;
    for (std::size_t i = a; i < e; ++i) {
        lift.add(points[i].alpha, points[i].Cl);
        moment.add(points[i].alpha, points[i].Cm);
    }
    const double Cla = lift.slope();
    if (std::fabs(Cla) > 0.00001) xac = 0.25 - moment.slope() / Cla;
}

}  // namespace murvane
