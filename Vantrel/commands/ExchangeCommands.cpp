#include "commands/ExchangeCommands.h"

#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"
#include "commands/CommandFramework.h"
#include "commands/DocumentCommands.h"
#include "commands/DraftingModes.h"
#include "document/AppClass.h"
#include "document/DesignCheck.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "mainwindow/ComDlg.h"
#include "mainwindow/frmMain.h"
#include "ui/MessageBox.h"

#include <cstdint>
#include <exception>
#include <memory>

namespace Actions {

namespace {

constexpr const char* kAcfFilter = "XPlane Aircraft File v7.x (*.acf)|*.acf|XPlane Aircraft File v6.x (*.acf)|*.acf|"
                                   "XPlane Aircraft File v5.x (*.acf)|*.acf";
constexpr const char* kTextFilter = "Text File (*.txt)|*.txt";
constexpr const char* kOpenErrorTitle = "Vantrel File Open Error";
constexpr const char* kSaveErrorTitle = "Vantrel File Save Error";

std::shared_ptr<drawing> currentDesign() { return theApp ? theApp->current_drawing() : nullptr; }

/// A file dialog of the program's kind: the last folder, else the user's home.
void setUp(ComDlg& Cd, const char* title, const char* filter, const char* extension, std::uint32_t flags) {
    Cd.setFilter(filter);
    Cd.setFilterIndex(1);
    Cd.setExtension(extension);
    Cd.setDialogTitle(title);
    Cd.setExistFlags(flags);
    Cd.setRestoreCurDir(true);
    Cd.setDirectory(ComDlg::startFolder(theApp->curr_path));
}

/// Reads the views back, and with storeBlock then stores the design in its parameter block;
/// both join the last undo step and leave an unmodified drawing unmodified, as a read-back
/// does: a block written in a step of its own would be taken back by UNDO while the redraw
/// it describes stays. Views that were not read back leave the block as the design left it.
void resync(drawing& d, bool storeBlock) {
    if (!d.readBackViews() || !storeBlock) return;
    if (!d.mydoc) return d.checkpoint();
    const cad::UndoGroup joined(*d.mydoc, cad::UndoGroup::Step::Redraws);
    d.checkpoint();
}

void refreshCaption() {
    if (theApp && theApp->fMainForm) theApp->fMainForm->updateFileName();
}

/// Why a design could not be built from a parameter set.
struct DesignRefused {};

}  // namespace

void saveACF() {
    resetCAD();
    if (!currentDesign()) return;
    resync(*currentDesign(), false);
    ComDlg Cd;
    setUp(Cd, "Save XPlane Aircraft File", kAcfFilter, ".acf", ComDlg::OFN_PATHMUSTEXIST);
    Cd.setFilename(suggestedFileName(".acf"));
    Cd.ShowSave();
    if (Cd.Filename().empty()) return;
    theApp->curr_path = Cd.Directory();
    const std::int32_t format = Cd.FilterIndex() == 1 ? 700 : Cd.FilterIndex() == 2 ? 600 : 532;
    // the dialog may have outlived the design
    if (const std::shared_ptr<drawing> d = currentDesign()) d->WriteACF(Cd.Filename(), format);
}

void exportParameters() {
    resetCAD();
    const std::shared_ptr<drawing> d = currentDesign();
    if (!d) return;
    resync(*d, true);
    ComDlg Cd;
    setUp(Cd, "Save Vantrel Parameters", kTextFilter, ".txt", ComDlg::OFN_PATHMUSTEXIST);
    Cd.setFilename(suggestedFileName(".txt"));
    Cd.ShowSave();
    if (Cd.Filename().empty()) return;
    theApp->curr_path = Cd.Directory();
    const std::string path = Cd.Filename();
    XData x;
    if (!x.loadVTLParameters(*d->mydoc)) {
        ui::msgBox("The parameters could not be saved as \"" + path + "\".\r\nThe drawing carries no design parameters.",
                   ui::Buttons::OK, ui::Icon::Critical, kSaveErrorTitle);
        return;
    }
    // IMPORTPARAMS takes only a valid design: what it would refuse is not written.
    if (const std::optional<DesignFault> fault = findDesignFault(x)) {
        ui::msgBox("The parameters could not be saved as \"" + path + "\".\r\nIn the design, " + fault->describe("holds") +
                       ", and parameters holding it would not be read again.",
                   ui::Buttons::OK, ui::Icon::Critical, kSaveErrorTitle);
        return;
    }
    try {
        x.dumpParams(path);
    } catch (const std::exception& e) {
        ui::msgBox("The parameters could not be saved as \"" + path + "\".\r\n" + e.what(), ui::Buttons::OK,
                   ui::Icon::Critical, kSaveErrorTitle);
    }
}

namespace {

/// The text chosen in the open dialog, built into the drawing's design.
void readParameters() {
    ComDlg Cd;
    setUp(Cd, "Open Vantrel Parameters", kTextFilter, ".txt", ComDlg::OFN_FILEMUSTEXIST);
    Cd.ShowOpen();
    const std::string path = Cd.Filename();
    if (!path.empty() && theApp->CAD) {
        XData x;
        std::string problem;
        try {
            if (!x.loadParams(path)) problem = "The file holds no parameter entries.";
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (!problem.empty()) {
            ui::msgBox("The parameters \"" + path + "\" could not be read.\r\n" + problem, ui::Buttons::OK,
                       ui::Icon::Critical, kOpenErrorTitle);
        } else {
            cad::Document& doc = theApp->CAD->activeDocument();
            const std::shared_ptr<drawing> old = currentDesign();
            try {
                // One step: undoing it brings back the block, and with it the design before.
                const cad::UndoGroup group(doc);
                if (!x.saveVTLParameters(doc)) throw DesignRefused{};
                // fileOpened tells the user why it cannot build the design
                if (!theApp->fileOpened(doc, DesignRead::Imported)) throw DesignRefused{};
                if (old) theApp->removeDrawing(old.get());
            } catch (const DesignRefused&) {
                theApp->reinstate(old);
            }
            theApp->CAD->regen();
        }
    }
}

}  // namespace

void importParameters() {
    resetCAD();
    if (promptForSave(true) != 2) readParameters();
    updateMenus();
    refreshCaption();
}

}  // namespace Actions
