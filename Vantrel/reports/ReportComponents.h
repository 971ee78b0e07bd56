#pragma once
// The few details of a component the design reports show that the document's
// interfaces do not carry: a control surface's kind and area, an equipment
// item's name.

#include <string>

class ControlSurfaceClass;
class IControlSurface;
class IEquipment;

namespace reports {

/// The control surface behind the interface; nullptr for none.
const ControlSurfaceClass* controlOf(const IControlSurface* cs);
/// The item's name as the user typed it, escaped for the page.
std::string equipmentName(const IEquipment& item);

}  // namespace reports
