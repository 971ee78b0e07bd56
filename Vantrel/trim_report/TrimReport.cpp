#include "trim_report/TrimReport.h"

#include "analysis/AeroSums.h"
#include "analysis/PowerOffLongTrim.h"
#include "analysis/PowerOnLongTrim.h"
#include "analysis/Range.h"
#include "analysis/WeightAndBalance.h"
#include "core_dialogs/EntryWidgets.h"
#include "cad/model/Document.h"
#include "core/errors/VtError.h"
#include "core/numerics/Functions.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "document/AppClass.h"
#include "document/FlightCondition.h"
#include "document/drawing.h"
#include "reports/ReportClass.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>
#include <memory>
#include <sstream>

namespace {

constexpr int points = 30;

QPointer<TrimReport> theForm;

drawing* currentDrawing() { return theApp ? theApp->current_drawing().get() : nullptr; }

void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

QLabel* caption(QWidget* parent, const char* text, int left, int top, Qt::Alignment align) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAlignment(align | Qt::AlignVCenter);
    place(label, left, top, 1200, 285);
    return label;
}

QLabel* unitLabel(QWidget* parent, const char* text, int left, int top) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    place(label, left, top, 720, 285);
    return label;
}

QLineEdit* box(QWidget* parent, const char* name, int left, int top, int width) {
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setAlignment(Qt::AlignRight);
    place(edit, left, top, width, 280);
    return edit;
}

std::string text(const QLineEdit* edit) { return edit->text().toStdString(); }
void setText(QLabel* label, const std::string& s) { label->setText(QString::fromStdString(s)); }
void setText(QLineEdit* edit, const std::string& s) { edit->setText(QString::fromStdString(s)); }

std::string angle(double rad) { return Macros::formatNumber(Ostrand::ConvertUnits(rad, "rad", UnitSystems::user_angle)); }
std::string number(double v) { return Macros::formatNumber(v); }

/// The wait cursor and the running flag, undone on every way out of a sweep.
class SweepGuard {
public:
    explicit SweepGuard(bool& running) : m_running(running) {
        m_running = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~SweepGuard() {
        QApplication::restoreOverrideCursor();
        m_running = false;
    }
    SweepGuard(const SweepGuard&) = delete;
    SweepGuard& operator=(const SweepGuard&) = delete;

private:
    bool& m_running;
};

}  // namespace

TrimReport& TrimReport::instance(QWidget* owner) {
    if (!theForm) theForm = new TrimReport(owner);
    return *theForm;
}

TrimReport* TrimReport::existing() { return theForm.data(); }

TrimReport::TrimReport(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Aircraft Trim Report"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);   // the title bar's close unloads; "Close Window" only hides
    setFixedSize(twips(7920), twips(2790));
    // The layout is sized for small type: the desktop's sans font at 7.5 points.
    QFont small = font();
    small.setPointSizeF(7.5);
    setFont(small);

    const Qt::Alignment right = Qt::AlignRight;
    caption(this, "Gross Weight:", 240, 120, right);
    GrossWeight = box(this, "GrossWeight", 1560, 120, 960);
    GrossWeightUnits = unitLabel(this, "lb", 2640, 120);
    caption(this, "CG Position:", 240, 600, right);
    CGPosition = box(this, "CGPosition", 1560, 600, 959);
    CGPositionUnits = unitLabel(this, "ft", 2640, 600);
    caption(this, "Altitude:", 240, 1080, right);
    Altitude = box(this, "Altitude", 1560, 1080, 959);
    AltitudeUnits = unitLabel(this, "ft", 2640, 1080);
    ROCLabel = caption(this, "Rate of Climb:", 3600, 120, right);
    ROC = box(this, "ROC", 4920, 120, 959);
    ROCUnits = unitLabel(this, "fpm", 6000, 120);
    caption(this, "Flap Deflection:", 3600, 600, right);
    Flaps = box(this, "Flaps", 4920, 600, 959);
    FlapsUnits = unitLabel(this, "deg", 6000, 600);
    caption(this, "Speed Range:", 3600, 1080, right);
    SpeedLow = box(this, "SpeedLow", 4920, 1080, 959);
    SpeedHigh = box(this, "SpeedHigh", 6000, 1080, 959);
    SpeedUnits = unitLabel(this, "knots", 7080, 1080);

    ReloadDefaults = new QPushButton(QStringLiteral("Reload Defaults"), this);
    place(ReloadDefaults, 120, 1560, 1200, 480);
    GenerateReport = new QPushButton(QStringLiteral("Generate Report"), this);
    place(GenerateReport, 1440, 1560, 1439, 480);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    place(ProgressBar1, 4320, 1680, 3495, 255);
    CloseWindow = new QPushButton(QStringLiteral("Close Window"), this);
    place(CloseWindow, 2880, 2280, 1440, 360);
    for (QPushButton* b : {ReloadDefaults, GenerateReport, CloseWindow}) b->setAutoDefault(false);

    connect(ReloadDefaults, &QPushButton::clicked, this, [this] { ReloadDefaults_Click(); });
    connect(GenerateReport, &QPushButton::clicked, this, [this] { GenerateReport_Click(); });
    connect(CloseWindow, &QPushButton::clicked, this, [this] { CloseWindow_Click(); });
    for (const Entry& e : entries()) e.box->installEventFilter(this);
}

std::array<TrimReport::Entry, 7> TrimReport::entries() const {
    return {{{SpeedLow, SpeedUnits, "m/s", "lowest airspeed"},
             {SpeedHigh, SpeedUnits, "m/s", "highest airspeed"},
             {GrossWeight, GrossWeightUnits, "kg", "gross weight"},
             {Altitude, AltitudeUnits, "m", "altitude"},
             {ROC, ROCUnits, "m/s", "rate of climb"},
             {Flaps, FlapsUnits, "rad", "flap deflection"},
             {CGPosition, CGPositionUnits, "m", "CG position"}}};
}

bool TrimReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        for (const Entry& e : entries())
            if (watched == e.box) validate(e);
    return QDialog::eventFilter(watched, event);
}

void TrimReport::validate(const Entry& e) {
    LineEditBox value(*e.box);
    LabelCaption units(*e.units);
    FormMacros::parseEntryString(value, units, e.internal);
}

double TrimReport::read(const Entry& e) const {
    return Ostrand::ConvertUnits(Functions::getNumber(text(e.box)), e.units->text().toStdString(), e.internal);
}

bool TrimReport::prepareRun() {
    drawing* draw = currentDrawing();
    if (!draw) return false;
    ReloadDefaults_Click();
    draw->resyncViews(nullptr);
    ProgressBar1->setValue(0);
    analysis_running = false;
    const bool powered = !draw->engines.empty();
    ROC->setVisible(powered);
    ROCUnits->setVisible(powered);
    ROCLabel->setVisible(powered);
    return true;
}

void TrimReport::Run() {
    if (prepareRun()) exec();
}

void TrimReport::ReloadDefaults_Click() {
    drawing* draw = currentDrawing();
    if (!draw) return;
    using namespace UnitSystems;
    setText(Altitude, "0");
    setText(AltitudeUnits, user_altitude);
    double weight = 0.0, cg = 0.0;
    analysis::gross_weight_cg(*draw, weight, cg);
    weight = analysis::designGrossWeight(*draw);
    setText(CGPosition, number(Ostrand::ConvertUnits(cg, "m", user_cg_excursion)));
    setText(CGPositionUnits, user_cg_excursion);
    setText(Flaps, "0");
    setText(FlapsUnits, user_angle);
    setText(GrossWeight, number(Ostrand::ConvertUnits(weight, "kg", user_weight)));
    setText(GrossWeightUnits, user_weight);
    setText(ROC, "0");
    setText(ROCUnits, user_rate_of_climb);
    setText(SpeedLow, number(Ostrand::ConvertUnits(0.8 * draw->params.StallSpeed, "m/s", user_airspeed)));
    setText(SpeedHigh, number(Ostrand::ConvertUnits(1.2 * draw->params.CruiseSpeed, "m/s", user_airspeed)));
    setText(SpeedUnits, user_airspeed);
}

void TrimReport::GenerateReport_Click() { RunAnalysis(); }

void TrimReport::CloseWindow_Click() { hide(); }

void TrimReport::RunAnalysis() {
    if (analysis_running) return;
    drawing* draw = currentDrawing();
    if (!draw) return;
    const SweepGuard guard(analysis_running);
    QCoreApplication::processEvents();

    // A unit typed into a box still holding the focus counts as if the box had been left.
    const std::array<Entry, 7> all = entries();
    for (const Entry& e : all) validate(e);
    std::array<double, 7> value{};
    for (std::size_t i = 0; i < all.size(); ++i) value[i] = read(all[i]);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!std::isfinite(value[i])) {
            ui::msgBox("The " + std::string(all[i].name) + " cannot be read in " + all[i].units->text().toStdString() +
                       ". No report was written.");
            return;
        }
    }
    // The trim and every coefficient need air moving and a weight to carry.
    for (std::size_t i : {0u, 1u, 2u}) {
        if (!(value[i] > 0.0)) {
            ui::msgBox("The " + std::string(all[i].name) + " must be greater than 0. No report was written.");
            return;
        }
    }
    const double speed1 = value[0], speed2 = value[1];
    FlightCondition fc;
    fc.Weight = value[2];
    fc.Altitude = value[3];
    fc.climb_rate = value[4];
    fc.Flaps = value[5];
    fc.long_cg = value[6];

    ReportClass report;
    try {
        report.initialize("Aircraft Aerodynamic Trim Report");
    } catch (const VtError& e) {
        ui::msgBox(std::string("The trim report could not be written: ") + e.what());
        return;
    }
    initializeReport(report, *draw);

    std::unique_ptr<ILongTrim> lt;
    if (!draw->engines.empty())
        lt = std::make_unique<analysis::PowerOnLongTrim>();
    else
        lt = std::make_unique<analysis::PowerOffLongTrim>();
    lt->initialize(*draw);

    for (int idx = 0; idx < points; ++idx) {
        ProgressBar1->setValue(static_cast<int>(static_cast<float>(idx) * 100.0f / (points - 1)));
        QCoreApplication::processEvents();
        fc.Airspeed = speed1 + (speed2 - speed1) * idx / (points - 1);
        fc.update();
        const bool res = lt->calcLongitudinalTrim(fc);
        addReportPoint(report, *draw, Ostrand::ConvertUnits(fc.Airspeed, "m/s", UnitSystems::user_airspeed), fc,
                       res);
    }
    ProgressBar1->setValue(0);
    QCoreApplication::processEvents();
    report.finishTable();
    report.closeReport();
    report.displayReport();
}

void TrimReport::initializeReport(ReportClass& report, drawing& draw) {
    const std::string file_name = draw.mydoc ? draw.mydoc->fileName() : std::string();
    report.designInfo(draw.params.AircraftName, draw.params.Designer, draw.params.DesignDate, file_name);
    report.startGenericTable();
    report.startRow();
    const std::string center = "ALIGN=CENTER";
    for (const char* h : {"Airspeed", "Pitch Angle", "Elevator Deflection"}) report.writeHeaderCell(center, h);
    for (const auto& w : draw.wings) {
        const std::string name = ReportClass::escapeHtml(w->surfaceName());
        for (const char* suffix : {" alpha", " Cl", " Cm (about CG)", " Cd", " Cla", " Cma (about CG)", " Cda", " Cle",
                                   " Cme (about CG)", " Cde"})
            report.writeHeaderCell(center, name + suffix);
    }
    for (const char* h : {"Fuselage Cl", "Fuselage Cm (about CG)", "Fuselage Cd", "Fuselage Cla",
                          "Fuselage Cma (about CG)", "Fuselage Cda", "Aircraft Cl", "Aircraft Cm (about CG)",
                          "Aircraft Cd", "Aircraft Cla", "Aircraft Cma (about CG)", "Aircraft Cda", "Aircraft Cle",
                          "Aircraft Cme (about CG)", "Aircraft Cde"})
        report.writeHeaderCell(center, h);
    report.endRow();
}

void TrimReport::addReportPoint(ReportClass& report, drawing& draw, double user_speed, const FlightCondition& fc,
                                bool trimmed) {
    const std::string warning_str = trimmed ? "" : "***";
    const Point3 ref_point{fc.long_cg, 0.0, fc.vert_cg};
    const std::string center = "ALIGN=CENTER";
    const auto cell = [&](const std::string& s) { report.writeDataCell(center, s); };
    report.startRow();
    cell(warning_str + number(user_speed) + warning_str);
    cell(angle(fc.Pitch));
    cell(angle(fc.elevator));
    for (const auto& w : draw.wings) {
        cell(angle(w->lsAlpha(fc)));
        for (double v : {w->Cl(fc), w->cm(fc, ref_point), w->Cd(fc), w->Cla(fc), w->Cma(fc, ref_point), w->Cda(fc),
                         w->Cle(fc), w->Cme(fc, ref_point), w->Cde(fc)})
            cell(number(v));
    }
    const IFuselage* body = draw.Fuselage.get();
    for (double v : {body ? body->Cl(fc) : 0.0, body ? body->cm(fc, ref_point) : 0.0, body ? body->Cd(fc) : 0.0,
                     body ? body->Cla(fc) : 0.0, body ? body->Cma(fc, ref_point) : 0.0, body ? body->Cda(fc) : 0.0})
        cell(number(v));
    std::optional<Point3> about = ref_point;
    std::optional<Point3> about_a = ref_point;
    std::optional<Point3> about_e = ref_point;
    for (double v : {analysis::calcCl(draw, fc), analysis::calcCm(draw, fc, about), analysis::calcCd(draw, fc),
                     analysis::calcCla(draw, fc), analysis::calcCma(draw, fc, about_a), analysis::calcCda(draw, fc),
                     analysis::calcCle(draw, fc), analysis::calcCme(draw, fc, about_e), analysis::calcCde(draw, fc)})
        cell(number(v));
    report.endRow();
}

std::string TrimReport::memberDump() const {
    std::ostringstream out;
    out << "analysis_running = " << (analysis_running ? "True" : "False") << '\n';
    return out.str();
}
