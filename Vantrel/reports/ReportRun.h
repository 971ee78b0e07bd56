#pragma once
// The one way a report of a design is written: the design brought up to date
// from its drawing, the page head and the design table, the report's own
// sections, then the page closed and handed to the desktop. A page that cannot
// be written is said so in a message and nothing is shown, so no old page
// passes for the new one.

#include <functional>
#include <string>

class ReportClass;
class drawing;

namespace reports {

/// What a report writes between the design table and the end of the page.
using Sections = std::function<void(ReportClass& report, drawing& draw)>;

/// Writes the report titled title of draw and shows it; nothing without a design.
void generateReport(drawing* draw, const std::string& title, const Sections& sections);

/// Runs the step of a report that opens or closes its file. A file that cannot be written
/// (no private temporary folder, a full disk) is said so in a box, "The <what> could not
/// be written: " and the reason with the file's name; then it answers false.
bool fileWritten(const std::string& what, const std::function<void()>& step);

}  // namespace reports
