#include "reports/InstallReports.h"

#include "document/DrawingExtensions.h"
#include "reports/DesignCheckReport.h"
#include "reports/DragBreakdownReport.h"
#include "reports/GeometryReport.h"

void installReports() {
    DrawingExtensions& e = drawingExtensions();
    e.generateDesignCheckReport = [](drawing& d) { DesignCheckReport::generateDesignCheckReport(&d); };
    e.generateDragBreakdownReport = [](drawing& d) { DragBreakdown::generateDragBreakdownReport(&d); };
    e.generateGeometryReport = [](drawing& d) { GeometryReport::generateGeometryReport(&d); };
}
