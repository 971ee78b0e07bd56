// The names and flags of the file, its instrument panel, the speeds and load
// factors and the pilot's eye.
#include "core/files/Paths.h"
#include "core/units/DesignQuantities.h"
#include "document/drawing.h"
#include "fuselage/FuselageClass.h"
#include "gear_cabin/CabinClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "xplane_export/ExportContext.h"
#include "xplane_export/ExportStages.h"

namespace xplane_export {

namespace {

constexpr const char* kTailNumber = "N1VTL";

void copyPanel(ExportContext& c) {
    const std::string path = Paths::getFullPath("", c.t.panelTemplate);
    const com::HRESULT hr = c.acf.file().copyPanel(path);
    if (com::FAILED(hr))
        c.note("the panel template \"" + path + "\" could not be read (" + com::resultMessage(hr) +
               "); the file has an empty instrument panel.");
}

}  // namespace

void writeHeader(ExportContext& c, const std::string& Filename) {
    const DesignParameters& params = c.draw.params;
    for (const char* field : c.t.pathFields) c.acf.putText(field, Filename);
    c.acf.putText(c.t.nameField, params.AircraftName);
    c.acf.putText("tailnum", kTailNumber);
    c.acf.putText(c.t.designerField, params.Designer);
    if (c.t.writesSize) {
        if (const LiftingSurfaceClass* ref = LiftingSurfaceComponent::surfaceOf(c.draw.findRefWing().get()))
            c.acf.put("size_x", ref->semi_span * c.m_to_ft);
        if (c.draw.Fuselage) c.acf.put("size_z", c.draw.Fuselage->Length() * c.m_to_ft);
    }
    for (const FixedLong& flag : c.t.headerFlags) c.acf.putLong(flag.name, flag.value);
    // The template brings its own head-up display and cockpit over the values above.
    copyPanel(c);

    const double ss_dirty = params.StallSpeed;
    const double ss_clean = 1.1 * ss_dirty;
    const double max_speed = 1.1 * params.CruiseSpeed;
    const double speeds[5] = {ss_dirty, ss_clean, max_speed, max_speed, 1.2 * max_speed};
    for (int i = 0; i < 5; ++i) c.acf.put(c.t.speedFields[i], speeds[i] * c.mps_to_knots);
    c.acf.put("Mmo", 0.0);
    c.acf.put("Gneg", params.LimitLoad);
    // The ultimate load factor, which a reader takes the limit load from (over 1.5): the limit
    // load written as it stood came back two thirds of itself, and lighter at every round trip.
    c.acf.put("Gpos", quantity::ultimateOverLimitLoad * params.LimitLoad);
    c.acf.put(c.t.estimatedStall, 0.0);

    if (const auto* cabin = dynamic_cast<const CabinClass*>(c.draw.Cabin.get())) {
        const Point3 eye = cabin->pilotEye();
        c.acf.put("peX", eye.y * c.m_to_ft);
        c.acf.put("peY", eye.z * c.m_to_ft);
        c.acf.put("peZ", eye.x * c.m_to_ft);
    } else {
        c.note("the design has no cabin; the pilot's eye is left at the origin.");
    }
}

}  // namespace xplane_export
