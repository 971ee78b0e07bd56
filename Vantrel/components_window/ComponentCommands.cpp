#include "components_window/ComponentCommands.h"

#include "commands/CommandFramework.h"
#include "commands/ParseCommands.h"
#include "components_window/ComponentClass.h"
#include "components_window/ComponentEditors.h"
#include "components_window/frmComponents.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "document/AppClass.h"
#include "document/DesignEditGroup.h"
#include "document/drawing.h"
#include "fuselage/FuselageClass.h"
#include "fuselage/NacelleClass.h"
#include "gear_cabin/CabinClass.h"
#include "gear_cabin/EquipmentClass.h"
#include "gear_cabin/FuelTankClass.h"
#include "gear_cabin/LandingGearClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "mainwindow/frmMain.h"
#include "propulsion/EngineClass.h"
#include "propulsion/PropellerClass.h"

#include "cad/model/Entity.h"
#include "cad/model/SelectionSet.h"

#include <functional>
#include <type_traits>

namespace {

drawing* openDesign() { return theApp ? theApp->current_drawing().get() : nullptr; }

template <class... Args>
void call(const std::function<void(Args...)>& slot, std::type_identity_t<Args>... args) {
    if (slot) slot(args...);
}

// The dialog of the component's class; the design's own for none.
void openEditor(drawing& design, IComponent* component) {
    using namespace components_window;
    const ComponentEditors& editors = componentEditors();
    if (!component) return call(editors.design);
    if (auto* wing = dynamic_cast<LiftingSurfaceComponent*>(component)) return call(editors.liftingSurface, wing->surface);
    auto* fuselage = dynamic_cast<FuselageClass*>(design.Fuselage.get());
    auto* cabin = dynamic_cast<CabinClass*>(design.Cabin.get());
    visitAs<ControlSurfaceClass, EngineClass, PropellerClass, FuselageClass, NacelleClass, CabinClass, FuelTankClass,
            LandingGearClass, EquipmentClass>(*component, [&](auto& c) {
        using Class = std::remove_cvref_t<decltype(c)>;
        if constexpr (std::is_same_v<Class, ControlSurfaceClass>) {
            if (c.ls)
                call(editors.controlSurface, &c, *c.ls,
                     c.ls->inboard_cs.get() == static_cast<IControlSurface*>(&c) ? "inboard" : "outboard");
        } else if constexpr (std::is_same_v<Class, EngineClass>) {
            call(editors.engine, &c);
        } else if constexpr (std::is_same_v<Class, PropellerClass>) {
            call(editors.propeller, &c);
        } else if constexpr (std::is_same_v<Class, FuselageClass>) {
            call(editors.fuselage, &c, cabin);
        } else if constexpr (std::is_same_v<Class, CabinClass>) {
            call(editors.fuselage, fuselage, &c);   // the cabin is edited with its fuselage
        } else if constexpr (std::is_same_v<Class, NacelleClass>) {
            call(editors.nacelle, &c);
        } else if constexpr (std::is_same_v<Class, FuelTankClass>) {
            call(editors.fuelTank, &c, c.ls);
        } else if constexpr (std::is_same_v<Class, LandingGearClass>) {
            call(editors.landingGear, &c);
        } else {
            call(editors.equipment, c);
        }
    });
}

void insertWith(const std::function<void()>& addDialog) {
    Actions::resetCAD();
    // each dialog makes its component one step once its place is picked
    if (!openDesign()) return;
    if (addDialog) addDialog();
}

}  // namespace

namespace Actions {

void insertEngine() { insertWith(components_window::componentEditors().addEngine); }
void insertEquipment() { insertWith(components_window::componentEditors().addEquipment); }
void insertWing() { insertWith(components_window::componentEditors().addLiftingSurface); }

void editComponentProperties() {
    drawing* design = openDesign();
    if (!design) return writeLine("This drawing holds no aircraft design.");
    for (const cad::Entity* e : getMainSelectionSet().entities())
        if (IComponent* owner = design->hitTest(e->handle().text())) return editComponentProperties(*design, owner);
    // the window lists every component; a user who sees it already is told why nothing opened
    writeLine("No component is selected.  Please select a component, or choose one in the components window.");
    if (theApp->fMainForm) theApp->fMainForm->showDockWindow("ComponentsWindow");
}

void editComponentProperties(drawing& design, IComponent* component) {
    if (openDesign() != &design) return;
    const DesignEditGroup step(design);
    openEditor(design, component);
}

}  // namespace Actions

void installComponentCommands() {
    ParseCommands::setAction("INSERTENGINE", [](const std::string&) { Actions::insertEngine(); });
    ParseCommands::setAction("INSERTEQUIPMENT", [](const std::string&) { Actions::insertEquipment(); });
    ParseCommands::setAction("INSERTWING", [](const std::string&) { Actions::insertWing(); });
    ParseCommands::setAction("EDITCOMPONENT", [](const std::string&) { Actions::editComponentProperties(); });
    frmComponents::setEditor([](drawing& design, IComponent* component) {
        Actions::editComponentProperties(design, component);
    });
}
