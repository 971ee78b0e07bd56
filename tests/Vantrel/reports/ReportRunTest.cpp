// The way every report of a design is written: the entry, the "n/a" cells and
// the message when the page cannot be written.
#include "DesignReportFixture.h"
#include "files/WriteAll.h"
#include "reports/AircraftAeroReport.h"
#include "reports/DesignCheckReport.h"
#include "reports/DragBreakdownReport.h"
#include "reports/GeometryReport.h"
#include "reports/ReportClass.h"
#include "reports/ReportRun.h"
#include "reports/ReportValues.h"
#include "reports/SummaryReport.h"
#include "reports/WeightAndBalanceReport.h"
#include "reports/WeightComparisonReport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

namespace fs = std::filesystem;
using report_test::Page;

namespace {

// Runs the shared path by which a design report is written, and checks the page or the message
// that results. The first test covers only the conversion of numbers to cell text. The others pass
// a design, or none, to a generator and then look at three things: the report file, the list of
// pages opened and the message boxes shown. A written page is read back as headings and rows,
// while a failed one has to leave no file and one box. This title serves as the page heading, the
// key to the file's path and part of the error message.
const std::string title = "Design Check Report";

}  // namespace

// A quotient must be finite to be printed. A zero denominator of either sign gives "n/a", and so
// does 1e300 / 1e-300, whose result overflows a double. A zero numerator over 5 is still a real
// value and prints "0.0".
TEST(ReportValues, WhatADesignCannotGiveIsNotAvailable) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double numerator, denominator;
        const char* text;
    } cases[] = {{3.0, 2.0, "1.5"}, {-3.0, 2.0, "-1.5"}, {0.0, 5.0, "0.0"}, {1.0, 0.0, "n/a"},
                 {0.0, 0.0, "n/a"}, {-1.0, -0.0, "n/a"}, {1e300, 1e-300, "n/a"}, {inf, 1.0, "n/a"}};
    for (const auto& c : cases)
        EXPECT_EQ(reports::numberText(reports::quotient(c.numerator, c.denominator)), c.text)
            << c.numerator << " / " << c.denominator;
    EXPECT_EQ(reports::numberText(reports::finite(std::nan(""))), "n/a");
    // 0.3048 m is exactly one foot, so the converted text is "1.", without a unit.
    EXPECT_EQ(reports::numberText(reports::Value(0.3048), "m", "ft"), "1.");
    EXPECT_EQ(reports::numberText(std::nullopt, "m", "ft"), "n/a");
    EXPECT_EQ(reports::numberText(reports::Value(1.0), "m", "kg"), "n/a") << "no conversion between kinds";
}

// A null design ends the run before the section writer is called, with neither a file nor a
// message box.
TEST_F(DesignReport, NoDesignNoPage) {
    bool wrote = false;
    reports::generateReport(nullptr, title, [&](ReportClass&, drawing&) { wrote = true; });
    EXPECT_FALSE(wrote);
    EXPECT_FALSE(fs::exists(reportFile(title)));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(boxes.shown().empty());
}

// Brought up to date first, the design's texts as typed, the sections between the design
// table and the end of the page, "n/a" rows shaped as the rows they stand for; shown once.
TEST_F(DesignReport, ThePageOfADesign) {
    // These characters have a meaning in HTML, so they read back unchanged only if the page
    // escapes them.
    d->params.AircraftName = "A<B&C";
    d->params.Designer = "\"Office\"";
    doc->setFileName("/designs/a>b.dxf");
    int resyncs = 0;
    // The count is checked inside the writer, which proves the order: exactly one resync has
    // finished by the time the sections are written.
    d->ResyncDone.connect([&] { ++resyncs; });
    reports::generateReport(d, title, [&](ReportClass& report, drawing& draw) {
        EXPECT_EQ(&draw, d);
        EXPECT_EQ(resyncs, 1) << "the design is read from its views before the report";
        report.writeSubHeading("Check");
        report.startTable(true);
        reports::writeEntry(report, "Length", 1.5, "m", UnitSystems::user_length);
        reports::writeEntry(report, "Unknown Length", std::nullopt, "m", UnitSystems::user_length);
        reports::writeEntry(report, "Ratio", 2.0, "", "");
        reports::writeEntry(report, "Unknown Ratio", std::nullopt, "", "");
        report.finishTable();
    });
    const Page page = shownPage(title);
    // Stops the test here if blocks are missing, since the lines below index into them.
    ASSERT_GE(page.blocks.size(), 5u);
    EXPECT_EQ(page.blocks[0].text, "Vantrel");
    EXPECT_EQ(page.blocks[1].text, title);
    const std::vector<report_test::Row>& info = page.blocks[2].rows;
    ASSERT_EQ(info.size(), 4u);
    EXPECT_EQ(info[0][1].text, "A<B&C");
    EXPECT_EQ(info[1][1].text, "\"Office\"");
    EXPECT_EQ(info[3][1].text, "/designs/a>b.dxf");
    EXPECT_EQ(page.headings(), std::vector<std::string>{"Check"});
    using Cells = std::vector<std::string>;
    // 1.5 / 0.3048 = 4.921, so a value with a unit fills two cells after its label.
    EXPECT_EQ(page.row("Check", "Length"), (Cells{"Length", "1.5 m", "4.921 ft"}));
    EXPECT_EQ(page.row("Check", "Unknown Length"), (Cells{"Unknown Length", "n/a", "n/a"}));
    // Without a unit there is one value cell. The space that separates number and unit stays after
    // "2.", but "n/a" has none.
    EXPECT_EQ(page.row("Check", "Ratio"), (Cells{"Ratio", "2. "}));
    EXPECT_EQ(page.row("Check", "Unknown Ratio"), (Cells{"Unknown Ratio", "n/a"}));
}

// A temporary folder that is not the user's own: the message, no sections, nothing shown.
TEST_F(DesignReport, APageThatCannotBeWrittenIsSaidSo) {
    fs::create_directory(tmp.path() / "elsewhere");
    // The link's target exists and is empty, so a writer that followed the link would leave
    // something there for the last check to find.
    fs::create_directory_symlink(tmp.path() / "elsewhere", privateFolder());
    bool wrote = false;
    reports::generateReport(d, title, [&](ReportClass&, drawing&) { wrote = true; });
    EXPECT_FALSE(wrote);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(boxes.shown().size(), 1u);
    const std::string& text = boxes.shown()[0].text;
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(text.rfind("The Design Check Report could not be written: ", 0), 0u) << text;
    EXPECT_NE(text.find("DesignCheckReport.htm"), std::string::npos) << text;
    EXPECT_TRUE(fs::is_empty(tmp.path() / "elsewhere"));
}

// The disk fills while a page is written, at its head, in its design table, in its body or
// at its tail: every report says so in one box naming the page and the reason, leaves no
// page, shows nothing, and is written and shown once there is room again.
TEST_F(DesignReport, APageOnAFullDiskIsSaidSoAndLeavesNothing) {
    sizedDefaultDesign();
    const struct {
        void (*generate)(drawing*);
        const char* title;
    } reportsOfTheDesign[] = {{DesignCheckReport::generateDesignCheckReport, "Design Check Report"},
                              {DragBreakdown::generateDragBreakdownReport, "Drag Breakdown Report"},
                              {GeometryReport::generateGeometryReport, "Geometry Report"},
                              {SummaryReport::generateSummaryReport, "Summary Report"},
                              {WeightAndBalanceReport::generateWeightAndBalanceReport, "Weight and Balance Report"},
                              {WeightAndBalanceReport::generateCGLimitsBreakdownReport, "CG Limits Calculation Report"},
                              {WeightComparisonReport::generateWeightComparisonReport,
                               "Weight Estimate Comparison Report"},
                              {AircraftAeroReport::generateAircraftAeroReport, "Aircraft Aerodynamics Report"}};
    for (const auto& r : reportsOfTheDesign) {
        r.generate(d);
        shownPage(r.title);
        // The full page's size sets where the later writes fail. For a page of 6000 bytes the
        // limits are 0, 400, 3000 and 5992, the last cutting off only the final 8 bytes.
        const std::uintmax_t size = fs::file_size(reportFile(r.title));
        for (const std::uintmax_t room : {std::uintmax_t{0}, std::uintmax_t{400}, size / 2, size - 8}) {
            {
                // The failure lasts as long as this object, so the inner block ends it before the
                // checks and the next run.
                const files::testing::InjectedWriteFailure full(ENOSPC, room);
                r.generate(d);
            }
            ASSERT_EQ(boxes.shown().size(), 1u) << r.title << ", room for " << room;
            EXPECT_EQ(boxes.shown()[0].text, std::string("The ") + r.title + " could not be written: The file \"" +
                                                 reportFile(r.title).string() +
                                                 "\" could not be written: No space left on device.")
                << room;
            // In the first round the page from the successful run was still there, so a failed
            // write must also not leave the older page behind.
            EXPECT_FALSE(fs::exists(reportFile(r.title))) << r.title << ", room for " << room;
            EXPECT_TRUE(opened.empty()) << r.title;
            // Each round expects exactly one box, so the earlier ones must go.
            boxes.clear();
        }
        r.generate(d);
        shownPage(r.title);
    }
}
