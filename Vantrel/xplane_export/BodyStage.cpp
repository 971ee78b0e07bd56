// The fuselage, its drag on its frontal area, and the booms.
#include "document/FlightCondition.h"
#include "document/drawing.h"
#include "fuselage/FuselageClass.h"
#include "fuselage/NacelleClass.h"
#include "xplane_export/ExportContext.h"
#include "xplane_export/ExportStages.h"
#include "xplane_export/PartWriters.h"

#include <string>

namespace xplane_export {

namespace {

void writeBooms(ExportContext& c) {
    std::int32_t number = 0;
    // Without boom parts, pid 0 and last -1 make the test pid > last true from the first boom on,
    // so each boom is noted and none is written.
    std::int32_t pid = c.t.writesBooms ? c.acf.constant("body1EN") : 0;
    const std::int32_t last = c.t.writesBooms ? c.acf.constant("body8EN") : -1;
    for (const auto& member : c.draw.nacelles) {
        const auto* boom = dynamic_cast<const NacelleClass*>(member.get());
        if (!boom || boom->myengine()) continue;   // engine nacelles go with their engines
        // Counts booms that find no part too, so the number in a note is the boom's place among
        // the design's booms.
        ++number;
        if (pid > last) {
            c.note("boom " + std::to_string(number) + " is left out: the file has no free body part for it.");
            continue;
        }
        // The part is used up even if setNacelle leaves the boom out for want of an outline.
        setNacelle(c, *boom, pid++);
    }
}

}  // namespace

void writeBodies(ExportContext& c) {
    const auto* fus = dynamic_cast<const FuselageClass*>(c.draw.Fuselage.get());
    if (!fus) {
        c.note("the design has no fuselage to write.");
        // Booms do not depend on the fuselage, so they are written before the early return.
        writeBooms(c);
        return;
    }
    setFuselage(c, *fus, c.acf.constant("fuse_EN"));
    writeBooms(c);
    FlightCondition fc;
    fc.Altitude = 0.0;
    fc.Airspeed = c.draw.params.CruiseSpeed;
    fc.update();
    // The drag coefficient moved from the fuselage's reference area to its frontal area.
    const double frontal = fus->frontal_area();
    if (frontal > 0.0) {
        // Coefficient times area stays the same: 0.01 on 20 m² becomes 0.05 on 4 m². The test
        // above keeps a zero area out of the division.
        c.acf.put("fuse_cd", fus->Cdp(fc) * fus->refArea() / frontal);
    } else {
        c.note("the fuselage has no frontal area; its drag coefficient is written as 0.");
        c.acf.put("fuse_cd", 0.0);
    }
}

}  // namespace xplane_export
