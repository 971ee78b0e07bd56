#pragma once
// What the components window shows of a design: each component's own words and
// the selection of its lines in one view, reached through its class.

#include <string>
#include <string_view>

class IComponent;
class drawing;
class IEngine;
class IEquipment;
class IPropeller;

namespace components_window {

/// Adds the component's entities of the view ("TOP", "SIDE", "FRONT") to the grip selection.
void selectComponentEntities(IComponent& component, const std::string& view);
/// The surface's own name for a lifting surface, the type name for a control surface.
std::string componentName(const IComponent& component);
std::string equipmentName(const IEquipment& item);
/// The component as the components tree names it: "Fuselage" (the cabin too), a surface's own
/// name, a control surface's kind, "Engine #1", "Propeller #1" (its engine's number), "Body #1",
/// "Fuel Tank #1", "Landing Gear", an equipment item's name.
std::string treeName(const drawing& design, const IComponent& component);
/// The component a stored key belongs to ("Wing2.semiSpan0", "CS6.span"), as the tree names
/// it; "Airplane" for the design's own keys, empty for a key of no component the design holds.
std::string treeNameOfKey(const drawing& design, std::string_view key);
/// The engine's propeller; nullptr without one.
IPropeller* enginePropeller(IEngine& engine);

}  // namespace components_window
