// The HTML report writer: the file's name, folder, lines and bytes.
#include "FileContents.h"
#include "PythonScript.h"
#include "TempFolder.h"
#include "WithEnvironmentVariable.h"
#include "core/errors/VtError.h"
#include "core/settings/UnitSystems.h"
#include "core/text/ProgramServices.h"
#include "reports/ReportClass.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testing_support::TempFolder;
using testing_support::WithEnvironmentVariable;

namespace {

/// Reports go to a private folder below a temporary TMPDIR.
class Reports : public ::testing::Test {
protected:
    // The folder's name carries the user's numeric id, so the tests must build it in the same way
    // to find what the writer produced under TMPDIR.
    fs::path privateFolder() const { return tmp.path() / ("vantrel-" + std::to_string(::getuid())); }
    std::vector<std::string> lines(const fs::path& file) const {
        const std::string bytes = testing_support::readFile(file);
        std::vector<std::string> out;
        // Text after the last CR LF leaves start short of the end, and the check below fails. A
        // bare LF does not split a line; it stays inside the text and shows up when lines are
        // compared.
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
            out.push_back(bytes.substr(start, end - start));
        EXPECT_EQ(start, bytes.size()) << "every line ends in CR LF";
        return out;
    }
    // The order of these two members matters: tmpdir is initialized from tmp.path(), so the folder
    // must exist first. Destruction runs the other way round, so the variable's guard goes before
    // the folder.
    TempFolder tmp;
    WithEnvironmentVariable tmpdir{"TMPDIR", tmp.path().string()};
};

}  // namespace

// The worked example of a summary report: its 33 lines, named without the title's blanks.
TEST_F(Reports, SummaryExample) {
    // The unit is a static setting shared by the whole program, so it is set before the entries
    // below pass it as their second unit.
    UnitSystems::user_length = "ft";
    ReportClass report;
    report.initialize("Summary Report");
    report.designInfo("Trainer", "Design office", "4/2/2004", "C:\\Designs\\Trainer.dwg");
    report.writeSubHeading("External Dimensions");
    // The argument true asks for the header row with Parameter, SI Units and User Units.
    report.startTable(true);
    // The value is given in metres and converted for the second cell: 7.5 / 0.3048 = 24.606, shown
    // as 24.61 ft. In the same way 2.25 m becomes 7.382 ft.
    report.writeDoubleEntry("Fuselage Length", 7.5, "m", UnitSystems::user_length);
    report.writeDoubleEntry("Wheel Track", 2.25, "m", UnitSystems::user_length);
    report.finishTable();
    // Closing writes the final line of the page, so the file is read after this call.
    report.closeReport();

    const fs::path file = privateFolder() / "SummaryReport.htm";
    EXPECT_EQ(report.fileName(), file.string());
    const std::vector<std::string> expected = {
        "<HTML>", "<HEAD>", "<TITLE>Summary Report</TITLE>",
        "<META http-equiv=\"content-type\" content=\"text/html\">",
        "<META http-equiv=\"charset\"      content=\"iso-8859-1\">", "<META charset=\"iso-8859-1\">", "</HEAD>",
        "<BODY>", "<H1>Vantrel</H1>", "<H2>Summary Report</H2>", "<TABLE>",
        "<TR><TD ALIGN=RIGHT>Design Name:</TD><TD>Trainer</TD></TR>",
        "<TR><TD ALIGN=RIGHT>Designer:</TD><TD>Design office</TD></TR>",
        "<TR><TD ALIGN=RIGHT>Design Date:</TD><TD>4/2/2004</TD></TR>",
        "<TR><TD ALIGN=RIGHT>File Name:</TD><TD>C:\\Designs\\Trainer.dwg</TD></TR>", "</TABLE>",
        "<H3>External Dimensions</H3>", "<TABLE cellspacing=15>", "<TR>", "<TH ALIGN=RIGHT>Parameter</TH>",
        "<TH ALIGN=CENTER>SI Units</TH>", "<TH ALIGN=CENTER>User Units</TH>", "</TR>",
        "<TR><TD ALIGN=RIGHT>Fuselage Length</TD>", "<TD ALIGN=CENTER>7.5 m</TD>", "<TD ALIGN=CENTER>24.61 ft</TD>",
        "</TR>", "<TR><TD ALIGN=RIGHT>Wheel Track</TD>", "<TD ALIGN=CENTER>2.25 m</TD>",
        "<TD ALIGN=CENTER>7.382 ft</TD>", "</TR>", "</TABLE>", "</BODY></HTML>"};
    EXPECT_EQ(lines(file), expected);

    struct stat st {};
    ASSERT_EQ(::stat(privateFolder().c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions, which must let the owner in and
    // nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Rows whose unit names are missing, cells without a format, counts and markup the caller passes.
TEST_F(Reports, RowShapes) {
    ReportClass report;
    report.initialize("Weight and Balance Report");
    // With no user unit the row has one value cell, and the blank before the absent unit remains:
    // "0.5 ".
    report.writeDoubleEntry("Ratio", 0.5, "", "");
    // Here the first pair has no user unit but gets an empty cell, so the second pair stays in its
    // own columns. 3 m becomes 9.843 ft.
    report.writeDualDoubleEntry("Pair", 2.0, "m", "", 3.0, "m", "ft");
    report.writeHeaderCell("", "H");
    // Cell writers pass markup through unchanged, so a caller with text from the user has to
    // escape it first. The empty format leaves the blank in "<TD >".
    report.writeDataCell("", "<B>D</B>");
    report.writeLongEntry("Seats", -4);
    report.writeDualStringEntry("Text", "a", "b");
    // With false the header row is left out, so neither "Empty" nor "Gross" appears on the page.
    report.startDualTable("Empty", "Gross", false);
    report.closeReport();
    const std::vector<std::string> got = lines(privateFolder() / "WeightandBalanceReport.htm");
    // The first ten lines are the fixed page head, from <HTML> to the <H2> title, which
    // SummaryExample checks.
    const std::vector<std::string> body(got.begin() + 10, got.end());
    const std::vector<std::string> expected = {
        "<TR><TD ALIGN=RIGHT>Ratio</TD>", "<TD ALIGN=CENTER>0.5 </TD>", "</TR>",
        "<TR><TD ALIGN=RIGHT>Pair</TD>", "<TD ALIGN=CENTER>2. m</TD>", "<TD></TD>", "<TD ALIGN=CENTER>3. m</TD>",
        "<TD ALIGN=CENTER>9.843 ft</TD>", "</TR>", "<TH >H</TH>", "<TD ><B>D</B></TD>",
        "<TR><TD ALIGN=RIGHT>Seats</TD>", "<TD ALIGN=CENTER>-4</TD></TR>", "<TR><TD ALIGN=RIGHT>Text</TD>",
        "<TD ALIGN=CENTER>a</TD><TD></TD>", "<TD ALIGN=CENTER>b</TD><TD></TD>", "</TR>", "<TABLE cellspacing=15>",
        "</BODY></HTML>"};
    EXPECT_EQ(body, expected);
}

// What the user typed cannot break the page, and the bytes match the declared character set.
TEST_F(Reports, DesignTextIsEscapedAndWrittenInWindows1252) {
    ReportClass report;
    report.initialize("Geometry Report");
    report.designInfo("A<B&C", "Zoë \"Z\"", "", "/home/z/a>b.dxf");
    report.closeReport();
    // The raw bytes are searched, since the point is the encoding: the two UTF-8 bytes of ë must
    // have become the single byte EB.
    const std::string bytes = testing_support::readFile(privateFolder() / "GeometryReport.htm");
    EXPECT_NE(bytes.find("<TD>A&lt;B&amp;C</TD>"), std::string::npos);
    EXPECT_NE(bytes.find("<TD>Zo\xEB &quot;Z&quot;</TD>"), std::string::npos);
    EXPECT_NE(bytes.find("<TD>/home/z/a&gt;b.dxf</TD>"), std::string::npos);
    EXPECT_EQ(ReportClass::escapeHtml("plain 1.5"), "plain 1.5");
}

// A letter the code page lacks is written as a character reference in the page's text, the
// design's name and its file name alike, and as its code in a string of the graph's script,
// which reads no references; what the code page holds stays one byte.
TEST_F(Reports, LettersBeyondTheCodePageAreWrittenAsTheirCodes) {
    ReportClass report;
    report.initialize("Geometry Report");
    // The literals are split before the 4 because a hex escape takes in every hex digit that
    // follows. The name mixes a letter the code page has (C5) with one it lacks (U+03A8, decimal
    // 936); the designer's text does the same with the euro sign (80) and U+1F600, decimal 128512.
    report.designInfo("Ente \xC3\x85sa \xCE\xA8" "4", "\xE2\x82\xAC \xF0\x9F\x98\x80", "",
                      "/home/z/Ente \xC3\x85sa \xCE\xA8" "4.dxf");
    // The curly quotes exist in the code page as 93 and 94, while the Cyrillic letter between them
    // does not and becomes reference 1046.
    report.writeSubHeading("\xE2\x80\x9C\xD0\x96\xE2\x80\x9D");
    report.startGraph("G", "\xCE\xA8 chart", "x", "y", 100, 80);
    report.addGraphPoint("\xCE\xA8\xF0\x9F\x98\x80", 1.0, 2.0, true);
    report.endGraph();
    report.closeReport();
    const std::string bytes = testing_support::readFile(privateFolder() / "GeometryReport.htm");
    EXPECT_NE(bytes.find("<TD>Ente \xC5sa &#936;4</TD>"), std::string::npos);
    EXPECT_NE(bytes.find("<TD>\x80 &#128512;</TD>"), std::string::npos);
    EXPECT_NE(bytes.find("<TD>/home/z/Ente \xC5sa &#936;4.dxf</TD>"), std::string::npos);
    EXPECT_NE(bytes.find("<H3>\x93&#1046;\x94</H3>"), std::string::npos);
    // In the script the string is closed, joined to ChrW and opened again, which leaves an empty
    // "" where the letter comes first. U+1F600 does not fit in one 16-bit unit, so it takes two
    // calls with its surrogate halves, 55357 and 56832.
    EXPECT_NE(bytes.find(".header.Text.Add (\"\" & ChrW(936) & \" chart\")"), std::string::npos);
    EXPECT_NE(bytes.find("s.Title =\"\" & ChrW(936) & \"\" & ChrW(55357) & \"\" & ChrW(56832) & \"\""),
              std::string::npos);
    // The same chart title is also drawn as text in the page's SVG, and there it uses a character
    // reference.
    EXPECT_NE(bytes.find(">&#936; chart</text>"), std::string::npos);
    // Encoders commonly put a question mark in place of a letter they cannot write, and nothing
    // else on this page contains one.
    EXPECT_EQ(bytes.find('?'), std::string::npos);
}

// A second report of the same title replaces the first; the desktop gets the file's path.
TEST_F(Reports, RewrittenAndHandedToTheDesktop) {
    // Each report lives for one pass of the loop, so the first is closed and destroyed before the
    // second opens the same file name.
    for (const char* name : {"First", "Second"}) {
        ReportClass report;
        report.initialize("Drag Breakdown Report");
        report.designInfo(name, "", "", "");
        report.closeReport();
    }
    const std::string bytes = testing_support::readFile(privateFolder() / "DragBreakdownReport.htm");
    EXPECT_EQ(bytes.find("First"), std::string::npos);
    EXPECT_NE(bytes.find("Second"), std::string::npos);

    std::vector<QUrl> opened;
    // The opener is shared by the whole program and the lambda refers to a local vector. The
    // previous one is put back before the assertions, because a failed ASSERT returns at once and
    // would leave the lambda installed with a dangling reference.
    const Macros::DocumentOpener previous = Macros::setDocumentOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    ReportClass report;
    report.initialize("Drag Breakdown Report");
    report.closeReport();
    report.displayReport();
    Macros::setDocumentOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toLocalFile().toStdString(), (privateFolder() / "DragBreakdownReport.htm").string());
}

// A temporary folder someone else could have put in place: no report, a clear error.
TEST_F(Reports, NoPrivateFolderNoReport) {
    const fs::path elsewhere = tmp.path() / "elsewhere";
    fs::create_directory(elsewhere);
    // The expected folder name exists but is a link to another directory. A check that follows
    // links would see an ordinary folder owned by the same user, so the link itself has to be
    // noticed.
    fs::create_directory_symlink(elsewhere, privateFolder());
    ReportClass report;
    try {
        report.initialize("Summary Report");
        // FAIL returns from the test rather than throwing a VtError, so the handler below sees
        // just the refusal. An exception of another type passes through and fails the test.
        FAIL() << "initialize wrote into a folder it does not own";
    } catch (const VtError& e) {
        EXPECT_NE(std::string(e.what()).find("SummaryReport.htm"), std::string::npos) << e.what();
    }
    // Throwing is not enough: nothing may have been created through the link before the refusal.
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

namespace {

/// The lines of a file without its drawings (each from "<svg" to "</svg>"), and where each drawing began.
std::vector<std::string> withoutDrawings(const std::vector<std::string>& all, std::vector<std::size_t>* at = nullptr) {
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& l : all) {
        if (l.rfind("<svg", 0) == 0) {
            inside = true;
            // The position is an index into the lines that are kept, so it names the line after
            // the removed drawing, and the one before it is at - 1.
            if (at) at->push_back(out.size());
        }
        if (!inside) out.push_back(l);
        // The flag is cleared after the line has been dealt with, so the closing tag is dropped
        // with its drawing.
        if (l == "</svg>") inside = false;
    }
    return out;
}

/// Two graphs, the first started again: the report the tests below read.
void writeGraphs(ReportClass& report) {
    report.initialize("Aircraft Performance Report");
    report.startGraph("Power", "Power <Required>", "Airspeed (knots)", "Power (hp)", 600, 400);
    // There are four x values and five y values; the extra 7.0 is ignored. The value 1e-5 tests
    // how the script writes an exponent. The last two arguments ask for markers without a line.
    report.addGraphSeries("Required", {40.0, 60.5, 80.0, 100.0}, {30.0, 25.25, 1e-5, 42.0, 7.0}, true, false);
    // The second point has no x. It is left out, and the third keeps index 2 and does not move up
    // to 1. The quotes in the name must be doubled in the script.
    report.addGraphSeries("Thrust \"net\"", {40.0, std::nan(""), 100.0}, {90.0, 95.0, 99.0}, false, true);
    report.addGraphPoint("Cruise", 75.0, 60.0, true);
    report.endGraph();
    report.startGraph("Climb_2", "Climb", "", "", 300, 200);
    report.addGraphSeries("Rate", {-1.5, 2.5}, {-0.001, 0.004}, true, true);
    report.endGraph();
    // Using the name Power again is allowed. It produces a second element with the same ID, and
    // the page-load script calls InitPower twice.
    report.startGraph("Power", "Power", "x", "y", 100, 100);
    report.endGraph();
    report.closeReport();
}

}  // namespace

// The chart element, its set-up script and the page-load script, line by line as the format has them.
TEST_F(Reports, GraphLines) {
    ReportClass report;
    writeGraphs(report);
    std::vector<std::size_t> drawings;
    const std::vector<std::string> all = lines(privateFolder() / "AircraftPerformanceReport.htm");
    const std::vector<std::string> got = withoutDrawings(all, &drawings);
    const std::vector<std::string> body(got.begin() + 10, got.end());
    // These 21 lines open any graph. From index 6 on they are settings that differ between graphs
    // just in name and texts, so the second graph's expected lines are made from them below.
    const std::vector<std::string> power = {
        "<OBJECT ID=\"Power\"",
        " WIDTH=600 HEIGHT=400",
        "CLASSID=\"CLSID:00000000-0000-0000-0000-000000000000\"",
        "></OBJECT>",
        "<SCRIPT LANGUAGE=\"VBScript\">",
        "Sub InitPower()",
        "  Power.Environment.IEPrintWithPage=True",
        "  Power.header.Text.Clear",
        "  Power.header.Text.Add (\"Power <Required>\")",
        "  Power.header.Font.Bold = True",
        "  Power.header.Font.Color = vbBlack",
        "  Power.header.Font.Size = 12",
        "  Power.axis.left.title.caption = \"Power (hp)\"",
        "  Power.axis.bottom.title.caption = \"Airspeed (knots)\"",
        "  Power.axis.bottom.labels.style = 2",
        "  Power.legend.legendStyle = 1",
        "  Power.panel.bevelOuter = 0",
        "  Power.panel.bevelInner = 0",
        "  Power.panel.color = rgb(255, 255, 255)",
        "  Power.walls.visible = False",
        "  Power.aspect.view3d = False"};
    std::vector<std::string> expected = power;
    // A series indents its colour line by three blanks and labels its points by index, while a
    // single point indents by two and uses its own name as the label.
    const std::vector<std::string> rest = {
        "  Power.AddSeries(0)",
        "  set s = Power.Series(Power.SeriesCount - 1)",
        "  s.Title =\"Required\"",
        "  s.asLine.Pointer.Visible = True",
        "  s.asLine.LinePen.Visible = False",
        "   clSeriesColor = 536870912",
        "  s.AddXY 40, 30, \"0\", clSeriesColor",
        "  s.AddXY 60.5, 25.25, \"1\", clSeriesColor",
        "  s.AddXY 80, 1E-05, \"2\", clSeriesColor",
        "  s.AddXY 100, 42, \"3\", clSeriesColor",
        // Neither optional line; the point without a number is left out, the others keep their index.
        "  Power.AddSeries(0)",
        "  set s = Power.Series(Power.SeriesCount - 1)",
        "  s.Title =\"Thrust \"\"net\"\"\"",
        "   clSeriesColor = 536870912",
        "  s.AddXY 40, 90, \"0\", clSeriesColor",
        "  s.AddXY 100, 99, \"2\", clSeriesColor",
        "  Power.AddSeries(0)",
        "  set s = Power.Series(Power.SeriesCount - 1)",
        "  s.Title =\"Cruise\"",
        "  s.asLine.Pointer.Visible = True",
        "  clSeriesColor = 536870912",
        "  s.AddXY 75, 60, \"Cruise\", clSeriesColor",
        "end sub",
        "</SCRIPT>",
        "",
        "<OBJECT ID=\"Climb_2\"",
        " WIDTH=300 HEIGHT=200",
        "CLASSID=\"CLSID:00000000-0000-0000-0000-000000000000\"",
        "></OBJECT>",
        "<SCRIPT LANGUAGE=\"VBScript\">",
        "Sub InitClimb_2()"};
    expected.insert(expected.end(), rest.begin(), rest.end());
    const std::size_t climbSettings = expected.size();
    expected.insert(expected.end(), power.begin() + 6, power.end());
    for (std::size_t i = climbSettings; i < expected.size(); ++i) {
        std::string& l = expected[i];
        // Each setting starts with two blanks and the five letters of Power, which are replaced by
        // the second graph's name. The texts are then exchanged in the next loop, with the axis
        // titles becoming empty strings.
        l.replace(2, 5, "Climb_2");
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"Power <Required>\"", "\"Climb\""},
                                       {"\"Power (hp)\"", "\"\""}, {"\"Airspeed (knots)\"", "\"\""}})
            if (const auto at = l.find(from); at != std::string::npos) l.replace(at, from.size(), to);
    }
    const std::vector<std::string> tail = {
        "  Climb_2.AddSeries(0)",
        "  set s = Climb_2.Series(Climb_2.SeriesCount - 1)",
        "  s.Title =\"Rate\"",
        "  s.asLine.Pointer.Visible = True",
        "   clSeriesColor = 536870912",
        "  s.AddXY -1.5, -0.001, \"0\", clSeriesColor",
        "  s.AddXY 2.5, 0.004, \"1\", clSeriesColor",
        "end sub",
        "</SCRIPT>",
        "",
        "<OBJECT ID=\"Power\"",
        " WIDTH=100 HEIGHT=100"};
    expected.insert(expected.end(), tail.begin(), tail.end());
    ASSERT_GT(body.size(), expected.size() + 15);
    EXPECT_EQ(std::vector<std::string>(body.begin(), body.begin() + expected.size()), expected);
    EXPECT_EQ(body[expected.size() + 6], "  Power.header.Text.Add (\"Power\")");
    const std::vector<std::string> end = {"end sub",       "</SCRIPT>",     "",         "<SCRIPT LANGUAGE=\"VBScript\">",
                                          "Sub Window_OnLoad()", "  InitPower", "  InitClimb_2", "  InitPower",
                                          "End Sub",       "</SCRIPT>",     "</BODY></HTML>"};
    // The page-load script is compared from the back, so the third graph's remaining lines need
    // not be listed. Its calls follow the order in which the graphs were started.
    EXPECT_EQ(std::vector<std::string>(body.end() - end.size(), body.end()), end);
    // Each drawing follows the empty line that ends its graph.
    ASSERT_EQ(drawings.size(), 3u);
    for (std::size_t at : drawings) EXPECT_EQ(got[at - 1], "");
    // More than 30 lines must have been removed as drawings, so the comparison above cannot pass
    // on a page with hardly any drawing in it.
    EXPECT_EQ(all.size() - got.size() > 30, true);
}

// What a browser finds: the chart elements, the page-load script and drawings that put every
// point where their axes' labels say it belongs.
TEST_F(Reports, GraphsAsABrowserReadsThem) {
    ReportClass report;
    writeGraphs(report);
    const auto read = testing_support::runPythonScript(REPORTS_TEST_SCRIPTS "/read_graphs.py",
                                                       {report.fileName()}, tmp.path() / "graphs.txt");
    ASSERT_EQ(read.status, 0) << read.output;
    // Required has 4 markers and no line, and Thrust has 2 of its 3 points and no markers. The
    // third graph was given no series and lists none. Names appear with plain < and quotes because
    // the reader has already undone the escaping.
    const std::string expected =
        "object Power 600 400 CLSID:00000000-0000-0000-0000-000000000000\n"
        "object Climb_2 300 200 CLSID:00000000-0000-0000-0000-000000000000\n"
        "object Power 100 100 CLSID:00000000-0000-0000-0000-000000000000\n"
        "onload InitPower InitClimb_2 InitPower\n"
        "svg 600 400\nheader Power <Required>\nx-title Airspeed (knots)\ny-title Power (hp)\n"
        "legend Required\nlegend Thrust \"net\"\nlegend Cruise\n"
        "series Required points 4 line 0 markers 4 fits\n"
        "series Thrust \"net\" points 2 line 1 markers 0 fits\n"
        "series Cruise points 1 line 1 markers 1 fits\n"
        "svg 300 200\nheader Climb\nx-title \ny-title \nlegend Rate\n"
        "series Rate points 2 line 1 markers 2 fits\n"
        "svg 100 100\nheader Power\nx-title x\ny-title y\n";
    EXPECT_EQ(read.output, expected);
}

// Misuse is refused before anything is written, and the report goes on.
TEST_F(Reports, GraphMisuse) {
    ReportClass report;
    report.initialize("Geometry Report");
    // The calls run in order with no graph open. Had one of the refused startGraph calls opened a
    // graph, the start of "A" after the loop would throw.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"a series outside a graph", [&] { report.addGraphSeries("A", {1.0}, {1.0}, true, true); }},
        {"a point outside a graph", [&] { report.addGraphPoint("A", 1.0, 1.0, true); }},
        {"an end outside a graph", [&] { report.endGraph(); }},
        {"a name with a blank", [&] { report.startGraph("A B", "", "", "", 10, 10); }},
        {"a name with a quote", [&] { report.startGraph("A\"", "", "", "", 10, 10); }},
        {"an empty name", [&] { report.startGraph("", "", "", "", 10, 10); }},
        {"no width", [&] { report.startGraph("A", "", "", "", 0, 10); }}};
    for (const auto& [what, call] : cases) EXPECT_THROW(call(), VtError) << what;
    report.startGraph("A", "", "", "", 10, 10);
    // Too few y values are refused, although writeGraphs shows that too many are accepted. Neither
    // this error nor the nested start closes graph A, so endGraph still succeeds.
    EXPECT_THROW(report.addGraphSeries("S", {1.0, 2.0}, {1.0}, true, true), VtError);
    EXPECT_THROW(report.startGraph("B", "", "", "", 10, 10), VtError);
    report.endGraph();
    report.closeReport();
    const std::vector<std::string> got = withoutDrawings(lines(privateFolder() / "GeometryReport.htm"));
    const std::vector<std::string> body(got.begin() + 10, got.end());
    // The sum is 21 opening lines, 3 that end the graph, 5 of page-load script and the closing
    // line. An exact size shows that the refused calls wrote nothing. Index 21 + 3 + 2 = 26 is
    // then the one Init call.
    ASSERT_EQ(body.size(), 21u + 3 + 5 + 1);
    EXPECT_EQ(body[0], "<OBJECT ID=\"A\"");
    EXPECT_EQ(body[21], "end sub");
    EXPECT_EQ(body[26], "  InitA");
}
