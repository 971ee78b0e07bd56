// Where a part hangs: its arms, and its aerodynamic centre where it is at the arms.
#include "xplane_export/ExportContext.h"
#include "xplane_export/PartWriters.h"

#include <string>

namespace xplane_export {

void putArms(ExportContext& c, std::int32_t pid, double lateral, const Point3& p) {
    c.acf.put("Xarm", {pid}, lateral * c.m_to_ft);
    c.acf.put("Yarm", {pid}, p.z * c.m_to_ft);
    c.acf.put("Zarm", {pid}, p.x * c.m_to_ft);
}

void aeroAtArms(ExportContext& c, std::int32_t pid, const char* axes) {
    for (const char* axis = axes; *axis; ++axis) {
        const std::string a(1, *axis);
        c.acf.put((a + "_body_aero").c_str(), {pid}, c.acf.get((a + "arm").c_str(), {pid}));
    }
}

}  // namespace xplane_export
