/*
 * Builds an HTML report page in a temporary file, line by line. The order is initialize, then
 * headings, tables and graphs, then closeReport and displayReport. All output passes through line,
 * which converts it to Windows-1252 and remembers the first write failure instead of throwing, so
 * callers need not check every row; closeReport throws it after deleting the page. Graphs go out
 * twice, as a scripted chart object and as SVG lines from a ReportGraph fed with the same series.
 * A page that was opened but never closed is deleted by the destructor.
 */
#include "reports/ReportClass.h"

#include "core/errors/VtError.h"
#include "core/text/NumberText.h"
#include "core/text/ProgramServices.h"
#include "core/text/Windows1252.h"
#include "core/units/Ostrand.h"
#include "reports/ReportGraph.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace {

// Opens a table row and writes its first cell; the caller has to add the value cells and close the
// row.
std::string label(const std::string& Name) { return "<TR><TD ALIGN=RIGHT>" + Name + "</TD>"; }

constexpr const char* chartClassId = "CLSID:00000000-0000-0000-0000-000000000000";
constexpr const char* sourceName = "ReportClass";

/// A number as the page's script reads it: C locale, as many digits as it takes to read back.
std::string scriptNumber(double v) {
    // The shortest text that reads back to the same double is at most 24 characters, so 32 are
    // enough and the result's error code needs no test. For example, 1e-07 becomes 1E-07.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    std::string text(buffer, result.ptr);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

/// A character the page's code page lacks, as the page's text spells it.
std::string characterReference(char32_t code) { return "&#" + std::to_string(code) + ";"; }

/// The same inside a string of the page's script, which reads no references: the string is
/// broken off for the character's code (two halves of UTF-16 beyond its first plane).
std::string scriptCharacter(char32_t code) {
    // The piece closes the string, joins ChrW of the code and opens the string again, so it fits
    // only inside a quoted literal.
    const auto chr = [](char32_t unit) { return "\" & ChrW(" + std::to_string(unit) + ") & \""; };
    if (code < 0x10000) return chr(code);
    // Worked for U+1F600: v is 0xF600, its upper bits 0x3D give 0xD83D (55357) and its lower ten
    // bits 0x200 give 0xDE00 (56832), so two ChrW calls are written.
    const char32_t v = code - 0x10000;
    return chr(0xD800 + (v >> 10)) + chr(0xDC00 + (v & 0x3FF));
}

// Compares against ASCII ranges directly, so the locale has no say in what counts as a letter. A
// leading digit is accepted, and empty text is refused.
bool isScriptName(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

// Goes over the input once, so the ampersands it adds are not escaped again. Text must be passed
// through it exactly once: a second pass would show the entities themselves on the page.
std::string ReportClass::escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

ReportClass::ReportClass() = default;

// Covers a report abandoned by an exception between initialize and closeReport. After a successful
// close the file stays for the viewer, and after discard the pointer is already null.
ReportClass::~ReportClass() {
    if (file && !closed) discard();
}

void ReportClass::line(const std::string& text) {
    // Also applies once discard has dropped the file, so writing to a report that failed and was
    // removed throws.
    if (!file) throw VtError(vtErrInvalidCall, sourceName, "The report was not initialized.");
    // After a failed line the page is lost: the rest is dropped, and closeReport says why.
    if (writeFailure) return;
    try {
        // Characters outside the code page become numeric references here. Script strings must
        // have been through quoted first, since the script would take a reference as literal text.
        file->writeLine(toWindows1252(text, characterReference));
    } catch (const VtError& e) {
        writeFailure = e;
    }
}

// Call only while writeFailure holds an error, as it is dereferenced untested. The file is removed
// before the throw, so no partial page is left when the caller learns of the failure.
void ReportClass::throwWriteFailure() {
    const VtError failure = *writeFailure;
    discard();
    throw failure;
}

void ReportClass::initialize(const std::string& report_name) {
    quoteChar = "\"";
    writeFailure.reset();
    closed = false;
    // Blanks are taken out of the name for the file: "Geometry Report" asks for
    // GeometryReport.htm, while the title and heading keep the blanks.
    std::string name;
    for (char c : report_name)
        if (c != ' ') name += c;
    // Opened through a local pointer, so if creating the file throws, the member is not replaced
    // by an object without an open file.
    auto opened = std::make_unique<FileIO>();
    report_file_name = opened->createTempTextFile(name + ".htm");
    file = std::move(opened);
    line("<HTML>");
    line("<HEAD>");
    line("<TITLE>" + report_name + "</TITLE>");
    line("<META http-equiv=\"content-type\" content=\"text/html\">");
    line("<META http-equiv=\"charset\"      content=\"iso-8859-1\">");
    line("<META charset=\"iso-8859-1\">");
    line("</HEAD>");
    line("<BODY>");
    line("<H1>Vantrel</H1>");
    line("<H2>" + report_name + "</H2>");
    // A failure in these first lines is raised at once, sparing the caller the work of building a
    // report that is already lost.
    if (writeFailure) throwWriteFailure();
}

// Takes plain text and escapes all four values itself, unlike the heading, paragraph and table
// writers, which expect finished markup.
void ReportClass::designInfo(const std::string& design_name, const std::string& designer_name,
                             const std::string& design_date, const std::string& file_name) {
    line("<TABLE>");
    line("<TR><TD ALIGN=RIGHT>Design Name:</TD><TD>" + escapeHtml(design_name) + "</TD></TR>");
    line("<TR><TD ALIGN=RIGHT>Designer:</TD><TD>" + escapeHtml(designer_name) + "</TD></TR>");
    line("<TR><TD ALIGN=RIGHT>Design Date:</TD><TD>" + escapeHtml(design_date) + "</TD></TR>");
    line("<TR><TD ALIGN=RIGHT>File Name:</TD><TD>" + escapeHtml(file_name) + "</TD></TR>");
    line("</TABLE>");
}

// The heading is inserted unescaped, so names entered by a user need escapeHtml before they come
// here.
void ReportClass::writeSubHeading(const std::string& heading) { line("<H3>" + heading + "</H3>"); }

void ReportClass::writeParagraph(const std::string& str) { line("<P>" + str + "</P>"); }

// Without a header only the table is opened. The header's three columns match the rows of
// writeDoubleEntry: name, SI value, user value.
void ReportClass::startTable(bool header) {
    line("<TABLE cellspacing=15>");
    if (!header) return;
    line("<TR>");
    line("<TH ALIGN=RIGHT>Parameter</TH>");
    line("<TH ALIGN=CENTER>SI Units</TH>");
    line("<TH ALIGN=CENTER>User Units</TH>");
    line("</TR>");
}

// The header spans two rows: the parameter cell covers both, and each heading sits over an SI and
// a user column. That makes 1 + 2 + 2 = 5 columns, which the dual row writers must fill.
void ReportClass::startDualTable(const std::string& heading1, const std::string& heading2, bool header) {
    line("<TABLE cellspacing=15>");
    if (!header) return;
    line("<TR>");
    line("<TH ALIGN=RIGHT ROWSPAN=2>Parameter</TH>");
    line("<TH ALIGN=CENTER COLSPAN=2>" + heading1 + "</TH>");
    line("<TH ALIGN=CENTER COLSPAN=2>" + heading2 + "</TH>");
    line("</TR>");
    line("<TR>");
    for (int i = 0; i < 2; ++i) {
        line("<TH ALIGN=CENTER>SI Units</TH>");
        line("<TH ALIGN=CENTER>User Units</TH>");
    }
    line("</TR>");
}

void ReportClass::finishTable() { line("</TABLE>"); }
void ReportClass::startGenericTable() { line("<TABLE cellspacing=15>"); }
void ReportClass::startRow() { line("<TR>"); }
void ReportClass::endRow() { line("</TR>"); }

// The format string is placed inside the tag as raw attributes, for instance an alignment.
void ReportClass::writeHeaderCell(const std::string& format, const std::string& str) {
    line("<TH " + format + ">" + str + "</TH>");
}

void ReportClass::writeDataCell(const std::string& format, const std::string& str) {
    line("<TD " + format + ">" + str + "</TD>");
}

std::string ReportClass::siCell(double v, const std::string& u) {
    return "<TD ALIGN=CENTER>" + Macros::formatNumber(v) + " " + u + "</TD>";
}

// Converts v from unit u to unit w before formatting, so v must really be in u; the formatted SI
// text is not reused.
std::string ReportClass::userCell(double v, const std::string& u, const std::string& w) {
    return "<TD ALIGN=CENTER>" + Macros::formatNumber(Ostrand::ConvertUnits(v, u, w)) + " " + w + "</TD>";
}

// Writes three rows, one per coordinate. The name appears in the X row only, and the following two
// are labelled just Y and Z.
void ReportClass::writePoint(const std::string& Name, const Point3& pt, const std::string& int_units,
                             const std::string& user_units) {
    line("<TR>");
    line("<TD ALIGN=RIGHT>" + Name + " X</TD>");
    line(siCell(pt.x, int_units));
    line(userCell(pt.x, int_units, user_units) + "</TR>");
    const char* names[] = {"Y", "Z"};
    const double values[] = {pt.y, pt.z};
    for (int i = 0; i < 2; ++i) {
        line("<TR>");
        line(std::string("<TD ALIGN=RIGHT>") + names[i] + "</TD>");
        line(siCell(values[i], int_units));
        line(userCell(values[i], int_units, user_units) + "</TD></TR>");
    }
}

void ReportClass::writeDoubleEntry(const std::string& Name, double value, const std::string& int_units,
                                   const std::string& user_units) {
    line(label(Name));
    line(siCell(value, int_units));
    // If either unit is empty there is nothing to convert, and the row ends after the SI cell.
    if (!int_units.empty() && !user_units.empty()) line(userCell(value, int_units, user_units));
    line("</TR>");
}

void ReportClass::writeDualDoubleEntry(const std::string& Name, double value1, const std::string& int_units1,
                                       const std::string& user_units1, double value2, const std::string& int_units2,
                                       const std::string& user_units2) {
    line(label(Name));
    const auto pair = [this](double v, const std::string& u, const std::string& w) {
        line(siCell(v, u));
        // Unlike the single row, an empty cell stands in for a missing user value here; without it
        // the second value would slide under the first heading.
        line(!u.empty() && !w.empty() ? userCell(v, u, w) : "<TD></TD>");
    };
    pair(value1, int_units1, user_units1);
    pair(value2, int_units2, user_units2);
    line("</TR>");
}

void ReportClass::writeLongEntry(const std::string& Name, std::int32_t value) {
    line(label(Name));
    line("<TD ALIGN=CENTER>" + std::to_string(value) + "</TD></TR>");
}

// The second value is text, so a caller can give words where it has no number.
void ReportClass::writeDualLongEntry(const std::string& Name, std::int32_t value1, const std::string& value2) {
    writeDualStringEntry(Name, std::to_string(value1), value2);
}

void ReportClass::writeStringEntry(const std::string& Name, const std::string& value) {
    line(label(Name));
    line("<TD ALIGN=CENTER>" + value + "</TD></TR>");
}

// An empty cell follows each text to fill the user-units column and keep the five-column layout.
void ReportClass::writeDualStringEntry(const std::string& Name, const std::string& value1, const std::string& value2) {
    line(label(Name));
    line("<TD ALIGN=CENTER>" + value1 + "</TD><TD></TD>");
    line("<TD ALIGN=CENTER>" + value2 + "</TD><TD></TD>");
    line("</TR>");
}

std::string ReportClass::quoted(const std::string& text) const {
    // A quote inside is doubled and a line break becomes a blank, so no text ends the string early.
    std::string out = quoteChar;
    for (char c : text) {
        if (c == '"') out += "\"\"";
        else if (c == '\r' || c == '\n') out += ' ';
        else out += c;
    }
    // Spelling out foreign characters must come after the doubling above, because scriptCharacter
    // inserts quotes that really end and reopen the string; doubled, they would become part of the
    // text. The closing quote is added last.
    return spellOutsideWindows1252(out, scriptCharacter) + quoteChar;
}

// A non-empty tag is the sign that a graph is open: startGraph sets it and endGraph clears it.
void ReportClass::requireGraph(const char* operation) const {
    if (tag.empty())
        throw VtError(vtErrInvalidCall, sourceName, std::string(operation) + " was called outside a graph.");
}

void ReportClass::startGraph(const std::string& tag_in, const std::string& title, const std::string& x_title,
                             const std::string& y_title, std::int32_t Width, std::int32_t Height) {
    // All checks come before the first change of state, so a refused graph leaves no tag, picture
    // or output behind. Graphs cannot be nested, as there is a single tag and a single picture.
    if (!tag.empty())
        throw VtError(vtErrInvalidCall, sourceName, "The graph " + tag + " was not ended before another began.");
    // The tag names the element and the script's procedure unquoted.
    if (!isScriptName(tag_in))
        throw VtError(vtErrBadArgument, sourceName,
                      "A graph's name is letters, digits and underscores: \"" + tag_in + "\".");
    if (Width < 1 || Height < 1)
        throw VtError(vtErrBadArgument, sourceName, "The graph " + tag_in + " has no size.");
    if (!file) throw VtError(vtErrInvalidCall, sourceName, "The report was not initialized.");
    tag = tag_in;
    // Kept after endGraph clears the tag, because closeReport needs the names of all graphs to
    // start their procedures.
    graphs.push_back(tag);
    picture = std::make_unique<ReportGraph>(title, x_title, y_title, Width, Height);
    line("<OBJECT ID=" + quoteChar + tag + quoteChar);
    line(" WIDTH=" + std::to_string(Width) + " HEIGHT=" + std::to_string(Height));
    line("CLASSID=" + quoteChar + chartClassId + quoteChar);
    line("></OBJECT>");
    line("<SCRIPT LANGUAGE=" + quoteChar + "VBScript" + quoteChar + ">");
    // Opens a procedure that stays open until endGraph; a graph named Lift gets InitLift. What is
    // written in between must be script, not page markup.
    line("Sub Init" + tag + "()");
    // Each setting is prefixed with the tag to address this chart. Titles go through quoted, since
    // a bare quote or line break would cut the statement short.
    for (const std::string& setting :
         {std::string(".Environment.IEPrintWithPage=True"), std::string(".header.Text.Clear"),
          ".header.Text.Add (" + quoted(title) + ")", std::string(".header.Font.Bold = True"),
          std::string(".header.Font.Color = vbBlack"), std::string(".header.Font.Size = 12"),
          ".axis.left.title.caption = " + quoted(y_title), ".axis.bottom.title.caption = " + quoted(x_title),
          std::string(".axis.bottom.labels.style = 2"), std::string(".legend.legendStyle = 1"),
          std::string(".panel.bevelOuter = 0"), std::string(".panel.bevelInner = 0"),
          std::string(".panel.color = rgb(255, 255, 255)"), std::string(".walls.visible = False"),
          std::string(".aspect.view3d = False")})
        line("  " + tag + setting);
}

// Adds a series and points the script variable s at the last one, index SeriesCount - 1. The
// pointer, pen and AddXY lines that follow act on s, so this has to come first.
void ReportClass::startSeries(const std::string& Name) {
    line("  " + tag + ".AddSeries(0)");
    line("  set s = " + tag + ".Series(" + tag + ".SeriesCount - 1)");
    line("  s.Title =" + quoted(Name));
}

void ReportClass::addGraphSeries(const std::string& Name, const std::vector<double>& XData,
                                 const std::vector<double>& ydata, bool show_points, bool show_lines) {
    requireGraph("addGraphSeries");
    // Checked before anything is written, as the loop indexes both vectors by the x count. Surplus
    // y values are allowed and ignored: 3 x and 5 y values draw three points.
    if (ydata.size() < XData.size())
        throw VtError(vtErrSubscriptOutOfRange, sourceName,
                      "The series " + Name + " has " + std::to_string(XData.size()) + " x values but " +
                          std::to_string(ydata.size()) + " y values.");
    startSeries(Name);
    if (show_points) line("  s.asLine.Pointer.Visible = True");
    if (!show_lines) line("  s.asLine.LinePen.Visible = False");
    line("   clSeriesColor = 536870912");
    std::vector<ReportGraph::Point> points;
    for (std::size_t i = 0; i < XData.size(); ++i) {
        // The script reads no text for a number that is not finite: such a point is left out.
        if (!std::isfinite(XData[i]) || !std::isfinite(ydata[i])) continue;
        // The label is the index in the input, not a running count: if the middle of three points
        // is left out, the others are still labelled 0 and 2.
        line("  s.AddXY " + scriptNumber(XData[i]) + ", " + scriptNumber(ydata[i]) + ", " + quoteChar +
             std::to_string(i) + quoteChar + ", clSeriesColor");
        // Collected under the same condition as the script line, so both drawings show the same
        // points.
        points.push_back({XData[i], ydata[i]});
    }
    picture->addSeries(Name, std::move(points), show_points, show_lines);
}

// Writes a series of its own for a single point, with the series name as the point's label.
void ReportClass::addGraphPoint(const std::string& Name, double XData, double ydata, bool) {
    requireGraph("addGraphPoint");
    startSeries(Name);
    line("  s.asLine.Pointer.Visible = True");
    line("  clSeriesColor = 536870912");
    if (std::isfinite(XData) && std::isfinite(ydata))
        line("  s.AddXY " + scriptNumber(XData) + ", " + scriptNumber(ydata) + ", " + quoted(Name) +
             ", clSeriesColor");
    picture->addSeries(Name, {{XData, ydata}}, true, true);
}

void ReportClass::endGraph() {
    requireGraph("endGraph");
    // The procedure and script element must be closed before the SVG lines, which are page markup.
    // Clearing picture and tag afterwards allows the next startGraph.
    line("end sub");
    line("</SCRIPT>");
    line("");
    for (const std::string& svg : picture->svgLines()) line(svg);
    picture.reset();
    tag.clear();
}

void ReportClass::discard() {
    try {
        // Closed before removal because Windows may refuse to delete a file that is still open.
        // Neither a failed close nor a failed removal throws a VtError or filesystem error, as the
        // destructor relies on this.
        if (file) file->closeFile();
    } catch (const VtError&) {
        // what could not be written is removed anyway
    }
    file.reset();
    std::error_code ignored;   // a file already gone is what is wanted
    std::filesystem::remove(report_file_name, ignored);
}

void ReportClass::closeReport() {
    // The charts are set up once the window has loaded, by one handler that calls their procedures
    // in the order the graphs were started.
    if (!graphs.empty()) {
        line("<SCRIPT LANGUAGE=" + quoteChar + "VBScript" + quoteChar + ">");
        line("Sub Window_OnLoad()");
        for (const std::string& started : graphs) line("  Init" + started);
        line("End Sub");
        line("</SCRIPT>");
    }
    line("</BODY></HTML>");
    // Closing can fail as well, so its error takes the same path as a failed line. After an
    // earlier failure the close is left to discard.
    if (!writeFailure) {
        try {
            file->closeFile();
        } catch (const VtError& e) {
            writeFailure = e;
        }
    }
    if (writeFailure) throwWriteFailure();
    // Reached only after a successful close; from here on the destructor leaves the file in place.
    closed = true;
}

// Opens the page by its path, so it belongs after closeReport, when the file is complete.
void ReportClass::displayReport() const { Macros::openDocument(report_file_name); }

// Lists the current state as text for diagnosis, with "Nothing" for an absent file and commas
// between graph names.
std::string ReportClass::memberDump() const {
    std::ostringstream out;
    out << "quoteChar = " << quoteChar << "\nfile = " << (file ? file->memberDump() : std::string("Nothing"))
        << "\nreport_file_name = " << report_file_name << "\ntag = " << tag << "\ngraphs = (";
    for (std::size_t i = 0; i < graphs.size(); ++i) out << (i ? ", " : "") << graphs[i];
    out << ")\n";
    return out.str();
}
