// The trim report window: its defaults, entries, refusals and the report a sweep
// writes, read back by Python's html.parser.
#include "FileContents.h"
#include "ReportTables.h"
#include "SweepWindowDesign.h"
#include "analysis/PowerOffLongTrim.h"
#include "analysis/PowerOnLongTrim.h"
#include "core/settings/UnitSystems.h"
#include "core/numerics/Functions.h"
#include "core/text/NumberText.h"
#include "core/text/ProgramServices.h"
#include "core/units/Ostrand.h"
#include "document/FlightCondition.h"
#include "files/WriteAll.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "trim_report/TrimReport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

/// What html.parser found in the report's table.
struct ReadReport {
    std::string headings;
    std::vector<int> widths;                     ///< cells per row, the two header rows first
    std::vector<std::string> header;
    std::vector<std::string> units;              ///< the row under the header
    std::map<std::pair<int, int>, std::string> cells;   ///< (data row, column) for columns 0 and 1
};

ReadReport readReport(const fs::path& file) {
    const testing_support::ReportTables page = testing_support::readReportTables(file);
    ReadReport out;
    for (const std::string& h : page.headings) out.headings += (out.headings.empty() ? "" : " | ") + h;
    if (page.tables.empty()) return out;
    const auto& rows = page.tables.back();
    for (const auto& row : rows) out.widths.push_back(static_cast<int>(row.size()));
    if (!rows.empty()) out.header = rows[0];
    if (rows.size() > 1) out.units = rows[1];
    for (std::size_t r = 2; r < rows.size(); ++r)
        for (std::size_t c = 0; c < 2 && c < rows[r].size(); ++c)
            out.cells[{static_cast<int>(r) - 2, static_cast<int>(c)}] = rows[r][c];
    return out;
}

/// The design named, with surface names a report must escape.
class TrimReportWindow : public SweepWindowDesign {
protected:
    void SetUp() override {
        SweepWindowDesign::SetUp();
        d->params.AircraftName = "Trainer";
        wing->surface.ls_name = "A<B&C";
        tail->surface.ls_name = "Tail";
    }
    void TearDown() override {
        delete TrimReport::existing();
        SweepWindowDesign::TearDown();
    }
    /// The window open, with the centre of gravity midway between its limits.
    TrimReport& form() {
        TrimReport& f = TrimReport::instance(nullptr);
        EXPECT_TRUE(f.prepareRun());
        f.show();
        f.activateWindow();
        QApplication::processEvents();
        double forward = 0.0, aft = 0.0, np = 0.0;
        d->calcCGLimits(forward, aft, np);
        cg = 0.5 * (forward + aft);
        f.CGPosition->setText(QString::fromStdString(Macros::formatNumber(cg / 0.0254)));
        return f;
    }
    fs::path reportFile() const { return SweepWindowDesign::reportFile("AircraftAerodynamicTrimReport.htm"); }
    /// The sweep's own trim at one speed, run apart from the window.
    FlightCondition trimAt(double speed, double weight, bool& trimmed) {
        FlightCondition fc;
        fc.Weight = weight;
        fc.long_cg = Functions::getNumber(Macros::formatNumber(cg / 0.0254)) * 0.0254;
        fc.Airspeed = speed;
        fc.update();
        analysis::PowerOnLongTrim lt;
        lt.initialize(*d);
        trimmed = lt.calcLongitudinalTrim(fc);
        return fc;
    }

    double cg = 0.0;   ///< m
};

}  // namespace

TEST_F(TrimReportWindow, DefaultsInEitherUnitSystem) {
    TrimReport& f = form();
    EXPECT_EQ(f.windowTitle(), "Aircraft Trim Report");
    EXPECT_EQ(f.SpeedLow->text(), "40.");
    EXPECT_EQ(f.SpeedHigh->text(), "144.");
    EXPECT_EQ(f.Altitude->text(), "0");
    EXPECT_EQ(f.ROC->text(), "0");
    EXPECT_EQ(f.Flaps->text(), "0");
    EXPECT_EQ(f.GrossWeight->text().toStdString(), Macros::formatNumber(Ostrand::ConvertUnits(1100.0, "kg", "lbm")));
    const std::vector<QLabel*> labels = {f.GrossWeightUnits, f.CGPositionUnits, f.AltitudeUnits,
                                         f.ROCUnits,         f.FlapsUnits,      f.SpeedUnits};
    std::vector<std::string> got;
    for (QLabel* l : labels) got.push_back(l->text().toStdString());
    EXPECT_EQ(got, (std::vector<std::string>{"lbm", "in", "ft", "fpm", "deg", "knots"}));
    EXPECT_TRUE(f.ROC->isVisible());
    // Every caption and button text fits its control.
    for (QWidget* w : f.findChildren<QWidget*>()) {
        QString shown;
        if (auto* l = qobject_cast<QLabel*>(w)) shown = l->text();
        if (auto* b = qobject_cast<QPushButton*>(w)) shown = b->text();
        EXPECT_LE(w->fontMetrics().horizontalAdvance(shown), w->width()) << shown.toStdString();
    }

    UnitSystems::SetMetricUnits();
    f.ReloadDefaults->click();
    got.clear();
    for (QLabel* l : labels) got.push_back(l->text().toStdString());
    EXPECT_EQ(got, (std::vector<std::string>{"kg", "m", "m", "m/s", "deg", "km/hr"}));

    d->engines.clear();   // a glider has no rate of climb to give
    f.prepareRun();
    EXPECT_FALSE(f.ROC->isVisible());
    EXPECT_FALSE(f.ROCLabel->isVisible());
}

// 18 + 10 n columns, 30 rows from 40 to 144 knots, "***" exactly around the speeds
// that do not trim, the surface's name as typed.
TEST_F(TrimReportWindow, TheReportAsABrowserReadsIt) {
    TrimReport& f = form();
    f.GenerateReport->click();
    ASSERT_EQ(opened, std::vector<std::string>{reportFile().string()});
    struct stat st {};
    ASSERT_EQ(::stat(reportFile().parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(f.ProgressBar1->value(), 0);
    EXPECT_FALSE(f.analysisRunning());

    const ReadReport report = readReport(reportFile());
    EXPECT_EQ(report.headings, "Vantrel | Aircraft Aerodynamic Trim Report");
    ASSERT_EQ(report.widths.size(), 32u);
    for (int w : report.widths) EXPECT_EQ(w, 18 + 10 * 2);
    ASSERT_EQ(report.header.size(), 38u);
    EXPECT_EQ(report.header[0], "Airspeed");
    EXPECT_EQ(report.header[3], "A<B&C alpha");
    EXPECT_EQ(report.header[5], "A<B&C Cm (about CG)");
    EXPECT_EQ(report.header[13], "Tail alpha");
    EXPECT_EQ(report.header[23], "Fuselage Cl");
    EXPECT_EQ(report.header[37], "Aircraft Cde");
    // Every column says its unit: the speed and angles the user's, a coefficient is a pure
    // number, its slopes with angle of attack and elevator per radian.
    const std::map<int, std::string> units{{0, "(knots)"}, {1, "(deg)"},     {2, "(deg)"},     {3, "(deg)"},
                                           {4, "(-)"},     {7, "(1/rad)"},   {8, "(1/rad)"},   {10, "(1/rad)"},
                                           {13, "(deg)"},  {23, "(-)"},      {26, "(1/rad)"},  {28, "(1/rad)"},
                                           {29, "(-)"},    {36, "(1/rad)"}, {37, "(1/rad)"}};
    ASSERT_EQ(report.units.size(), 38u);
    for (const auto& [column, unit] : units) EXPECT_EQ(report.units[column], unit) << report.header[column];
    // and the page says what the marks of an airspeed that does not trim mean
    const std::string page = testing_support::readFile(reportFile());
    EXPECT_NE(page.find("*** marks an airspeed at which the design does not trim"), std::string::npos);

    const double weight = Ostrand::ConvertUnits(Functions::getNumber(f.GrossWeight->text().toStdString()), "lbm", "kg");
    int marked = 0;
    for (int i = 0; i < 30; ++i) {
        const double kt = 40.0 + 104.0 * i / 29.0;
        bool trimmed = false;
        const FlightCondition fc = trimAt(kt * knot, weight, trimmed);
        const std::string speed = Macros::formatNumber(Ostrand::ConvertUnits(kt * knot, "m/s", "knots"));
        EXPECT_EQ(report.cells.at({i, 0}), trimmed ? speed : "***" + speed + "***") << i;
        EXPECT_EQ(report.cells.at({i, 1}), Macros::formatNumber(Ostrand::ConvertUnits(fc.Pitch, "rad", "deg"))) << i;
        marked += trimmed ? 0 : 1;
    }
    EXPECT_GT(marked, 0);    // the slowest speeds are below the stall
    EXPECT_LT(marked, 15);
}

// A unit typed into a box takes the label; one of another kind is refused by name.
// The sweep reads the box as tidied, also while it still holds the focus.
TEST_F(TrimReportWindow, TypedUnits) {
    TrimReport& f = form();
    f.GrossWeight->setText("120 ft");
    f.CGPosition->setFocus();
    f.GrossWeight->setFocus();   // leaving CGPosition tidies nothing of GrossWeight
    QTest::keyClick(f.GrossWeight, Qt::Key_Tab);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "Gross Weight: enter a number from 2.205 to 2,204,623 lbm; \"120 ft\": \"ft\" does not convert to lbm.");
    EXPECT_EQ(f.GrossWeightUnits->text(), "lbm");
    EXPECT_EQ(f.GrossWeight->text(), "120 ft");   // refused: nothing of it is taken
    EXPECT_TRUE(f.GrossWeight->hasFocus());

    f.GrossWeight->setText("1000 kg");   // never left: the sweep tidies it first
    f.SpeedLow->setText("25 m/s");
    f.SpeedHigh->setText("70");
    f.GenerateReport->click();
    EXPECT_EQ(f.GrossWeightUnits->text(), "kg");
    EXPECT_EQ(f.GrossWeight->text(), "1,000.");
    EXPECT_EQ(f.SpeedUnits->text(), "m/s");
    ASSERT_EQ(opened.size(), 1u);
    const ReadReport report = readReport(reportFile());
    bool trimmed = false;
    const FlightCondition fc = trimAt(70.0, 1000.0, trimmed);
    // The airspeed column stays in the user's airspeed unit.
    EXPECT_EQ(report.cells.at({29, 0}).find(Macros::formatNumber(70.0 / knot)), trimmed ? 0u : 3u);
    EXPECT_EQ(report.cells.at({29, 1}), Macros::formatNumber(Ostrand::ConvertUnits(fc.Pitch, "rad", "deg")));
}

// Inputs the trim cannot fly are named, and no report is written.
TEST_F(TrimReportWindow, RefusesWhatCannotBeSwept) {
    TrimReport& f = form();
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* message;
    } cases[] = {{f.SpeedLow, "0", "The lowest airspeed must be greater than 0. No report was written."},
                 {f.SpeedHigh, "-10",
                  "Speed Range (high): enter a number from 0.0 to 661.5 knots; \"-10\" is below that."
                  " No report was written."},
                 {f.GrossWeight, "heavy", "Gross Weight: enter a number from 2.205 to 2,204,623 lbm; \"heavy\" is not a number. No report was written."}};
    for (const auto& c : cases) {
        f.ReloadDefaults->click();
        boxes.clear();
        c.box->setText(c.typed);
        f.GenerateReport->click();
        ASSERT_EQ(boxes.shown().size(), 1u) << c.typed;
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        EXPECT_FALSE(fs::exists(reportFile()));
        EXPECT_FALSE(f.analysisRunning());
    }
    EXPECT_TRUE(opened.empty());

    // A temporary folder that is not the user's own: a message, no report.
    f.ReloadDefaults->click();
    boxes.clear();
    fs::create_directory(tmp.path() / "elsewhere");
    fs::create_directory_symlink(tmp.path() / "elsewhere", reportFile().parent_path());
    f.GenerateReport->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.rfind("The trim report could not be written: ", 0), 0u) << boxes.shown()[0].text;
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(fs::is_empty(tmp.path() / "elsewhere"));
    fs::remove(reportFile().parent_path());

    // A full disk, at the head, mid-table or at the tail: the page could not be written, and none is left.
    f.ReloadDefaults->click();
    boxes.clear();
    f.GenerateReport->click();
    ASSERT_TRUE(boxes.shown().empty());
    const std::uintmax_t size = fs::file_size(reportFile());
    opened.clear();
    for (const std::uintmax_t room : {std::uintmax_t{0}, size / 2, size - 8}) {
        {
            const files::testing::InjectedWriteFailure full(ENOSPC, room);
            f.GenerateReport->click();
        }
        ASSERT_EQ(boxes.shown().size(), 1u) << room;
        EXPECT_EQ(boxes.shown()[0].text, "The trim report could not be written: The file \"" + reportFile().string() +
                                             "\" could not be written: No space left on device.");
        EXPECT_FALSE(fs::exists(reportFile())) << room;
        EXPECT_TRUE(opened.empty());
        boxes.clear();
    }

    // A design the trim cannot take: why, and still no report.
    f.ReloadDefaults->click();
    boxes.clear();
    LiftingSurfaceComponent::surfaceOf(d->refWing.get())->aspect_ratio = 0.0;   // no lift slope
    f.GenerateReport->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "The design cannot be trimmed, so no report was written: The aspect ratio must be greater than zero.");
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(fs::exists(reportFile()));
    EXPECT_FALSE(f.analysisRunning());
}

// Defaults reloaded for a design that can no longer be weighed leave the cg to the user.
TEST_F(TrimReportWindow, ADesignThatCannotBeWeighedLeavesTheCGToTheUser) {
    TrimReport& f = form();
    d->params.GrossWeight = 0.0;   // every weight estimate divides by it
    boxes.clear();
    f.ReloadDefaults->click();
    EXPECT_EQ(f.CGPosition->text(), "");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "The design cannot be weighed, so it has no centre of gravity to start from. Enter one.");
}

// A second "Generate Report" while a sweep lets events through does nothing.
TEST_F(TrimReportWindow, OneReportPerSweep) {
    TrimReport& f = form();
    int progress_seen = 0;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(f.analysisRunning());
        progress_seen = f.ProgressBar1->value();
        f.GenerateReport->click();
    });
    f.GenerateReport->click();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_GE(progress_seen, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// "Close Window" hides and keeps the window; the title bar's close unloads it.
TEST_F(TrimReportWindow, ClosingHidesOrUnloads) {
    TrimReport& f = form();
    f.CloseWindow->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(TrimReport::existing(), &f);
    form().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TrimReport::existing(), nullptr);
    EXPECT_TRUE(opened.empty());
}

TEST_F(TrimReportWindow, NothingWithoutADrawing) {
    app.closeDrawing();
    EXPECT_FALSE(TrimReport::instance(nullptr).prepareRun());
}
