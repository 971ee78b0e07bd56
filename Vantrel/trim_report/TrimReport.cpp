#include "trim_report/TrimReport.h"

#include "analysis/AeroSums.h"
#include "analysis/PowerOffLongTrim.h"
#include "analysis/PowerOnLongTrim.h"
#include "analysis/Range.h"
#include "analysis/WeightAndBalance.h"
#include "core_dialogs/EntryWidgets.h"
#include "cad/model/Document.h"
#include "core/errors/VtError.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "document/AppClass.h"
#include "document/FlightCondition.h"
#include "document/drawing.h"
#include "reports/CoefficientCells.h"
#include "reports/ReportClass.h"
#include "progress/Stopping.h"
#include "reports/ReportRun.h"
#include "ui/CaptionFit.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QFont>
#include <QProgressBar>
#include <QPushButton>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int points = 30;
constexpr const char* kUntrimmedMark = "***";

QPointer<TrimReport> theForm;

drawing* currentDrawing() { return theApp ? theApp->current_drawing().get() : nullptr; }

std::string angle(double rad) { return Macros::formatNumber(Ostrand::ConvertUnits(rad, "rad", UnitSystems::user_angle)); }
std::string number(double v) { return Macros::formatNumber(v); }

}  // namespace

TrimReport& TrimReport::instance(QWidget* owner) {
    if (!theForm) theForm = new TrimReport(owner);
    return *theForm;
}

TrimReport* TrimReport::existing() { return theForm.data(); }

TrimReport::TrimReport(QWidget* owner) : QDialog(owner), SweepEntries(*this, 240) {
    setWindowTitle(QStringLiteral("Aircraft Trim Report"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);   // the title bar's close unloads; "Close Window" only hides
    setFixedSize(twips(7920), twips(2790));
    // The layout is sized for small type: the desktop's sans font at 7.5 points.
    QFont small = font();
    small.setPointSizeF(7.5);
    setFont(small);

    ReloadDefaults = new QPushButton(QStringLiteral("Reload Defaults"), this);
    placeTwips(ReloadDefaults, 120, 1560, 1200, 480);
    GenerateReport = new QPushButton(QStringLiteral("Generate Report"), this);
    placeTwips(GenerateReport, 1440, 1560, 1439, 480);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    placeTwips(ProgressBar1, 4320, 1680, 3495, 255);
    CloseWindow = new QPushButton(QStringLiteral("Close Window"), this);
    placeTwips(CloseWindow, 2880, 2280, 1440, 360);
    for (QPushButton* b : {ReloadDefaults, GenerateReport, CloseWindow}) b->setAutoDefault(false);
    // Reloading and closing take no focus from a box, so a refused box does not stop them.
    for (QPushButton* b : {ReloadDefaults, CloseWindow}) b->setFocusPolicy(Qt::TabFocus);
    checkBoxBefore(GenerateReport);

    connect(ReloadDefaults, &QPushButton::clicked, this, [this] { ReloadDefaults_Click(); });
    connect(GenerateReport, &QPushButton::clicked, this, [this] { GenerateReport_Click(); });
    connect(CloseWindow, &QPushButton::clicked, this, [this] { CloseWindow_Click(); });
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

bool TrimReport::prepareRun() {
    drawing* draw = currentDrawing();
    if (!draw) return false;
    ReloadDefaults_Click();
    draw->readBackViews();
    ProgressBar1->setValue(0);
    analysis_running = false;
    showClimb(!draw->engines.empty());
    return true;
}

void TrimReport::Run() {
    if (prepareRun()) exec();
}

void TrimReport::ReloadDefaults_Click() {
    drawing* draw = currentDrawing();
    if (!draw) return;
    loadDefaults(*draw, 0.8 * draw->params.StallSpeed, 1.2 * draw->params.CruiseSpeed);
}

void TrimReport::GenerateReport_Click() { RunAnalysis(); }

void TrimReport::CloseWindow_Click() {
    m_stopSweep = true;   // a running sweep ends at its next airspeed, and writes no report
    hide();
}

void TrimReport::reject() { CloseWindow_Click(); }

void TrimReport::RunAnalysis() {
    if (analysis_running) return;
    drawing* draw = currentDrawing();
    if (!draw) return;
    const SweepGuard guard(analysis_running);
    QCoreApplication::processEvents();

    // The trim and every coefficient need air moving.
    const std::optional<performance::SweepInputs> in =
        takeInputs(" No report was written.", [this](const performance::SweepInputs& in) -> std::optional<InputsRefusal> {
            if (!(in.speed1 > 0.0)) return InputsRefusal{SpeedLow, "The lowest airspeed must be greater than 0."};
            if (!(in.speed2 > 0.0)) return InputsRefusal{SpeedHigh, "The highest airspeed must be greater than 0."};
            return std::nullopt;
        });
    if (!in) return;
    const performance::SpeedRange speeds{in->speed1, in->speed2};
    FlightCondition fc = performance::inputCondition(*in);

    ReportClass report;
    if (!reports::fileWritten("trim report", [&] { report.initialize("Aircraft Aerodynamic Trim Report"); })) return;
    initializeReport(report, *draw);

    const std::unique_ptr<ILongTrim> lt = performance::sweepTrim(*draw);
    bool untrimmed = false;

    // The window closed (Escape among its ways) or the program asked to end stops the sweep.
    const unsigned endsAtStart = progress::endRequests();
    m_stopSweep = false;
    try {
        for (int idx = 0; idx < points; ++idx) {
            ProgressBar1->setValue(static_cast<int>(static_cast<float>(idx) * 100.0f / (points - 1)));
            QCoreApplication::processEvents();
            if (m_stopSweep || progress::endRequests() != endsAtStart) {
                ProgressBar1->setValue(0);
                report.discard();
                return;
            }
            fc.Airspeed = performance::sweepSpeed(speeds, idx, points);
            fc.update();
            const bool res = lt->calcLongitudinalTrim(fc);
            if (!res) untrimmed = true;
            addReportPoint(report, *draw, Ostrand::ConvertUnits(fc.Airspeed, "m/s", UnitSystems::user_airspeed), fc,
                           res);
        }
    } catch (const VtError& e) {
        ProgressBar1->setValue(0);
        report.discard();
        sayUntrimmable(e, "no report was written");
        return;
    }
    ProgressBar1->setValue(0);
    QCoreApplication::processEvents();
    report.finishTable();
    if (untrimmed)
        report.writeParagraph(std::string(kUntrimmedMark) + " marks an airspeed at which the design does not trim: "
                              "its row holds the attitude, elevator and coefficients where the trim stopped.");
    if (reports::fileWritten("trim report", [&] { report.closeReport(); })) report.displayReport();
}

void TrimReport::initializeReport(ReportClass& report, drawing& draw) {
    const std::string file_name = draw.mydoc ? draw.mydoc->fileName() : std::string();
    report.designInfo(draw.params.AircraftName, draw.params.Designer, draw.params.DesignDate, file_name);
    report.startGenericTable();
    using UnitSystems::user_angle;
    std::vector<reports::Column> columns{
        {"Airspeed", UnitSystems::user_airspeed}, {"Pitch Angle", user_angle}, {"Elevator Deflection", user_angle}};
    for (reports::Column& c : reports::coefficientColumns(draw, true)) columns.push_back(std::move(c));
    reports::writeColumnHeadings(report, columns);
}

void TrimReport::addReportPoint(ReportClass& report, drawing& draw, double user_speed, const FlightCondition& fc,
                                bool trimmed) {
    const std::string warning_str = trimmed ? "" : kUntrimmedMark;
    const Point3 ref_point{fc.long_cg, 0.0, fc.vert_cg};
    const std::string center = "ALIGN=CENTER";
    const auto cell = [&](const std::string& s) { report.writeDataCell(center, s); };
    report.startRow();
    cell(warning_str + number(user_speed) + warning_str);
    cell(angle(fc.Pitch));
    cell(angle(fc.elevator));
    reports::writeCoefficientCells(report, draw, fc, ref_point, true);
    report.endRow();
}

std::string TrimReport::memberDump() const {
    std::ostringstream out;
    out << "analysis_running = " << (analysis_running ? "True" : "False") << '\n';
    return out.str();
}
