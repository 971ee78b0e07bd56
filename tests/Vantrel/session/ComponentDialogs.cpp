#include "ComponentDialogs.h"

#include "body_dialogs/BodyCommandWords.h"
#include "cad/model/Document.h"
#include "components_window/ComponentCommands.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "document/drawing.h"
#include "fuselage/FuselageClass.h"
#include "gear_cabin/CabinClass.h"
#include "gear_cabin/EquipmentClass.h"
#include "gear_cabin/FuelTankClass.h"
#include "gear_cabin/LandingGearClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "propulsion/EngineClass.h"
#include "propulsion/PropellerClass.h"

#include <QCheckBox>
#include <QComboBox>

#include <map>
#include <string>

namespace session {

std::vector<Dialog> componentDialogs(drawing& d) {
    LiftingSurfaceClass* wing = d.wings.empty() ? nullptr : LiftingSurfaceComponent::surfaceOf(d.wings.front().get());
    auto* cs = wing ? dynamic_cast<ControlSurfaceClass*>(wing->inboard_cs.get()) : nullptr;
    auto* gear = dynamic_cast<LandingGearClass*>(d.landing_gear.get());
    EngineClass* engine = d.engines.empty() ? nullptr : engineOf(d.engines.front().get());
    auto* prop = d.propellers.empty() ? nullptr : dynamic_cast<PropellerClass*>(d.propellers.front().get());
    auto* fus = dynamic_cast<FuselageClass*>(d.Fuselage.get());
    auto* cabin = dynamic_cast<CabinClass*>(d.Cabin.get());
    auto* tank = wing ? dynamic_cast<FuelTankClass*>(wing->fuel_tank) : nullptr;
    auto* item = d.equipment.empty() ? nullptr : dynamic_cast<EquipmentClass*>(d.equipment.back().get());
    // As the components window and EDITCOMPONENT open them: one action around the dialog.
    drawing* design = &d;
    const auto edit = [design](IComponent* component) {
        return [design, component] { Actions::editComponentProperties(*design, component); };
    };
    const auto userWeights = [](QWidget& w) { w.findChild<QComboBox*>("EstimationType")->setCurrentText("User Defined"); };
    const auto check = [](const char* name) {
        return [name](QWidget& w) { w.findChild<QCheckBox*>(name)->setChecked(true); };
    };
    std::vector<Dialog> dialogs{
        {"design", edit(nullptr),
         [=](QWidget& w) { check("FixedDesignGrossWeight")(w), check("FixedDragArea")(w); },
         {"Range", "CruiseSpeed", "CruiseAltitude", "MaxROC", "StallSpeed", "LimitLoad", "GrossWeight", "DragArea"}},
        {"lifting surface", edit(d.wings.empty() ? nullptr : d.wings.front().get()), userWeights,
         {"RefPosX", "RefPosY", "RefPosZ", "Span", "Incidence", "Twist", "Chord", "Taper", "Sweep", "Dihedral",
          "Efficiency", "InterferenceFactor", "Weight"}},
        {"control surface", edit(cs), {},
         {"Span", "Chord", "InboardEdge"}},
        {"landing gear", edit(gear), userWeights,
         {"Track", "MainDiameter", "MainRRadius", "MainWidth", "NoseDiameter", "NoseRRadius", "NoseWidth",
          "MainWeight", "NoseWeight"}},
        {"engine", edit(engine), {},
         {"Power", "WidthEntry", "HeightEntry", "LengthEntry", "DryWeight", "SFC", "PitchAngle"}},
        {"propeller", edit(prop), check("UseConstEfficiency"),
         {"Diameter", "NBlades", "Chord", "Pitch", "HubThickness", "HubDiameter", "SpinnerLength",
          "SpinnerCurvature", "PropEfficiency", "Weight"}},
        {"fuselage", edit(fus), userWeights,
         {"LaminarFlowPercentage", "LnPDragFactor", "BaseArea", "CoolingDrag", "NumberOfPassengers", "SeatsAcross",
          "Weight", "ElectricalSystemWeight", "FlightControlsWeight", "FuelSystemWeight", "AvionicsWeight",
          "FurnishingsWeight", "PassengerWeight", "CargoWeight"}},
        {"fuel tank", edit(tank), {}, {"InboardEdge", "Span", "ForwardEdge", "Chord"}},
        {"equipment", edit(item), {}, {"Weight", "CGOffset", "EqWidth", "EqHeight", "EqLength"}},
        {"add engine", [] { Actions::insertEngine(); }, {}, {"EnginePower", "PropDiameter", "NumberOfBlades"}, true},
        {"add lifting surface", [] { Actions::insertWing(); }, {}, {"LSSpan", "LSMeanChord"}, true},
        {"add boom", [] { Actions::insertBoom(); }, {}, {"ForwardDiameter", "AftDiameter", "Length"}, true},
    };
    // a design without one of these components has no dialog for it
    const std::map<std::string, bool> present{
        {"lifting surface", wing != nullptr}, {"control surface", cs != nullptr}, {"landing gear", gear != nullptr},
        {"engine", engine != nullptr},        {"propeller", prop != nullptr},     {"fuselage", fus && cabin},
        {"fuel tank", tank != nullptr},       {"equipment", item != nullptr}};
    std::erase_if(dialogs, [&](const Dialog& dialog) {
        const auto it = present.find(dialog.name);
        return it != present.end() && !it->second;
    });
    return dialogs;
}

IComponent* componentOf(drawing& d, const std::string& dialog) {
    if (dialog == "engine") return d.engines.empty() ? nullptr : d.engines.front().get();
    if (dialog == "propeller") return d.propellers.empty() ? nullptr : d.propellers.front().get();
    if (dialog == "fuselage") return d.Fuselage.get();
    if (dialog == "landing gear") return d.landing_gear.get();
    if (dialog == "lifting surface") return d.wings.empty() ? nullptr : d.wings.front().get();
    if (dialog == "equipment") return d.equipment.empty() ? nullptr : d.equipment.back().get();
    return nullptr;
}

cad::Entity* entityOf(drawing& d, cad::Document& doc, const IComponent* component, std::string_view view) {
    cad::Entity* found = nullptr;
    doc.modelSpace().forEach([&](cad::Entity& e) {
        if (!found && e.layer().starts_with(view) && d.hitTest(e.handle().text()) == component) found = &e;
    });
    return found;
}

}  // namespace session
