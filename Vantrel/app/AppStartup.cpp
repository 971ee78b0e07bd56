#include "app/ClassLibraries.h"
#include "app/CommandLine.h"
#include "app/Startup.h"

#include "cad/model/Document.h"
#include "commands/DocumentCommands.h"
#include "commands/ParseCommands.h"
#include "commands/RecoveryOffer.h"
#include "core/errors/ErrorCapture.h"
#include "core/files/Paths.h"
#include "core/settings/UnitSystems.h"
#include "document/AppClass.h"
#include "mainwindow/FileAssociation.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmSplash.h"
#include "propulsion/EngineList.h"
#include "registry/RegistryStore.h"
#include "ui/MessageBox.h"

#include "LiftingLine/IAirfoilList.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

frmSplash* g_splash = nullptr;

ExitHook g_exit;

void endProcess(int status) {
    if (g_exit) {
        g_exit(status);
        return;
    }
    keystore::writeBatched();   // the start-up's settings, ended before its batch
    std::fflush(nullptr);
    std::_Exit(status);
}

frmSplash& splash() {
    if (!g_splash) g_splash = new frmSplash;
    return *g_splash;
}

void unloadSplash() {
    delete g_splash;
    g_splash = nullptr;
}

// Lets the window system map and expose the window, then paints it; input waits. Bounded,
// as a window manager may never expose it (another desktop, minimised).
void paintWhenShown(QWidget& window) {
    QDeadlineTimer deadline(1000);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 20);
    window.repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

class StageClock {
public:
    explicit StageClock(bool print) : m_print(print) { m_timer.start(); }
    void mark(const char* stage) {
        if (m_print) std::fprintf(stderr, "Vantrel start-up: %-28s %7.1f ms\n", stage, m_timer.nsecsElapsed() / 1e6);
    }

private:
    bool m_print;
    QElapsedTimer m_timer;
};

/// A key pressed the moment the drawing shows, on its way to the window: the time it is
/// answered marks how long the user waits for what the event loop does first. Taken here,
/// it reaches nothing else.
class KeyProbe : public QObject {
public:
    KeyProbe(QWidget& window, StageClock clock) : QObject(&window), m_clock(clock) {
        window.installEventFilter(this);
        QApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || m_answered) return false;
        m_answered = true;
        m_clock.mark("first key answered");
        deleteLater();
        return true;
    }

private:
    StageClock m_clock;
    bool m_answered = false;
};

}  // namespace

ExitHook setExitHook(ExitHook hook) { return std::exchange(g_exit, std::move(hook)); }

StartupOptions programStartupOptions(int argc, char* argv[]) {
    StartupOptions options;
    options.engineFile = Paths::getFullPath("Engines", "Engines.csv");
    options.airfoilFolder = Paths::getFullPath("Airfoils", "");
    options.commandLine = commandLinePath(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    options.printStageTimes = std::getenv("VANTREL_STARTUP_TIMES") != nullptr;
    return options;
}

void AppClass::initialize(const StartupOptions& options) {
    const Procedure procedure("AppClass.initialize");
    StageClock clock(options.printStageTimes);
    auto step = [&](auto&& body) { guarded(procedure, *this, body); };
    step([] { splash().setProgress(0); });
    step([] {
        splash().show();
        splash().repaint();
    });
    step([] { splash().setProgress(10); });
    step([] { splash().setProgress(20); });
    clock.mark("splash shown");
    step([] { FileAssociation::checkForAssociations(); });
    step([] { splash().setProgress(30); });
    step([] { splash().setProgress(40); });
    step([this] {
        fMainForm = new frmMain;
        fMainForm->setCloseQuestion([] { return Actions::promptForSave(true) != 2; });
        Actions::setProgramEnd([this] { exitApplication(); });
        QObject::connect(fMainForm, &frmMain::commandClick, [](const QString& cmd, const QString& arg) {
            ParseCommands::runCommand(cmd.toStdString(), arg.toStdString(), true);
        });
        fMainForm->Form_Load();
    });
    step([] { splash().setProgress(50); });
    clock.mark("main window loaded");
    // A catalogue that cannot be read tells the user itself; the start goes on.
    step([&] { readEngineCatalogue(options.engineFile); });
    step([] { splash().setProgress(60); });
    bool airfoilsLoaded = false;
    try {
        airfoilsLoaded = com::SUCCEEDED(airfoils()->initialize(options.airfoilFolder, "Airfoils"));
    } catch (const std::exception&) {
    }
    if (!airfoilsLoaded) {
        unloadSplash();   // never above the message
        ui::msgBox("Can't load airfoil data.  \r\nPlease contact Quenvil Technologies technical support for assistance.",
                   ui::Buttons::OK, ui::Icon::Critical, "Vantrel Fatal Error");
        exitApplication(1);
        return;
    }
    clock.mark("airfoils read");
    step([] { splash().setProgress(70); });
    step([this] { initVisibleLayers(); });
    step([] { splash().setProgress(80); });
    step([] { UnitSystems::InitializeUnits(); });
    step([] { splash().setProgress(90); });
    step([this] { fMainForm->show(); });
    step([] { splash().setProgress(100); });
    step([] { unloadSplash(); });
    clock.mark("main window shown");
    if (!options.commandLine.empty()) {
        // The window paints before the file is read, which for a large drawing takes a while.
        step([this] { paintWhenShown(*fMainForm); });
        if (options.printStageTimes) clock.mark("main window painted");
        step([&] { openDrawingQuietly(options.commandLine); });
        if (options.printStageTimes) {
            clock.mark("drawing read");
            // On the screen when repaint returns; what the paint leaves to the event loop
            // (the index of a large drawing) comes after.
            step([this] { fMainForm->repaint(); });
            clock.mark("drawing painted");
            new KeyProbe(*fMainForm, clock);
        }
    }
    // What the last run could not save: the command line's design's copies, else every design's.
    step([&] { Actions::offerRecoveryCopies(options.commandLine); });
    step([this] { fMainForm->updateFileName(); });
    if (options.printStageTimes && options.commandLine.empty()) {
        QApplication::processEvents();   // the first paint of the window
        clock.mark("main window painted");
    }
}

void AppClass::exitApplication(int status) {
    shutting_down = true;
    CAD = nullptr;
    fCommandForm = nullptr;
    fComponentsForm = nullptr;
    try {
        if (fMainForm) {
            fMainForm->close();
            delete fMainForm;
        }
    } catch (...) {
    }
    fMainForm = nullptr;
    unloadSplash();
    endProcess(status);
}

void startProgram(AppClass& app, const StartupOptions& options) {
    const keystore::WriteBatch settingsOnce;
    for (const std::string& failure : registerClassLibraries(Paths::programFolder(), programClassLibraries()))
        std::fprintf(stderr, "Vantrel: %s\n", failure.c_str());
    app.initialize(options);
}

bool openDrawingQuietly(const std::string& path) {
    if (!theApp || !theApp->fMainForm || !theApp->fMainForm->cadForm()) return false;
    return Actions::openDrawing(path, true);
}
