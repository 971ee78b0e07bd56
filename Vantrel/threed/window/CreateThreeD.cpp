#include "threed/window/CreateThreeD.h"

#include "cad/view3d/CadView3D.h"
#include "commands/CommandFramework.h"
#include "commands/ParseCommands.h"
#include "document/AppClass.h"
#include "document/ICadControl.h"
#include "threed/model/ModelBuilder.h"
#include "threed/window/frmThreeDView.h"
#include "ui/MessageBox.h"

#include <QCoreApplication>

namespace CreateThreeD {

namespace {

/// The window's first showing sets up OpenGL, and a large model takes its time to build and
/// draw: the status bar says what the program does until the first frame shows.
std::unique_ptr<progress::Work> opening() {
    return std::make_unique<progress::Work>("Opening the 3-D view", progress::Uncounted::ShownAtOnce);
}

}  // namespace

void create3DView() {
    if (!theApp) return;
    const std::shared_ptr<drawing> design = theApp->current_drawing();
    if (!design) {
        copyTo3D();
        return;
    }
    std::unique_ptr<progress::Work> work = opening();
    frmThreeDView& window = frmThreeDView::instance();
    window.clearSelectionSet();
    threed::ModelNotes notes;
    threed::buildModel(*design, window.model(), window.cad3d->alpha(), notes);
    for (const std::string& text : notes.boxes) ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning");
    for (const std::string& line : notes.lines) Actions::writeLine(line);
    window.runForm(std::move(work));
}

void copyTo3D() {
    std::unique_ptr<progress::Work> work = opening();
    frmThreeDView& window = frmThreeDView::instance();
    window.clearSelectionSet();
    if (theApp && theApp->CAD) threed::copyDrawing(theApp->CAD->activeDocument(), window.model());
    window.runForm(std::move(work));
}

}  // namespace CreateThreeD

void installThreeDCommand() {
    ParseCommands::setAction("3D", [](const std::string&) { CreateThreeD::create3DView(); });
    // The window lives for the run; it must go while the application still does.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, [] {
            if (frmThreeDView* window = frmThreeDView::existing()) {
                window->Form_Unload();
                delete window;
            }
        });
}
