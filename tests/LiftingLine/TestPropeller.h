#pragma once
// The propeller of the tests and benchmarks.

#include "AnalyticAirfoils.h"
#include "LiftingLine/PropModel.h"

#include <cmath>
#include <memory>
#include <numbers>

inline constexpr double kRadius = 0.95;
inline constexpr double kMaxPower = 120e3;                           // W
inline constexpr double kMaxOmega = 2700 * 2 * std::numbers::pi / 60;   // rad/s

// A two-blade propeller of 1.9 m with a helical twist for a 1.5 m geometric
// pitch; the collective pitch turns every section by the same angle. The
// engine's power is proportional to its rpm below the maximum.
inline void setUpPropeller(murvane::PropModel& prop, bool constSpeed, int nsegments = 20,
                           std::shared_ptr<murvane::IAirfoil> section = std::make_shared<StallingAirfoil>()) {
    prop.clear();
    prop.setPropProperties(kRadius, 2, constSpeed ? 1 : 0, nsegments);
    prop.setEngineProperites(kMaxPower, kMaxOmega, kMaxPower / kMaxOmega, 0.0);
    prop.setAirfoil(std::move(section));
    const double hub = 0.15, pitch = 1.5;
    for (int j = 0; j < nsegments; ++j) {
        const double x = hub + (j + 0.5) * (1 - hub) / nsegments;
        prop.setSegmentProps(j, x, (1 - hub) * kRadius / nsegments, 0.16 - 0.08 * x,
                             std::atan(pitch / (2 * std::numbers::pi * x * kRadius)));
    }
}
