/*
 * Runs an airspeed sweep over the current drawing from a modal window and shows it as charts, with
 * a written report on request. Run() readies the entries and tabs for the drawing; the update and
 * report buttons both lead to RunAnalysis(), which checks the entries, prepares the chart set and
 * lets the sweep call back with its progress and its trimmed points. Events are handled during the
 * sweep, so analysis_running keeps a second one from starting and m_stopSweep carries a wish to
 * stop into the progress callback. The caption of the selected tab decides which chart is visible.
 */
#include "performance/PerformanceCharts.h"

#include "core_dialogs/EntryWidgets.h"
#include "core/errors/ErrorCapture.h"
#include "core/errors/VtError.h"
#include "document/AppClass.h"
#include "document/FlightCondition.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "mainwindow/OwnedForm.h"
#include "mainwindow/PrintDlg.h"
#include "mainwindow/PrintOrSetup.h"
#include "performance/ChartEditor.h"
#include "performance/PerformanceChart.h"
#include "performance/PerformanceReport.h"
#include "performance/PerformanceSweep.h"
#include "progress/Stopping.h"
#include "reports/ReportClass.h"
#include "reports/ReportRun.h"
#include "ui/CaptionFit.h"
#include "ui/HeldInput.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>

#include <sstream>

namespace {

std::shared_ptr<drawing> currentDrawing() { return theApp ? theApp->current_drawing() : nullptr; }

// shownChart() finds a chart by these captions, so a caption changed here has to change there too,
// or its tab shows no chart.
const char* const poweredTabs[] = {"Power", "Thrust", "Attitude", "Climb", "Fuel", "Range", "Prop", "Throttle", "L/D"};
// Drag shows the thrust chart and Sink the climb chart. The power, fuel, range, propeller and
// throttle charts have no tab without engines.
const char* const gliderTabs[] = {"Drag", "Attitude", "Sink", "L/D"};

// The window as it opens and its tab strip, in twips; what the user adds to the window's
// size goes to the strip, and the controls below it move down with the bottom edge.
constexpr int formWidth = 8370, formHeight = 6945;
constexpr int stripLeft = 240, stripTop = 2040, stripWidth = 7695, stripHeight = 4335;
constexpr int bottomRowTop = 6480;

// How often a sweep's charts take the points trimmed since, ms.
constexpr qint64 kShowEveryMs = 200;

}  // namespace

PerformanceCharts& PerformanceCharts::instance(QWidget* owner) { return formOwnedBy<PerformanceCharts>(owner); }

PerformanceCharts::PerformanceCharts(QWidget* owner) : QDialog(owner), SweepEntries(*this, 360) {
    setWindowTitle(QStringLiteral("Aircraft Performance Charts"));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setMinimumSize(twips(formWidth), twips(formHeight));
    resize(minimumSize());
    // The layout is sized for small type: the desktop's sans font at 7.5 points.
    QFont small = font();
    small.setPointSizeF(7.5);
    setFont(small);

    ReloadDefaults = new QPushButton(QStringLiteral("Reload Defaults"), this);
    placeTwips(ReloadDefaults, 240, 1440, 1200, 480);
    GenerateReport = new QPushButton(QStringLiteral("Generate Report"), this);
    placeTwips(GenerateReport, 1560, 1440, 1439, 480);
    UpdateCharts = new QPushButton(QStringLiteral("Update Charts"), this);
    placeTwips(UpdateCharts, 3120, 1440, 1200, 480);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setAlignment(Qt::AlignCenter);
    placeTwips(ProgressBar1, 4440, 1560, 3495, 255);

    m_tabBody = new QFrame(this);
    m_tabBody->setFrameShape(QFrame::StyledPanel);
    ChartSelector = new QTabBar(this);
    ChartSelector->setExpanding(false);
    ChartSelector->setDrawBase(false);
    for (const char* caption : poweredTabs) ChartSelector->addTab(QString::fromUtf8(caption));
    // The strip overlaps the frame by one pixel and lies above it, so the selected tab covers the
    // frame's border.
    ChartSelector->raise();

    PowerChart = new PerformanceChart(this);
    ThrustChart = new PerformanceChart(this);
    AttitudeChart = new PerformanceChart(this);
    ClimbChart = new PerformanceChart(this);
    FuelConsumptionChart = new PerformanceChart(this);
    RangeChart = new PerformanceChart(this);
    EfficiencyChart = new PerformanceChart(this);
    ThrottleChart = new PerformanceChart(this);
    LoDChart = new PerformanceChart(this);
    m_chartSet = std::make_unique<PerformanceChartSet>(charts());

    CloseWindow = new QPushButton(QStringLiteral("Close Window"), this);
    placeTwips(CloseWindow, 3360, bottomRowTop, 1440, 360);
    m_hint = new QLabel(QStringLiteral("Left-click on charts to print, Right-click on charts to edit"), this);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    placeTwips(m_hint, 5400, bottomRowTop, 2520, 480);
    // In a dialog a push button is an automatic default, and Enter typed in a box would click one
    // of them.
    for (QPushButton* b : {ReloadDefaults, GenerateReport, UpdateCharts, CloseWindow}) b->setAutoDefault(false);
    // Reloading and closing take no focus from a box, so a refused box does not stop them.
    for (QPushButton* b : {ReloadDefaults, CloseWindow}) b->setFocusPolicy(Qt::TabFocus);
    for (QPushButton* b : {UpdateCharts, GenerateReport}) checkBoxBefore(b);

    connect(ReloadDefaults, &QPushButton::clicked, this, [this] { ReloadDefaults_Click(); });
    connect(UpdateCharts, &QPushButton::clicked, this, [this] { UpdateCharts_Click(); });
    connect(GenerateReport, &QPushButton::clicked, this, [this] { GenerateReport_Click(); });
    connect(CloseWindow, &QPushButton::clicked, this, [this] { CloseWindow_Click(); });
    connect(ChartSelector, &QTabBar::currentChanged, this, [this] { ChartSelector_Click(); });
    for (PerformanceChart* c : charts())
        connect(c, &PerformanceChart::mouseUp, this, [this, c](Qt::MouseButton button) { chartMouseUp(*c, button); });
    // Comes before Form_Load(), which places the first chart by the frame's geometry.
    layOutToSize();
    Form_Load();
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

// Shares out what the window has over its design size: 100 pixels wider and 50 taller makes the
// strip and the frame 100 wider and the frame 50 taller, and moves the button and the hint 50
// down.
void PerformanceCharts::layOutToSize() {
    const int wider = width() - twips(formWidth), taller = height() - twips(formHeight);
    const int tabHeight = ChartSelector->sizeHint().height();
    ChartSelector->setGeometry(twips(stripLeft), twips(stripTop), twips(stripWidth) + wider, tabHeight);
    // The frame starts one pixel into the strip and is one pixel taller for it, so its bottom edge
    // does not depend on the height of the tabs.
    m_tabBody->setGeometry(twips(stripLeft), twips(stripTop) + tabHeight - 1, twips(stripWidth) + wider,
                           twips(stripHeight) - tabHeight + 1 + taller);
    CloseWindow->move(CloseWindow->x(), twips(bottomRowTop) + taller);
    m_hint->move(m_hint->x(), twips(bottomRowTop) + taller);
    // Only the visible chart is sized here; a hidden one is placed when its tab is chosen.
    if (PerformanceChart* shown = shownChart()) shown->setGeometry(m_tabBody->geometry().adjusted(2, 2, -2, -2));
}

void PerformanceCharts::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A resize can come while the constructor is still building; m_hint is the last control that
    // layOutToSize() moves.
    if (m_hint) layOutToSize();
}

std::array<PerformanceChart*, PerformanceChartSet::ChartCount> PerformanceCharts::charts() const {
    // The order must be that of the PerformanceChartSet::Chart enumerators, as the set indexes
    // this array with them.
    return {PowerChart,      ThrustChart,     AttitudeChart, ClimbChart, FuelConsumptionChart,
            RangeChart,      EfficiencyChart, ThrottleChart, LoDChart};
}

void PerformanceCharts::Form_Load() {
    ProgressBar1->setValue(0);
    ProgressBar1->setFormat({});
    analysis_running = false;
    m_chartSet->clear();
    ChartSelector->setCurrentIndex(0);
    // Called directly because setCurrentIndex() sends no signal when the first tab is already
    // current.
    ChartSelector_Click();
    last_draw.reset();
}

bool PerformanceCharts::prepareRun() {
    const std::shared_ptr<drawing> draw = currentDrawing();
    if (!draw) return false;
    guarded("PerformanceCharts.Run", *this, [&] {
        // Comes before the defaults and the test for engines, since both read the drawing.
        draw->readBackViews();
        // Defaults load only for a drawing other than last time's, so the entries survive closing
        // and reopening the window. last_draw does not keep a drawing alive; one that is gone
        // locks to null and counts as different.
        if (last_draw.lock() != draw) ReloadDefaults_Click();
        last_draw = draw;
        ProgressBar1->setValue(0);
        analysis_running = false;
        m_chartSet->clear();
        rebuildTabs(!draw->engines.empty());
    });
    return true;
}

void PerformanceCharts::Run() {
    if (prepareRun()) exec();
}

void PerformanceCharts::rebuildTabs(bool power_on) {
    // Removing and adding tabs changes the current index, which would switch charts midway. The
    // signal stays blocked to the end of the function, hence the direct call to
    // ChartSelector_Click() there.
    const QSignalBlocker quiet(ChartSelector);
    while (ChartSelector->count() > 0) ChartSelector->removeTab(0);
    if (power_on)
        for (const char* caption : poweredTabs) ChartSelector->addTab(QString::fromUtf8(caption));
    else
        for (const char* caption : gliderTabs) ChartSelector->addTab(QString::fromUtf8(caption));
    showClimb(power_on);
    ChartSelector->setCurrentIndex(0);
    ChartSelector_Click();
}

// Goes by caption because an index means different charts: tab 1 is Thrust with engines and
// Attitude without.
PerformanceChart* PerformanceCharts::shownChart() const {
    const QString caption = ChartSelector->tabText(ChartSelector->currentIndex());
    if (caption == "Power") return PowerChart;
    if (caption == "Thrust" || caption == "Drag") return ThrustChart;
    if (caption == "Attitude") return AttitudeChart;
    if (caption == "Climb" || caption == "Sink") return ClimbChart;
    if (caption == "Fuel") return FuelConsumptionChart;
    if (caption == "Range") return RangeChart;
    if (caption == "Prop") return EfficiencyChart;
    if (caption == "Throttle") return ThrottleChart;
    if (caption == "L/D") return LoDChart;
    return nullptr;
}

void PerformanceCharts::ChartSelector_Click() {
    guarded("PerformanceCharts.ChartSelector_Click", *this, [&] {
        PerformanceChart* shown = shownChart();
        for (PerformanceChart* c : charts())
            if (c != shown) c->hide();
        if (!shown) return;
        shown->setGeometry(m_tabBody->geometry().adjusted(2, 2, -2, -2));
        shown->show();
    });
}

void PerformanceCharts::ReloadDefaults_Click() {
    guarded("PerformanceCharts.ReloadDefaults_Click", *this, [&] {
        const std::shared_ptr<drawing> draw = currentDrawing();
        if (!draw) return;
        // From 80 % of the stall speed to 120 % of the cruise speed: 25 and 60 ask for 20 to 72,
        // before the range is clamped.
        const performance::SpeedRange speeds =
            performance::clampedSpeedRange(0.8 * draw->params.StallSpeed, 1.2 * draw->params.CruiseSpeed);
        loadDefaults(*draw, speeds.low, speeds.high);
    });
}

void PerformanceCharts::UpdateCharts_Click() {
    guarded("PerformanceCharts.UpdateCharts_Click", *this, [&] { RunAnalysis(false); });
}

void PerformanceCharts::GenerateReport_Click() {
    guarded("PerformanceCharts.GenerateReport_Click", *this, [&] { RunAnalysis(true); });
}

void PerformanceCharts::CloseWindow_Click() {
    m_stopSweep = true;   // a running sweep ends at its next airspeed
    // Hiding a modal dialog also ends its exec(), so Run() returns once a sweep still on the stack
    // has finished.
    hide();
}

void PerformanceCharts::reject() { CloseWindow_Click(); }

std::optional<performance::SweepInputs> PerformanceCharts::sweepInputs() {
    // The check gets the values read from the boxes and returns the box at fault with its message,
    // or nothing to accept them. Equal low and high speeds pass.
    return takeInputs({}, [this](const performance::SweepInputs& in) -> std::optional<InputsRefusal> {
        const std::string high = "Speed Range (high): ";
        const std::string units = SpeedUnits->text().toStdString();
        if (in.speed2 < in.speed1)
            return InputsRefusal{SpeedHigh, high + "the high end must not be below the low end, " +
                                                performance::speedText(in.speed1, units) + "."};
        // The airfoil sections answer only up to the speed of sound.
        FlightCondition air;
        air.Altitude = in.Altitude;
        air.update();
        if (in.speed2 > air.a)
            return InputsRefusal{SpeedHigh, high + "the airspeed must not be above the speed of sound at that altitude, " +
                                                performance::speedText(air.a, units) + "."};
        return std::nullopt;
    });
}

void PerformanceCharts::RunAnalysis(bool gen_report) {
    // The sweep lets events through, so a second click can arrive while the first is still being
    // served.
    if (analysis_running) return;
    // Held for the sweep: the events it lets through must not take the drawing away.
    const std::shared_ptr<drawing> draw = currentDrawing();
    if (!draw) return;
    const SweepGuard guard(analysis_running);
    QCoreApplication::processEvents();

    const std::optional<performance::SweepInputs> in = sweepInputs();
    // A refused entry leaves the charts of the last sweep in place, as prepare() has not run yet.
    if (!in) return;
    performance::PerformanceSweep sweep(*draw, *in);
    const bool power_on = sweep.powerOn();
    std::unique_ptr<ReportClass> report;
    if (gen_report) {
        report = std::make_unique<ReportClass>();
        const auto open = [&] { report->initialize(performance::performanceReportTitle); };
        // The report is opened before the charts are cleared, so one that cannot be written costs
        // nothing already plotted.
        if (!reports::fileWritten("performance report", open)) return;
        performance::initializeReport(*report, *draw, sweep.inputCondition(), power_on);
    }
    m_chartSet->prepare(*draw, in->Altitude, sweep.speeds(), power_on);
    // Clicks and keys for the main window wait for the sweep, which Close Window ends, and
    // Escape typed anywhere, and a request to end the program.
    ui::HeldInput held(*this);
    // Compared with the count at the start, so only a request made during this sweep stops it.
    const unsigned endsAtStart = progress::endRequests();
    // Close Window sets this even with no sweep running; left true, it would end this one at its
    // first airspeed.
    m_stopSweep = false;
    const int count = performance::sweepPointCount(sf().analysis_steps());
    int done = 0;
    QElapsedTimer sinceShown;
    sinceShown.start();
    performance::SweepOutcome outcome;
    try {
        // The first callback follows the progress and ends the sweep by returning false; the
        // second takes each trimmed point for the report and the charts.
        outcome = sweep.run(
            sf().analysis_steps(),
            [&](float percent) {
                ProgressBar1->setValue(static_cast<int>(percent));
                ProgressBar1->setFormat(QStringLiteral("Trimming %1 of %2 airspeeds").arg(++done).arg(count));
                // The charts follow a few times a second: a refit per point costs as much as
                // all points so far, which makes a long sweep quadratic.
                if (sinceShown.elapsed() >= kShowEveryMs) {
                    m_chartSet->show();
                    // Only the chart in view is refitted; the others wait for the fit after the
                    // sweep.
                    if (PerformanceChart* shown = shownChart()) shown->fit();
                    sinceShown.restart();
                }
                // A click on Close Window is handled in here, so the flag must be read afterwards.
                QCoreApplication::processEvents();
                m_stopSweep = m_stopSweep || held.takeEscape() || progress::endRequests() != endsAtStart;
                return !m_stopSweep;
            },
            [&](const performance::PerformancePoint& point) {
                if (report) performance::addReportPoint(*report, point, power_on);
                m_chartSet->addPoint(point);
            });
    } catch (const VtError& e) {
        // A surface the trim cannot take (one read back with no span) ends the sweep, not
        // the program: the charts keep the speeds trimmed so far, and no half report shows.
        sayUntrimmable(e, "the sweep stopped");
        if (report) report->discard();
        // With no report left, the function returns below once the charts are finished.
        report.reset();
    }
    // Runs after a stop or a failed trim too. It plots the points still held, so the fits have to
    // follow it.
    m_chartSet->finish(sweep.speeds());
    for (PerformanceChart* c : charts()) c->fit();
    ProgressBar1->setValue(0);
    ProgressBar1->setFormat(outcome.stopped ? QStringLiteral("Stopped") : QString());
    QCoreApplication::processEvents();
    // A sweep the user stopped leaves no half report.
    if (report && outcome.stopped) report->discard();
    if (!report || outcome.stopped) return;
    std::vector<std::string> notes;
    if (outcome.trimmed == 0) notes.push_back(performance::noTrimNote(sweep.speeds()));
    if (m_chartSet->beyondFullThrottle()) notes.emplace_back(performance::beyondFullThrottleNote);
    // A page that could not be written is said so here; the charts keep what the sweep drew.
    if (reports::fileWritten("performance report", [&] { performance::closeReport(*report, notes); }))
        report->displayReport();
}

void PerformanceCharts::chartMouseUp(PerformanceChart& chart, Qt::MouseButton button) {
    guarded("PerformanceCharts.Chart_OnMouseUp", *this, [&] {
        if (button == Qt::LeftButton) {
            // Used twice: it opens the print dialog first, and is handed to printOrOfferSetup()
            // with the job. When it returns false at first, nothing is printed.
            const auto setup = [this] {
                PrintDlg dlg;
                return dlg.ShowPrinter(this, PrintDlg::PD_NOSELECTION | PrintDlg::PD_NOPAGENUMS);
            };
            QPrinter& printer = PrintDlg::currentPrinter();
            if (setup()) printOrOfferSetup(printer, [&] { chart.print(printer); }, setup);
        } else if (button == Qt::RightButton) {
            ChartEditor editor(chart, this);
            editor.exec();
        }
    });
}

// Lists the state as text, one member to a line; a drawing that is gone reads as Nothing.
std::string PerformanceCharts::memberDump() const {
    std::ostringstream out;
    out << "analysis_running = " << (analysis_running ? "True" : "False") << '\n'
        << "last_draw = " << (last_draw.expired() ? "Nothing" : "{drawing}") << '\n';
    return out.str();
}
