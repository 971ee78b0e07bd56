// What the reports print, as a designer reads the pages the program hands to the browser: no
// figure the analysis did not find stands as one, and every figure says its unit.

#include "ComponentDialogs.h"
#include "ProgramSession.h"
#include "SessionScripts.h"
#include "WizardDesigns.h"

#include "FileContents.h"
#include "ReportTables.h"
#include "commands/SelectionCommands.h"
#include "core/text/ProgramServices.h"
#include "document/Components.h"
#include "document/drawing.h"
#include "sizing_wizard/AirplaneSizingWizard.h"
#include "trim_report/TrimReport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QUrl>

#include <filesystem>
#include <string>
#include <vector>

using session::ProgramSession;
using session::runSession;

namespace {

/// The page a report word hands to the browser.
std::filesystem::path reportOf(ProgramSession& s, const std::string& word) {
    std::filesystem::path shown;
    const Macros::DocumentOpener before = Macros::setDocumentOpener([&](const QUrl& url) {
        shown = url.toLocalFile().toStdString();
        return true;
    });
    s.run(word);
    Macros::setDocumentOpener(before);
    if (shown.empty()) s.fail(word + " handed no page to the browser");
    return shown;
}

/// The cells of the first row of any table whose first cell is label; empty when none is.
std::vector<std::string> rowOf(const testing_support::ReportTables& page, const std::string& label) {
    for (const auto& table : page.tables)
        for (const auto& row : table)
            if (!row.empty() && row[0] == label) return row;
    return {};
}

const std::vector<std::string> kCruiseFigures = {"Cruise Speed", "Range at Cruise", "Cruise Pitch Attitude",
                                                 "Cruise Elevator Setting"};

}  // namespace

// The wizard's design cruises faster than its analysis sweeps: the design check printed the top
// of the speed range as its "Cruise Speed" (120 knots), the range, attitude and elevator there,
// then said the cruise speed was outside the analysis range. Those rows now say so, and no advice
// is drawn from them.
TEST(ReportFiguresSessions, TheDesignCheckPrintsNoCruiseFigureTheAnalysisDidNotFind) {
    runSession("the design check of a design cruising beyond its sweeps", [](ProgramSession& s) {
        session::newDesign(s);
        const std::string summary = testing_support::readFile(reportOf(s, "DESIGNSUMMARY"));
        ASSERT_NE(summary.find("Outside analysis range.  Increase target cruise speed"), std::string::npos)
            << "the wizard's design now cruises within its sweeps: the case this test holds is gone";
        const std::filesystem::path file = reportOf(s, "DESIGNCHECKREPORT");
        const testing_support::ReportTables page = testing_support::readReportTables(file);
        for (const std::string& label : kCruiseFigures)
            EXPECT_EQ(rowOf(page, label), (std::vector<std::string>{label, "Outside analysis range"})) << label;
        const std::string text = testing_support::readFile(file);
        EXPECT_NE(text.find("The cruise speed was outside the analysis range."), std::string::npos);
        for (const char* advice : {"pitch angle at cruise", "elevator control input at cruise", "range criteria",
                                   "does not meet the target cruise speed"})
            EXPECT_EQ(text.find(advice), std::string::npos) << advice;
    });
}

namespace {

/// The first table whose first row begins with heading; fails the session when there is none.
const std::vector<std::vector<std::string>>& tableHeaded(ProgramSession& s, const testing_support::ReportTables& page,
                                                         const std::string& heading) {
    for (const auto& table : page.tables)
        if (!table.empty() && !table[0].empty() && table[0][0] == heading) return table;
    s.fail("no table headed \"" + heading + "\"");
}

/// Every cell of the row under the headings names a unit in brackets: "(knots)", "(-)".
void expectUnitRow(const std::vector<std::vector<std::string>>& table, const std::string& what) {
    ASSERT_GE(table.size(), 3u) << what;
    ASSERT_EQ(table[1].size(), table[0].size()) << what;
    for (std::size_t c = 0; c < table[1].size(); ++c) {
        const std::string& unit = table[1][c];
        EXPECT_TRUE(unit.size() > 2 && unit.front() == '(' && unit.back() == ')')
            << what << ": \"" << table[0][c] << "\" has the unit \"" << unit << "\"";
    }
}

}  // namespace

// The trim report's table gave "Airspeed 38.4", "Pitch Angle 14.05", "Elevator Deflection 4.424"
// with no unit anywhere on the page, and its "***" marks went unexplained; the aerodynamics
// report's table and the CG limits calculation's component tables gave columns of figures without
// units too. Under every heading of a column of figures stands its unit; the page tells the marks.
TEST(ReportFiguresSessions, EveryColumnOfFiguresSaysItsUnit) {
    runSession("the units of the reports' tables", [](ProgramSession& s) {
        session::newDesign(s);
        std::filesystem::path trim;
        const Macros::DocumentOpener before = Macros::setDocumentOpener([&](const QUrl& url) {
            trim = url.toLocalFile().toStdString();
            return true;
        });
        s.dialog([](QWidget& w) { dynamic_cast<TrimReport&>(w).GenerateReport->click(); }).run("TRIMREPORT");
        Macros::setDocumentOpener(before);
        ASSERT_FALSE(trim.empty()) << "no trim report was written";
        const testing_support::ReportTables trimPage = testing_support::readReportTables(trim);
        const auto& sweep = tableHeaded(s, trimPage, "Airspeed");
        expectUnitRow(sweep, "the trim report");
        EXPECT_EQ(std::vector<std::string>(sweep[1].begin(), sweep[1].begin() + 3),
                  (std::vector<std::string>{"(knots)", "(deg)", "(deg)"}));
        bool marked = false;
        for (std::size_t r = 2; r < sweep.size(); ++r) marked = marked || sweep[r][0].starts_with("***");
        ASSERT_TRUE(marked) << "the wizard's design trims at every speed of its sweep: the marks are not shown";
        EXPECT_NE(testing_support::readFile(trim).find("*** marks an airspeed at which the design does not trim"),
                  std::string::npos);

        expectUnitRow(tableHeaded(s, testing_support::readReportTables(reportOf(s, "AEROREPORT")), "Pitch Angle"),
                      "the aerodynamics report");
        const testing_support::ReportTables limits = testing_support::readReportTables(reportOf(s, "CGLIMITSREPORT"));
        int components = 0;
        for (const auto& table : limits.tables) {
            if (table.empty() || table[0].empty() || table[0][0] != "Component") continue;
            ++components;
            for (std::size_t c = 1; c < table[1].size(); ++c)
                EXPECT_FALSE(table[1][c].empty()) << "the CG limits calculation's \"" << table[0][c] << "\"";
        }
        EXPECT_EQ(components, 2);
    });
}

// What the open design computes with is what its file holds: the Weight & Balance report reads
// alike, to its last digit, before SAVEAS and after OPEN. The glider in inches lays its cabin's
// front (the "Electrical" station) at 26.675 in, on a rounding boundary of the report's two
// decimals; a MOVE of a seat read the cabin back from the drawing a few ulps off what its block
// kept (26.67 before the save, 26.68 after OPEN). The seats' places come from the drawing divided
// by its scale, which the design held in more digits than its file ("Crew and Passengers" 73.18,
// then 73.17).
TEST(ReportFiguresSessions, TheWeightAndBalanceReportReadsAlikeBeforeSaveAndAfterOpen) {
    runSession("a glider in inches, its seats moved, saved and opened", [](ProgramSession& s) {
        for (const session::WizardDesign& design : session::wizardDesigns())
            if (design.length == "in") session::newWizardDesign(s, design);
        ASSERT_TRUE(s.design() && s.design()->Cabin) << "no glider in inches with a cabin";
        // as its file holds it: the design computes with its stored numbers
        session::saveAsAndReopen(s, s.folder() / "glider.dxf");
        const struct {
            const char* view;
            const char* by;
        } steps[] = {{"TOP", "1,0"}, {"TOP", "0,0.5"}, {"TOP", "-1,-0.5"}, {"SIDE", "0,0.5"}, {"SIDE", "0.3,-0.5"}};
        int saved = 0;
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.view) + " view: MOVE of a seat by " + step.by);
            s.run(std::string(step.view) + "VIEW");
            drawing& design = *s.design();
            cad::Entity* seat = session::entityOf(design, s.document(), design.Cabin.get(), std::string(step.view) + "-");
            ASSERT_TRUE(seat);
            s.act("select a seat", [&] { Actions::selectEntity(seat); });
            s.type("0,0").type(step.by).run("MOVE");
            s.run("CANCEL");
            // every figure; the file's name is the save's own
            const auto figures = [&] {
                testing_support::ReportTables page = testing_support::readReportTables(reportOf(s, "WEIGHTANDBALANCEREPORT"));
                for (auto& table : page.tables)
                    std::erase_if(table, [](const std::vector<std::string>& row) { return !row.empty() && row[0] == "File Name:"; });
                return page;
            };
            const testing_support::ReportTables before = figures();
            ASSERT_FALSE(rowOf(before, "Electrical").empty()) << "the report has no Electrical row";
            session::saveAsAndReopen(s, s.folder() / ("saved" + std::to_string(++saved) + ".dxf"));
            ASSERT_TRUE(s.design() && s.design()->Cabin);
            EXPECT_EQ(figures().tables, before.tables);
        }
    });
}
