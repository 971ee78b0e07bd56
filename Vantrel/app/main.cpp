#include "core/drawing/CadCurves.h"
#include "core/errors/CrashSignals.h"
#include "core/units/Ostrand.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "ui/QtMessageBox.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    wdrInitialise();   // first: a fault from here on is reported before the end
    QApplication app(argc, argv);
    ui::installQtMessageBoxService();
    // Every value shown or typed converts through the units library; without
    // it the wrappers' stand-in values would end up in the design.
    if (!Ostrand::checkAtStartup()) return 1;
    // Spline-flag polylines show the same curves the model computes with.
    Functions::useProgramSplinesInDrawings();
    // Components the design document builds when it opens a file.
    installLiftingSurfaces();
    std::puts("Vantrel: the main window is not built yet.");
    return 0;
}
