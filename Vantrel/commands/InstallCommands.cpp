#include "commands/InstallCommands.h"

#include "cad/commands/CadControl.h"
#include "cad/input/TypedAnswer.h"
#include "cad/model/Document.h"
#include "cad/model/LengthText.h"
#include "commands/CADSettings.h"
#include "commands/CommandFramework.h"
#include "commands/DocumentCommands.h"
#include "commands/DraftingModes.h"
#include "commands/ExchangeCommands.h"
#include "commands/InquiryCommands.h"
#include "commands/InstallDrafting.h"
#include "commands/NoActionCommands.h"
#include "commands/ParseCommands.h"
#include "commands/PrintCommands.h"
#include "commands/SelectionCommands.h"
#include "commands/WindowCommands.h"
#include "commands/frmCommand.h"
#include "core/text/NumberText.h"
#include "document/AppClass.h"
#include "document/DrawingExtensions.h"
#include "mainwindow/Help.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace {

using ParseCommands::setAction;

// An action that takes no argument.
template <class F>
ParseCommands::Action plain(F f) {
    return [f](const std::string&) { f(); };
}

void installWindowCommands() {
    setAction("HELP", [](const std::string& topic) { Help::showHelp(topic); });
    setAction("SEARCH", [](const std::string& text) { Help::searchForHelp(text); });
    setAction("ABOUT", plain(Actions::showAbout));
    setAction("BROWSER", plain(Actions::showBrowser));
    setAction("REPORTPROBLEM", plain(Actions::reportProblem));
    setAction("STATBAR", plain(Actions::toggleStatusBar));
    setAction("ACCOMPONENTS", plain(Actions::toggleACComponentsWindow));
    setAction("CMDBAR", plain(Actions::toggleCommandBar));
    setAction("ENTPROP", plain(Actions::toggleEntityProps));
    for (const char* word : {"TOOLBARFILE", "TOOLBARUNDO", "TOOLBARHELP", "TOOLBARDRAW", "TOOLBARBLOCKS", "TOOLBARZOOM",
                             "TOOLBARMODIFY", "TOOLBAROSNAP", "TOOLBARDIM"})
        setAction(word, [](const std::string& bar) { Actions::toggleToolbar(bar); });
}

void installDocumentCommands() {
    setAction("NEW", plain(Actions::newDrawing));
    setAction("OPEN", [](const std::string& path) { Actions::openDrawing(path, false); });
    setAction("SAVE", plain(Actions::saveDrawing));
    setAction("SAVEAS", plain(Actions::saveDrawingAs));
    setAction("EXIT", plain(Actions::exitApp));
    setAction("UNDO", plain(Actions::undoAction));
    setAction("REDO", plain(Actions::redoAction));
    drawingExtensions().rereadDesign = Actions::rereadDesign;   // an edit of the views refused
    drawingExtensions().tellInCommandLine = Actions::writeNotice;
    setAction("PURGE", plain(Actions::purgeDrawing));
    setAction("DRAWINGSCALE", plain(Actions::setDrawingScale));
    setAction("EXPORTACF", plain(Actions::saveACF));
    setAction("EXPORTPARAMS", plain(Actions::exportParameters));
    setAction("IMPORTPARAMS", plain(Actions::importParameters));
    setAction("PPREVIEW", plain(Actions::printDrawing));
    setAction("PSETUP", plain(Actions::setupPrinter));
    setAction("QPRINT", plain(Actions::quickPrintDrawing));
}

void installSelectionCommands() {
    setAction("CANCEL", plain(Actions::cancelCommand));
    setAction("CUTCLIP", plain(Actions::cutToClipboard));
    setAction("COPYCLIP", plain(Actions::copyToClipboard));
    setAction("PASTECLIP", plain(Actions::pasteFromClipboard));
    setAction("DELETE", plain(Actions::deleteSelection));
    setAction("SELGRIPS", plain(Actions::SelectAll));
}

void installInquiryCommands() {
    setAction("IDPOINT", plain(Actions::measurePoint));
    setAction("DIST", plain(Actions::measureDistance));
    setAction("AREA", plain(Actions::measureArea));
}

void installDraftingModes() {
    setAction("SNAP", plain(Actions::toggleSnap));
    setAction("GRID", plain(Actions::toggleGrid));
    setAction("ORTHOGONAL", plain(Actions::toggleOrtho));
    for (const char* word : {"CENTER", "ENDPOINT", "INSERTION", "MIDPOINT", "NEAREST", "NODE", "PERPENDICULAR",
                             "QUADRANT", "TANGENT", "INTERSECTION"})
        setAction(word, [](const std::string& snap) { Actions::toggleEntitySnap(snap); });
    setAction("NONE", plain(Actions::clearEntitySnaps));
    setAction("ESNAPPREC", plain(Actions::setEntitySnapPrecision));
}

void installColorsAndLayer() {
    setAction("COLOR", plain(Actions::selectColor));
    for (const char* word : {"COLWHITE", "COLBLUE", "COLCYAN", "COLGREEN", "COLYELLOW", "COLRED", "COLMAGENTA", "COLBYLAYER"})
        setAction(word, [](const std::string& name) { Actions::setColor(name); });
    setAction("SETLAYER", plain(Actions::setLayerByEntity));
}

void installNoActionCommands() {
    setAction("RTROTATE", [](const std::string& dir) { Actions::rotateView(dir); });
    setAction("THICKNESS", plain(Actions::setThickness));
    setAction("XCLIP", plain(Actions::clipXRef));
    setAction("XREF", plain(Actions::insertXRef));
    setAction("MEASURE", plain(Actions::measureEntity));
    setAction("DIVIDE", plain(Actions::divideEntity));
    setAction("CHAMFER", plain(Actions::chamferEntity));
    setAction("JOIN", plain(Actions::joinEntities));
}

void installCommandLine() {
    frmMain::setLoadStep(frmMain::LoadPhase::Forms, "CommandWindow", [](frmMain& w) {
        auto* form = new frmCommand;
        w.setDockForm("CommandWindow", form);
        if (theApp) theApp->fCommandForm = form;
    });
    // With the control in the application object: its settings, then the mirrors of its modes,
    // again whenever it opens another drawing.
    frmMain::setLoadStep(frmMain::LoadPhase::AfterForms, "CADSettings", [](frmMain& w) {
        if (!theApp || !theApp->CAD) return;
        Actions::loadCADSettings();
        Actions::updateMenus();
        QObject::connect(&w.cadForm()->cadControl(), &cad::CadControl::afterOpenDocument, &w, [] { Actions::updateMenus(); });
    });
}

// Lengths the program writes (results, the cursor panel) follow the active drawing's units.
void installLengthFormat() {
    Functions::setLengthFormat([](double value) -> std::optional<std::string> {
        if (!theApp || !theApp->CAD) return std::nullopt;
        const cad::DrawingSettings& s = theApp->CAD->activeDocument().settings();
        return cad::lengthToText(value, s.linearUnits, s.linearPrecision, Macros::decimalMark());
    });
}

// Numbers typed at a prompt read as the program shows them: "2,5" is two and a half where the
// comma is the decimal mark, and a point as the properties pane shows it, "(17,95 ; 0,5645)".
void installTypedNumbers() {
    cad::setNumberReader([](std::string_view text) -> std::optional<double> {
        double value = 0.0;
        return Functions::isNumber(std::string(text), &value) && std::isfinite(value) ? std::optional(value) : std::nullopt;
    });
}

}  // namespace

void installCommands() {
    installWindowCommands();
    installDocumentCommands();
    installSelectionCommands();
    installInquiryCommands();
    installDraftingCommands();
    installDraftingModes();
    installColorsAndLayer();
    installNoActionCommands();
    installCommandLine();
    installLengthFormat();
    installTypedNumbers();
}
