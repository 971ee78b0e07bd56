#include "reports/ReportRun.h"

#include "cad/model/Document.h"
#include "core/errors/VtError.h"
#include "progress/WorkProgress.h"
#include "document/drawing.h"
#include "reports/ReportClass.h"
#include "ui/MessageBox.h"


namespace reports {

void generateReport(drawing* draw, const std::string& title, const Sections& sections) {
    if (!draw) return;
    // Until the page is handed over, whatever the work inside it counts.
    const progress::Work page(title, 0);
    try {
        draw->readBackViews();
    } catch (const VtError&) {
        // A design whose parts were never laid out cannot be weighed at the end of the
        // read-back; the page shows what can be had of it, "n/a" for the rest.
    }
    ReportClass report;
    if (!fileWritten(title, [&] { report.initialize(title); })) return;
    const std::string file_name = draw->mydoc ? draw->mydoc->fileName() : std::string();
    report.designInfo(draw->params.AircraftName, draw->params.Designer, draw->params.DesignDate, file_name);
    sections(report, *draw);
    if (fileWritten(title, [&] { report.closeReport(); })) report.displayReport();
}

bool fileWritten(const std::string& what, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const VtError& e) {
        ui::msgBox("The " + what + " could not be written: " + e.description());
        return false;
    }
}

}  // namespace reports
