#pragma once
// One HTML report, written line by line into the user's private temporary
// folder and then handed to the desktop to show. The file is named after the
// title without its blanks, so each run of a report replaces the last one.
// Values are written in SI and in the user's unit; texts go in as passed, so
// callers may pass markup, and escape with escapeHtml what the user typed.
// The file is Windows-1252, as its head declares (iso-8859-1); a character the code
// page lacks is written as a numeric character reference. A graph is the
// chart control's element with a script that sets it up once the page has
// loaded, followed by the same graph drawn as SVG for browsers without it.

#include "core/errors/VtError.h"
#include "core/files/FileIO.h"
#include "core/numerics/Point3.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ReportGraph;

class ReportClass {
public:
    /// "&", "<", ">" and the double quote as entities.
    static std::string escapeHtml(std::string_view text);

    /// Creates the file; raises VtError (and leaves no file) when the private
    /// temporary folder cannot be had, or the file cannot be made or its head written.
    void initialize(const std::string& report_name);
    /// The design table; the four texts are escaped.
    void designInfo(const std::string& design_name, const std::string& designer_name,
                    const std::string& design_date, const std::string& file_name);
    void writeSubHeading(const std::string& heading);
    void writeParagraph(const std::string& str);
    /// A three-column table: label, SI value, user value.
    void startTable(bool header);
    /// A five-column table: label, then SI and user values of two quantities.
    void startDualTable(const std::string& heading1, const std::string& heading2, bool header);
    void finishTable();
    void startGenericTable();
    void startRow();
    void endRow();
    void writeHeaderCell(const std::string& format, const std::string& str);
    void writeDataCell(const std::string& format, const std::string& str);
    void writePoint(const std::string& Name, const Point3& pt, const std::string& int_units,
                    const std::string& user_units);
    /// Without both unit names, the label and the SI value alone.
    void writeDoubleEntry(const std::string& Name, double value, const std::string& int_units,
                          const std::string& user_units);
    void writeDualDoubleEntry(const std::string& Name, double value1, const std::string& int_units1,
                              const std::string& user_units1, double value2, const std::string& int_units2,
                              const std::string& user_units2);
    void writeLongEntry(const std::string& Name, std::int32_t value);
    void writeDualLongEntry(const std::string& Name, std::int32_t value1, const std::string& value2);
    void writeStringEntry(const std::string& Name, const std::string& value);
    void writeDualStringEntry(const std::string& Name, const std::string& value1, const std::string& value2);
    /// Starts a chart and its set-up procedure; tag_in names both, so it is letters,
    /// digits and underscores. Width and Height in pixels.
    void startGraph(const std::string& tag_in, const std::string& title, const std::string& x_title,
                    const std::string& y_title, std::int32_t Width, std::int32_t Height);
    /// A line series through (XData[i], ydata[i]), each point labelled with i; ydata
    /// needs an entry for every one of XData. Points that are not finite are left out.
    void addGraphSeries(const std::string& Name, const std::vector<double>& XData, const std::vector<double>& ydata,
                        bool show_points, bool show_lines);
    /// A series of one point, labelled with its name.
    void addGraphPoint(const std::string& Name, double XData, double ydata, bool show_point_label);
    /// Ends the set-up procedure, then draws the graph.
    void endGraph();
    /// The tail, after the page-load script when graphs were written; closes the file.
    /// A line that could not be written (a full disk) raises its VtError here, naming
    /// the file and the reason, and the page is removed: the lines after it were dropped.
    void closeReport();
    /// Gives up a report half way: the file is closed and removed, so no half page is left.
    /// A report dropped without closeReport is given up so.
    void discard();
    /// Hands the closed file to the desktop.
    void displayReport() const;

    ReportClass();
    ~ReportClass();
    ReportClass(const ReportClass&) = delete;
    ReportClass& operator=(const ReportClass&) = delete;

    const std::string& fileName() const { return report_file_name; }
    std::string memberDump() const;

private:
    void line(const std::string& text);
    /// After a failed write: the page removed and the failure raised.
    void throwWriteFailure();
    static std::string siCell(double v, const std::string& u);
    static std::string userCell(double v, const std::string& u, const std::string& w);

    void requireGraph(const char* operation) const;
    /// A text as a string of the page's script.
    std::string quoted(const std::string& text) const;
    /// The first lines of a new series named Name of the current graph.
    void startSeries(const std::string& Name);

    std::string quoteChar;
    std::unique_ptr<FileIO> file;
    std::string report_file_name;
    std::string tag;
    std::vector<std::string> graphs;
    std::unique_ptr<ReportGraph> picture;   ///< the graph being written, for its drawing
    std::optional<VtError> writeFailure;    ///< the first line that could not be written
    bool closed = false;
};
