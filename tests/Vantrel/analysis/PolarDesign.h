#pragma once
// The parabolic-polar stub of the performance analyses: 1000 kg on 16 m^2,
// Cd0 0.025, aspect ratio 7.37, e 0.8, Clmax 1.5, 1200 N per unit throttle;
// target speeds of 30 and 60 m/s, so swept from 24 to 72 m/s.

#include "StubAirplane.h"
#include "analysis/Performance.h"
#include "core/numerics/Functions.h"

namespace analysis_test {

struct PolarDesign : StubAirplane {
    explicit PolarDesign(bool powered) : StubAirplane(powered, 1200.0) {
        m.Cd0 = 0.025;
        m.k = 1.0 / (Functions::PI * 7.37 * 0.8);
        m.Clmax = 1.5;
        d.params.GrossWeight = 1000.0;
        d.params.StallSpeed = 30.0;
        d.params.CruiseSpeed = 60.0;
        if (engine) engine->record.max_power_thrust = 80000.0;
    }
    double speed(int idx) const { return 24.0 + 48.0 * idx / (analysis::analysisSteps() - 1); }
    double step() const { return 48.0 / (analysis::analysisSteps() - 1); }
    /// Level drag at sea level by the polar alone, the thrust's share of the lift left out.
    double drag(double V, double rho) const {
        const double qS = 0.5 * rho * V * V * m.S;
        const double cl = d.params.GrossWeight * 9.8066 / qS;
        return qS * (m.Cd0 + m.k * cl * cl);
    }
};

}  // namespace analysis_test
