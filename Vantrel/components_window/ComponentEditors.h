#pragma once
// The dialogs that edit or add a design's components, as one table: the edit
// command and the components window choose from it by the component's class,
// the insert commands call its adders. The program installs the real dialogs at
// start-up; a slot left empty does nothing.

#include <functional>
#include <string>

class CabinClass;
class ControlSurfaceClass;
class EngineClass;
class EquipmentClass;
class FuelTankClass;
class FuselageClass;
class LandingGearClass;
class LiftingSurfaceClass;
class NacelleClass;
class PropellerClass;

namespace components_window {

struct ComponentEditors {
    // Each returns when its dialog is hidden.
    std::function<void()> design;   // the current drawing's design parameters
    std::function<void(ControlSurfaceClass* cs, LiftingSurfaceClass& ls, const std::string& which)> controlSurface;
    std::function<void(EngineClass* engine)> engine;
    std::function<void(PropellerClass* prop)> propeller;
    std::function<void(FuselageClass* fuselage, CabinClass* cabin)> fuselage;
    std::function<void(NacelleClass* nacelle)> nacelle;   // a boom too
    std::function<void(FuelTankClass* tank, LiftingSurfaceClass* ls)> fuelTank;
    std::function<void(LandingGearClass* gear)> landingGear;
    std::function<void(LiftingSurfaceClass& ls)> liftingSurface;
    std::function<void(EquipmentClass& item)> equipment;

    // Each returns after its dialog and its point pick, its component made one undo step once
    // its place is picked: the pick itself belongs to no step, since a word from the menu may
    // end the design or undo a step while it waits.
    std::function<void()> addEngine;
    std::function<void()> addEquipment;
    std::function<void()> addLiftingSurface;
};

/// The run's one table.
ComponentEditors& componentEditors();

}  // namespace components_window
