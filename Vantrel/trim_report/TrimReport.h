#pragma once
// "Aircraft Trim Report": the user gives a loading, an altitude, a rate of climb
// (with engines), flaps and a speed range; the window trims the design at 30
// airspeeds and writes each point's attitude, elevator and the coefficients of
// every surface, the fuselage and the airplane into an HTML report. Points that
// do not trim are written too, their airspeed between "***".

#include "performance/SweepEntries.h"

#include <QDialog>
#include <QPointer>

#include <string>

class QProgressBar;
class QPushButton;
class ReportClass;
class FlightCondition;
class drawing;

class TrimReport final : public QDialog, public SweepEntries {
    Q_OBJECT
public:
    /// The one window, made at its first use; closing it from its title bar destroys it.
    static TrimReport& instance(QWidget* owner);
    /// The window while it exists; null before its first use and after a title-bar close.
    static TrimReport* existing();

    /// Opens the window modal for the current drawing; nothing without one.
    void Run();
    /// What Run does before showing: false without a current drawing.
    bool prepareRun();

    void ReloadDefaults_Click();
    void GenerateReport_Click();
    void CloseWindow_Click();

    QPushButton* ReloadDefaults;
    QPushButton* GenerateReport;
    QPushButton* CloseWindow;
    QProgressBar* ProgressBar1;

    bool analysisRunning() const { return analysis_running; }
    std::string memberDump() const;

protected:
    /// Escape and the close box: as "Close Window", which also stops a sweep under way.
    void reject() override;

private:
    explicit TrimReport(QWidget* owner);

    void RunAnalysis();
    void initializeReport(ReportClass& report, drawing& draw);
    void addReportPoint(ReportClass& report, drawing& draw, double user_speed, const FlightCondition& fc,
                        bool trimmed);

    bool analysis_running = false;
    bool m_stopSweep = false;   ///< the window was closed while a sweep ran
};
