// The performance sweep on the parabolic-polar stub: its speed grid and clamps,
// the points it keeps, the quantities of each point against the polar and the
// trim, and the report a sweep writes, read back by Python's html.parser.
#include "ReportTables.h"
#include "PolarDesign.h"
#include "TempFolder.h"
#include "WithEnvironmentVariable.h"
#include "analysis/Performance.h"
#include "analysis/PowerOffLongTrim.h"
#include "analysis/PowerOnLongTrim.h"
#include "analysis/WeightAndBalance.h"
#include "core/numerics/Functions.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "performance/PerformanceReport.h"
#include "performance/PerformanceSweep.h"
#include "reports/ReportClass.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace performance;
using analysis_test::PolarDesign;

namespace {

constexpr double g = 9.8066;
constexpr double unreadable = std::numeric_limits<double>::quiet_NaN();

SweepInputs inputs(double speed1 = 24.0, double speed2 = 72.0) {
    SweepInputs in;
    in.speed1 = speed1;
    in.speed2 = speed2;
    in.Weight = 1000.0;
    return in;
}

/// Every point of a sweep of steps speeds, and what progress was told.
std::vector<PerformancePoint> sweep(PolarDesign& plane, const SweepInputs& in, int steps,
                                    std::vector<float>* progress = nullptr) {
    std::vector<PerformancePoint> points;
    PerformanceSweep s(plane.d, in);
    s.run(
        steps, [&](float p) { if (progress) progress->push_back(p); return true; },
        [&](const PerformancePoint& p) { points.push_back(p); });
    return points;
}

std::vector<double> airspeeds(const std::vector<PerformancePoint>& points) {
    std::vector<double> v;
    for (const PerformancePoint& p : points) v.push_back(p.airspeed);
    return v;
}

}  // namespace

TEST(PerformanceSweep, SpeedRangeClampsInTheirOrder) {
    const struct {
        double speed1, speed2, low, high;
    } cases[] = {
        {32.0, 24.0, 32.0, 42.0},        // stall 40, cruise 20: the high end 10 m/s above the low
        {30.0, 30.0, 30.0, 30.0},        // equal ends stay equal
        {24.0, 360.0, 24.0, 340.3},      // cruise 300: the high end stops at 340.3
        {400.0, 300.0, 400.0, 340.3},    // 410 first, then 340.3: the sweep runs downwards
        {-20.0, -50.0, 0.0, -10.0},      // -10 first, then the low end to 0
        {unreadable, 50.0, 0.0, 50.0},
    };
    for (const auto& c : cases) {
        const SpeedRange r = clampedSpeedRange(c.speed1, c.speed2);
        EXPECT_EQ(r.low, c.low) << c.speed1 << " " << c.speed2;
        EXPECT_EQ(r.high, c.high) << c.speed1 << " " << c.speed2;
    }
}

// n speeds from the low to the high end both included; 1 sweeps both ends, below 1 none.
TEST(PerformanceSweep, SpeedGrid) {
    PolarDesign plane(true);
    const std::vector<PerformancePoint> all = sweep(plane, inputs(30.0, 69.0), 40);
    ASSERT_EQ(all.size(), 40u);   // every speed above the stall trims
    for (int i = 0; i < 40; ++i) EXPECT_DOUBLE_EQ(all[std::size_t(i)].airspeed, 30.0 + 39.0 * i / 39.0) << i;

    for (int steps : {1, 2}) {
        std::vector<float> progress;
        EXPECT_EQ(airspeeds(sweep(plane, inputs(30.0, 60.0), steps, &progress)),
                  (std::vector<double>{30.0, 60.0}))
            << steps;
        EXPECT_EQ(progress, (std::vector<float>{0.0f, 100.0f}));
    }
    for (int steps : {0, -5}) {
        std::vector<float> progress;
        EXPECT_TRUE(sweep(plane, inputs(), steps, &progress).empty());
        EXPECT_TRUE(progress.empty());
    }
    // Clamped to 0 down to -10 m/s: every speed is told, none flies.
    std::vector<float> progress;
    EXPECT_TRUE(sweep(plane, inputs(-20.0, -50.0), 5, &progress).empty());
    EXPECT_EQ(progress.size(), 5u);
    // Below the stall nothing trims; those speeds are skipped, not reported.
    const std::vector<PerformancePoint> slow = sweep(plane, inputs(10.0, 40.0), 31);
    ASSERT_FALSE(slow.empty());
    EXPECT_GT(slow.front().airspeed, 25.0);
    EXPECT_LT(slow.size(), 31u);
}

// Level flight on the parabolic polar: least drag and best L/D both at
// V_md = sqrt(2 m g / (rho S)) (k / Cd0)^(1/4), and the L/D peak is the one the
// performance summary finds over the same speeds.
TEST(PerformanceSweep, LeastDragSpeedOfTheParabolicPolar) {
    PolarDesign plane(true);
    const int n = static_cast<int>(analysis::analysisSteps());
    const std::vector<PerformancePoint> points = sweep(plane, inputs(), n);
    ASSERT_GT(points.size(), 10u);
    const double rho = Ostrand::calcDensity(0.0);
    const double vmd = std::sqrt(2.0 * 1000.0 * g / (rho * plane.m.S)) * std::pow(plane.m.k / plane.m.Cd0, 0.25);
    const double step = 48.0 / (n - 1);
    const auto least_drag = std::min_element(points.begin(), points.end(), [](const auto& a, const auto& b) {
        return a.thrust_req < b.thrust_req;
    });
    const auto best_lod = std::max_element(points.begin(), points.end(), [](const auto& a, const auto& b) {
        return a.lift_to_drag < b.lift_to_drag;
    });
    EXPECT_NEAR(least_drag->airspeed, vmd, step);
    EXPECT_NEAR(best_lod->airspeed, vmd, step);

    analysis::PerformanceSummary summary;
    analysis::calcPerformance(plane.d, 0.0, summary);
    EXPECT_DOUBLE_EQ(best_lod->lift_to_drag, summary.max_lod);
}

// Each point against the trim's own condition at its speed: efficiency T V / P,
// throttle tau tauL, climb (1 - tau) T V / (W g) + the climb rate flown.
TEST(PerformanceSweep, PointQuantitiesFromTheTrimmedCondition) {
    PolarDesign plane(true);
    plane.engine->sfc = 8e-8;   // kg/(W s)
    SweepInputs in = inputs(30.0, 70.0);
    in.climb_rate = 1.5;
    const std::vector<PerformancePoint> points = sweep(plane, in, 9);
    ASSERT_EQ(points.size(), 9u);
    for (const PerformancePoint& p : points) {
        FlightCondition fc;
        fc.Weight = 1000.0;
        fc.climb_rate = 1.5;
        fc.Airspeed = p.airspeed;
        fc.update();
        analysis::PowerOnLongTrim lt;
        lt.initialize(plane.d);
        ASSERT_TRUE(lt.calcLongitudinalTrim(fc));
        const double T = fc.thrust_available, P = fc.power_available, V = fc.Airspeed, tau = fc.throttle;
        EXPECT_NEAR(p.prop_efficiency, T * V / P, 1e-12);
        EXPECT_NEAR(p.throttle_position, tau * fc.throttle_limit, 1e-12);
        EXPECT_NEAR(p.max_rate_of_climb, (1.0 - tau) * T * V / (1000.0 * g) + 1.5, 1e-9);
        EXPECT_NEAR(p.thrust_req, T * tau, 1e-9);
        // F = tau P SFC / rho_fuel for a propeller engine; the mileage is V / F.
        const double F = tau * P * 8e-8 / analysis::fuel_density(plane.d);
        EXPECT_NEAR(p.fuel_consumption, F, 1e-15);
        EXPECT_NEAR(p.mileage, V / F, 1e-6 * V / F);
        EXPECT_NEAR(p.pitch, fc.Pitch, 1e-12);
    }
}

// A glide: the sink rate is V sin(atan(Cd / Cl)) of the polar at the lift the
// glide needs, W cos(gamma) = q S Cl.
TEST(PerformanceSweep, GlideSinkFromThePolar) {
    PolarDesign plane(false);
    const std::vector<PerformancePoint> points = sweep(plane, inputs(30.0, 60.0), 4);
    ASSERT_EQ(points.size(), 4u);
    const double rho = Ostrand::calcDensity(0.0);
    for (const PerformancePoint& p : points) {
        const double qS = 0.5 * rho * p.airspeed * p.airspeed * plane.m.S;
        double gamma = 0.0;
        for (int i = 0; i < 50; ++i) {
            const double cl = 1000.0 * g * std::cos(gamma) / qS;
            gamma = std::atan((plane.m.Cd0 + plane.m.k * cl * cl) / cl);
        }
        EXPECT_NEAR(p.sink_rate, p.airspeed * std::sin(gamma), 0.002 * p.airspeed * std::sin(gamma)) << p.airspeed;
        EXPECT_GT(p.sink_rate, 0.0);
        EXPECT_EQ(p.thrust_avail, 0.0);
        EXPECT_EQ(p.prop_efficiency, 0.0);   // no power available: the guarded quotient
    }
}

// A weight of 0 cannot give a climb: that quantity alone is lost.
TEST(PerformanceSweep, AQuantityThatCannotBeFormedIsLostAlone) {
    PolarDesign plane(true);
    FlightCondition fc;
    fc.Weight = 0.0;
    fc.Airspeed = 40.0;
    fc.thrust_available = 1200.0;
    fc.power_available = 48000.0;
    fc.throttle = 0.5;
    fc.update();
    const PerformancePoint p = formPoint(plane.d, fc, 1000.0);
    EXPECT_TRUE(std::isnan(p.max_rate_of_climb));
    EXPECT_TRUE(std::isnan(p.mileage));       // no fuel flow at all: no mileage point
    EXPECT_EQ(p.inst_range, 0.0);
    EXPECT_DOUBLE_EQ(p.thrust_req, 600.0);
    EXPECT_DOUBLE_EQ(p.prop_efficiency, 1.0);
}

namespace {

class PerformanceReportFile : public ::testing::Test {
protected:
    void SetUp() override { UnitSystems::SetBritishUnits(); }
    void TearDown() override { UnitSystems::SetBritishUnits(); }
    std::filesystem::path write(PolarDesign& plane, const SweepInputs& in, int steps,
                                std::vector<PerformancePoint>& points) {
        ReportClass report;
        report.initialize(performanceReportTitle);
        PerformanceSweep sweep(plane.d, in);
        initializeReport(report, plane.d, sweep.inputCondition(), sweep.powerOn());
        sweep.run(steps, [](float) { return true; }, [&](const PerformancePoint& p) {
            points.push_back(p);
            addReportPoint(report, p, sweep.powerOn());
        });
        closeReport(report);
        return report.fileName();
    }
    testing_support::TempFolder tmp;
    testing_support::WithEnvironmentVariable tmpdir{"TMPDIR", tmp.path().string()};
};

}  // namespace

// 22 columns with engines, a units row, a row per trimmed speed, each cell the
// point's value converted as its unit cell says; guarded quotients read "0.0".
TEST_F(PerformanceReportFile, PoweredColumnsUnitsAndRows) {
    PolarDesign plane(true);   // no fuel burnt: fuel flow 0
    SweepInputs in = inputs(10.0, 70.0);
    in.climb_rate = 2.0;
    std::vector<PerformancePoint> points;
    const auto file = write(plane, in, 13, points);
    EXPECT_EQ(file.filename(), "AircraftPerformanceReport.htm");
    const testing_support::ReportTables r = testing_support::readReportTables(file);
    EXPECT_EQ(r.headings, (std::vector<std::string>{"Vantrel", "Aircraft Performance Report", "Analysis Parameters",
                                                    "Performance Data"}));
    ASSERT_EQ(r.tables.size(), 3u);
    const auto& params = r.tables[1];
    ASSERT_EQ(params.size(), 6u);
    EXPECT_EQ(params[3][0], "Rate of Climb");
    EXPECT_EQ(params[3][1], Macros::formatNumber(2.0) + " m/s");

    const auto& data = r.tables.back();
    ASSERT_LT(points.size(), 13u);   // the slowest speeds do not trim
    ASSERT_EQ(data.size(), points.size() + 2);
    for (const auto& row : data) EXPECT_EQ(row.size(), 22u);
    EXPECT_EQ(data[0][0], "Airspeed");
    EXPECT_EQ(data[0][11], "Thrust Req");
    EXPECT_EQ(data[0][20], "Max Rate of Climb");
    EXPECT_EQ(data[1][0], "(knots)");
    EXPECT_EQ(data[1][4], "(%)");
    EXPECT_EQ(data[1][15], "(nmi/gal)");
    EXPECT_EQ(data[1][21], "()");
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PerformancePoint& p = points[i];
        const auto& row = data[i + 2];
        EXPECT_EQ(row[0], Macros::formatNumber(Ostrand::ConvertUnits(p.airspeed, "m/s", "knots")));
        EXPECT_EQ(row[3], Macros::formatNumber(Ostrand::ConvertUnits(p.thrust_avail, "N", "lb")));
        EXPECT_EQ(row[4], "100.");   // T V / P of an engine whose power is its thrust times speed
        EXPECT_EQ(row[14], "0.0");   // fuel flow
        EXPECT_EQ(row[15], "0.0");   // mileage of no fuel flow
        EXPECT_EQ(row[16], "0.0");   // instantaneous range
        EXPECT_EQ(row[20], Macros::formatNumber(Ostrand::ConvertUnits(p.max_rate_of_climb, "m/s", "fpm")));
        EXPECT_EQ(row[21], Macros::formatNumber(p.lift_to_drag));
    }
}

// A glider: eight columns with "Total Drag" and "Sink Rate"; a sweep in which no
// speed trims leaves the two header rows alone.
TEST_F(PerformanceReportFile, GliderColumnsAndAnEmptySweep) {
    UnitSystems::SetMetricUnits();
    PolarDesign plane(false);
    std::vector<PerformancePoint> points;
    auto r = testing_support::readReportTables(write(plane, inputs(30.0, 60.0), 4, points));
    ASSERT_EQ(points.size(), 4u);
    const std::vector<std::string> titles = {"Airspeed",         "Total Drag",     "Induced Drag", "Profile Drag",
                                             "Elevator Setting", "Pitch Attitude", "Sink Rate",    "Lift to Drag Ratio"};
    ASSERT_EQ(r.tables.back().size(), 6u);
    EXPECT_EQ(r.tables.back()[0], titles);
    EXPECT_EQ(r.tables.back()[1][0], "(km/hr)");
    EXPECT_EQ(r.tables.back()[2][6], Macros::formatNumber(points[0].sink_rate));

    points.clear();
    r = testing_support::readReportTables(write(plane, inputs(5.0, 10.0), 4, points));
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(r.tables.back().size(), 2u);
}
