/*
 * Plots the trimmed points of an airspeed sweep as line series on nine charts. One table says
 * which chart a series goes on, what it is called and which member of a point it draws, with
 * engines and for a glider. prepare() reads that table, makes the series and sets the axes;
 * addPoint() then only holds values, show() hands them to the charts and finish() adds the notes.
 * prepare() must come before the first point, since it fills the list the other three walk. After
 * show() or finish() the caller has to refit the charts.
 */
#include "performance/PerformanceChartSet.h"

#include "analysis/ThrustSums.h"
#include "analysis/WeightAndBalance.h"
#include "core/settings/UnitSystems.h"
#include "core/units/Ostrand.h"
#include "performance/PerformanceChart.h"

#include <QLineSeries>
#include <QValueAxis>

#include <cmath>
#include <exception>
#include <limits>
#include <utility>

using performance::PerformancePoint;
using performance::Quantity;
using performance::Unit;

namespace {

using P = PerformancePoint;
using Set = PerformanceChartSet;

// One row is one series in both kinds of design. The Thrust Required row, for instance, draws
// thrust_req under that name with engines, and total_drag as Total Drag without.
struct SeriesDef {
    Set::Chart chart;
    const char* title;          ///< with engines
    const char* glider_title;   ///< without; nullptr: no series
    Unit title_unit;            ///< named after the title; None: the title alone
    Quantity powered;
    double P::*glider;          ///< plotted without engines, in the same unit; nullptr: nothing
};

// In the order the series are made, which is the legend's.
const SeriesDef seriesDefs[] = {
    {Set::Power, "Power Available", "Power Available", Unit::None, {&P::thrust_power_avail, Unit::Power}, nullptr},
    {Set::Power, "Power Required", "Power Required", Unit::None, {&P::thrust_power_req, Unit::Power}, nullptr},
    {Set::Power, "Induced Drag", "Induced Drag", Unit::None, {&P::induced_drag_power, Unit::Power}, nullptr},
    {Set::Power, "Profile Drag", "Profile Drag", Unit::None, {&P::profile_drag_power, Unit::Power}, nullptr},
    {Set::Thrust, "Thrust Available", nullptr, Unit::None, {&P::thrust_avail, Unit::Thrust}, nullptr},
    {Set::Thrust, "Thrust Required", "Total Drag", Unit::None, {&P::thrust_req, Unit::Thrust}, &P::total_drag},
    {Set::Thrust, "Induced Drag", "Induced Drag", Unit::None, {&P::induced_drag, Unit::Thrust}, &P::induced_drag},
    {Set::Thrust, "Profile Drag", "Profile Drag", Unit::None, {&P::profile_drag, Unit::Thrust}, &P::profile_drag},
    {Set::Attitude, "Fuselage Pitch", "Fuselage Pitch", Unit::None, {&P::pitch, Unit::Angle}, &P::pitch},
    {Set::Attitude, "Elevator Deflection", "Elevator Deflection", Unit::None, {&P::elevator, Unit::Angle},
     &P::elevator},
    {Set::Climb, "Max Rate of Climb", "Sink Rate", Unit::None, {&P::max_rate_of_climb, Unit::RateOfClimb},
     &P::sink_rate},
    {Set::FuelConsumption, "Fuel Consumption", "Fuel Consumption", Unit::FuelFlow,
     {&P::fuel_consumption, Unit::FuelFlow}, &P::fuel_consumption},
    {Set::FuelConsumption, "Mileage", "Mileage", Unit::Mileage, {&P::mileage, Unit::Mileage}, &P::mileage},
    {Set::Range, "Range", "Range", Unit::None, {&P::max_range, Unit::Distance}, &P::max_range},
    {Set::Efficiency, "Prop Efficiency", "Prop Efficiency", Unit::None, {&P::prop_efficiency, Unit::None},
     &P::prop_efficiency},
    {Set::Throttle, "Throttle Engine Overspeed Limit", "Throttle Engine Overspeed Limit", Unit::None,
     {&P::throttle_limit, Unit::None}, &P::throttle_limit},
    {Set::Throttle, "Throttle Position", "Throttle Position", Unit::None, {&P::throttle_position, Unit::None},
     &P::throttle_position},
    {Set::LoD, "Lift to Drag Ratio", "Lift to Drag Ratio", Unit::None, {&P::lift_to_drag, Unit::None},
     &P::lift_to_drag},
};

// NaN stands for a setting that could not be worked out. It must be tested with std::isfinite, as
// NaN compares unequal even to itself.
constexpr double skipped = std::numeric_limits<double>::quiet_NaN();

QString withUnit(const char* title, const std::string& unit) {
    return QString::fromUtf8(title) + QStringLiteral(" (") + QString::fromStdString(unit) + QStringLiteral(")");
}

/// A value a set-up computes, or NaN when it fails: the setting is then skipped.
template <class Computation>
double settingValue(Computation&& f) {
    try {
        const double v = f();
        return std::isfinite(v) ? v : skipped;
    } catch (const std::exception&) {
        return skipped;
    }
}

// A NaN leaves the target at its former value, so an axis end whose value failed keeps the one it
// had.
void setIfFinite(double& target, double v) {
    if (std::isfinite(v)) target = v;
}

double toUser(double v, const char* si, const std::string& user) {
    return settingValue([&] { return Ostrand::ConvertUnits(v, si, user); });
}

void allFixed(AxisScale& s) {
    s.automatic = s.automatic_maximum = s.automatic_minimum = false;
    s.covers_points = true;
}

// The bottom is zero and the top follows the points; a negative value still shows, since
// covers_points lets the bottom widen below zero.
void fromZeroTopAutomatic(AxisScale& s) {
    s.automatic = false;
    s.automatic_maximum = true;
    s.automatic_minimum = false;
    s.minimum = 0.0;
    s.covers_points = true;
}

void fixedRange(AxisScale& s, double min, double max) {
    allFixed(s);
    setIfFinite(s.minimum, min);
    setIfFinite(s.maximum, max);
}

}  // namespace

// The array must be in the order of the Chart enumerators, which index it.
PerformanceChartSet::PerformanceChartSet(const std::array<PerformanceChart*, ChartCount>& charts) : m_charts(charts) {}

void PerformanceChartSet::clear() {
    for (PerformanceChart* c : m_charts) {
        c->removeAllSeries();
        c->setNote({});
    }
    // These entries point at series that removeAllSeries() has just deleted, so they have to go
    // with them.
    m_plotted.clear();
    m_points = 0;
    m_beyondFullThrottle = false;
}

void PerformanceChartSet::prepare(const drawing& draw, double Altitude, const performance::SpeedRange& speeds,
                                  bool power_on) {
    using namespace UnitSystems;
    clear();
    for (PerformanceChart* c : m_charts) {
        c->axis(Qt::Horizontal)->setTitleText(withUnit("Airspeed", user_airspeed));
        AxisScale& x = c->scale(Qt::Horizontal);
        allFixed(x);
        x.minimum = 0.0;
        setIfFinite(x.maximum, toUser(speeds.high, "m/s", user_airspeed));
        setIfFinite(x.minimum, toUser(speeds.low, "m/s", user_airspeed));
    }
    const auto vertical = [&](Chart chart, const QString& title) -> AxisScale& {
        m_charts[chart]->axis(Qt::Vertical)->setTitleText(title);
        return m_charts[chart]->scale(Qt::Vertical);
    };

    // The engines' rating at the altitude: W when they give power, N when thrust.
    const double R = settingValue([&] { return analysis::powerRating(draw, Altitude); });
    // A failure gives NaN, which is unequal to zero, so the engines then count as giving power.
    const bool power = settingValue([&] { return analysis::outputsPower(draw) ? 1.0 : 0.0; }) != 0.0;
    AxisScale& powerAxis = vertical(Power, withUnit("Thrust Power", user_power));
    AxisScale& thrustAxis = vertical(Thrust, withUnit(power_on ? "Thrust" : "Drag", user_thrust));
    if (power_on) {
        // The power axis leaves 2 % above the rating: 100000 W gives a top of 102000 W. A thrust
        // rating is multiplied by the top speed, so 2000 N at 50 m/s gives the same 102000 W. The
        // thrust axis goes the other way: 100000 W over 20 to 80 m/s, mean 50, gives 2000 N.
        fixedRange(powerAxis, 0.0, toUser(power ? 1.02 * R : 1.02 * R * speeds.high, "watts", user_power));
        // At the mean speed, the thrust the rated power gives.
        fixedRange(thrustAxis, 0.0,
                   toUser(power ? R / ((speeds.low + speeds.high) * 0.5) : 1.02 * R, "N", user_thrust));
    } else {
        fromZeroTopAutomatic(powerAxis);
        fromZeroTopAutomatic(thrustAxis);
    }
    fixedRange(vertical(Attitude, withUnit("Angle", user_angle)), toUser(-15.0, "deg", user_angle),
               toUser(30.0, "deg", user_angle));
    AxisScale& climb =
        vertical(Climb, withUnit(power_on ? "Maximum Rate of Climb" : "Sink Rate", user_rate_of_climb));
    if (!power_on) fromZeroTopAutomatic(climb);
    // Fuel flow and mileage share this axis in different units, so the units stand in the names of
    // the series and not in the title.
    fromZeroTopAutomatic(vertical(FuelConsumption, QStringLiteral("Fuel Consumption/Mileage")));
    vertical(Range, withUnit("Range", user_distance));
    const std::pair<Chart, const char*> fractions[] = {{Efficiency, "Propeller Efficiency"},
                                                       {Throttle, "Throttle Position"}};
    for (const auto& [chart, title] : fractions) {
        AxisScale& s = vertical(chart, QString::fromUtf8(title));
        fixedRange(s, 0.0, 1.0);
        // Labels fall at 0, 0.2 and so on to 1. When a throttle of 1.3 widens the axis, fitAxis()
        // drops this step for a round 0.5 and ends the axis at 1.5.
        s.increment = 0.2;
    }
    vertical(LoD, QStringLiteral("Lift to Drag Ratio")).automatic = true;

    for (const SeriesDef& def : seriesDefs) {
        const char* title = power_on ? def.title : def.glider_title;
        if (!title) continue;
        QLineSeries* series = m_charts[def.chart]->addSeries(
            def.title_unit == Unit::None ? QString::fromUtf8(title) : withUnit(title, performance::userUnit(def.title_unit)));
        // Without engines the member changes but the unit stays that of the powered quantity. The
        // Power rows have no glider member, so their series are made but stay empty.
        if (power_on) m_plotted.push_back({series, def.powered, {}});
        else if (def.glider) m_plotted.push_back({series, {def.glider, def.powered.unit}, {}});
    }
    // addSeries() left the axes on fixed ticks; fitting now gives each its range and step before
    // any point arrives.
    for (PerformanceChart* c : m_charts) c->fit();
}

void PerformanceChartSet::addPoint(const PerformancePoint& point) {
    const double x = performance::userValue(point, {&P::airspeed, Unit::Airspeed});
    // A value that is not finite is held as well; addPoints() leaves it out later, so a point may
    // be missing from one series and still show on the others.
    for (Plotted& p : m_plotted) p.held.append(QPointF(x, performance::userValue(point, p.quantity)));
    ++m_points;
    if (!m_plotted.empty() && performance::beyondFullThrottle(point)) m_beyondFullThrottle = true;
}

void PerformanceChartSet::show() {
    for (Plotted& p : m_plotted) {
        PerformanceChart::addPoints(p.series, p.held);
        // Emptied so that the next call does not plot the same points twice.
        p.held.clear();
    }
}

void PerformanceChartSet::finish(const performance::SpeedRange& speeds) {
    // Points that came after the last show() are still held here.
    show();
    // Short: a note longer than the chart is wide is cut; the report says it in full.
    const std::string& unit = UnitSystems::user_airspeed;
    if (m_points == 0) {
        const QString note = QString::fromStdString("No airspeed from " + performance::speedText(speeds.low, unit) +
                                                    " to " + performance::speedText(speeds.high, unit) + " trims.");
        for (PerformanceChart* c : m_charts) c->setNote(note);
    } else if (m_beyondFullThrottle) {
        for (const Chart chart : {Power, Thrust, Throttle})
            m_charts[chart]->setNote(QStringLiteral("A throttle above 1 is beyond full throttle."));
    }
}
