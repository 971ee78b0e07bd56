#include "commands/ViewCommands.h"

#include "cad/commands/CadControl.h"
#include "cad/model/Document.h"
#include "commands/CommandFramework.h"
#include "commands/DraftingSupport.h"
#include "commands/SelectionCommands.h"
#include "core/text/NumberText.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "mainwindow/frmMain.h"

namespace Actions {

namespace {

constexpr double kPanStep = 0.1;          // of the visible height or width
constexpr double kZoomIn = 1.5;
constexpr double kZoomOut = 2.0 / 3.0;    // the inverse of zoom in, not a rounded 0.67

cad::CadView& view() { return cadControl().view(); }

void redrawView() { theApp->CAD->redraw(); }

// The design's view switch, after the selection is emptied; nothing without a design.
template <class Show>
void switchView(Show show) {
    resetCAD();
    drawing* draw = theApp->current_drawing().get();
    if (!draw) return;
    ClearGripSet(true);
    show(*draw);
    showDrawingZoom();
}

std::optional<std::string> askName(const char* prompt) {
    showCADPrompt(prompt);
    return cadInput().getString();
}

}  // namespace

void showDrawingZoom() {
    if (!theApp || !theApp->CAD || !theApp->CAD->control()) return;
    cad::CadView& v = view();
    const cad::DrawingSettings& s = theApp->CAD->activeDocument().settings();
    const cad::Point center = s.viewCenter;
    const double height = s.viewHeight;
    v.setViewCenter(center);
    if (height > 0.0) v.setViewHeight(height);
}

void panView(const std::string& dir) {
    cad::CadView& v = view();
    cad::Point c = v.viewCenter();
    if (dir == "UP") c.y += kPanStep * v.viewHeight();
    else if (dir == "DOWN") c.y -= kPanStep * v.viewHeight();
    else if (dir == "LEFT") c.x -= kPanStep * v.viewWidth();
    else if (dir == "RIGHT") c.x += kPanStep * v.viewWidth();
    else {
        if (dir == "RT") v.realTimePan();
        return;
    }
    v.setViewCenter(c);
    redrawView();
}

void zoomView(const std::string& dir) {
    if (dir == "IN") view().zoomScale(kZoomIn);
    else if (dir == "OUT") view().zoomScale(kZoomOut);
    else if (dir == "WINDOW") cadCommands().zoomWindow();
    else if (dir == "EXTENTS") view().zoomExtents();
    else if (dir == "RT") view().realTimeZoom();
}

void redrawDrawing() { redrawView(); }

void regenDrawing() { theApp->CAD->regen(); }

void topView() {
    switchView([](drawing& d) { d.showTopView(); });
}

void sideView() {
    switchView([](drawing& d) { d.showSideView(); });
}

void frontView() {
    switchView([](drawing& d) { d.showFrontView(); });
}

void UpdateView() {
    resetCAD();
    drawing* draw = theApp->current_drawing().get();
    if (!draw) return;
    CommandUndoGroup group;
    draw->resyncViews(nullptr);
}

void saveView() {
    resetCAD();
    const std::optional<std::string> name = askName("Name for new view: ");
    // an empty name ends like a cancel; a name in use takes the view anew
    if (!name || name->empty()) return;
    cad::Document& doc = activeDocument();
    const cad::CadView& v = view();
    CommandUndoGroup group;
    doc.views().add(*name);
    cad::NamedView& saved = doc.views().change(*name);
    saved.center = {v.viewCenter().x, v.viewCenter().y, 0.0};
    saved.height = v.viewHeight();
    saved.width = v.viewWidth();
}

void restoreView(const std::string& Name) {
    resetCAD();
    cad::Document& doc = activeDocument();
    writeLine("Saved views - ");
    for (const cad::NamedView& named : doc.views().items()) writeLine("        " + named.name);
    std::string name = Name;
    if (name.empty()) name = askName("Name of view to restore: ").value_or("");
    if (!name.empty()) {
        if (const cad::NamedView* found = doc.views().find(name)) {
            cad::CadView& v = view();
            v.setViewCenter({found->center.x, found->center.y, 0.0});
            v.setViewHeight(found->height);
        }
    }
    regenDrawing();
}

void toggleScrollbars() {
    cad::CadView& v = view();
    const bool shown = v.scrollBars() > 0;
    v.setScrollBars(shown ? 0 : 3);
    if (theApp->fMainForm) theApp->fMainForm->setMenuCheckbox("mnuViewScrollBars", !shown);
}

void setDrawingLimits() {
    resetCAD();
    cad::Document& doc = activeDocument();
    const cad::DrawingSettings& s = doc.settings();
    writeLine("Current limits = (" + Functions::real2String(s.limitsMin.x) + ", " + Functions::real2String(s.limitsMin.y) +
              ") - (" + Functions::real2String(s.limitsMax.x) + ", " + Functions::real2String(s.limitsMax.y) + ")");
    cad::CadInput& input = cadInput();
    showCADPrompt("New lower left corner :");
    const std::optional<cad::Point> first = input.getPoint();
    if (!first) return;
    showCADPrompt("New upper right corner : ");
    const std::optional<cad::Point> second = input.getPoint({}, first);
    if (!second) return;
    {
        CommandUndoGroup group;
        cad::DrawingSettings& limits = doc.changeSettings();
        // as picked: the corners are not sorted
        limits.limitsMin.x = first->x;
        limits.limitsMin.y = first->y;
        limits.limitsMax.x = second->x;
        limits.limitsMax.y = second->y;
    }
    redrawView();
}

}  // namespace Actions
