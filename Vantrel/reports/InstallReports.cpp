/*
 * Fills the document's table of report entries with functions that call the generators. Each entry
 * takes a drawing by reference and passes its address on, so a generator reached this way gets a
 * non-null pointer. It has to run before an entry is used, and running it again merely assigns
 * equivalent functions.
 */
#include "reports/InstallReports.h"

#include "document/DrawingExtensions.h"
#include "reports/DesignCheckReport.h"
#include "reports/DragBreakdownReport.h"
#include "reports/AircraftAeroReport.h"
#include "reports/GeometryReport.h"
#include "reports/SummaryReport.h"
#include "reports/WeightAndBalanceReport.h"
#include "reports/WeightComparisonReport.h"

void installReports() {
    // Bound as a reference because the assignments must reach the shared object; made on a local
    // copy, they would be lost on return.
    DrawingExtensions& e = drawingExtensions();
    e.generateDesignCheckReport = [](drawing& d) { DesignCheckReport::generateDesignCheckReport(&d); };
    e.generateDragBreakdownReport = [](drawing& d) { DragBreakdown::generateDragBreakdownReport(&d); };
    e.generateGeometryReport = [](drawing& d) { GeometryReport::generateGeometryReport(&d); };
    e.generateSummaryReport = [](drawing& d) { SummaryReport::generateSummaryReport(&d); };
    e.generateWeightAndBalanceReport = [](drawing& d) { WeightAndBalanceReport::generateWeightAndBalanceReport(&d); };
    e.generateCGLimitsBreakdownReport = [](drawing& d) { WeightAndBalanceReport::generateCGLimitsBreakdownReport(&d); };
    e.generateWeightComparisonReport = [](drawing& d) { WeightComparisonReport::generateWeightComparisonReport(&d); };
    e.generateAircraftAeroReport = [](drawing& d) { AircraftAeroReport::generateAircraftAeroReport(&d); };
}
