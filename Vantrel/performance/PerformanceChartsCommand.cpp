/*
 * Ties a command word to the performance charts window: the action calls resetCAD first, even with
 * no drawing open, and then returns silently unless there is a current drawing.
 */
#include "performance/PerformanceChartsCommand.h"

#include "commands/CommandFramework.h"
#include "commands/ParseCommands.h"
#include "document/AppClass.h"
#include "mainwindow/frmMain.h"
#include "performance/PerformanceCharts.h"

namespace Actions {

void runPerformanceCharts() {
    resetCAD();
    if (!theApp || !theApp->current_drawing()) return;
    PerformanceCharts::instance(theApp->fMainForm).Run();
}

}  // namespace Actions

void installPerformanceChartsCommand() {
    ParseCommands::setAction("PERFORMANCECHARTS", [](const std::string&) { Actions::runPerformanceCharts(); });
}
