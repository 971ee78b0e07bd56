#include "app/ClassLibraries.h"
#include "app/ProgramWiring.h"
#include "app/Startup.h"
#include "core/errors/ErrorCapture.h"
#include "core/errors/TerminationSignals.h"
#include "core/files/Paths.h"
#include "core/units/Ostrand.h"
#include "document/AppClass.h"
#include "mainwindow/frmMain.h"
#include "registry/RegistryStore.h"

#include <QApplication>

#include <cstdio>
#include <optional>

int main(int argc, char* argv[]) {
    wdrInitialise();   // first: a fault from here on is reported before the end
    QApplication app(argc, argv);
    wireProgram();
    // Every value shown or typed converts through the units library; without
    // it the wrappers' stand-in values would end up in the design.
    if (!Ostrand::checkAtStartup()) return 1;
    AppClass theAppObject;
    {
        // A first start on a new configuration registers the class libraries and writes
        // many defaults: each store file once, not once a value.
        const keystore::WriteBatch settingsOnce;
        for (const std::string& failure : registerClassLibraries(Paths::programFolder(), programClassLibraries()))
            std::fprintf(stderr, "Vantrel: %s\n", failure.c_str());
        theAppObject.initialize(programStartupOptions(argc, argv));
    }
    const std::optional<int> ended = requestedEndStatus();
    const int status = ended ? *ended : app.exec();
    delete theAppObject.fMainForm;
    return status;
}
