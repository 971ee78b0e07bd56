// The performance charts window as a user drives it after NEWAIRPLANE: odd numbers typed into
// each entry and sent by a click on "Update Charts", and the window closed while a sweep runs
// with a word typed in the drawing meanwhile.

#include "ProgramSession.h"
#include "SessionScripts.h"

#include "cad/view/CadView.h"
#include "core/errors/TerminationSignals.h"
#include "core/units/Ostrand.h"
#include "document/drawing.h"
#include "performance/PerformanceChart.h"
#include "performance/PerformanceCharts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

using session::newDesign;
using session::ProgramSession;
using session::runSession;

namespace {

const char* const kOdd[] = {"1e308", "nan", "inf", "-0", "1e-320", "1,5", "abc", "-5", "0", ""};

std::vector<QPointF> plotted(const PerformanceCharts& f) {
    std::vector<QPointF> points;
    for (QLineSeries* line : f.LoDChart->lineSeries())
        for (const QPointF& p : line->points()) points.push_back(p);
    return points;
}

/// The number the user typed, read as a person reads it (a decimal comma as a point); none
/// when the text holds anything else.
std::optional<double> meant(std::string text) {
    for (char& c : text)
        if (c == ',') c = '.';
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

// Each entry × each odd text, typed and sent by a click on "Update Charts": either refused by one
// message naming the entry, with the number and the focus left in the box and the charts as they
// were, or swept with exactly the number typed. Nothing is replaced without a word.
TEST(PerformanceChartsSessions, OddNumbersInEveryEntryAreRefusedByNameOrTakenAsTyped) {
    runSession("odd numbers in the performance charts", [](ProgramSession& s) {
        newDesign(s);
        struct Entry {
            const char* box;
            const char* caption;
            QLabel* SweepEntries::*units;   // the label beside it
            const char* si;
            double performance::SweepInputs::*value;
            std::set<std::string> refused;   // beyond what the sweep can use, at the least
        };
        const std::set<std::string> never = {"1e308", "nan", "inf", "abc", ""};
        const auto with = [&](std::set<std::string> more) {
            more.insert(never.begin(), never.end());
            return more;
        };
        const Entry entries[] = {
            {"GrossWeight", "Gross Weight", &SweepEntries::GrossWeightUnits, "kg", &performance::SweepInputs::Weight,
             with({"-0", "1e-320", "-5", "0"})},
            {"CGPosition", "CG Position", &SweepEntries::CGPositionUnits, "m", &performance::SweepInputs::long_cg, never},
            {"Altitude", "Altitude", &SweepEntries::AltitudeUnits, "m", &performance::SweepInputs::Altitude, never},
            {"ROC", "Rate of Climb", &SweepEntries::ROCUnits, "m/s", &performance::SweepInputs::climb_rate, never},
            {"Flaps", "Flap Deflection", &SweepEntries::FlapsUnits, "rad", &performance::SweepInputs::Flaps, never},
            {"SpeedLow", "Speed Range (low)", &SweepEntries::SpeedUnits, "m/s", &performance::SweepInputs::speed1, with({"-5"})},
            {"SpeedHigh", "Speed Range (high)", &SweepEntries::SpeedUnits, "m/s", &performance::SweepInputs::speed2,
             with({"-0", "1e-320", "-5", "0", "1,5"})},   // below the low end
        };
        int outcomes = 0, refusals = 0;
        s.dialog([&](QWidget& w) {
            auto& f = dynamic_cast<PerformanceCharts&>(w);
            QTest::mouseClick(f.UpdateCharts, Qt::LeftButton);
            ASSERT_FALSE(plotted(f).empty());
            for (const Entry& e : entries) {
                auto* box = f.findChild<QLineEdit*>(e.box);
                ASSERT_NE(box, nullptr) << e.box;
                for (const char* typed : kOdd) {
                    const std::string where = std::string(e.box) + " \"" + typed + "\"";
                    QTest::mouseClick(f.ReloadDefaults, Qt::LeftButton);
                    ASSERT_TRUE(QTest::qWaitFor([box] {
                        box->activateWindow();
                        box->setFocus();
                        return box->hasFocus();
                    }, 2000)) << where;
                    box->selectAll();
                    QTest::keyClick(box, Qt::Key_Delete);
                    QTest::keyClicks(box, typed);
                    const std::vector<QPointF> before = plotted(f);
                    const std::size_t shown = s.boxes().size();
                    QTest::mouseClick(f.UpdateCharts, Qt::LeftButton);
                    ++outcomes;
                    const bool refused = s.boxes().size() > shown;
                    if (refused) {
                        ++refusals;
                        EXPECT_EQ(s.boxes().size(), shown + 1) << where << ": said more than once";
                        const std::string& said = s.boxes().back().text;
                        EXPECT_EQ(said.rfind(std::string(e.caption) + ": ", 0), 0u) << where << ": " << said;
                        EXPECT_TRUE(box->hasFocus()) << where;
                        // As typed, or as leaving the box tidied it: the same number.
                        const std::string left = box->text().toStdString();
                        EXPECT_TRUE(left == typed || (meant(typed) && meant(left) == meant(typed))) << where << ": " << left;
                        EXPECT_EQ(plotted(f), before) << where;
                        continue;
                    }
                    EXPECT_EQ(e.refused.count(typed), 0u) << where << ": swept";
                    const std::optional<double> number = meant(typed);
                    ASSERT_TRUE(number) << where << ": swept a text that is no number";
                    const std::string unit = (f.*e.units)->text().toStdString();
                    const double si = Ostrand::ConvertUnits(*number, unit, e.si);
                    EXPECT_EQ(f.read().*e.value, si) << where << " in " << unit;
                }
            }
        });
        s.run("PERFORMANCECHARTS");
        EXPECT_EQ(outcomes, static_cast<int>(std::size(entries) * std::size(kOdd)));
        EXPECT_GE(refusals, 40);
    });
}

// Closed while a sweep runs, by its button, by Escape or by its close box, the window stops the
// sweep at once; a word typed in the drawing meanwhile waits for the sweep and then runs.
TEST(PerformanceChartsSessions, ClosingStopsTheSweepAndAWordTypedMeanwhileRunsAfterIt) {
    const struct {
        const char* how;
        std::function<void(PerformanceCharts&)> close;
    } ways[] = {{"Close Window", [](PerformanceCharts& f) { QTest::mouseClick(f.CloseWindow, Qt::LeftButton); }},
                {"Escape", [](PerformanceCharts& f) { QTest::keyClick(f.Altitude, Qt::Key_Escape); }},
                {"close box", [](PerformanceCharts& f) { f.close(); }}};
    for (const auto& way : ways) {
        runSession(way.how, [&](ProgramSession& s) {
            newDesign(s);
            s.run("SIDEVIEW");
            std::size_t full = 0, stopped = 0;
            std::string viewWhileSweeping;
            bool closedWhileRunning = false;
            s.dialog([&](QWidget& w) {
                auto& f = dynamic_cast<PerformanceCharts&>(w);
                QTest::mouseClick(f.UpdateCharts, Qt::LeftButton);
                full = plotted(f).size();
                QTimer pass;   // once in each event pass: acts once the sweep is past its first speed
                pass.setInterval(0);
                bool acted = false;
                QObject::connect(&pass, &QTimer::timeout, [&] {
                    if (acted || f.ProgressBar1->value() == 0) return;
                    acted = true;
                    way.close(f);
                    closedWhileRunning = !f.isVisible() && f.analysisRunning();
                    QTest::keyClicks(&s.view(), QStringLiteral("TOPVIEW"));
                    QTest::keyClick(&s.view(), Qt::Key_Return);
                    viewWhileSweeping = s.design()->current_view;
                });
                pass.start();
                QTest::mouseClick(f.UpdateCharts, Qt::LeftButton);
                pass.stop();
                stopped = plotted(f).size();
            });
            s.run("PERFORMANCECHARTS");
            EXPECT_TRUE(closedWhileRunning) << way.how;
            EXPECT_LT(stopped, full) << way.how;
            EXPECT_EQ(viewWhileSweeping, "SIDE") << way.how;
            EXPECT_EQ(s.design()->current_view, "TOP") << way.how;
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << way.how;
        });
    }
}

// A request to end the program (SIGTERM) while a sweep runs is made (a sweep changes nothing a
// recovery copy would lack) and stops the sweep at its next airspeed, saying so on its bar.
TEST(PerformanceChartsSessions, ASignalToEndStopsTheSweepFirst) {
    runSession("SIGTERM during a sweep", [](ProgramSession& s) {
        newDesign(s);
        std::size_t full = 0, stopped = 0;
        int ends = 0;
        QString bar;
        s.dialog([&](QWidget& w) {
            auto& f = dynamic_cast<PerformanceCharts&>(w);
            QTest::mouseClick(f.UpdateCharts, Qt::LeftButton);
            full = plotted(f).size();
            installTerminationSignals([&](int) { ++ends; });
            QTimer pass;
            pass.setInterval(0);
            bool raised = false;
            QObject::connect(&pass, &QTimer::timeout, [&] {
                if (raised || f.ProgressBar1->value() == 0) return;
                raised = true;
                ::raise(SIGTERM);
            });
            pass.start();
            QTest::mouseClick(f.UpdateCharts, Qt::LeftButton);
            pass.stop();
            stopped = plotted(f).size();
            bar = f.ProgressBar1->format();
            for (int i = 0; i < 20 && ends == 0; ++i) QCoreApplication::processEvents();
            installTerminationSignals();
        });
        s.run("PERFORMANCECHARTS");
        EXPECT_LT(stopped, full);
        EXPECT_EQ(bar, "Stopped");
        EXPECT_EQ(ends, 1);
    });
}

// Escape in a box of the open window leaves it as "Close Window" does: the entries stay.
TEST(PerformanceChartsSessions, EscapeLeavesTheWindowAsCloseWindowDoes) {
    runSession("Escape on the performance charts", [](ProgramSession& s) {
        newDesign(s);
        bool hidden = false;
        s.dialog([&](QWidget& w) {
            auto& f = dynamic_cast<PerformanceCharts&>(w);
            f.Altitude->setFocus();
            f.Altitude->setText("1234");
            QTest::keyClick(f.Altitude, Qt::Key_Escape);
            hidden = !f.isVisible();
        });
        s.run("PERFORMANCECHARTS");
        EXPECT_TRUE(hidden);
        std::string altitude;
        s.dialog([&](QWidget& w) { altitude = dynamic_cast<PerformanceCharts&>(w).Altitude->text().toStdString(); });
        s.run("PERFORMANCECHARTS");
        EXPECT_EQ(altitude, "1234");
    });
}
