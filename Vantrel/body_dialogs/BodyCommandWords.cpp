#include "body_dialogs/BodyCommandWords.h"

#include "bodies/IBodyComponent.h"
#include "bodies/clsBody.h"
#include "body_dialogs/BodyCommands.h"
#include "commands/CommandFramework.h"
#include "commands/ParseCommands.h"
#include "commands/ViewCommands.h"
#include "document/AppClass.h"
#include "document/DesignEditGroup.h"
#include "document/DesignPick.h"
#include "document/drawing.h"

#include "cad/model/Entity.h"
#include "cad/model/SelectionSet.h"

#include <QCoreApplication>

#include <memory>

namespace Actions {
namespace {

drawing* openDesign() { return theApp ? theApp->current_drawing().get() : nullptr; }

// Entities of other components and loose entities are passed over.
std::shared_ptr<IComponent> chosenBody(const drawing& draw) {
    for (const cad::Entity* e : getMainSelectionSet().entities()) {
        const IComponent* owner = draw.hitTest(e->handle().text());
        if (!dynamic_cast<const IBodyComponent*>(owner)) continue;
        if (owner == draw.Fuselage.get()) return draw.Fuselage;
        for (const auto& nacelle : draw.nacelles)
            if (owner == nacelle.get()) return nacelle;
    }
    return draw.Fuselage;
}

}  // namespace

void fairBody() {
    resetCAD();
    drawing* draw = openDesign();
    if (!draw) return;
    const std::shared_ptr<IComponent> body = chosenBody(*draw);
    const DesignEditGroup step(*draw, DesignEditGroup::Shown::AsItGoes);   // every Apply and the OK of one showing
    BodyCommands::fairBody(body.get());
}

void insertBoom() {
    resetCAD();
    if (drawing* draw = openDesign()) BodyCommands::insertBoom(draw);
}

void insertFrame() {
    resetCAD();
    drawing* draw = openDesign();
    if (!draw) return;
    const std::shared_ptr<IComponent> body = chosenBody(*draw);
    if (draw->current_view == "FRONT") {
        const DesignEditGroup step(*draw);
        return BodyCommands::insertFrame(*draw, body.get());
    }
    if (draw->current_view != "TOP" && draw->current_view != "SIDE") return;
    auto* owner = dynamic_cast<IBodyComponent*>(body.get());
    if (!owner) return;
    const DesignPick pick = pickForDesign(*draw, "Please select position for new frame: ");
    if (!pick.point) return;
    const DesignEditGroup step(*draw);
    // the body refuses a station outside it or on a frame with its own message
    owner->getBody().AddFrame(pick.point->x);
}

void showFrameSelector() {
    resetCAD();
    drawing* draw = openDesign();
    if (!draw) return;
    const std::shared_ptr<IComponent> body = chosenBody(*draw);
    frontView();
    BodyCommands::showFrameSelector(*draw, body);
}

}  // namespace Actions

void installBodyCommands() {
    ParseCommands::setAction("FAIRBODY", [](const std::string&) { Actions::fairBody(); });
    ParseCommands::setAction("INSERTBOOM", [](const std::string&) { Actions::insertBoom(); });
    ParseCommands::setAction("INSERTFRAME", [](const std::string&) { Actions::insertFrame(); });
    ParseCommands::setAction("FRAMES", [](const std::string&) { Actions::showFrameSelector(); });
    // The windows live for the run; they must go while the application still does.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, [] { BodyCommands::closeForms(); });
}
