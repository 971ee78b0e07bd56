#pragma once
// The nine performance charts as a sweep fills them: before the first point
// each chart gets its axes for the speed range and its series, emptied; then
// each trimmed point adds one point to every series that plots it. Points go
// in the user's units; x is the airspeed. Fixed axes widen to take what is
// plotted, and a chart says in a note what its points cannot show: that none
// trimmed, or that some are beyond full throttle.

#include "performance/PerformancePoint.h"
#include "performance/PerformanceSweep.h"

#include <QList>
#include <QPointF>

#include <array>
#include <vector>

class PerformanceChart;
class QLineSeries;
class drawing;

class PerformanceChartSet {
public:
    enum Chart { Power, Thrust, Attitude, Climb, FuelConsumption, Range, Efficiency, Throttle, LoD, ChartCount };

    explicit PerformanceChartSet(const std::array<PerformanceChart*, ChartCount>& charts);

    /// Axes for the speed range at Altitude (m), and the series of a design with
    /// engines or of a glider. Never raises: a setting that cannot be made is skipped.
    void prepare(const drawing& draw, double Altitude, const performance::SpeedRange& speeds, bool power_on);
    /// One trimmed point for every series that plots it, held until show().
    void addPoint(const performance::PerformancePoint& point);
    /// The points held so far onto their series; the charts refit when told.
    void show();
    /// After the last point: a note on every chart when nothing trimmed, and on the power,
    /// thrust and throttle charts when a point is beyond full throttle.
    void finish(const performance::SpeedRange& speeds);
    /// Whether a point so far is beyond full throttle.
    bool beyondFullThrottle() const { return m_beyondFullThrottle; }
    /// Every chart without series or notes.
    void clear();

private:
    struct Plotted {
        QLineSeries* series;
        performance::Quantity quantity;
        QList<QPointF> held;
    };

    std::array<PerformanceChart*, ChartCount> m_charts;
    std::vector<Plotted> m_plotted;
    int m_points = 0;
    bool m_beyondFullThrottle = false;
};
