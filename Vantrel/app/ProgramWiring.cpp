#include "app/ProgramWiring.h"

#include "analysis/InstallAnalysis.h"
#include "app/PropertiesPaneWiring.h"
#include "body_dialogs/BodyCommandWords.h"
#include "cad/dxf/DxfFormat.h"
#include "cadwindow/InstallCadWindow.h"
#include "commands/CommandFramework.h"
#include "commands/InstallCommands.h"
#include "commands/ReportCommands.h"
#include "commands/StatusBarWork.h"
#include "component_dialogs/InstallBodyAndEquipmentDialogs.h"
#include "component_dialogs/InstallEngineDialogs.h"
#include "components_window/ComponentCommands.h"
#include "components_window/InstallComponentsWindow.h"
#include "core/errors/ErrorCapture.h"
#include "core/errors/TerminationSignals.h"
#include "core/settings/UnitSystems.h"
#include "core/text/ProgramServices.h"
#include "core_dialogs/EntryNotices.h"
#include "desktop/DesktopServices.h"
#include "explorer/ExplorerCommands.h"
#include "fuselage/FuselageComponents.h"
#include "gear_cabin/GearCabinComponents.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "performance/PerformanceChartsCommand.h"
#include "propulsion/PropulsionComponents.h"
#include "reports/InstallReports.h"
#include "selftests/InstallSelfTests.h"
#include "sizing/Sizing.h"
#include "sizing_wizard/AirplaneSizingWizard.h"
#include "threed/window/CreateThreeD.h"
#include "trim_report/TrimReportCommand.h"
#include "ui/EnterOnButton.h"
#include "ui/KeyboardAfterModal.h"
#include "ui/QtFileDialog.h"
#include "ui/QtMessageBox.h"
#include "ui/StepInput.h"
#include "viewtools/DialogCommands.h"
#include "wing_dialogs/InstallWingDialogs.h"
#include "xplane_export/WriteAircraftFile.h"
#include "xplane_import/LoadACFCommand.h"

void wireProgram() {
    ui::installQtMessageBoxService();
    ui::installQtFileDialogService();
    ui::installEnterOnFocusedButton();
    ui::installKeyboardBackAfterModal();
    // Shutdown, logout and kill end the program through its event loop, with recovery copies.
    installTerminationSignals();
    // Every error report lists the user's unit names among its globals.
    setUserUnitsDump(&UnitSystems::addVariables);
    Macros::setDocumentOpener(&desktop::openWithDesktop);
    cad::dxf::install();
    // Components the design document builds when it opens a file.
    installLiftingSurfaces();
    installPropulsion();
    installGearCabin();
    installFuselageAndNacelles();
    // The sizing of a new design, reached through the document.
    Sizing::installSizing();
    // Weight and balance and the design gross weight the weight methods work with.
    installAnalysis();
    // The X-Plane aircraft export, its notes in the command line.
    xplane_export::installXPlaneExport([](const std::string& line) { Actions::writeLine(line); });
    // The command words' procedures and the command line in the main window.
    installCommands();
    // Long work says in the status bar how far it has come; Escape stops a step while it works,
    // and whatever else the user does meanwhile waits for it.
    installWorkProgressDisplay();
    ui::installStepInput();
    // What a dialog makes of a value it cannot take as typed, in the command line.
    setEntryNoticeSink([](const std::string& line) { Actions::writeNotice(line); });
    // The unit system, layer control and application settings on their command words.
    installDialogCommands();
    // The drawing explorer on its command words.
    installExplorerCommands();
    // The body tools on their command words.
    installBodyCommands();
    // The trim report and performance charts windows on their command words.
    installTrimReportCommand();
    // IMPORTACF and the design document's X-Plane import.
    installXPlaneImport();
    installPerformanceChartsCommand();
    // The 3-D view on its command words.
    installThreeDCommand();
    // The design's reports in the document and on their command words.
    installReports();
    installReportCommands();
    // RUNUNITTESTS and RUNREGRESSIONTESTS.
    installSelfTests();
    // NEWAIRPLANE and its wizard.
    installSizingWizard();
    // The properties pane in its dock, served by the command line, picker and drawing.
    installPropertiesPane();
    // The drawing window's event sink.
    installCadWindow();
    // The tree of the design's components in its dock.
    installComponentsWindow();
    // The design, engine and propeller dialogs the components window and commands open.
    installEngineDialogs();
    // The fuselage, nacelle, fuel-tank and equipment dialogs of the components.
    installBodyAndEquipmentDialogs();
    // The components' add and edit words, and the dialogs they open.
    installComponentCommands();
    installWingDialogs();
}
