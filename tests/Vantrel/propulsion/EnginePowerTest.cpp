#include "PropulsionFixture.h"
#include "core/units/Ostrand.h"
#include "propulsion/EngineClass.h"

#include <cmath>

using namespace propulsion_test;

namespace {

// The altitude where the standard atmosphere's density is half that of sea level.
double halfDensityAltitude() {
    const double target = 0.5 * Ostrand::calcDensity(0.0);
    double lo = 0.0, hi = 15000.0;
    for (int i = 0; i < 80; ++i) {
        const double mid = (lo + hi) / 2;
        (Ostrand::calcDensity(mid) > target ? lo : hi) = mid;
    }
    return lo;
}

EngineClass engineOfKind(const std::string& kind, double rating, double critical = 0.0) {
    EngineClass e;
    e.engine = std::make_shared<EngineRecord>();
    e.engine->engine_type = kind;
    e.engine->max_power_thrust = rating;
    e.engine->critical_altitude = critical;
    e.engine->SFC = 2e-7;
    e.engine->max_power_omega = 280.0;
    return e;
}

class EnginePowerTest : public PropulsionFixture {};

}  // namespace

TEST_F(EnginePowerTest, RatingsLapseWithDensityByKindAboveTheCriticalAltitude) {
    const double h = halfDensityAltitude();
    EXPECT_NEAR(h, 6665, 10);   // 1976 standard atmosphere: sigma 0.5 near 21,870 ft
    struct Case {
        const char* kind;
        double ratio;   // of the rating at sigma = 0.5: 0.5^0.7 and 1
    };
    const Case cases[] = {{"piston", 0.61557}, {"turboprop", 0.61557}, {"turbojet", 0.61557}, {"diesel", 1.0},
                          {"Piston", 1.0}};
    for (const Case& c : cases) {
        const EngineClass e = engineOfKind(c.kind, 100000);
        EXPECT_NEAR(e.powerRating(h) / 100000, c.ratio, 2e-5) << c.kind;
        EXPECT_EQ(e.powerRating(0.0), 100000) << c.kind;
        EXPECT_EQ(e.powerRating(-100.0), 100000) << c.kind;
    }
    // A critical altitude holds the rating up to it and lapses against its own density.
    const EngineClass turbo = engineOfKind("piston", 100000, h);
    EXPECT_EQ(turbo.powerRating(h), 100000);
    const double above = 9000;
    const double sigma = Ostrand::calcDensity(above) / Ostrand::calcDensity(h);
    EXPECT_NEAR(turbo.powerRating(above), 100000 * std::pow(sigma, 0.7), 1e-6);
}

TEST_F(EnginePowerTest, OnlyAJetsFuelConsumptionChangesWithAltitude) {
    const double h = halfDensityAltitude();
    EXPECT_NEAR(engineOfKind("turbojet", 10000).SFC(h) / 2e-7, 0.93303, 2e-5);
    EXPECT_EQ(engineOfKind("turbojet", 10000).SFC(0.0), 2e-7);
    EXPECT_EQ(engineOfKind("turbojet", 10000, 8000).SFC(0.0), 2e-7);   // against sea level, not the critical altitude
    for (const char* kind : {"piston", "diesel", "turboprop"}) EXPECT_EQ(engineOfKind(kind, 1e5).SFC(h), 2e-7);
}

TEST_F(EnginePowerTest, ThrustWithoutAPropellerAndOfAJet) {
    EngineClass piston = engineOfKind("piston", 100000);
    double throttle = 1.0, omega = -1.0, beta = -2.0, consumed = 0.0;
    EXPECT_NEAR(piston.thrustAvailable(0.0, 50.0, throttle, omega, beta, consumed), 1700.0, 1e-9);
    EXPECT_EQ(consumed, 100000);
    EXPECT_EQ(omega, -1.0);
    EXPECT_EQ(beta, -2.0);
    // Standing still: no disc to reckon a static thrust with, and no division by zero.
    for (double v : {0.0, -5.0}) {
        const double T = piston.thrustAvailable(0.0, v, throttle, omega, beta, consumed);
        EXPECT_EQ(T, 0.0);
        EXPECT_EQ(consumed, 100000);
    }

    EngineClass jet = engineOfKind("turbojet", 10000);
    throttle = 0.5;
    EXPECT_EQ(jet.thrustAvailable(0.0, 100.0, throttle, omega, beta, consumed), 10000);
    EXPECT_EQ(throttle, 1.0);
    EXPECT_EQ(omega, 0.0);
    EXPECT_EQ(beta, 0.0);
    EXPECT_EQ(consumed, 10000 * 100.0);
}
