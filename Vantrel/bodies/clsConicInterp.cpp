#include "bodies/clsConicInterp.h"

#include <cmath>

namespace {

/// The local coordinate at t: the root of c1 u^2 + (c2 t + c4) u + (c3 t^2 + c5 t + c6) = 0
/// that passes through the end points and the shoulder.
double localCoordinate(const double (&c)[6], double t, bool linear) {
    const double constant = c[2] * t * t + c[4] * t + c[5];
    if (linear) return -constant / c[3];
    const double b = c[1] * t + c[3];
    const double root = std::sqrt(b * b - 4.0 * c[0] * constant);
    return -(b + root) / (2.0 * c[0]);
}

}  // namespace

void clsConicInterp::initialize(double rho, double x1, double y1, double x2, double y2) {
    if (!(rho >= 0.0001)) rho = 0.0001;
    if (rho > 1.0) rho = 1.0;
    const double k = (1.0 - 2.0 * rho) / (rho * rho);
    const double xs[6] = {-k, 2.0 * k, -1.0 - k, -2.0, 2.0, 1.0};
    const double ys[6] = {-k, -2.0 * k, -1.0 - k, -2.0, -2.0, 1.0};
    for (int i = 0; i < 6; ++i) {
        cx[i] = xs[i];
        cy[i] = ys[i];
    }
    xmid = (x1 + x2) / 2.0;
    ymid = (y1 + y2) / 2.0;
    xx = (x2 - x1) / 2.0;
    yy = (y2 - y1) / 2.0;
    // The apex is the corner the curve turns about; the rotated cases swap the local axes.
    const bool rotated = (xx < 0.0 && yy < 0.0) || (xx > 0.0 && yy > 0.0);
    const bool plain = (xx > 0.0 && yy < 0.0) || (xx < 0.0 && yy > 0.0);
    if (plain) {
        xy = 0.0;
        yx = 0.0;
    } else if (rotated) {
        xy = -xx;
        yx = -yy;
        xx = 0.0;
        yy = 0.0;
    }
}

void clsConicInterp::interpolate(double t, double& x, double& Y) const {
    const bool linear = std::fabs(cx[0]) < 1e-8;
    const double xi = localCoordinate(cx, t, linear);
    const double yi = localCoordinate(cy, t, linear);
    x = xi * xx + yi * xy + xmid;
    Y = ymid - (yi * yy + xi * yx);
}
