#include "core/numerics/Interpolate.h"

#include "core/numerics/Functions.h"
#include "core/errors/VtError.h"

#include <cmath>

namespace Interpolate {

namespace {

int signOf(double v) { return (v > 0.0) - (v < 0.0); }

bool brackets(double diff1, double diff2, double diff3) {
    return (signOf(diff1) == signOf(diff2) && signOf(diff2) == signOf(diff3)) || diff1 == 0.0 || diff2 == 0.0;
}

void requirePoints(const PointList& pts, const char* source) {
    if (pts.empty()) throw VtError(vtErrSubscriptOutOfRange, source, "The section has no points");
}

}  // namespace

double angleDiff(double angle1, double angle2) {
    const double diff = angle1 - angle2;
    if (diff > Functions::PI) return diff - Functions::TWO_PI;
    if (diff < -Functions::PI) return diff + Functions::TWO_PI;
    return diff;
}

Point3 polarInterpolate(double Angle, const PointList& pts, bool mirror) {
    requirePoints(pts, "Interpolate.polarInterpolate");
    double sum_x = 0.0, sum_y = 0.0;
    for (const Point3& p : pts) {
        sum_x += p.x;
        sum_y += p.y;
    }
    const double n = static_cast<double>(pts.size());
    const double center_y = mirror ? 0.0 : -sum_x / n;
    return polarInterpolate2(Angle, pts, mirror, center_y, sum_y / n);
}

Point3 polarInterpolate2(double Angle, const PointList& pts, bool mirror, double center_y, double center_z) {
    requirePoints(pts, "Interpolate.polarInterpolate2");
    if (Angle < -Functions::PI)
        Angle += Functions::TWO_PI;
    else if (Angle > Functions::PI)
        Angle -= Functions::TWO_PI;

    const auto polarAngle = [&](const Point3& p) { return Functions::atan2(-p.x - center_y, p.y - center_z); };
    const std::size_t count = pts.size() + (mirror ? 0 : 1);  // a closed outline pairs last with first
    const Point3* pt1 = &pts[0];
    double pangle1 = polarAngle(*pt1);
    for (std::size_t idx = 1; idx < count; ++idx) {
        const Point3* pt2 = &pts[idx < pts.size() ? idx : 0];
        const double pangle2 = polarAngle(*pt2);
        const double diff3 = angleDiff(pangle2, pangle1);

        double diff1 = angleDiff(Angle, pangle1);
        double diff2 = angleDiff(pangle2, Angle);
        double y_sign = 1.0;
        bool found = brackets(diff1, diff2, diff3);
        if (!found && mirror) {
            diff1 = angleDiff(-Angle, pangle1);
            diff2 = angleDiff(pangle2, -Angle);
            y_sign = -1.0;
            found = brackets(diff1, diff2, diff3);
        }
        if (found) {
            // Along the chord in proportion to the angle, not the ray's crossing of it.
            double w1 = 0.5, w2 = 0.5;
            if (std::fabs(diff3) >= 1e-4) {
                w1 = diff2 / diff3;
                w2 = diff1 / diff3;
            }
            return {0.0, -(w1 * pt1->x + w2 * pt2->x) * y_sign, w1 * pt1->y + w2 * pt2->y};
        }
        pt1 = pt2;
        pangle1 = pangle2;
    }
    return {0.0, center_y, center_z};
}

}  // namespace Interpolate
