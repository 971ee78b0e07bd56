#include "components_window/InstallComponentsWindow.h"

#include "components_window/ComponentNodes.h"
#include "components_window/frmComponents.h"
#include "document/DrawingExtensions.h"
#include "document/AppClass.h"
#include "mainwindow/frmMain.h"

void installComponentsWindow() {
    drawingExtensions().componentCaption = components_window::treeNameOfKey;
    frmMain::setLoadStep(frmMain::LoadPhase::Forms, "ComponentsWindow", [](frmMain& w) {
        auto* form = new frmComponents;
        w.setDockForm("ComponentsWindow", form);
        if (theApp) theApp->fComponentsForm = form;
        form->Form_Load();
    });
}
