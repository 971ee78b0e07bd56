// The performance summary and the cruise condition on the parabolic-polar stub.
#include "PolarDesign.h"
#include "progress/WorkProgress.h"
#include "core/units/Ostrand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using namespace analysis;
using namespace analysis_test;

namespace {

constexpr double g = 9.8066;

}  // namespace

TEST(Performance, ParabolicPolarWithPower) {
    PolarDesign plane(true);
    PerformanceSummary out;
    calcPerformance(plane.d, 0.0, out);
    const double rho = Ostrand::calcDensity(0.0), W = 1000.0 * g;

    // (L/D)max = 1 / (2 sqrt(Cd0 k)) = 13.61; the sweep meets it within its flat top.
    EXPECT_NEAR(1.0 / (2.0 * std::sqrt(plane.m.Cd0 * plane.m.k)), 13.61, 0.005);
    EXPECT_NEAR(out.max_lod, 13.61, 0.02 * 13.61);
    EXPECT_LE(out.max_lod, 13.62);

    // Stall at sqrt(2 W / (rho S Clmax)), within one speed step.
    const double stall = std::sqrt(2.0 * W / (rho * plane.m.S * plane.m.Clmax));
    EXPECT_NEAR(out.stall_speed_clean, stall, plane.step());
    EXPECT_NEAR(out.stall_speed_flaps, stall, plane.step());
    EXPECT_TRUE(out.found_stall);

    // Best climb: the largest excess power (T - D) V / W over the swept speeds.
    double best = -1e10;
    for (int i = 0; i < analysisSteps(); ++i) {
        const double V = plane.speed(i);
        if (V >= stall) best = std::max(best, (1200.0 - plane.drag(V, rho)) * V / W);
    }
    EXPECT_NEAR(out.max_roc, best, 0.03 * best);

    // Top speed where the drag reaches the full thrust; cruise where the power reaches 75 % of 80 kW.
    auto crossing = [&](auto excess) {
        double lo = 30.0, hi = 72.0;
        for (int i = 0; i < 60; ++i) (excess((lo + hi) / 2) > 0 ? lo : hi) = (lo + hi) / 2;
        return lo;
    };
    const double top = crossing([&](double V) { return 1200.0 - plane.drag(V, rho); });
    const double cruise = crossing([&](double V) { return 60000.0 - plane.drag(V, rho) * V; });
    ASSERT_LT(cruise, top);
    EXPECT_NEAR(out.max_speed, top, plane.step());
    EXPECT_TRUE(out.found_max);
    EXPECT_NEAR(out.cruise_speed, cruise, plane.step());
    EXPECT_TRUE(out.found_cruise);
    EXPECT_LE(out.cruise_speed, out.max_speed);
}

// A fine sweep takes seconds: the summary counts the speeds of its three sweeps (two without
// engines) as one piece of work, rising to the whole, never past it.
TEST(Performance, TheSummaryCountsItsSweepsAsOneRisingPieceOfWork) {
    struct Recording final : progress::Display {
        void show(const std::string& text, bool) override { heard.push_back(text); }
        void end() override { ++ends; }
        std::vector<std::string> heard;
        int ends = 0;
    };
    for (const bool powered : {true, false}) {
        SCOPED_TRACE(powered ? "powered" : "glider");
        Recording display;
        progress::installDisplay(&display, std::chrono::milliseconds(0));
        PolarDesign plane(powered);
        PerformanceSummary out;
        calcPerformance(plane.d, 0.0, out);
        progress::installDisplay(nullptr);
        ASSERT_FALSE(display.heard.empty());
        EXPECT_EQ(display.ends, 1);
        int last = -1;
        for (const std::string& text : display.heard) {
            ASSERT_EQ(text.rfind("Performance summary: ", 0), 0u) << text;
            const int percent = std::stoi(text.substr(21));
            EXPECT_GT(percent, last) << text;
            EXPECT_LE(percent, 100) << text;
            last = percent;
        }
        // A sweep that stops early takes the speeds it leaves off the count: the count ends at the whole.
        EXPECT_EQ(last, 100);
        // and it comes there by the trims done, not by a jump over the speeds the stall sweep
        // with flaps never flies (it stopped at about 70 %, then showed the end)
        ASSERT_GE(display.heard.size(), 2u);
        EXPECT_GE(std::stoi(display.heard[display.heard.size() - 2].substr(21)), 90) << display.heard.size();
    }
}

TEST(Performance, GlideWithoutEngines) {
    PolarDesign plane(false);
    PerformanceSummary out;
    out.cruise_fuel_cons = 7.0;
    calcPerformance(plane.d, 0.0, out);
    const double rho = Ostrand::calcDensity(0.0), W = 1000.0 * g;

    EXPECT_TRUE(out.found_cruise);
    EXPECT_EQ(out.cruise_speed, 60.0);
    EXPECT_EQ(out.max_speed, out.cruise_speed);
    EXPECT_FALSE(out.found_max);
    EXPECT_EQ(out.cruise_fuel_cons, 0.0);
    EXPECT_NEAR(out.max_lod, 13.61, 0.02 * 13.61);
    const double stall = std::sqrt(2.0 * W / (rho * plane.m.S * plane.m.Clmax));
    EXPECT_NEAR(out.stall_speed_clean, stall, plane.step());
    // Least sink at Cl = sqrt(3 Cd0 / k): V sin(gamma) with tan(gamma) = -Cd / Cl.
    const double cl = std::sqrt(3.0 * plane.m.Cd0 / plane.m.k), cd = 4.0 * plane.m.Cd0;
    const double gamma = -std::atan(cd / cl);
    const double V = std::sqrt(2.0 * W * std::cos(gamma) / (rho * plane.m.S * cl));
    EXPECT_NEAR(out.max_roc, V * std::sin(gamma), 0.01 * std::fabs(V * std::sin(gamma)));
    EXPECT_LT(out.max_roc, 0.0);
}

// Nothing trims: the outputs keep what came in, the maxima stay at -1e10, and no stall speed is found.
TEST(Performance, NothingFoundKeepsTheCallersValues) {
    PolarDesign plane(true);
    plane.m.Clmax = 0.0;   // stalled everywhere
    PerformanceSummary out;
    out.max_speed = 11.0;
    out.stall_speed_clean = 12.0;
    out.stall_speed_flaps = 13.0;
    out.cruise_speed = 14.0;
    calcPerformance(plane.d, 0.0, out);
    EXPECT_EQ(out.max_speed, 11.0);
    EXPECT_EQ(out.stall_speed_clean, 12.0);
    EXPECT_EQ(out.stall_speed_flaps, 13.0);
    EXPECT_EQ(out.cruise_speed, 14.0);
    EXPECT_EQ(out.max_roc, -1e10);
    EXPECT_EQ(out.max_lod, -1e10);
    EXPECT_FALSE(out.found_cruise);
    EXPECT_FALSE(out.found_max);
    EXPECT_FALSE(out.found_stall);   // no speed flew: the stall speeds are no result
}

// The first speed beyond the cruise setting after one within it; the glide at the target speed.
TEST(CruiseCondition, FirstSpeedBeyondTheCruiseSetting) {
    PolarDesign plane(true);
    const FlightCondition fc = calcCruiseFC(plane.d, 0.0);
    const double power = fc.power_available * fc.throttle;
    EXPECT_GT(power, 60000.0);
    PerformanceSummary out;
    calcPerformance(plane.d, 0.0, out);
    EXPECT_NEAR(fc.Airspeed, out.cruise_speed + plane.step(), 1e-9);
    EXPECT_EQ(fc.Altitude, 0.0);
    EXPECT_EQ(fc.Weight, 1000.0);

    PolarDesign glider(false);
    const FlightCondition glide = calcCruiseFC(glider.d, 2000.0);
    EXPECT_EQ(glide.Airspeed, 60.0);
    EXPECT_EQ(glide.Altitude, 2000.0);
    EXPECT_LT(glide.climb_rate, 0.0);
    EXPECT_EQ(glide.throttle, 0.0);
}
