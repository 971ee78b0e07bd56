/*
 * Runs the X-Plane import command from the file dialog to the finished drawing, and installs it in
 * the program. The file is read completely before the open design is touched, so a file that
 * cannot be read changes nothing. The design is then swapped out for an empty one, which the
 * import fills. The old one is dropped on success and put back on refusal.
 */
#include "xplane_import/LoadACFCommand.h"

#include "cad/model/Document.h"
#include "commands/CommandFramework.h"
#include "commands/DocumentCommands.h"
#include "commands/DraftingModes.h"
#include "commands/ParseCommands.h"
#include "commands/frmCommand.h"
#include "document/AppClass.h"
#include "document/DrawingExtensions.h"
#include "document/ICadControl.h"
#include "document/drawing.h"
#include "mainwindow/ComDlg.h"
#include "mainwindow/frmMain.h"
#include "ui/MessageBox.h"
#include "xplane_import/ReadACF.h"

namespace {

ReadACF::ImportConsole programConsole() {
    return {[](const std::string& text) {
                if (theApp && theApp->fCommandForm) theApp->fCommandForm->showCommand(QString::fromStdString(text));
            },
            [](const std::string& text) { Actions::writeLine(text); }};
}

void refreshCaption() {
    if (theApp && theApp->fMainForm) theApp->fMainForm->updateFileName();
}

/// Builds the aircraft's design in place of the open drawing, which is set aside whole (its
/// design, undo steps and file name) and taken back when the file is refused. False then.
bool importAircraft(const ReadACF::AcfAircraft& aircraft) {
    cad::Document& doc = theApp->CAD->activeDocument();
    const std::shared_ptr<drawing> old = theApp->current_drawing();
    cad::Document setAside;
    // After the swap setAside holds the old design and doc the empty one; doc stays the same
    // object, so the reference taken above serves both the build and the restore.
    doc.swapWith(setAside);
    theApp->newDrawing(doc);
    drawing& d = *theApp->current_drawing();
    try {
        d.ReadACF(aircraft);
    } catch (const ReadACF::ImportRefused& refused) {
        // The half-built drawing goes first, then the old design returns to doc, and the old
        // drawing is reinstated over it once its entities are back.
        theApp->closeDrawing();
        doc.swapWith(setAside);
        theApp->reinstate(old);
        theApp->CAD->regen();
        ui::msgBox(std::string("The file cannot be imported. ") + refused.what(), ui::Buttons::OK, ui::Icon::None,
                   ReadACF::kImportErrorTitle);
        return false;
    }
    // The old drawing is kept until the build has succeeded, because the refusal path needs it; it
    // is null when none was open.
    if (old) theApp->removeDrawing(old.get());
    doc.clearUndo();
    doc.setModified(true);
    if (theApp->fComponentsForm) theApp->fComponentsForm->updateForm(&d);
    return true;
}

}  // namespace

namespace Actions {

void loadACF() {
    resetCAD();
    if (!theApp || !theApp->CAD) return;
    // An answer of 2 ends the command before the dialog appears.
    if (promptForSave(true) == 2) return;
    ComDlg Cd;
    Cd.setFilter("XPlane Aircraft File (*.acf)|*.acf");
    Cd.setFilterIndex(1);
    Cd.setExtension(".acf");
    Cd.setDialogTitle("Open XPlane Aircraft File");
    Cd.setExistFlags(ComDlg::OFN_FILEMUSTEXIST);
    Cd.setRestoreCurDir(true);
    Cd.setDirectory(ComDlg::startFolder(theApp->curr_path));
    Cd.ShowOpen();
    if (!Cd.Filename().empty()) {
        theApp->curr_path = Cd.Directory();
        // Read first: a file that cannot be read leaves drawing, design and undo history.
        const ReadACF::AcfLoad load = ReadACF::loadACFFile(Cd.Filename());
        if (!load.aircraft) {
            ui::msgBox(load.refusal, ui::Buttons::OK, ui::Icon::None, ReadACF::kImportErrorTitle);
        } else if (importAircraft(*load.aircraft)) {
            updateMenus();
        }
    }
    refreshCaption();
}

}  // namespace Actions

void installXPlaneImport() {
    drawingExtensions().readACFFile = [](drawing& d, const ReadACF::AcfAircraft& aircraft) {
        ReadACF::readACFFile(d, aircraft, programConsole());
    };
    ParseCommands::setAction("IMPORTACF", [](const std::string&) { Actions::loadACF(); });
}
