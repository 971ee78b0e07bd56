#include "components_window/ComponentNodes.h"

#include "components_window/ComponentClass.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "fuselage/FuselageClass.h"
#include "fuselage/NacelleClass.h"
#include "gear_cabin/CabinClass.h"
#include "gear_cabin/EquipmentClass.h"
#include "gear_cabin/FuelTankClass.h"
#include "gear_cabin/LandingGearClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "propulsion/EngineClass.h"
#include "propulsion/PropellerClass.h"
#include "document/drawing.h"

#include <charconv>

namespace components_window {

void selectComponentEntities(IComponent& component, const std::string& view) {
    if (auto* wing = dynamic_cast<LiftingSurfaceComponent*>(&component)) {
        wing->surface.selectEntities(view);
        return;
    }
    visitAs<ControlSurfaceClass, EngineClass, PropellerClass, FuselageClass, NacelleClass, CabinClass, FuelTankClass,
            LandingGearClass, EquipmentClass>(component, [&](auto& c) { c.selectEntities(view); });
}

std::string componentName(const IComponent& component) {
    if (const auto* wing = dynamic_cast<const LiftingSurfaceComponent*>(&component)) return wing->surface.ls_name;
    if (const auto* cs = dynamic_cast<const ControlSurfaceClass*>(&component)) return cs->csType();
    return {};
}

std::string equipmentName(const IEquipment& item) {
    const auto* equipment = dynamic_cast<const EquipmentClass*>(&item);
    return equipment ? equipment->Name : std::string();
}

namespace {

/// "Engine #2": the 1-based place of component in members, under word.
template <class Members>
std::string numbered(const char* word, const Members& members, const IComponent& component) {
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].get() == &component) return std::string(word) + " #" + std::to_string(i + 1);
    return {};
}

/// The member of a collection a key's number names (1-based); null for none.
template <class Members>
const IComponent* member(const Members& members, long number) {
    if (number < 1 || static_cast<std::size_t>(number) > members.size()) return nullptr;
    return members[static_cast<std::size_t>(number - 1)].get();
}

}  // namespace

std::string treeName(const drawing& design, const IComponent& component) {
    if (&component == design.Fuselage.get() || &component == design.Cabin.get()) return "Fuselage";
    if (&component == design.landing_gear.get()) return "Landing Gear";
    if (dynamic_cast<const LiftingSurfaceComponent*>(&component) || dynamic_cast<const ControlSurfaceClass*>(&component))
        return componentName(component);
    if (const auto* item = dynamic_cast<const IEquipment*>(&component)) return equipmentName(*item);
    // A propeller goes by its engine's number, under which the tree shows it.
    for (std::size_t i = 0; i < design.engines.size(); ++i)
        if (enginePropeller(*design.engines[i]) == &component) return "Propeller #" + std::to_string(i + 1);
    for (std::string name : {numbered("Engine", design.engines, component),
                             numbered("Propeller", design.propellers, component),
                             numbered("Body", design.nacelles, component),
                             numbered("Fuel Tank", design.fuel_tanks, component)})
        if (!name.empty()) return name;
    return {};
}

std::string treeNameOfKey(const drawing& design, std::string_view key) {
    const std::string_view prefix = key.substr(0, key.find('.'));
    const std::size_t digits = prefix.find_first_of("0123456789");
    const std::string_view word = prefix.substr(0, digits);
    long number = 0;
    if (digits != std::string_view::npos) std::from_chars(prefix.data() + digits, prefix.data() + prefix.size(), number);
    const IComponent* component = nullptr;
    if (word == "Params" || word == "Drawing") return "Airplane";
    if (word == "Fuselage") component = design.Fuselage.get();
    else if (word == "Cabin") component = design.Cabin.get();
    else if (word == "LandingGear") component = design.landing_gear.get();
    else if (word == "Wing") component = member(design.wings, number);
    else if (word == "Engine") component = member(design.engines, number);
    else if (word == "Prop") component = member(design.propellers, number);
    else if (word == "Nacelle") component = member(design.nacelles, number);
    else if (word == "FuelTank") component = member(design.fuel_tanks, number);
    else if (word == "Equipment") component = member(design.equipment, number);
    else if (word == "CS")
        for (const auto& wing : design.wings)
            for (const IComponent* control : {wing->inboardControl(), wing->outboardControl()})
                if (const auto* cs = dynamic_cast<const ControlSurfaceClass*>(control); cs && cs->handle() == number)
                    component = cs;
    return component ? treeName(design, *component) : std::string();
}

IPropeller* enginePropeller(IEngine& engine) {
    auto* installed = dynamic_cast<EngineClass*>(&engine);
    return installed ? installed->myPropeller() : nullptr;
}

}  // namespace components_window
