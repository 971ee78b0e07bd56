#pragma once
// "Aircraft Performance Charts": the user gives a loading, an altitude, a rate
// of climb (with engines), flaps and a speed range; "Update Charts" trims the
// design over the range and fills nine charts, one shown per tab (four tabs for
// a glider); "Generate Report" does the same and writes the performance report.
// A left click prints the chart shown, a right click edits it. One window for
// the run: closing it (its button, Escape or the close box) only hides it, and
// stops a sweep that runs; reopening it for the same drawing keeps the entries
// as they were left. While a sweep runs, its bar counts the airspeeds, and input
// for the main window waits until it ends.

#include "performance/PerformanceChartSet.h"
#include "performance/SweepEntries.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>
#include <string>

class PerformanceChart;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabBar;
class drawing;

class PerformanceCharts final : public QDialog, public SweepEntries {
    Q_OBJECT
public:
    explicit PerformanceCharts(QWidget* owner);

    /// The window of owner, made at its first use.
    static PerformanceCharts& instance(QWidget* owner);

    /// Opens the window modal for the current drawing; nothing without one.
    void Run();
    /// What Run does before showing: false without a current drawing.
    bool prepareRun();

    void ReloadDefaults_Click();
    void UpdateCharts_Click();
    void GenerateReport_Click();
    void CloseWindow_Click();
    /// Escape and the close box: as "Close Window".
    void reject() override;
    /// Shows the chart of the selected tab over the tab strip's client area.
    void ChartSelector_Click();
    /// Left prints chart, right edits it, any other button does nothing.
    void chartMouseUp(PerformanceChart& chart, Qt::MouseButton button);

    QPushButton* ReloadDefaults;
    QPushButton* GenerateReport;
    QPushButton* UpdateCharts;
    QPushButton* CloseWindow;
    QProgressBar* ProgressBar1;
    QTabBar* ChartSelector;
    PerformanceChart* PowerChart;
    PerformanceChart* ThrustChart;
    PerformanceChart* AttitudeChart;
    PerformanceChart* ClimbChart;
    PerformanceChart* FuelConsumptionChart;
    PerformanceChart* RangeChart;
    PerformanceChart* EfficiencyChart;
    PerformanceChart* ThrottleChart;
    PerformanceChart* LoDChart;

    /// The chart the selected tab shows.
    PerformanceChart* shownChart() const;
    bool analysisRunning() const { return analysis_running; }
    std::string memberDump() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// The tab strip fills what the window has beyond its first size.
    void layOutToSize();
    void Form_Load();
    void RunAnalysis(bool gen_report);
    /// The entries for a sweep, or nothing after the refusal of one: the speed range
    /// must run upwards and stay below the speed of sound at the altitude.
    std::optional<performance::SweepInputs> sweepInputs();
    void rebuildTabs(bool power_on);
    std::array<PerformanceChart*, PerformanceChartSet::ChartCount> charts() const;

    QFrame* m_tabBody;
    QLabel* m_hint = nullptr;   // the last control made: laid out once it is there
    std::unique_ptr<PerformanceChartSet> m_chartSet;
    bool analysis_running = false;
    bool m_stopSweep = false;   ///< the window was closed while a sweep ran
    /// The drawing of the last opening; one that has gone never equals the current one.
    std::weak_ptr<drawing> last_draw;
};
