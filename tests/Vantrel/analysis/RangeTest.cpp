#include "AnalysisFakes.h"
#include "analysis/LongTrim.h"
#include "analysis/Range.h"
#include "analysis/WeightAndBalance.h"
#include "document/DrawingExtensions.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace analysis;
using namespace analysis_test;

namespace {

constexpr double lb = 0.45359237;
constexpr double gal = 3.785411784e-3;
constexpr double g = 9.8066;

/// A design with one engine and one tank holding fuel_kg of its fuel.
struct FuelledDesign {
    FuelledDesign(const char* kind, double sfc, double fuel_kg) : engine(std::make_shared<FakeEngine>(kind)) {
        engine->sfc = sfc;
        d.engines.push_back(engine);
        d.fuel_tanks.push_back(std::make_shared<FakeTank>(fuel_kg / fuel_density(d), 2.0));
    }
    std::shared_ptr<FakeEngine> engine;
    drawing d;
};

// Scripted in place of the real power-on trim: writes its answer into the condition.
struct ScriptedTrim final : ILongTrim {
    struct Script {
        int made = 0;
        drawing* bound = nullptr;
        FlightCondition seen;
        double throttle = 0.6, thrust = 2000.0, power = 150000.0;
        bool converges = false, fails = false;
    };
    explicit ScriptedTrim(Script& s) : s(s) {}
    void initialize(drawing& draw_in) override { s.bound = &draw_in; }
    bool calcLongitudinalTrim(FlightCondition& fc) override {
        s.seen = fc;
        if (s.fails) throw std::runtime_error("singular");
        fc.throttle = s.throttle;
        fc.thrust_available = s.thrust;
        fc.power_available = s.power;
        return s.converges;
    }
    Script& s;
};

class ScriptedTrims : public ::testing::Test {
protected:
    void SetUp() override {
        longTrimMakers().powerOn = [this] {
            ++script.made;
            return std::make_unique<ScriptedTrim>(script);
        };
    }
    void TearDown() override { longTrimMakers() = {}; }
    ScriptedTrim::Script script;
};

}  // namespace

// 100 / (2e-5 g) * 10 * ln(1000 / 900) = 537 192 m.
TEST(BreguetRange, JetExample) {
    FuelledDesign jet("turbojet", 2e-5, 100.0);
    FlightCondition fc;
    fc.Airspeed = 100.0;
    fc.Weight = 1000.0;
    fc.throttle = 0.5;
    fc.thrust_available = 2.0 * 980.66;
    const double range = calcRangeFromFC(jet.d, fc);
    EXPECT_NEAR(range, 537192.0, 1.0);
    EXPECT_NEAR(range, 100.0 / (2e-5 * g) * 10.0 * std::log(1000.0 / 900.0), 1e-6);
}

// 2950 lb with 65 US gal at 5.64 lb/gal; eta 0.8, c 7.6035e-8 kg/W/s, L/D 13.61: 1.9377e6 m.
TEST(BreguetRange, PropellerExample) {
    const double W = 2950.0 * lb, fuel = 65.0 * 5.64 * lb;
    FuelledDesign prop("piston", 7.6035e-8, fuel);
    FlightCondition fc;
    fc.Airspeed = 60.0;
    fc.Weight = W;
    fc.throttle = 0.8;
    fc.thrust_available = W * g / 13.61 / fc.throttle;   // drag = lift / 13.61
    fc.power_available = fc.thrust_available * fc.Airspeed / 0.8;
    EXPECT_NEAR(calcRangeFromFC(prop.d, fc), 1.9377e6, 0.0001e6);
}

TEST(BreguetRange, NoRangeWithoutThrustFuelOrConsumption) {
    FuelledDesign prop("piston", 7.6e-8, 100.0);
    FlightCondition fc;
    fc.Airspeed = 60.0, fc.Weight = 1000.0, fc.throttle = 0.6, fc.thrust_available = 1500.0;
    fc.power_available = 120000.0;
    ASSERT_GT(calcRangeFromFC(prop.d, fc), 0.0);

    struct Case {
        const char* what;
        void (*change)(FuelledDesign&, FlightCondition&);
    };
    const Case cases[] = {
        {"no power available", [](FuelledDesign&, FlightCondition& f) { f.power_available = 0.0; }},
        {"throttle 0", [](FuelledDesign&, FlightCondition& f) { f.throttle = 0.0; }},
        {"thrust 1e-8", [](FuelledDesign&, FlightCondition& f) { f.throttle = 1.0, f.thrust_available = 1e-8; }},
        {"no tanks", [](FuelledDesign& p, FlightCondition&) { p.d.fuel_tanks.clear(); }},
        {"fuel as heavy as the airplane", [](FuelledDesign&, FlightCondition& f) { f.Weight = 100.0; }},
        {"fuel heavier than the airplane", [](FuelledDesign&, FlightCondition& f) { f.Weight = 40.0; }},
        {"weight 0", [](FuelledDesign&, FlightCondition& f) { f.Weight = 0.0; }},
        {"engine burns nothing", [](FuelledDesign& p, FlightCondition&) { p.engine->sfc = 0.0; }},
    };
    for (const Case& c : cases) {
        FuelledDesign p("piston", 7.6e-8, 100.0);
        FlightCondition f = fc;
        c.change(p, f);
        EXPECT_EQ(calcRangeFromFC(p.d, f), 0.0) << c.what;
    }
    FuelledDesign jet("turbojet", 0.0, 100.0);
    EXPECT_EQ(calcRangeFromFC(jet.d, fc), 0.0) << "a jet that burns nothing";
}

// Component weights that do not follow the design gross weight: every pass halves the gap, and
// a gap within the tolerance is settled already and left as it is.
TEST(DesignGrossWeight, HalvingPasses) {
    struct Case {
        double gap;
        int passes;
        double left;
    };
    const Case cases[] = {{100.0, 9, 0.1953125},  {0.4, 1, 0.4},           {-0.4, 1, -0.4},
                          {0.5, 2, 0.125},        {1e6, 20, 1e6 / 1048576.0}, {-100.0, 9, -0.1953125}};
    for (const Case& c : cases) {
        drawing d;
        auto e = std::make_shared<FakeEngine>();
        e->weight = 1200.0;
        d.engines.push_back(e);
        d.params.GrossWeight = 1200.0 - c.gap;
        updateGrossWeight(d);
        EXPECT_EQ(e->weight_calls, c.passes) << c.gap;
        EXPECT_NEAR(1200.0 - d.params.GrossWeight, c.left, 1e-9 * std::fabs(c.gap)) << c.gap;
        EXPECT_EQ(designGrossWeight(d), d.params.GrossWeight);
    }
    drawing fixed;
    fixed.params.FixedGrossWeight = true;
    fixed.params.GrossWeight = 900.0;
    auto e = std::make_shared<FakeEngine>();
    e->weight = 1200.0;
    fixed.engines.push_back(e);
    updateGrossWeight(fixed);
    EXPECT_EQ(fixed.params.GrossWeight, 900.0);
    EXPECT_EQ(e->weight_calls, 0);
}

namespace {

/// A propeller whose installed weight follows the design gross weight: fixed + share x Wdg.
class WeightFollowingPropeller final : public InertMember<IPropeller> {
public:
    WeightFollowingPropeller(const drawing& d, double fixed, double share) : m_d(d), m_fixed(fixed), m_share(share) {}
    double Weight() const override { return m_fixed + m_share * m_d.params.GrossWeight; }
    double cg() const override { return 0.0; }

private:
    const drawing& m_d;
    double m_fixed, m_share;
};

}  // namespace

// Weights w = a + b Wdg agree with Wdg at a / (1 - b): the halving steps settle there for
// b < 1, to within the tolerance of the parts' weight, and stay; they move away for b > 1. A design that moves away, or whose weight leaves every
// airplane's range, keeps the weight it had and says why, however often it is asked.
TEST(DesignGrossWeight, SettlesWhereTheWeightsAgreeOrStaysWhereItWas) {
    struct Case {
        double fixed, share, start;
        bool weighs;
    };
    const Case cases[] = {
        {600.0, 0.4, 2000.0, true},      // 1000 kg
        {300.0, 0.25, 100.0, true},      // 400 kg
        {2500.0, -1.5, 900.0, true},     // 1000 kg, approached from either side in turn
        {500.0, 1.5, 1000.0, false},     // each pass adds a quarter to the gap
        {20.0, 1.05, 1000.0, false},     // a slow creep upward is no settling either
        {2.0e6, 0.0, 1000.0, false},     // a weight no airplane has
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixed << " + " << c.share << " Wdg from " << c.start);
        drawing d;
        d.propellers.push_back(std::make_shared<WeightFollowingPropeller>(d, c.fixed, c.share));
        d.params.GrossWeight = c.start;
        double settled = 0.0;
        for (int readBack = 0; readBack < 3; ++readBack) {
            if (c.weighs) {
                updateGrossWeight(d);
                // settled at the first read-back, and left there by the next
                if (readBack == 0) settled = d.params.GrossWeight;
                EXPECT_EQ(d.params.GrossWeight, settled) << "read-back " << readBack;
                continue;
            }
            try {
                updateGrossWeight(d);
                ADD_FAILURE() << "weighed at " << d.params.GrossWeight;
            } catch (const VtError& e) {
                EXPECT_EQ(e.number(), vtErrCannotWeigh);
                EXPECT_TRUE(e.description().starts_with("The design cannot be weighed")) << e.description();
            }
            EXPECT_EQ(d.params.GrossWeight, c.start);
        }
        if (c.weighs) {
            // the weight its parts give at it, within the tolerance; so near where they agree
            EXPECT_NEAR(d.params.GrossWeight, c.fixed + c.share * d.params.GrossWeight, grossWeightTolerance);
            EXPECT_NEAR(d.params.GrossWeight, c.fixed / (1.0 - c.share),
                        grossWeightTolerance / std::fabs(1.0 - c.share));
        }
    }
}

// At the design gross weight and the as-drawn cg; the trim's answer is not looked at.
TEST_F(ScriptedTrims, RangeFromTheTrimmedCondition) {
    FuelledDesign prop("piston", 7.6e-8, 120.0);
    auto wing = std::make_shared<FakeSurface>("AFTWING", 10.0);
    wing->weight = 500.0, wing->station = 2.4;
    prop.d.wings.push_back(wing);
    prop.d.params.GrossWeight = 1100.0;
    double gw = 0.0, gcg = 0.0;
    gross_weight_cg(prop.d, gw, gcg);

    const double range = calcRange(prop.d, 55.0, 1500.0);
    EXPECT_EQ(script.made, 1);
    EXPECT_EQ(script.bound, &prop.d);
    EXPECT_EQ(script.seen.Weight, 1100.0);
    EXPECT_EQ(script.seen.long_cg, gcg);
    EXPECT_EQ(script.seen.Airspeed, 55.0);
    EXPECT_EQ(script.seen.Altitude, 1500.0);
    EXPECT_EQ(script.seen.vert_cg, 0.0);
    EXPECT_GT(script.seen.rho, 0.0) << "updated before the trim";

    FlightCondition trimmed = script.seen;
    trimmed.throttle = 0.6, trimmed.thrust_available = 2000.0, trimmed.power_available = 150000.0;
    const double expected = (2000.0 * 55.0 / 150000.0) / (7.6e-8 * g) * 1100.0 * g / 1200.0 *
                            std::log(1100.0 / 980.0);
    EXPECT_NEAR(range, expected, 1e-6 * expected);
    EXPECT_NEAR(range, calcRangeFromFC(prop.d, trimmed), 1e-9 * expected);
}

TEST_F(ScriptedTrims, NoRangeWithoutEnginesOrWhenAStepFails) {
    drawing glider;
    glider.params.GrossWeight = 400.0;
    EXPECT_EQ(calcRange(glider, 30.0, 0.0), 0.0);
    EXPECT_EQ(script.made, 0) << "no trim for a design without engines";

    FuelledDesign prop("piston", 7.6e-8, 100.0);
    prop.d.params.GrossWeight = 1000.0;
    script.fails = true;
    EXPECT_EQ(calcRange(prop.d, 50.0, 0.0), 0.0);
    script.fails = false;
    EXPECT_EQ(calcRange(prop.d, 50.0, -99999.0), 0.0) << "no air at that altitude";
    longTrimMakers().powerOn = nullptr;
    EXPECT_EQ(calcRange(prop.d, 50.0, 0.0), 0.0) << "no power-on trim";
}
