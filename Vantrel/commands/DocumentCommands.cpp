#include "commands/DocumentCommands.h"

#include "cad/commands/CadControl.h"
#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"
#include "cad/view/CadView.h"
#include "commands/CommandFramework.h"
#include "commands/DraftingModes.h"
#include "commands/OpeningProgress.h"
#include "commands/RecoveryOffer.h"
#include "commands/ViewCommands.h"
#include "core/text/Blanks.h"
#include "document/AppClass.h"
#include "document/RedrawnLayers.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "mainwindow/ComDlg.h"
#include "mainwindow/RescaleDrawingForm.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <utility>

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

void readBackDesign() {
    if (theApp && theApp->current_drawing()) theApp->current_drawing()->readBackForSave();
}

/// The view the design's parameter block names; fallback when it names none.
std::string storedView(const cad::Document& doc, const std::string& fallback) {
    XData x;
    if (!x.loadVTLParameters(doc)) return fallback;
    const std::string view = x.getParam("Drawing.currentView");
    return view == "TOP" || view == "SIDE" || view == "FRONT" ? view : fallback;
}

/// The zoom a design keeps for a view from when it was last left; nulls for no view.
std::pair<cad::Point*, double*> viewMemory(drawing& d, const std::string& view) {
    if (view == "SIDE") return {&d.side_view_center, &d.side_view_height};
    if (view == "TOP") return {&d.top_view_center, &d.top_view_height};
    if (view == "FRONT") return {&d.front_view_center, &d.front_view_height};
    return {nullptr, nullptr};
}

/// A design built anew by an undo or redo takes over the zooms its views were last shown
/// at, the view it was left in at the zoom shown. It shows its own view at that view's
/// zoom; a view never shown stays as the step left it.
void continueViews(drawing& restored, const drawing& before, cad::Point shownCenter, double shownHeight) {
    restored.side_view_center = before.side_view_center;
    restored.side_view_height = before.side_view_height;
    restored.front_view_center = before.front_view_center;
    restored.front_view_height = before.front_view_height;
    restored.top_view_center = before.top_view_center;
    restored.top_view_height = before.top_view_height;
    restored.side_view_extents = before.side_view_extents;
    restored.front_view_extents = before.front_view_extents;
    restored.top_view_extents = before.top_view_extents;
    if (const auto [center, height] = viewMemory(restored, before.current_view); center) {
        *center = shownCenter;
        *height = shownHeight;
    }
    cad::Point center = shownCenter;
    double height = shownHeight;
    if (restored.current_view != before.current_view) {
        const auto [last_center, last_height] = viewMemory(restored, restored.current_view);
        if (!last_center || !(*last_height > 0.0)) return;
        center = *last_center;
        height = *last_height;
    }
    // Where the window shows the drawing, no change of it: an undo back to a state leaves the
    // drawing that state's, and what was found of it holds. Keep the window's shape: the
    // width follows the height.
    const cad::DrawingSettings& s = restored.mydoc->settings();
    restored.mydoc->showAt(cad::Point{center.x, center.y, 0.0}, height,
                           s.viewHeight > 0.0 ? s.viewWidth * height / s.viewHeight : s.viewWidth);
}

/// An undo or redo, then the design read again. A record of the step that fails leaves the
/// others done: the design reads what the drawing now holds before the failure goes on, or it
/// would stand beside entities it no longer owns.
void stepAndReread(bool (cad::Document::*step)()) {
    resetCAD();
    cad::Document* doc = documentOrNull();
    if (!doc) return;
    const std::uint64_t revision = doc->revision();
    bool moved = false;
    try {
        moved = (doc->*step)();
    } catch (const cad::StaleUndoStep& stale) {
        // The drawing is as it was, and the design with it: the history past the step is gone.
        ui::msgBox(std::string(stale.what()) + " It was not taken, and the drawing is as it was; the steps beyond it can no longer be " +
                       (step == &cad::Document::undo ? "undone." : "redone."),
                   ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning");
        return;
    } catch (...) {
        if (doc->revision() != revision) rereadDesign(*doc);
        throw;
    }
    if (moved) rereadDesign(*doc);
}

}  // namespace

/// After an undo or redo the design reads itself again from the parameter block
/// the step restored, so model and drawing agree; the view stays where it is, and
/// a view the step brings back shows as it was last shown.
void rereadDesign(cad::Document& doc) {
    const std::shared_ptr<drawing> old = theApp ? theApp->current_drawing() : nullptr;
    // A step from before the design's first parameter block leaves none to read.
    if (!old || old->mydoc != &doc || !theApp->vantrelDocument(doc)) return;
    const cad::Document::UndoPause pause(doc);
    // Where the user looked before the step: the screen's zoom, which no undo moves.
    cad::Point center = doc.settings().viewCenter;
    double height = doc.settings().viewHeight;
    if (theApp->CAD && theApp->CAD->control() && &theApp->CAD->activeDocument() == &doc) {
        center = theApp->CAD->control()->view().viewCenter();
        height = theApp->CAD->control()->view().viewHeight();
    }
    // The layer groups shown are those the restored layers of the restored view show,
    // so that the design's reading leaves them frozen or thawed as they are.
    theApp->takeLayerVisibility(doc, storedView(doc, old->current_view));
    if (theApp->fileOpened(doc, DesignRead::Restored)) {
        theApp->removeDrawing(old.get());
        if (const std::shared_ptr<drawing> restored = theApp->current_drawing())
            continueViews(*restored, *old, center, height);
        showDrawingZoom();
        if (theApp->CAD) theApp->CAD->repaintChanges();   // the reading told each entity it changed
    } else {
        theApp->reinstate(old);   // the old model is better than none
    }
}

std::int32_t promptForSave(bool offer_cancel) {
    const ui::Buttons mbs = offer_cancel ? ui::Buttons::YesNoCancel : ui::Buttons::YesNo;
    auto answer = ui::Answer::No;
    cad::Document* doc = documentOrNull();
    if (doc && doc->isModified()) {
        // The question names the drawing it is about: a designer with several copies of a
        // design open one after another knows which one Yes writes.
        const std::string named = doc->fileName().empty() ? "The drawing has no name yet." : doc->fileName();
        answer = ui::msgBox("Do you want to save the existing file first?\n\n" + named, mbs, ui::Icon::None,
                            "Save existing file?");
    }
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
            // the folder last used, as SAVEAS and the exchange commands start in
            const auto chosen = control ? control->input().getFileToOpen("Open Drawing File", "Drawing Exchange Files (*.dxf)",
                                                                         ComDlg::startFolder(theApp->curr_path))
                                        : std::nullopt;
            if (!chosen || chosen->empty()) return false;
            path = *chosen;
            theApp->curr_path = std::filesystem::path(path).parent_path().string();
        }
    }
    // A name relative to the folder the program started in (its command line) still names
    // that file after a file dialog changed the folder, and the caption shows its name.
    std::error_code noPath;
    if (const std::filesystem::path full = std::filesystem::absolute(path, noPath); !path.empty() && !noPath)
        path = full.lexically_normal().string();
    // Read first: a file that cannot be read changes nothing.
    auto loaded = std::make_unique<cad::Document>();
    try {
        const OpeningProgress progress(path);
        cad::CadControl::readDrawing(*loaded, path);
    } catch (const std::bad_alloc&) {
        loaded.reset();   // what was read so far goes before the box asks for memory of its own
        ui::msgBox("The drawing \"" + path + "\" could not be opened.\r\nThere is not enough memory to read it. "
                   "The drawing open before is unchanged; closing other programs may help.",
                   ui::Buttons::OK, ui::Icon::Critical, kOpenErrorTitle);
        return false;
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
    if (!quietly) offerRecoveryCopies(path);   // the start-up offers them after its own file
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
    try {
        readBackDesign();
    } catch (const std::exception& e) {
        showSaveError(path, e);
        return;
    }
    if (!saveAs(*doc, path)) return;
    addRecentFile(doc->fileName());
}

std::string suggestedFileName(const std::string& extension) {
    std::string stem;
    if (const cad::Document* doc = documentOrNull(); doc && !doc->fileName().empty())
        stem = std::filesystem::path(doc->fileName()).stem().string();
    else if (const std::shared_ptr<drawing> design = theApp ? theApp->current_drawing() : nullptr)
        stem = design->params.AircraftName;
    // An aircraft name may hold what no file name can.
    std::replace(stem.begin(), stem.end(), '/', '-');
    stem = std::string(withoutBlanks(stem));
    return stem.empty() ? std::string() : stem + extension;
}

void saveDrawingAs() {
    resetCAD();
    cad::Document* doc = documentOrNull();
    if (!doc) return;
    readBackDesign();
    ComDlg Cd;
    Cd.setFilter(kDrawingFilter);
    Cd.setFilterIndex(1);
    Cd.setExtension(".dxf");
    Cd.setDialogTitle("Save Drawing File");
    Cd.setExistFlags(ComDlg::OFN_PATHMUSTEXIST);
    Cd.setRestoreCurDir(true);
    Cd.setDirectory(ComDlg::startFolder(theApp->curr_path));
    Cd.setFilename(suggestedFileName(".dxf"));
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

void undoAction() { stepAndReread(&cad::Document::undo); }

void redoAction() { stepAndReread(&cad::Document::redo); }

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

std::string layerToDrawOnRefusal(const cad::Document& doc, const std::string& layer) {
    const cad::Layer* record = doc.layers().find(layer);
    const std::string name = record ? record->name : layer;
    if (!RedrawnLayers::isRedrawn(name) || designItems(doc).layers.empty()) return {};
    return RedrawnLayers::refusal(name);
}

void purgeDrawing() {
    resetCAD();
    cad::Document* doc = documentOrNull();
    if (!doc) return;
    const DesignItems keep = designItems(*doc);
    const cad::UndoGroup group(*doc);
    const int removed = doc->purge(keep.blocks, keep.layers);
    writeLine(removed == 0 ? std::string("No unused blocks, layers or styles to purge.")
                           : std::to_string(removed) + (removed == 1 ? " unused block, layer or style purged."
                                                                     : " unused blocks, layers and styles purged."));
}

void setDrawingScale() {
    resetCAD();
    cad::Document* doc = documentOrNull();
    if (!doc) return;
    const cad::UndoGroup group(*doc);
    RescaleDrawingForm::runForm();
}

}  // namespace Actions
