#pragma once
// Natural cubic spline in the x-y plane through every point, parametrised by
// cumulative chord length. Evaluation remembers its last interval, so one
// object is not to be shared by concurrent callers.

#include "core/numerics/ISpline.h"

#include <cstdint>
#include <string>
#include <vector>

class clsCubicSpline : public ISpline {
public:
    /// Needs two points or more; a repeated point among three or more is an error.
    void initialize(const PointList& pts) override;
    Point3 interpolate(double t) override;
    void tRange(double& tlow, double& thigh) const override;
    /// The members for the error report.
    std::string memberDump() const;

private:
    void requireInitialized(const char* source) const;

    PointList pts;
    std::vector<double> ts;   // chord-length parameter of each point
    std::vector<double> xpp;  // d2x/dt2 at each point
    std::vector<double> ypp;  // d2y/dt2 at each point
    std::int32_t last_ki = 0;
};
