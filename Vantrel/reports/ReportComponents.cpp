#include "reports/ReportComponents.h"

#include "control_surfaces/ControlSurfaceClass.h"
#include "gear_cabin/EquipmentClass.h"
#include "reports/ReportClass.h"

namespace reports {

const ControlSurfaceClass* controlOf(const IControlSurface* cs) { return dynamic_cast<const ControlSurfaceClass*>(cs); }

std::string equipmentName(const IEquipment& item) {
    const auto* named = dynamic_cast<const EquipmentClass*>(&item);
    return named ? ReportClass::escapeHtml(named->Name) : std::string("Equipment");
}

}  // namespace reports
