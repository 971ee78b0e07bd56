// The performance charts window: its defaults and entries, what it keeps between
// openings, its tabs, the charts a sweep fills read against the report the same
// sweep writes, its refusals, and the clicks on a chart.
#include "AnswerWindow.h"
#include "ReportTables.h"
#include "SweepWindowDesign.h"
#include "analysis/ThrustSums.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/text/ProgramServices.h"
#include "core/units/Ostrand.h"
#include "files/WriteAll.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "mainwindow/PrintDlg.h"
#include "performance/ChartEditor.h"
#include "performance/PerformanceChart.h"
#include "performance/PerformanceCharts.h"
#include "performance/PerformancePoint.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

namespace fs = std::filesystem;
using testing_support::answering;

namespace {

std::vector<std::string> texts(const std::vector<QLabel*>& labels) {
    std::vector<std::string> out;
    for (QLabel* l : labels) out.push_back(l->text().toStdString());
    return out;
}

std::vector<std::string> tabs(const QTabBar& bar) {
    std::vector<std::string> out;
    for (int i = 0; i < bar.count(); ++i) out.push_back(bar.tabText(i).toStdString());
    return out;
}

QLineSeries* series(PerformanceChart* chart, const QString& title) {
    for (QLineSeries* s : chart->lineSeries())
        if (s->name() == title) return s;
    ADD_FAILURE() << "no series " << title.toStdString();
    return nullptr;
}

/// The axes of every chart that a chart cannot show: a range that is not finite or empty,
/// or more than a hundred labels; by the chart's vertical title.
std::vector<std::string> axesNoChartCanShow(const PerformanceCharts& f) {
    std::vector<std::string> out;
    for (PerformanceChart* chart : f.findChildren<PerformanceChart*>())
        for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
            const QValueAxis* a = chart->axis(o);
            const double span = a->max() - a->min();
            if (!(std::isfinite(span) && span > 0.0 && span / a->tickInterval() <= 100.0))
                out.push_back(chart->axis(Qt::Vertical)->titleText().toStdString());
        }
    return out;
}

/// The engine burns fuel, so the fuel chart has points.
class PerformanceWindow : public SweepWindowDesign {
protected:
    void SetUp() override {
        SweepWindowDesign::SetUp();
        engine->sfc = 8e-8;
    }
    void TearDown() override {
        delete &PerformanceCharts::instance(nullptr);
        SweepWindowDesign::TearDown();
    }
    /// The window open, with the centre of gravity midway between its limits.
    PerformanceCharts& form() {
        PerformanceCharts& f = PerformanceCharts::instance(nullptr);
        EXPECT_TRUE(f.prepareRun());
        f.show();
        f.activateWindow();
        QApplication::processEvents();
        double forward = 0.0, aft = 0.0, np = 0.0;
        d->calcCGLimits(forward, aft, np);
        f.CGPosition->setText(QString::fromStdString(Macros::formatNumber(
            Ostrand::ConvertUnits(0.5 * (forward + aft), "m", f.CGPositionUnits->text().toStdString()))));
        return f;
    }
    fs::path reportFile() const { return SweepWindowDesign::reportFile("AircraftPerformanceReport.htm"); }
};

}  // namespace

// The first opening fills every entry; edits last while the window is only
// hidden (by its button or its close box); another drawing brings the defaults back.
TEST_F(PerformanceWindow, DefaultsAndWhatAReopeningKeeps) {
    PerformanceCharts& f = form();
    EXPECT_EQ(f.windowTitle(), "Aircraft Performance Charts");
    const std::vector<QLabel*> labels = {f.GrossWeightUnits, f.CGPositionUnits, f.AltitudeUnits,
                                         f.ROCUnits,         f.FlapsUnits,      f.SpeedUnits};
    EXPECT_EQ(texts(labels), (std::vector<std::string>{"lbm", "in", "ft", "fpm", "deg", "knots"}));
    EXPECT_EQ(f.SpeedLow->text(), "40.");
    EXPECT_EQ(f.SpeedHigh->text(), "144.");
    EXPECT_EQ(f.GrossWeight->text().toStdString(), Macros::formatNumber(Ostrand::ConvertUnits(1100.0, "kg", "lbm")));
    EXPECT_EQ(f.Altitude->text(), "0");
    // Every caption and button text fits its control.
    for (QWidget* w : f.findChildren<QWidget*>()) {
        QString shown;
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap()) shown = l->text();
        if (auto* b = qobject_cast<QPushButton*>(w)) shown = b->text();
        EXPECT_LE(w->fontMetrics().horizontalAdvance(shown), w->width()) << shown.toStdString();
    }

    f.GrossWeight->setText("2000");
    f.Altitude->setFocus();
    f.Altitude->setText("3 m");
    f.Flaps->setFocus();
    f.CloseWindow->click();
    EXPECT_FALSE(f.isVisible());
    UnitSystems::SetMetricUnits();   // the entries stay in the units they were left in
    EXPECT_EQ(&form(), &f);
    EXPECT_EQ(f.GrossWeight->text(), "2,000.");
    EXPECT_EQ(f.AltitudeUnits->text(), "m");
    EXPECT_EQ(f.GrossWeightUnits->text(), "lbm");
    f.close();   // the close box hides as "Close Window" does
    EXPECT_EQ(&form(), &f);
    EXPECT_EQ(f.GrossWeight->text(), "2,000.");

    // Another drawing: its defaults, in the units of now.
    cad::Document other;
    app.newDrawing(other);
    app.current_drawing()->params.StallSpeed = 30.0;
    app.current_drawing()->params.CruiseSpeed = 300.0;
    auto weighed = std::make_shared<analysis_test::FakeEngine>();   // a design of no mass has no CG
    weighed->weight = 100.0;
    app.current_drawing()->engines.push_back(weighed);
    app.current_drawing()->landing_gear.reset();
    form();
    EXPECT_EQ(f.GrossWeightUnits->text(), "kg");
    EXPECT_EQ(f.SpeedLow->text().toStdString(), Macros::formatNumber(Ostrand::ConvertUnits(24.0, "m/s", "km/hr")));
    EXPECT_EQ(f.SpeedHigh->text().toStdString(), Macros::formatNumber(Ostrand::ConvertUnits(340.3, "m/s", "km/hr")));
    EXPECT_TRUE(opened.empty());
    app.closeDrawing();   // before its document goes
}

// A unit typed after a number becomes the label's; one of another kind is
// refused by name, the text and the focus kept; the two speed boxes share one
// label and no number converts.
TEST_F(PerformanceWindow, TypedUnits) {
    PerformanceCharts& f = form();
    f.GrossWeight->setFocus();
    f.GrossWeight->setText("100 kg");
    f.Altitude->setFocus();
    EXPECT_EQ(f.GrossWeightUnits->text(), "kg");
    EXPECT_EQ(f.GrossWeight->text(), "100.");
    f.GrossWeight->setFocus();
    f.GrossWeight->setText("120 ft");
    QTest::keyClick(f.GrossWeight, Qt::Key_Tab);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "Gross Weight: enter a number from 1 to 1,000,000 kg; \"120 ft\": \"ft\" does not convert to kg.");
    EXPECT_EQ(f.GrossWeightUnits->text(), "kg");
    EXPECT_EQ(f.GrossWeight->text(), "120 ft");
    EXPECT_TRUE(f.GrossWeight->hasFocus());
    f.GrossWeight->setText("120");
    f.SpeedHigh->setFocus();
    f.SpeedHigh->setText("60 m/s");
    f.SpeedLow->setFocus();
    EXPECT_EQ(f.SpeedUnits->text(), "m/s");
    EXPECT_EQ(f.SpeedLow->text(), "40.");   // was knots, now read as m/s
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(PerformanceWindow, NineTabsWithEnginesFourWithout) {
    PerformanceCharts& f = form();
    EXPECT_EQ(tabs(*f.ChartSelector), (std::vector<std::string>{"Power", "Thrust", "Attitude", "Climb", "Fuel",
                                                                "Range", "Prop", "Throttle", "L/D"}));
    EXPECT_EQ(f.shownChart(), f.PowerChart);
    f.ChartSelector->setCurrentIndex(6);
    EXPECT_EQ(f.shownChart(), f.EfficiencyChart);
    int visible = 0;
    for (PerformanceChart* c : f.findChildren<PerformanceChart*>()) visible += c->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, 1);
    EXPECT_TRUE(f.EfficiencyChart->isVisible());
    EXPECT_TRUE(f.ROC->isVisible());

    d->engines.clear();
    form();
    EXPECT_EQ(tabs(*f.ChartSelector), (std::vector<std::string>{"Drag", "Attitude", "Sink", "L/D"}));
    EXPECT_EQ(f.shownChart(), f.ThrustChart);
    f.ChartSelector->setCurrentIndex(2);
    EXPECT_EQ(f.shownChart(), f.ClimbChart);
    EXPECT_FALSE(f.ROC->isVisible());
    EXPECT_FALSE(f.ROCLabel->isVisible());
    f.UpdateCharts->click();
    EXPECT_EQ(f.ThrustChart->axis(Qt::Vertical)->titleText(), "Drag (lb)");
    ASSERT_NE(series(f.ClimbChart, "Sink Rate"), nullptr);
    EXPECT_GT(series(f.ClimbChart, "Sink Rate")->count(), 0);
    for (QLineSeries* s : f.PowerChart->lineSeries()) EXPECT_EQ(s->count(), 0) << s->name().toStdString();
}

// The window opens at its design size and may be made larger; the chart shown takes what
// is added, and every axis title fits along the plot, so the charts never cut it.
TEST_F(PerformanceWindow, ResizedWithTitlesLaidOutWhole) {
    PerformanceCharts& f = form();
    EXPECT_EQ(f.size(), QSize(8370 / 15, 6945 / 15));
    EXPECT_TRUE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_LT(f.minimumSize().width(), f.maximumSize().width());
    f.UpdateCharts->click();
    const auto titlesFit = [&](const char* when) {
        for (int tab = 0; tab < f.ChartSelector->count(); ++tab) {
            f.ChartSelector->setCurrentIndex(tab);
            QApplication::processEvents();
            PerformanceChart* c = f.shownChart();
            const QRectF plot = c->chart()->plotArea();
            for (const auto& [orientation, room] : {std::pair{Qt::Horizontal, plot.width()}, std::pair{Qt::Vertical, plot.height()}}) {
                const QValueAxis* a = c->axis(orientation);
                EXPECT_LE(QFontMetricsF(a->titleFont()).horizontalAdvance(a->titleText()), room)
                    << when << ": " << a->titleText().toStdString();
            }
        }
    };
    titlesFit("as opened");
    const QSize chartBefore = f.shownChart()->size();
    const QPoint closeBefore = f.CloseWindow->pos();
    f.resize(f.width() + 300, f.height() + 200);
    QApplication::processEvents();
    EXPECT_EQ(f.shownChart()->size(), chartBefore + QSize(300, 200));
    EXPECT_EQ(f.CloseWindow->pos(), closeBefore + QPoint(0, 200));
    titlesFit("made larger");
}

// Every chart point is the report's cell for the same quantity after the same
// conversion, in British and in Metric units; "Update Charts" writes no file.
TEST_F(PerformanceWindow, ChartsReadAsTheReport) {
    for (const bool metric : {false, true}) {
        if (metric) UnitSystems::SetMetricUnits();
        PerformanceCharts& f = form();
        fs::remove(reportFile());
        f.UpdateCharts->click();
        EXPECT_FALSE(fs::exists(reportFile()));
        f.GenerateReport->click();
        ASSERT_EQ(opened.size(), metric ? 2u : 1u);
        ASSERT_EQ(opened.back(), reportFile().string());
        const testing_support::ReportTables report = testing_support::readReportTables(reportFile());
        ASSERT_FALSE(report.tables.empty()) << opened.back();
        const auto& data = report.tables.back();
        const struct {
            PerformanceChart* chart;
            QString series;
            std::size_t column;
        } pairs[] = {{f.ThrustChart, "Thrust Available", 3},   {f.PowerChart, "Power Required", 8},
                     {f.ThrustChart, "Thrust Required", 11},   {f.ThrustChart, "Induced Drag", 12},
                     {f.FuelConsumptionChart, QString::fromStdString("Fuel Consumption (" + UnitSystems::user_fuel_flow + ")"), 14},
                     {f.RangeChart, "Range", 17},                {f.AttitudeChart, "Fuselage Pitch", 19},
                     {f.ClimbChart, "Max Rate of Climb", 20},   {f.LoDChart, "Lift to Drag Ratio", 21}};
        for (const auto& p : pairs) {
            QLineSeries* s = series(p.chart, p.series);
            ASSERT_NE(s, nullptr);
            ASSERT_EQ(static_cast<std::size_t>(s->count()) + 2, data.size()) << p.series.toStdString();
            ASSERT_GT(s->count(), 5);
            for (int i = 0; i < s->count(); ++i) {
                const auto& row = data[std::size_t(i) + 2];
                EXPECT_EQ(Macros::formatNumber(s->at(i).x()), row[0]);
                EXPECT_EQ(Macros::formatNumber(s->at(i).y()), row[p.column]) << p.series.toStdString() << " " << i;
            }
        }
        EXPECT_EQ(f.ProgressBar1->value(), 0);
        if (metric) {
            EXPECT_NE(series(f.FuelConsumptionChart, "Fuel Consumption (liter/hr)"), nullptr);
            EXPECT_NE(series(f.FuelConsumptionChart, "Mileage (km/liter)"), nullptr);
        }
    }
}

// The set-ups' fixed ranges: power to 1.02 times the rating, efficiency and
// throttle 0 to 1 in steps of 0.2, attitude -15 to 30 deg; the climb chart fits its points.
// A fixed end widens to a point beyond it (this engine's thrust power passes its rating).
TEST_F(PerformanceWindow, AxisRanges) {
    PerformanceCharts& f = form();
    f.Altitude->setText("5000");
    f.UpdateCharts->click();
    const double R = analysis::powerRating(*d, Ostrand::ConvertUnits(5000.0, "ft", "m"));
    const double top = Ostrand::ConvertUnits(1.02 * R, "watts", "HP");
    double highest = 0.0;
    for (QLineSeries* s : f.PowerChart->lineSeries())
        for (const QPointF& p : s->points()) highest = std::max(highest, p.y());
    ASSERT_GT(highest, top);
    const QValueAxis* power = f.PowerChart->axis(Qt::Vertical);
    EXPECT_GE(power->max(), highest);
    EXPECT_LT(power->max(), highest + power->tickInterval());   // on the first label above it
    EXPECT_EQ(f.PowerChart->axis(Qt::Vertical)->min(), 0.0);
    for (PerformanceChart* c : {f.EfficiencyChart, f.ThrottleChart}) {
        EXPECT_EQ(c->axis(Qt::Vertical)->min(), 0.0);
        EXPECT_EQ(c->axis(Qt::Vertical)->max(), 1.0);
        EXPECT_EQ(c->axis(Qt::Vertical)->tickInterval(), 0.2);
    }
    EXPECT_NEAR(f.AttitudeChart->axis(Qt::Vertical)->min(), -15.0, 1e-9);
    EXPECT_NEAR(f.AttitudeChart->axis(Qt::Vertical)->max(), 30.0, 1e-9);
    EXPECT_NEAR(f.PowerChart->axis(Qt::Horizontal)->min(), 40.0, 1e-9);
    EXPECT_NEAR(f.PowerChart->axis(Qt::Horizontal)->max(), 144.0, 1e-9);
    QLineSeries* climb = series(f.ClimbChart, "Max Rate of Climb");
    ASSERT_NE(climb, nullptr);
    for (const QPointF& p : climb->points()) {
        EXPECT_GE(p.y(), f.ClimbChart->axis(Qt::Vertical)->min());
        EXPECT_LE(p.y(), f.ClimbChart->axis(Qt::Vertical)->max());
    }
    f.Altitude->setText("0");
    f.SpeedHigh->setText("60");   // slow enough to stay below the rating
    f.UpdateCharts->click();
    EXPECT_DOUBLE_EQ(power->max(), Ostrand::ConvertUnits(1.02 * analysis::powerRating(*d, 0.0), "watts", "HP"));
}

// A second "Update Charts" while a sweep lets events through does nothing; the
// window stays live and the entries edited meanwhile wait for the next sweep.
TEST_F(PerformanceWindow, OneSweepAtATime) {
    PerformanceCharts& f = form();
    bool ran = false;
    QTimer pass;   // once in each event pass; acts once the sweep is past its first speed
    pass.setInterval(0);
    QObject::connect(&pass, &QTimer::timeout, [&] {
        if (ran || f.ProgressBar1->value() == 0) return;
        ran = true;
        EXPECT_TRUE(f.analysisRunning());
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
        f.UpdateCharts->click();
        f.GenerateReport->click();
        f.SpeedHigh->setText("100");
    });
    pass.start();
    f.UpdateCharts->click();
    pass.stop();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(f.analysisRunning());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_NEAR(f.PowerChart->axis(Qt::Horizontal)->max(), 144.0, 1e-9);
    const int points = series(f.LoDChart, "Lift to Drag Ratio")->count();
    EXPECT_GT(points, 0);
    EXPECT_LE(points, 40);
    EXPECT_EQ(f.SpeedHigh->text(), "100");
}

// Inputs that cannot be swept are refused naming the entry, in the unit it shows, with the
// focus and the text left in its box; nothing changes: not the charts, not the report.
TEST_F(PerformanceWindow, Refusals) {
    PerformanceCharts& f = form();
    f.UpdateCharts->click();
    const int points = series(f.LoDChart, "Lift to Drag Ratio")->count();
    ASSERT_GT(points, 0);
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* message;   // its start
    } cases[] = {{f.GrossWeight, "0", "Gross Weight: enter a number from 2.2"},
                 {f.GrossWeight, "heavy", "Gross Weight: enter a number from 2.205 to 2,204,623 lbm; \"heavy\" is not a number."},
                 {f.GrossWeight, "", "Gross Weight: enter a number from 2.205 to 2,204,623 lbm; the box is empty."},
                 {f.Altitude, "2000000", "Altitude: enter a number from -16,404.2 to 282,152 ft;"},
                 {f.Altitude, "2000 km", "Altitude: enter a number from -5 to 86 km;"},
                 {f.ROC, "1e308", "Rate of Climb: enter a number from -19,685 to 19,685 fpm;"},
                 {f.Flaps, "nan", "Flap Deflection: enter a number from -90 to 90 deg;"},
                 {f.CGPosition, "1,5", "CG Position: enter a number from -3,937 to 3,937 in; \"1,5\" is not a number."},
                 {f.SpeedLow, "-5", "Speed Range (low): enter a number from 0.0 to 661.5 knots;"},
                 {f.SpeedHigh, "1e6", "Speed Range (high): enter a number from 0.0 to 661.5 knots;"},
                 {f.SpeedHigh, "30", "Speed Range (high): the high end must not be below the low end, 40 knots."},
                 {f.Flaps, "1e-13", "Flap Deflection: \"1e-13\" is too small to tell from 0."}};
    for (const auto& c : cases) {
        f.ReloadDefaults->click();
        boxes.clear();
        c.box->setText(c.typed);
        f.GenerateReport->click();
        ASSERT_EQ(boxes.shown().size(), 1u) << c.typed;
        EXPECT_EQ(boxes.shown()[0].text.rfind(c.message, 0), 0u) << boxes.shown()[0].text;
        EXPECT_EQ(c.box->text(), c.typed);
        EXPECT_TRUE(c.box->hasFocus()) << c.typed;
        EXPECT_EQ(series(f.LoDChart, "Lift to Drag Ratio")->count(), points);
        EXPECT_FALSE(f.analysisRunning());
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(fs::exists(reportFile()));

    f.ReloadDefaults->click();
    boxes.clear();
    fs::create_directory(tmp.path() / "elsewhere");
    fs::create_directory_symlink(tmp.path() / "elsewhere", reportFile().parent_path());
    f.GenerateReport->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.rfind("The performance report could not be written: ", 0), 0u);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(fs::is_empty(tmp.path() / "elsewhere"));
    EXPECT_EQ(series(f.LoDChart, "Lift to Drag Ratio")->count(), points);
}

// A refused box is said once, whether the user leaves it by Tab or clicks "Update Charts"
// straight from it, and keeps the focus; Close Window still closes.
TEST_F(PerformanceWindow, ARefusedBoxIsSaidOnceAndKeepsTheFocus) {
    PerformanceCharts& f = form();
    f.Flaps->setFocus();
    f.Flaps->selectAll();
    QTest::keyClicks(f.Flaps, "abc");
    QTest::keyClick(f.Flaps, Qt::Key_Tab);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Flap Deflection: enter a number from -90 to 90 deg; \"abc\" is not a number.");
    EXPECT_TRUE(f.Flaps->hasFocus());
    QTest::mouseClick(f.UpdateCharts, Qt::LeftButton);
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(f.Flaps->hasFocus());
    EXPECT_EQ(f.Flaps->text(), "abc");
    EXPECT_TRUE(f.LoDChart->lineSeries().isEmpty());
    QTest::mouseClick(f.CloseWindow, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(boxes.shown().size(), 2u);
}

// A speed range the sweep cannot use is refused naming its box, before the charts change; the
// airspeeds typed next sweep at once, on axes a chart can show.
TEST_F(PerformanceWindow, AfterARefusedSpeedRangeTheNextSweepDraws) {
    PerformanceCharts& f = form();
    f.UpdateCharts->click();
    const int points = series(f.LoDChart, "Lift to Drag Ratio")->count();
    ASSERT_GT(points, 0);
    const struct {
        const char* low;
        const char* high;
        const char* altitude;
        const char* message;   // its start
    } cases[] = {{"1e30", "144", "0", "Speed Range (low): enter a number from 0.0 to 661.5 knots;"},
                 {"400 m/s", "300", "0", "Speed Range (low): enter a number from 0.0 to 340.3 m/s;"},
                 {"-20", "-50", "0", "Speed Range (low): enter a number from 0.0 to 661.5 knots;"},
                 {"300 m/s", "320", "11000 m",
                  "Speed Range (high): the airspeed must not be above the speed of sound at that altitude, 295"},
                 {"100", "60", "0", "Speed Range (high): the high end must not be below the low end, 100 knots."}};
    for (const auto& c : cases) {
        f.ReloadDefaults->click();
        boxes.clear();
        f.UpdateCharts->setFocus();   // as the click that starts the sweep takes it
        f.Altitude->setText(c.altitude);
        f.SpeedHigh->setText(c.high);
        f.SpeedLow->setText(c.low);
        f.UpdateCharts->click();
        ASSERT_EQ(boxes.shown().size(), 1u) << c.low;
        EXPECT_EQ(boxes.shown()[0].text.rfind(c.message, 0), 0u) << boxes.shown()[0].text;
        // Refused, nothing is applied: not even a unit typed into a box taken alone.
        EXPECT_EQ(f.SpeedLow->text(), c.low);
        EXPECT_EQ(f.SpeedUnits->text(), "knots");
        EXPECT_EQ(f.AltitudeUnits->text(), "ft");
        EXPECT_EQ(series(f.LoDChart, "Lift to Drag Ratio")->count(), points) << c.low;
        EXPECT_EQ(axesNoChartCanShow(f), std::vector<std::string>{}) << c.low;
        f.Altitude->setText("0 ft");
        f.SpeedLow->setText("40 knots");
        f.SpeedHigh->setText("144");
        f.UpdateCharts->click();
        EXPECT_EQ(series(f.LoDChart, "Lift to Drag Ratio")->count(), points) << c.low;
        EXPECT_EQ(axesNoChartCanShow(f), std::vector<std::string>{}) << c.low;
    }
}

// The report on a full disk: the box says the page could not be written, not that the
// design cannot be trimmed; no page is left and the charts keep their points.
TEST_F(PerformanceWindow, AReportOnAFullDiskSaysThePageCouldNotBeWritten) {
    PerformanceCharts& f = form();
    f.GenerateReport->click();
    ASSERT_TRUE(boxes.shown().empty());
    const std::uintmax_t size = fs::file_size(reportFile());
    opened.clear();
    for (const std::uintmax_t room : {std::uintmax_t{0}, size / 2, size - 8}) {
        boxes.clear();
        {
            const files::testing::InjectedWriteFailure full(ENOSPC, room);
            f.GenerateReport->click();
        }
        ASSERT_EQ(boxes.shown().size(), 1u) << room;
        EXPECT_EQ(boxes.shown()[0].text, "The performance report could not be written: The file \"" +
                                             reportFile().string() +
                                             "\" could not be written: No space left on device.");
        EXPECT_FALSE(fs::exists(reportFile())) << room;
        EXPECT_TRUE(opened.empty());
        EXPECT_GT(series(f.LoDChart, "Lift to Drag Ratio")->count(), 0) << room;
    }
}

// A design that cannot be weighed opens with the cg left to the user and says so; what
// the user enters then sweeps.
TEST_F(PerformanceWindow, ADesignThatCannotBeWeighedLeavesTheCGToTheUser) {
    d->params.GrossWeight = 0.0;   // every weight estimate divides by it
    PerformanceCharts& f = PerformanceCharts::instance(nullptr);
    ASSERT_TRUE(f.prepareRun());
    EXPECT_EQ(f.CGPosition->text(), "");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "The design cannot be weighed, so it has no centre of gravity to start from. Enter one.");
    d->params.GrossWeight = 1100.0;
    f.ReloadDefaults->click();
    form();
    f.UpdateCharts->click();
    EXPECT_GT(series(f.LoDChart, "Lift to Drag Ratio")->count(), 0);
}

// A design the trim cannot take ends the sweep with a box, the window still open.
TEST_F(PerformanceWindow, ADesignThatCannotBeTrimmedStopsTheSweepWithABox) {
    PerformanceCharts& f = form();
    LiftingSurfaceComponent::surfaceOf(d->refWing.get())->aspect_ratio = 0.0;   // no lift slope
    f.UpdateCharts->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "The design cannot be trimmed, so the sweep stopped: The aspect ratio must be greater than zero.");
    EXPECT_EQ(series(f.LoDChart, "Lift to Drag Ratio")->count(), 0);
    EXPECT_TRUE(f.isVisible());

    boxes.clear();
    f.GenerateReport->click();   // and no half report is left or shown
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.rfind("The design cannot be trimmed, so the sweep stopped: ", 0), 0u);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(fs::exists(reportFile()));
}

// A left click prints the chart on one page of the program's printer; a right
// click edits it, applied only by OK; the middle button does nothing.
TEST_F(PerformanceWindow, ClicksOnAChart) {
    PerformanceCharts& f = form();
    f.UpdateCharts->click();
    PerformanceChart* chart = f.shownChart();
    const fs::path pdf = tmp.path() / "chart.pdf";
    QPrinter& printer = PrintDlg::currentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    answering<QPrintDialog>([](QPrintDialog& d) { d.reject(); },
                            [&] { QTest::mouseClick(chart->viewport(), Qt::LeftButton); });
    EXPECT_FALSE(fs::exists(pdf));
    answering<QPrintDialog>([](QPrintDialog& d) { d.done(QDialog::Accepted); },
                            [&] { QTest::mouseClick(chart->viewport(), Qt::LeftButton); });
    ASSERT_TRUE(fs::exists(pdf));
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex page("/Type\\s*/Page[^s]");
    EXPECT_EQ(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()), 1);
    printer.setOutputFileName({});
    printer.setOutputFormat(QPrinter::NativeFormat);

    QValueAxis* y = chart->axis(Qt::Vertical);
    const double top = y->max();
    answering<ChartEditor>(
        [](ChartEditor& e) {
            e.Vertical.maximum->setText("12345");
            e.Series[0].visible->setChecked(false);
            e.Cancel->click();
        },
        [&] { QTest::mouseClick(chart->viewport(), Qt::RightButton); });
    EXPECT_EQ(y->max(), top);
    EXPECT_TRUE(chart->lineSeries()[0]->isVisible());
    answering<ChartEditor>(
        [](ChartEditor& e) {
            e.Vertical.title->setText("Power");
            e.Vertical.maximum->setText("12345");
            e.Series[0].visible->setChecked(false);
            e.OK->click();
        },
        [&] { QTest::mouseClick(chart->viewport(), Qt::RightButton); });
    EXPECT_EQ(y->max(), 12345.0);
    EXPECT_EQ(y->titleText(), "Power");
    EXPECT_FALSE(chart->lineSeries()[0]->isVisible());
    // A range end the editor shows and the user leaves keeps every digit.
    const double min = chart->axis(Qt::Horizontal)->min();
    answering<ChartEditor>([](ChartEditor& e) { e.OK->click(); },
                           [&] { QTest::mouseClick(chart->viewport(), Qt::RightButton); });
    EXPECT_EQ(chart->axis(Qt::Horizontal)->min(), min);

    QTest::mouseClick(chart->viewport(), Qt::MiddleButton);
    EXPECT_EQ(QApplication::activeModalWidget(), &f);
}

// A range end typed in the chart editor: refused naming the end, with the focus in its box and
// the axis as it was, when it is no number an axis can end at or leaves the minimum at or
// above the maximum; else taken as typed.
TEST_F(PerformanceWindow, ChartEditorRangeEnds) {
    PerformanceCharts& f = form();
    f.UpdateCharts->click();
    PerformanceChart* chart = f.shownChart();
    QValueAxis* y = chart->axis(Qt::Vertical);
    const struct {
        const char* minimum;   // nullptr: left as shown
        const char* maximum;
        const char* refusal;   // the start of the message; nullptr: taken
    } cases[] = {
        {"abc", nullptr, "Vertical Axis Minimum: enter a number from "},
        {nullptr, "1e", "Vertical Axis Maximum: enter a number from "},
        {"0x10", nullptr, "Vertical Axis Minimum: enter a number from "},
        {nullptr, "12abc", "Vertical Axis Maximum: enter a number from "},
        {nullptr, "1e308", "Vertical Axis Maximum: enter a number from "},
        {"-inf", nullptr, "Vertical Axis Minimum: enter a number from "},
        {nullptr, "1e-320", "Vertical Axis Maximum: enter a number from "},
        {"", nullptr, "Vertical Axis Minimum: enter a number from "},
        {"500", "100", "Vertical Axis Maximum: enter a number above the minimum, 500."},
        {"100", "100", "Vertical Axis Maximum: enter a number above the minimum, 100."},
        {"-0", "1e3", nullptr},
        {"-5", "0", nullptr},
    };
    for (const auto& c : cases) {
        const std::string where = std::string(c.minimum ? c.minimum : "-") + " to " + (c.maximum ? c.maximum : "-");
        const double low = y->min(), high = y->max();
        boxes.clear();
        bool open = false, focused = false;
        answering<ChartEditor>(
            [&](ChartEditor& e) {
                QLineEdit* typed = c.minimum ? e.Vertical.minimum : e.Vertical.maximum;
                if (c.minimum) e.Vertical.minimum->setText(c.minimum);
                if (c.maximum) e.Vertical.maximum->setText(c.maximum);
                if (c.refusal && std::string(c.refusal).find("above") != std::string::npos) typed = e.Vertical.maximum;
                e.Vertical.automatic->setChecked(false);
                e.Vertical.automatic_minimum->setChecked(false);
                e.Vertical.automatic_maximum->setChecked(false);
                e.OK->click();
                open = e.isVisible();
                focused = e.focusWidget() == typed;   // the window may not be active on a busy display
                if (open) e.Cancel->click();
            },
            [&] { QTest::mouseClick(chart->viewport(), Qt::RightButton); });
        if (c.refusal) {
            EXPECT_TRUE(open) << where;
            EXPECT_TRUE(focused) << where;
            ASSERT_EQ(boxes.shown().size(), 1u) << where;
            const std::string& said = boxes.shown()[0].text;
            EXPECT_EQ(said.rfind(c.refusal, 0), 0u) << where << ": " << said;
            EXPECT_FALSE(said.ends_with("..")) << said;
            EXPECT_EQ(y->min(), low) << where;
            EXPECT_EQ(y->max(), high) << where;
        } else {
            EXPECT_FALSE(open) << where;
            EXPECT_TRUE(boxes.shown().empty()) << where;
            EXPECT_EQ(y->min(), Functions::getNumber(c.minimum)) << where;
            EXPECT_EQ(y->max(), Functions::getNumber(c.maximum)) << where;
        }
    }
}

TEST_F(PerformanceWindow, NothingWithoutADrawing) {
    app.closeDrawing();
    EXPECT_FALSE(PerformanceCharts::instance(nullptr).prepareRun());
}

// Conditions at which no airspeed trims (air too thin, a CG far outside the limits) say so on
// every chart and in the report, instead of empty charts and an empty table; the next sweep
// that trims takes the note away.
TEST_F(PerformanceWindow, ASweepWithNothingTrimmedSaysSo) {
    PerformanceCharts& f = form();
    const std::string note = "No airspeed from 40 knots to 144 knots trims at this weight, CG, altitude, climb rate "
                             "and flap setting: there is nothing to chart.";
    const struct {
        QLineEdit* box;
        const char* typed;
    } cases[] = {{f.Altitude, "60000"}, {f.CGPosition, "500"}, {f.CGPosition, "-500"}};
    for (const auto& c : cases) {
        const QString before = c.box->text();
        c.box->setText(c.typed);
        opened.clear();
        f.GenerateReport->click();
        EXPECT_TRUE(boxes.shown().empty()) << c.typed;
        EXPECT_EQ(series(f.LoDChart, "Lift to Drag Ratio")->count(), 0) << c.typed;
        for (PerformanceChart* chart : f.findChildren<PerformanceChart*>())
            EXPECT_EQ(chart->note(), "No airspeed from 40 knots to 144 knots trims.") << c.typed;
        ASSERT_EQ(opened.size(), 1u) << c.typed;
        std::ifstream in(reportFile());
        const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(page.find("<P>" + note + "</P>"), std::string::npos) << c.typed;

        c.box->setText(before);
        f.UpdateCharts->click();
        EXPECT_GT(series(f.LoDChart, "Lift to Drag Ratio")->count(), 0) << c.typed;
        for (PerformanceChart* chart : f.findChildren<PerformanceChart*>()) EXPECT_EQ(chart->note(), "") << c.typed;
    }
}

// A climb the engine cannot give: the power, thrust and throttle axes widen to every point
// plotted instead of hiding them behind their fixed ends, the charts say the throttle is
// beyond full, and the report marks each such row rather than listing it as flyable.
TEST_F(PerformanceWindow, AClimbBeyondFullThrottleStaysInViewAndIsSaidSo) {
    PerformanceCharts& f = form();
    f.ROC->setText("5000");
    f.GenerateReport->click();
    ASSERT_TRUE(boxes.shown().empty());
    QLineSeries* throttle = series(f.ThrottleChart, "Throttle Position");
    ASSERT_NE(throttle, nullptr);
    double highest = 0.0;
    for (const QPointF& p : throttle->points()) highest = std::max(highest, p.y());
    ASSERT_GT(highest, 1.0);   // the case this test is about
    for (PerformanceChart* chart : {f.PowerChart, f.ThrustChart, f.ThrottleChart, f.AttitudeChart, f.ClimbChart}) {
        const QValueAxis* y = chart->axis(Qt::Vertical);
        for (QLineSeries* s : chart->lineSeries())
            for (const QPointF& p : s->points()) {
                EXPECT_LE(p.y(), y->max()) << s->name().toStdString();
                EXPECT_GE(p.y(), y->min()) << s->name().toStdString();
            }
    }
    EXPECT_EQ(f.ThrottleChart->axis(Qt::Vertical)->min(), 0.0);
    for (PerformanceChart* chart : {f.PowerChart, f.ThrustChart, f.ThrottleChart}) {
        EXPECT_EQ(chart->note(), "A throttle above 1 is beyond full throttle.");
        // Each note whole on its chart, and the labels of a widened axis readable.
        EXPECT_LE(QFontMetricsF(chart->chart()->titleFont()).horizontalAdvance(chart->note()),
                  f.shownChart()->width() - 20);   // each chart takes the size of the one shown
        EXPECT_LE((chart->axis(Qt::Vertical)->max() - chart->axis(Qt::Vertical)->min()) /
                      chart->axis(Qt::Vertical)->tickInterval(), 10.0);
    }
    EXPECT_EQ(f.LoDChart->note(), "");

    const testing_support::ReportTables report = testing_support::readReportTables(reportFile());
    ASSERT_FALSE(report.tables.empty());
    const auto& data = report.tables.back();
    ASSERT_EQ(data.size(), static_cast<std::size_t>(throttle->count()) + 2);
    int beyond = 0;
    for (std::size_t row = 2; row < data.size(); ++row) {
        const std::string& cell = data[row][6];   // Throttle Position, %
        const bool over = throttle->at(int(row) - 2).y() > 1.0;
        beyond += over ? 1 : 0;
        EXPECT_EQ(cell, Macros::formatNumber(throttle->at(int(row) - 2).y() * 100.0) +
                            (over ? " (beyond full throttle)" : ""));
    }
    EXPECT_GT(beyond, 0);
    std::ifstream in(reportFile());
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(page.find(std::string("<P>") + performance::beyondFullThrottleNote + "</P>"), std::string::npos);

    // An axis range the user sets in the editor is kept, points beyond it or not.
    answering<ChartEditor>(
        [](ChartEditor& e) {
            e.Vertical.maximum->setText("0.5");
            e.OK->click();
        },
        [&] {
            f.ChartSelector->setCurrentIndex(7);
            QTest::mouseClick(f.ThrottleChart->viewport(), Qt::RightButton);
        });
    EXPECT_EQ(f.ThrottleChart->axis(Qt::Vertical)->max(), 0.5);
}

// Closing the window while a sweep runs (its button, Escape in a box, the close box) ends the
// sweep at its next airspeed, writes no half report, and leaves the window ready; while it
// ran, the bar counted the airspeeds.
TEST_F(PerformanceWindow, ClosingTheWindowStopsASweep) {
    PerformanceCharts& f = form();
    f.UpdateCharts->click();
    const int full = series(f.LoDChart, "Lift to Drag Ratio")->count();
    ASSERT_GT(full, 5);
    const std::function<void()> closes[] = {[&] { QTest::mouseClick(f.CloseWindow, Qt::LeftButton); },
                                            [&] { QTest::keyClick(f.GrossWeight, Qt::Key_Escape); },
                                            [&] { f.close(); }};
    for (const auto& close : closes) {
        for (QPushButton* start : {f.UpdateCharts, f.GenerateReport}) {
            form();
            opened.clear();
            fs::remove(reportFile());
            std::string bar;
            QTimer pass;   // once in each event pass; closes once the sweep is past its first speed
            pass.setInterval(0);
            QObject::connect(&pass, &QTimer::timeout, [&] {
                if (!bar.empty() || f.ProgressBar1->value() == 0) return;
                bar = f.ProgressBar1->text().toStdString();
                close();
            });
            pass.start();
            start->click();
            pass.stop();
            EXPECT_TRUE(std::regex_match(bar, std::regex("Trimming [0-9]+ of 40 airspeeds"))) << bar;
            EXPECT_FALSE(f.isVisible());
            EXPECT_FALSE(f.analysisRunning());
            EXPECT_LT(series(f.LoDChart, "Lift to Drag Ratio")->count(), full);
            EXPECT_TRUE(opened.empty());
            EXPECT_FALSE(fs::exists(reportFile()));
            EXPECT_EQ(f.ProgressBar1->value(), 0);
            EXPECT_TRUE(boxes.shown().empty());
        }
    }
    // Opened again, it sweeps to the end.
    form();
    f.UpdateCharts->click();
    EXPECT_EQ(series(f.LoDChart, "Lift to Drag Ratio")->count(), full);
}
