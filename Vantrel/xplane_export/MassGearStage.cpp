// The centre of gravity, the masses, the one fuel tank, the landing-gear legs
// and the ground friction.
#include "analysis/WeightAndBalance.h"
#include "core/errors/CheckedArithmetic.h"
#include "core/numerics/Functions.h"
#include "document/drawing.h"
#include "gear_cabin/LandingGearClass.h"
#include "xplane_export/ExportContext.h"
#include "xplane_export/ExportStages.h"
#include "xplane_export/PartWriters.h"

#include <cmath>
#include <cstdint>

namespace xplane_export {

namespace {

constexpr double kGearStiffness = 1.8;   // gearcon per unit of gross weight (lb)
constexpr double kRollingFriction = 0.025;
constexpr double kBrakingFriction = 0.75;

struct Leg {
    Point3 at;        // the axle
    double lateral;   // the wheel's own lateral position
    double radius;
    double width;
};

void writeMasses(ExportContext& c) {
    drawing& d = c.draw;
    c.acf.put("cgY", 0.0);
    c.acf.put("cgZ", analysis::long_cg(d) * c.m_to_ft);
    if (c.t.writesCGLimitsAndTank) {
        double fwd = 0.0, aft = 0.0, neutral = 0.0;
        // Limits the lift and moments cannot give are written as for a design without a wing,
        // so that the file is still written.
        if (!unlessRaised([&] {
                d.calcCGLimits(fwd, aft, neutral);
                return true;
            })) {
            fwd = aft = 0.0;
            c.note("the centre-of-gravity limits cannot be worked out from the design's lift and moments; "
                   "they are written as 0.");
        }
        c.acf.put("cgZ_fwd", fwd * c.m_to_ft);
        c.acf.put("cgZ_aft", aft * c.m_to_ft);
    }
    c.acf.put("m_empty", analysis::empty_weight(d) * c.kg_to_lbs);
    const double maximum = d.params.FixedGrossWeight ? d.params.GrossWeight : analysis::gross_weight(d);
    c.acf.put("m_max", maximum * c.kg_to_lbs);
    c.acf.put(c.t.fuelMass, analysis::weight_fuel(d) * c.kg_to_lbs);
    if (c.t.writesCGLimitsAndTank) {
        // all the fuel in one tank on the centre line at the fuel's centre of gravity
        c.acf.putLong("num_tanks", 1);
        c.acf.put("tank_rat", {0}, 1.0);
        c.acf.put("tank_X", {0}, 0.0);
        c.acf.put("tank_Y", {0}, 0.0);
        c.acf.put("tank_Z", {0}, analysis::cg_fuel(d) * c.m_to_ft);
    }
}

void writeLeg(ExportContext& c, const IFuselage* fus, std::int32_t pid, const Leg& leg) {
    const double bottom = fus ? fus->getBottom(leg.at.x) : leg.at.z;
    if (c.t.writesPartFlags) c.acf.putLong("part_eq", {pid}, 1);
    c.acf.putLong("gear_type", {pid}, c.acf.constant("gtSingle"));
    // from the fuselage's underside above the wheel down to its axle
    c.acf.put("gear_leglen", {pid}, (bottom - leg.at.z) * c.m_to_ft);
    c.acf.put(c.t.tireRadius, {pid}, leg.radius * c.m_to_ft);
    if (c.t.writesWheelWidth) c.acf.put("gear_swidth", {pid}, leg.width * 0.5 * c.m_to_ft);
    c.acf.put("gear_xnodef", {pid}, leg.lateral * c.m_to_ft);
    c.acf.put("gear_ynodef", {pid}, leg.at.z * c.m_to_ft);
    c.acf.put("gear_znodef", {pid}, leg.at.x * c.m_to_ft);
    // attached at the fuselage's underside above the wheel
    putArms(c, pid, leg.lateral, {leg.at.x, leg.at.y, bottom});
    c.acf.put("gearcon", {pid}, analysis::gross_weight(c.draw) * kGearStiffness * c.kg_to_lbs);
    c.acf.put("geardmp", {pid}, c.acf.get("gearcon", {pid}) / 10.0);
    if (c.t.writesPartFlags) aeroAtArms(c, pid, "XYZ");
    c.acf.put(c.t.cycleTime, {pid}, 5.0);
}

void writeGear(ExportContext& c, const LandingGearClass& gear) {
    if (gear.tail_dragger()) c.acf.putLong("is_taildragger", 1);
    if (gear.Retractable) {
        c.acf.putLong("gear_retract", 1);
        c.acf.put(c.t.retractTime, 10.0);
    }
    const Point3& main_pt = gear.ref_point;
    const Point3& aux_pt = gear.nose_pos;
    const double dx = aux_pt.x - main_pt.x;
    // how much higher the nose or tail wheel touches the ground than the main wheels
    const double dz = (aux_pt.z - gear.nose_rradius) - (main_pt.z - gear.main_rradius);
    c.acf.put("h_eqlbm", (gear.main_rradius - main_pt.z) * c.m_to_ft);
    c.acf.put("the_eqlbm", Functions::atan2(dz, std::fabs(dx)) * c.rad_to_deg);
    c.acf.put(c.t.wheelbase, gear.wheel_base() * c.m_to_ft);

    const IFuselage* fus = c.draw.Fuselage.get();
    std::int32_t pid = c.acf.constant(c.t.firstGearPart);
    // The file's tyre radius is the unloaded tyre's: half the wheel's diameter. The rolling
    // radius, the axle's height when standing, is what h_eqlbm and the_eqlbm above carry.
    const double nose_radius = gear.nose_diameter / 2.0;
    const double main_radius = gear.main_diameter / 2.0;
    if (gear.n_wheels > 1) writeLeg(c, fus, pid++, {aux_pt, aux_pt.y, nose_radius, gear.nose_width});
    if (gear.n_wheels > 3) writeLeg(c, fus, pid++, {aux_pt, -aux_pt.y, nose_radius, gear.nose_width});
    writeLeg(c, fus, pid++, {main_pt, main_pt.y + gear.Track / 2.0, main_radius, gear.main_width});
    if (gear.n_wheels > 2)
        writeLeg(c, fus, pid++, {main_pt, main_pt.y - gear.Track / 2.0, main_radius, gear.main_width});
    if (c.t.fillsEmptyGearParts)
        for (const std::int32_t last = c.acf.constant("fair5EN"); pid <= last; ++pid)
            c.acf.putLong("gear_type", {pid}, c.acf.constant("gtNone"));
    c.acf.put(c.t.deployTime, 5.0);
}

}  // namespace

void writeMassAndGear(ExportContext& c) {
    writeMasses(c);
    if (const auto* gear = dynamic_cast<const LandingGearClass*>(c.draw.landing_gear.get())) writeGear(c, *gear);
    else c.note("the design has no landing gear to write.");
    if (c.t.writesGroundFriction) {
        c.acf.put("roll_co", kRollingFriction);
        c.acf.put("brake_co", kBrakingFriction);
    }
}

}  // namespace xplane_export
