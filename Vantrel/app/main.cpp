#include "app/ProgramWiring.h"
#include "core/errors/ErrorCapture.h"
#include "core/units/Ostrand.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    wdrInitialise();   // first: a fault from here on is reported before the end
    QApplication app(argc, argv);
    wireProgram();
    // Every value shown or typed converts through the units library; without
    // it the wrappers' stand-in values would end up in the design.
    if (!Ostrand::checkAtStartup()) return 1;
    std::puts("Vantrel: the main window is not built yet.");
    return 0;
}
