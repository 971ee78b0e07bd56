#include "commands/ReportCommands.h"

#include "commands/CommandFramework.h"
#include "commands/ParseCommands.h"
#include "document/AppClass.h"
#include "document/drawing.h"

namespace {

struct ReportWord {
    const char* word;
    void (drawing::*run)();
};

constexpr ReportWord reportWords[] = {
    {"DESIGNCHECKREPORT", &drawing::runDesignCheckReport},
    {"DRAGREPORT", &drawing::runDragBreakdownReport},
    {"GEOMETRYREPORT", &drawing::runGeometryReport},
    {"DESIGNSUMMARY", &drawing::runSummaryReport},
    {"WEIGHTANDBALANCEREPORT", &drawing::runWeightAndBalanceReport},
    {"CGLIMITSREPORT", &drawing::runCGLimitsBreakdownReport},
    {"WEIGHTCOMPARISONREPORT", &drawing::runWeightComparisonReport},
    {"AEROREPORT", &drawing::runAircraftAeroReport},
};

}  // namespace

void installReportCommands() {
    for (const ReportWord& w : reportWords) {
        ParseCommands::setAction(w.word, [run = w.run](const std::string&) {
            Actions::resetCAD();
            if (drawing* draw = theApp ? theApp->current_drawing().get() : nullptr) (draw->*run)();
        });
    }
}
