#include "wing_dialogs/DialogSupport.h"

#include "document/AppClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "mainwindow/frmMain.h"

QWidget* dialogOwner() { return theApp ? theApp->fMainForm : nullptr; }

drawing* designOf(const LiftingSurfaceClass& ls) {
    const auto* services = dynamic_cast<const DrawingSurfaceServices*>(ls.mydrawing);
    return services ? &services->design() : nullptr;
}
