#include "commands/DocumentCommands.h"

#include "cad/commands/CadControl.h"
#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"
#include "commands/CommandFramework.h"
#include "commands/DraftingModes.h"
#include "commands/OpeningProgress.h"
#include "core/files/Paths.h"
#include "document/AppClass.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "mainwindow/ComDlg.h"
#include "mainwindow/RescaleDrawingForm.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"
#include "ui/MessageBox.h"

#include <exception>
#include <memory>

namespace Actions {

const char* const kDrawingFilter = "Drawing Exchange Files (*.dxf)|*.dxf";

namespace {

constexpr const char* kOpenErrorTitle = "Vantrel File Open Error";
constexpr const char* kSaveErrorTitle = "Vantrel File Save Error";

std::function<void()> g_programEnd;

cad::Document* documentOrNull() {
    return theApp && theApp->CAD ? &theApp->CAD->activeDocument() : nullptr;
}

frmMain* mainForm() { return theApp ? theApp->fMainForm : nullptr; }

void refreshCaption() {
    if (frmMain* w = mainForm()) w->updateFileName();
}

void addRecentFile(const std::string& path) {
    if (frmMain* w = mainForm()) w->addMRUFilename(path);
}

void showSaveError(const std::string& path, const std::exception& e) {
    ui::msgBox("The drawing could not be saved as \"" + path + "\".\r\n" + e.what(), ui::Buttons::OK, ui::Icon::Critical,
               kSaveErrorTitle);
}

/// Saves under path; false after telling the user. The old file keeps every byte.
bool saveAs(cad::Document& doc, const std::string& path) {
    try {
        doc.saveAs(path);
        return true;
    } catch (const std::exception& e) {
        showSaveError(path, e);
        return false;
    }
}

void resyncDesign() {
    if (theApp && theApp->current_drawing()) theApp->current_drawing()->resyncViews(nullptr);
}

/// The view the design's parameter block names; fallback when it names none.
std::string storedView(const cad::Document& doc, const std::string& fallback) {
    XData x;
    if (!x.loadVTLParameters(doc)) return fallback;
    const std::string view = x.getParam("Drawing.currentView");
    return view == "TOP" || view == "SIDE" || view == "FRONT" ? view : fallback;
}

/// After an undo or redo the design reads itself again from the parameter block
/// the step restored, so model and drawing agree; the view stays where it is.
void rereadDesign(cad::Document& doc) {
    const std::shared_ptr<drawing> old = theApp ? theApp->current_drawing() : nullptr;
    // A step from before the design's first parameter block leaves none to read.
    if (!old || old->mydoc != &doc || !theApp->vantrelDocument(doc)) return;
    const cad::Document::UndoPause pause(doc);
    const cad::Point center = doc.settings().viewCenter;
    const double height = doc.settings().viewHeight;
    // The layer groups shown are those the restored layers of the restored view show,
    // so that the design's reading leaves them frozen or thawed as they are.
    theApp->takeLayerVisibility(doc, storedView(doc, old->current_view));
    if (theApp->fileOpened(doc, DesignRead::Restored)) {
        theApp->removeDrawing(old.get());
        cad::DrawingSettings& s = doc.changeSettings();
        s.viewCenter = center;
        s.viewHeight = height;
        if (theApp->CAD) theApp->CAD->regen();
    } else {
        theApp->reinstate(old);   // the old model is better than none
    }
}

}  // namespace

std::int32_t promptForSave(bool offer_cancel) {
    const ui::Buttons mbs = offer_cancel ? ui::Buttons::YesNoCancel : ui::Buttons::YesNo;
    auto answer = ui::Answer::No;
    cad::Document* doc = documentOrNull();
    if (doc && doc->isModified())
        answer = ui::msgBox("Do you want to save the existing file first?", mbs, ui::Icon::None, "Save existing file?");
    if (answer == ui::Answer::Yes) {
        saveDrawing();
        // A save as that was cancelled or failed saved nothing: keep the changes.
        if (doc->isModified()) return static_cast<std::int32_t>(ui::Answer::Cancel);
    }
    return static_cast<std::int32_t>(answer);
}

void newDrawing() {
    resetCAD();
    if (promptForSave(true) == 2) return;
    cad::Document* doc = documentOrNull();
    if (!doc) return;
    theApp->closeDrawing();
    doc->clear();
    refreshCaption();
    updateMenus();   // the new drawing's modes are its own
}

bool openDrawing(const std::string& sFile, bool quietly) {
    resetCAD();
    cad::Document* doc = documentOrNull();
    if (!doc) return false;
    cad::CadControl* control = theApp->CAD->control();
    std::string path = sFile;
    if (!quietly) {
        if (promptForSave(true) == 2) return false;
        if (path.empty()) {
            const auto chosen = control ? control->input().getFileToOpen("Open Drawing File", "Drawing Exchange Files (*.dxf)")
                                        : std::nullopt;
            if (!chosen || chosen->empty()) return false;
            path = *chosen;
        }
    }
    // Read first: a file that cannot be read changes nothing.
    auto loaded = std::make_unique<cad::Document>();
    try {
        const OpeningProgress progress(path);
        cad::CadControl::readDrawing(*loaded, path);
    } catch (const std::exception& e) {
        ui::msgBox("The drawing \"" + path + "\" could not be opened.\r\n" + e.what(), ui::Buttons::OK,
                   ui::Icon::Critical, kOpenErrorTitle);
        return false;
    }
    const std::shared_ptr<drawing> old = theApp->current_drawing();
    doc->swapWith(*loaded);
    if (!theApp->fileOpened(*doc)) {
        // fileOpened has told the user why the design cannot be read.
        doc->swapWith(*loaded);
        theApp->reinstate(old);
        if (theApp->CAD) theApp->CAD->regen();
        return false;
    }
    if (old) theApp->removeDrawing(old.get());
    if (control) control->documentOpened();
    addRecentFile(path);
    refreshCaption();
    return true;
}

void saveDrawing() {
    resetCAD();
    cad::Document* doc = documentOrNull();
    if (!doc) return;
    if (doc->fileName().empty()) {
        saveDrawingAs();
        return;
    }
    const std::string path = doc->fileName();
    // A save is no edit: what its read-back of the view redraws joins the last step, so
    // the first UNDO after a save takes back the user's last change.
    const cad::UndoGroup redraw(*doc, cad::UndoGroup::Step::JoinsLast);
    try {
        resyncDesign();
    } catch (const std::exception& e) {
        showSaveError(path, e);
        return;
    }
    if (!saveAs(*doc, path)) return;
    addRecentFile(doc->fileName());
}

void saveDrawingAs() {
    resetCAD();
    cad::Document* doc = documentOrNull();
    if (!doc) return;
    const cad::UndoGroup redraw(*doc, cad::UndoGroup::Step::JoinsLast);   // as in saveDrawing
    resyncDesign();
    ComDlg Cd;
    Cd.setFilter(kDrawingFilter);
    Cd.setFilterIndex(1);
    Cd.setExtension(".dxf");
    Cd.setDialogTitle("Save Drawing File");
    Cd.setExistFlags(ComDlg::OFN_PATHMUSTEXIST);
    Cd.setRestoreCurDir(true);
    Cd.setDirectory(theApp->curr_path.empty() ? Paths::programFolder() : theApp->curr_path);
    Cd.ShowSave();
    if (!Cd.Filename().empty()) {
        theApp->curr_path = Cd.Directory();
        if (!saveAs(*doc, Cd.Filename())) return;
    }
    addRecentFile(doc->fileName());
    refreshCaption();
}

void exitApp() {
    resetCAD();
    if (promptForSave(true) == 2) return;
    if (g_programEnd) g_programEnd();
    else if (frmMain* w = mainForm()) w->close();
}

void setProgramEnd(std::function<void()> end) { g_programEnd = std::move(end); }

void undoAction() {
    resetCAD();
    cad::Document* doc = documentOrNull();
    if (!doc) return;
    if (doc->undo()) rereadDesign(*doc);
}

void redoAction() {
    resetCAD();
    cad::Document* doc = documentOrNull();
    if (!doc) return;
    if (doc->redo()) rereadDesign(*doc);
}

DesignItems designItems(const cad::Document& doc) {
    DesignItems items;
    if (!theApp || !theApp->current_drawing() || theApp->current_drawing()->mydoc != &doc) return items;
    // The design's parameter block is never inserted and its group layers may be
    // empty; the components need both.
    items.blocks.push_back("VantrelParameters");
    for (const cad::Layer& layer : doc.layers().items())
        for (const char* view : {"TOP-", "SIDE-", "FRONT-"})
            if (layer.name.starts_with(view)) items.layers.push_back(layer.name);
    return items;
}

void purgeDrawing() {
    resetCAD();
    cad::Document* doc = documentOrNull();
    if (!doc) return;
    const DesignItems keep = designItems(*doc);
    const cad::UndoGroup group(*doc);
    doc->purge(keep.blocks, keep.layers);
}

void setDrawingScale() {
    resetCAD();
    cad::Document* doc = documentOrNull();
    if (!doc) return;
    const cad::UndoGroup group(*doc);
    RescaleDrawingForm::runForm();
}

}  // namespace Actions
