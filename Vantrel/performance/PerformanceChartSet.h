#pragma once
// The nine performance charts as a sweep fills them: before the first point
// each chart gets its axes for the speed range and its series, emptied; then
// each trimmed point adds one point to every series that plots it. Points go
// in the user's units; x is the airspeed.

#include "performance/PerformancePoint.h"
#include "performance/PerformanceSweep.h"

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
    /// One trimmed point on every series that plots it; the charts refit when told.
    void addPoint(const performance::PerformancePoint& point);
    /// Every chart without series.
    void clear();

private:
    struct Plotted {
        QLineSeries* series;
        performance::Quantity quantity;
    };

    std::array<PerformanceChart*, ChartCount> m_charts;
    std::vector<Plotted> m_plotted;
};
