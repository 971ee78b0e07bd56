#include "core/numerics/clsBSpline.h"

#include "core/numerics/Functions.h"
#include "core/errors/VariableDump.h"
#include "core/errors/VtError.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double kTwoThirds = 2.0 / 3.0;
constexpr double kOneThird = 1.0 / 3.0;

Point3 mid(const Point3& a, const Point3& b) {
    Point3 r;
    clsBSpline::addScaledVectors(r, 0.5, a, 0.5, b);
    return r;
}

Point3 blend(double a, const Point3& va, double b, const Point3& vb) {
    Point3 r;
    clsBSpline::addScaledVectors(r, a, va, b, vb);
    return r;
}

}  // namespace

std::string clsBSpline::memberDump() const { return VariableDump().external("pts").text(); }

void clsBSpline::initialize(const PointList& points) { pts = points; }

void clsBSpline::tRange(double& tlow, double& thigh) const {
    tlow = 0.0;
    thigh = static_cast<double>(pts.size()) - 1.0;
}

void clsBSpline::addScaledVectors(Point3& res, double a, const Point3& va, double b, const Point3& vb) {
    res.x = a * va.x + b * vb.x;
    res.y = a * va.y + b * vb.y;
    res.z = a * va.z + b * vb.z;
}

void clsBSpline::addScaledVectors4(Point3& res, double a, const Point3& va, double b, const Point3& vb, double c,
                                   const Point3& vc, double d, const Point3& vd) {
    res.x = a * va.x + b * vb.x + c * vc.x + d * vd.x;
    res.y = a * va.y + b * vb.y + c * vc.y + d * vd.y;
    res.z = a * va.z + b * vb.z + c * vc.z + d * vd.z;
}

Point3 clsBSpline::interpolate(double t) {
    if (pts.empty()) throw VtError(vtErrSubscriptOutOfRange, "clsBSpline.ISpline_interpolate", "The spline has no points");
    const auto n = static_cast<std::int32_t>(pts.size());
    const std::int32_t kmax = n - 1;
    if (!(t > 0.0)) return pts.front();  // NaN included
    if (t >= kmax) return pts.back();

    const auto ki = static_cast<std::int32_t>(std::floor(t));
    const auto kim1 = static_cast<std::int32_t>(Functions::Max(ki - 1, 0));
    const auto kip1 = static_cast<std::int32_t>(Functions::Min(ki + 1, kmax));
    const auto kip2 = static_cast<std::int32_t>(Functions::Min(ki + 2, kmax));
    const auto P = [&](std::int32_t k) -> const Point3& { return pts[static_cast<std::size_t>(k)]; };

    // The span holding t as the four control points of a cubic Bezier segment
    // over [k0, k1]; the first and last spans stretch over two units of t.
    Point3 Q0, Q1, Q2, Q3;
    double k0 = 0.0, k1 = 0.0;
    if (n == 2) {
        Q0 = P(0), Q1 = P(0), Q2 = P(1), Q3 = P(1);
        k1 = 1.0;
    } else if (n == 3) {
        Q0 = P(0), Q1 = P(1), Q2 = P(1), Q3 = P(2);
        k1 = 2.0;
    } else if (n == 4) {
        Q0 = P(0), Q1 = P(1), Q2 = P(2), Q3 = P(3);
        k1 = 3.0;
    } else if (n == 5 && ki <= 1) {
        Q0 = P(0), Q1 = P(1), Q2 = mid(P(1), P(2));
        Q3 = mid(Q2, mid(P(2), P(3)));
        k1 = 2.0;
    } else if (n == 5) {
        Q1 = mid(P(2), P(3)), Q2 = P(3), Q3 = P(4);
        Q0 = mid(mid(P(1), P(2)), Q1);
        k0 = 2.0;
        k1 = 4.0;
    } else {
        k0 = ki;
        k1 = kip1;
        if (ki < 2) {
            Q1 = P(1);
            Q2 = mid(P(1), P(2));
        } else if (ki >= kmax - 2) {
            Q1 = mid(P(kmax - 2), P(kmax - 1));
            Q2 = P(kmax - 1);
        } else {
            Q1 = blend(kTwoThirds, P(ki), kOneThird, P(kip1));
            Q2 = blend(kOneThird, P(ki), kTwoThirds, P(kip1));
        }

        if (ki < 2) {
            Q0 = P(0);
            k0 = 0.0;
        } else {
            if (ki == 2) {
                Q0 = mid(P(kim1), P(ki));
            } else if (ki >= kmax - 2) {
                Q0 = blend(kOneThird, P(kmax - 3), kTwoThirds, P(kmax - 2));
                k0 = kmax - 2;
            } else {
                Q0 = blend(kOneThird, P(kim1), kTwoThirds, P(ki));
            }
            Q0 = mid(Q0, Q1);
        }

        if (ki >= kmax - 2) {
            Q3 = P(kmax);
            k1 = kmax;
        } else {
            if (ki == kmax - 3) {
                Q3 = mid(P(kip1), P(kip2));
            } else if (ki < 2) {
                Q3 = blend(kTwoThirds, P(2), kOneThird, P(3));
                k1 = 2.0;
            } else {
                Q3 = blend(kTwoThirds, P(kip1), kOneThird, P(kip2));
            }
            Q3 = mid(Q2, Q3);
        }
    }

    const double u = (t - k0) / (k1 - k0);
    const double f0 = (1.0 - u) * (1.0 - u) * (1.0 - u);
    const double f1 = (1.0 - u) * (1.0 - u) * 3.0 * u;
    const double f2 = (1.0 - u) * 3.0 * u * u;
    const double f3 = u * u * u;
    Point3 R;
    addScaledVectors4(R, f0, Q0, f1, Q1, f2, Q2, f3, Q3);
    return R;
}
