#include "AnalysisFakes.h"
#include "analysis/CGLimits.h"
#include "core/errors/VtError.h"
#include "factors/SizingFactorsList.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace analysis;
using namespace analysis_test;

namespace {

/// One wing of 15 m^2 and mac 1.5 at 2.0 m, weighing the whole airplane.
class StubbedLimits : public ::testing::Test {
protected:
    void SetUp() override {
        wing->chord = 1.5;
        wing->weight = 800.0, wing->station = 2.0;
        wing->c.Cla = 5.0;
        wing->c.Cma = -0.5;
        wing->alpha_clmax = wing->incidence = 0.2;   // the forward-limit attitude is 0
        wing->lift = [](const FlightCondition&) { return 2.0; };
        wing->moment = [this](const FlightCondition& fc, const Point3&) {
            elevators.push_back(fc.elevator);
            return 0.1;
        };
        d.wings.push_back(wing);
        d.refWing = d.findRefWing();
        d.params.GrossWeight = 1000.0;
        d.params.CruiseSpeed = 60.0;
        d.params.StallSpeed = 25.0;
    }
    drawing d;
    std::shared_ptr<FakeSurface> wing = std::make_shared<FakeSurface>("AFTWING", 15.0);
    std::vector<double> elevators;
};

}  // namespace

// np = 2.0 - 1.5 * (-0.5) / 5 = 2.15; aft = np - 0.08 * 1.5 = 2.03; the forward limit of
// the worked example: min_q = 1000 g / 30 = 326.89 Pa, 2.0 - 326.89 * 0.1 * 22.5 / (1000 g) = 1.925.
TEST_F(StubbedLimits, WorkedExample) {
    const CGLimits limits = calcCGLimits(d);
    EXPECT_NEAR(limits.neutral_point, 2.15, 1e-12);
    EXPECT_NEAR(limits.aft_limit, 2.15 - sf().min_static_margin() * 1.5, 1e-12);
    EXPECT_NEAR(limits.aft_limit, 2.03, 1e-12);
    EXPECT_NEAR(limits.forward_limit, 1.925, 1e-12);
    ASSERT_EQ(elevators.size(), 1u);
    EXPECT_NEAR(elevators[0], 30.0 * 3.14159265358979 / 180.0, 1e-12) << "full nose-up elevator";

    // No moment at the stall: the forward limit is the cg itself; no lift: so is it.
    wing->moment = [](const FlightCondition&, const Point3&) { return 0.0; };
    EXPECT_NEAR(calcCGLimits(d).forward_limit, 2.0, 1e-12);
    wing->lift = [](const FlightCondition&) { return 0.0; };
    wing->moment = [](const FlightCondition&, const Point3&) { return 0.1; };
    EXPECT_NEAR(calcCGLimits(d).forward_limit, 2.0, 1e-12);
}

// The attitude at the forward limit is the reference wing's maximum-lift angle less its incidence.
TEST_F(StubbedLimits, ForwardLimitTiltsWithTheStallAttitude) {
    wing->alpha_clmax = 0.35, wing->incidence = 0.05;
    double pitch = 0.0;
    wing->lift = [&pitch](const FlightCondition& fc) {
        pitch = fc.Pitch;
        return 2.0;
    };
    const CGLimits limits = calcCGLimits(d);
    EXPECT_NEAR(pitch, 0.3, 1e-12);
    EXPECT_NEAR(limits.forward_limit, 2.0 - 1.5 * 0.1 / (2.0 * std::cos(0.3)), 1e-12);
}

// The last stabilator met (inboard, then outboard, surface by surface) sets the elevator.
TEST_F(StubbedLimits, TheLastStabilatorWins) {
    auto tail = std::make_shared<FakeSurface>("HORIZTAIL", 3.0);
    tail->inboard = std::make_unique<FakeStabilator>(0.11);
    tail->outboard = std::make_unique<FakeStabilator>(0.22);
    auto canard = std::make_shared<FakeSurface>("FORWARDWING", 2.0);
    canard->inboard = std::make_unique<FakeStabilator>(0.33);
    canard->outboard = std::make_unique<FakeStabilator>(0.44, 3);   // an elevator
    d.wings = {wing, canard, tail};
    calcCGLimits(d);
    ASSERT_EQ(elevators.size(), 1u);
    EXPECT_EQ(elevators[0], 0.22);
    d.wings = {wing, tail, canard};
    elevators.clear();
    calcCGLimits(d);
    EXPECT_EQ(elevators[0], 0.33);
}

TEST_F(StubbedLimits, NoReferenceWingNoLimitsAndNoWeightIsAnError) {
    d.refWing.reset();
    const CGLimits none = calcCGLimits(d);
    EXPECT_EQ(none.forward_limit, 0.0);
    EXPECT_EQ(none.aft_limit, 0.0);
    EXPECT_EQ(none.neutral_point, 0.0);

    d.refWing = d.findRefWing();
    d.params.GrossWeight = 0.0;
    EXPECT_THROW(calcCGLimits(d), VtError);
    d.params.GrossWeight = 1000.0;
    wing->c.Cla = 0.0;
    EXPECT_THROW(calcCGLimits(d), VtError);
}

// The steps handed back are the ones the limits came from: the two conditions,
// min_q and the stabilator; a degenerate design leaves only its stations out.
TEST_F(StubbedLimits, TheStepsBehindTheLimits) {
    auto tail = std::make_shared<FakeSurface>("HORIZTAIL", 3.0);
    tail->outboard = std::make_unique<FakeStabilator>(0.22);
    d.wings.push_back(tail);
    const auto c = calculateCGLimits(d);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->stabilator, tail->outboard.get());
    EXPECT_EQ(c->aft_condition.Airspeed, 60.0);
    EXPECT_EQ(c->aft_condition.elevator, 0.0);
    EXPECT_EQ(c->forward_condition.Airspeed, 25.0);
    EXPECT_EQ(c->forward_condition.elevator, 0.22);
    EXPECT_NEAR(c->forward_condition.Flaps, sf().max_flap_deflection(), 1e-15);
    EXPECT_NEAR(c->min_q, 1000.0 * 9.8066 / (2.0 * 15.0), 1e-9);   // the tail lifts nothing
    const CGLimits limits = calcCGLimits(d);
    EXPECT_EQ(*c->neutral_point, limits.neutral_point);
    EXPECT_EQ(*c->aft_limit, limits.aft_limit);
    EXPECT_EQ(*c->forward_limit, limits.forward_limit);

    d.params.GrossWeight = 0.0;
    const auto weightless = calculateCGLimits(d);
    EXPECT_FALSE(weightless->forward_limit);
    EXPECT_TRUE(weightless->neutral_point);
    d.params.GrossWeight = 1000.0;
    wing->c.Cla = 0.0;
    const auto flat = calculateCGLimits(d);
    EXPECT_FALSE(flat->neutral_point);
    EXPECT_FALSE(flat->aft_limit);
    EXPECT_TRUE(flat->forward_limit);

    d.refWing.reset();
    EXPECT_FALSE(calculateCGLimits(d));
}
