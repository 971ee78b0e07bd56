// Wing halves, control flags and settings, and propeller blades.
#include "Dorvex/DorvexTypes.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "core/numerics/Functions.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "propulsion/PropellerClass.h"
#include "xplane_export/ExportContext.h"
#include "xplane_export/PartWriters.h"

#include <algorithm>
#include <cmath>

namespace xplane_export {

namespace {

constexpr const char* kWingAirfoil = "NACA 0012 (symmetrical).afl";
constexpr const char* kPropellerAirfoil = "Clark-Y (good propeller).afl";
constexpr double kControlTravel = 20.0;   // degrees, every control

enum ControlType : std::int32_t {
    ctAilerons = 1,
    ctRudder = 2,
    ctElevator = 3,
    ctFlaps = 4,
    ctSpoilers = 5,
    ctFlaperons = 6,
    ctStabilator = 7,
    ctElevons = 8,
};

bool rollsLikeAileron(std::int32_t type) { return type == ctAilerons || type == ctFlaperons || type == ctElevons; }

void putAirfoils(ExportContext& c, std::int32_t pid, const char* airfoil) {
    for (const char* name : {"Rafl0", "Rafl1", "Tafl0", "Tafl1"}) c.acf.putText(name, {pid}, airfoil);
}

/// part_eq and the element count, then the arms of a part.
void putPartHead(ExportContext& c, std::int32_t pid, const char* airfoil, double lateral, const Point3& p) {
    if (c.t.writesPartFlags) c.acf.putLong("part_eq", {pid}, 1);
    putAirfoils(c, pid, airfoil);
    c.acf.putLong("els", {pid}, c.acf.constant("aeroDIM"));
    putArms(c, pid, lateral, p);
}

/// A root and a tip ratio in version 7, one ratio before.
void putRatio(ExportContext& c, const std::string& control, double ratio) {
    if (c.t.splitRootTipRatios) {
        c.acf.put((control + "_cratR").c_str(), ratio);
        c.acf.put((control + "_cratT").c_str(), ratio);
    } else {
        c.acf.put((control + "_crat").c_str(), ratio);
    }
}

bool elementFree(ExportContext& c, std::int32_t pid, std::int32_t idx) {
    for (const char* flag : {"rudd", "ail1", "ail2", "flap", "elev", "splr"})
        if (c.acf.getLong(flag, {pid, idx}) != 0) return false;
    return true;
}

}  // namespace

void setWing(ExportContext& c, const LiftingSurfaceClass& wing, std::int32_t pid, bool mirror, bool twin) {
    const bool otherSide = mirror || twin;
    const Point3& p = wing.ref_point;
    putPartHead(c, pid, kWingAirfoil, otherSide ? -p.y : p.y, p);
    if (c.t.writesPartFlags) {
        aeroAtArms(c, pid, "X");
        c.acf.put("Y_body_aero", {pid}, wing.wing_zref * c.m_to_ft);
        c.acf.put("Z_body_aero", {pid}, wing.wing_ac * c.m_to_ft);
    }
    c.acf.put("Croot", {pid}, wing.root_chord * c.m_to_ft);
    c.acf.put("Ctip", {pid}, wing.tip_chord * c.m_to_ft);
    c.acf.put("semilen_SEG", {pid}, wing.semi_span / std::cos(wing.mean_sweep) * c.m_to_ft);
    const double sweep = wing.mean_sweep * c.rad_to_deg;
    for (const char* name : {"sweep1", "sweep2", "sweepnow"}) c.acf.put(name, {pid}, sweep);
    if (c.t.partSweepFlag) c.acf.putLong("varsweepEQ", {pid}, 0);
    const double dihedral = wing.mean_dihedral * c.rad_to_deg;
    // A twin's copy leans the other way: a fin canted 80 degrees has its twin at 100. So does a
    // fin's other half: the file's fins give their dihedral from one side, a wing's from its own.
    const bool leansOver = twin || (mirror && wing.ls_type == "VERTICALTAIL");
    c.acf.put(c.t.dihedral, {pid}, leansOver ? 180.0 - dihedral : dihedral);

    std::int32_t ail_idx = 0;
    if (const auto* inboard = dynamic_cast<const ControlSurfaceClass*>(wing.inboard_cs.get())) {
        setCSIndicators(c, pid, *inboard, ail_idx);
        if (rollsLikeAileron(inboard->cs_type())) ail_idx = 1;
    }
    if (const auto* outboard = dynamic_cast<const ControlSurfaceClass*>(wing.outboard_cs.get()))
        setCSIndicators(c, pid, *outboard, ail_idx);

    // The first segment's twist spread over the whole part.
    const LiftingSurfaceSegment* root = wing.segment(0);
    const double twist = root ? root->Twist : 0.0;
    const double incidence = root ? root->root_incidence : 0.0;
    const double sign = twin && c.t.negatesTwinIncidence ? -1.0 : 1.0;
    const std::int32_t aeroDIM = c.acf.constant("aeroDIM");
    for (std::int32_t i = 0; i < aeroDIM; ++i) {
        const double x = (i + 0.5) / aeroDIM;
        c.acf.put(c.t.incidence, {pid, i}, (twist * x + incidence) * sign * c.rad_to_deg);
    }
    if (c.t.writesSideFlags) {
        c.acf.putLong("is_left", {pid}, otherSide ? 1 : 0);
        c.acf.put("lat_sign", {pid}, otherSide ? -1.0 : 1.0);
    }
}

void setCSIndicators(ExportContext& c, std::int32_t pid, const ControlSurfaceClass& cs, std::int32_t ail_idx) {
    const std::int32_t aeroDIM = c.acf.constant("aeroDIM");
    // The elements whose middle the control covers, so each edge is read back at most half an
    // element out; a control narrower than that keeps the element its own middle lies in.
    const double inboard = cs.inboard_edge * aeroDIM;
    const double outboard = (cs.inboard_edge + cs.Span) * aeroDIM;
    auto element = [&](double at) { return static_cast<std::int32_t>(std::clamp(at, 0.0, aeroDIM - 1.0)); };
    std::int32_t start_idx = element(std::ceil(inboard - 0.5));
    std::int32_t end_idx = element(std::floor(outboard - 0.5));
    if (end_idx < start_idx) start_idx = end_idx = element(std::floor((inboard + outboard) / 2.0));
    // An outboard control surface starts past the elements the inboard one marked.
    if (c.t.searchesFreeElement)
        for (std::int32_t idx = start_idx; idx < aeroDIM; ++idx)
            if (elementFree(c, pid, idx)) {
                start_idx = idx;
                break;
            }
    const std::int32_t type = cs.cs_type();
    auto mark = [&](const char* flag) {
        for (std::int32_t k = start_idx; k <= end_idx; ++k) c.acf.putLong(flag, {pid, k}, 1);
    };
    if (type == ctRudder) mark("rudd");
    if (rollsLikeAileron(type)) {
        if (ail_idx == 0) mark("ail1");
        else if (ail_idx == 1) mark("ail2");
    }
    if (type == ctFlaps || type == ctFlaperons) {
        mark("flap");
        c.acf.putLong(c.t.flapFlag, 1);
    }
    if (type == ctElevator || type == ctElevons) mark("elev");
    if (type == ctStabilator) mark(c.t.stabilatorFlag);
    if (type == ctSpoilers) mark("splr");
}

void setCRAT(ExportContext& c, const ControlSurfaceClass& cs, std::int32_t ail_idx) {
    const std::int32_t type = cs.cs_type();
    const double ratio = cs.mean_chord;
    if (type == ctRudder) {
        putRatio(c, "rudd", ratio);
        if (c.t.writesTailTypes) c.acf.putLong("vstabtype", dorvex::stabStabilizer);
        c.acf.put("rudd_lr", kControlTravel);
    }
    if (rollsLikeAileron(type) && (ail_idx == 0 || ail_idx == 1)) {
        const std::string aileron = ail_idx == 0 ? "ail1" : "ail2";
        putRatio(c, aileron, ratio);
        c.acf.put((aileron + "_up").c_str(), kControlTravel);
        c.acf.put((aileron + "_dn").c_str(), kControlTravel);
    }
    if (type == ctFlaps || type == ctFlaperons) putRatio(c, "flap", ratio);
    if (type == ctElevator || type == ctElevons || type == ctStabilator) {
        // A stabilator moves as a whole; version 7 says so by its ratio, earlier ones by the tail type.
        const bool stabilator = type == ctStabilator;
        putRatio(c, "elev", stabilator && c.t.stabilatorWholeChord ? 1.0 : ratio);
        if (c.t.writesTailTypes) c.acf.putLong("hstabtype", stabilator ? dorvex::stabStabilator : dorvex::stabStabilizer);
        c.acf.put("elev_up", kControlTravel);
        c.acf.put("elev_dn", kControlTravel);
    }
    if (type == ctSpoilers) {
        putRatio(c, "splr", ratio);
        c.acf.put("splr_up", kControlTravel);
    }
}

double bladeAngle(double pitch, double r, double incidence) {
    return std::atan(pitch / (Functions::TWO_PI * r)) + incidence;
}

void setPropeller(ExportContext& c, const PropellerClass& prop, std::int32_t pid, const std::string& owner) {
    const Point3& p = prop.ref_point;
    putPartHead(c, pid, kPropellerAirfoil, p.y, p);
    if (c.t.writesPartFlags) aeroAtArms(c, pid, "XYZ");
    c.acf.put("Croot", {pid}, prop.mean_chord * c.m_to_ft);
    c.acf.put("Ctip", {pid}, c.acf.get("Croot", {pid}));
    c.acf.put("semilen_SEG", {pid}, prop.radius * c.m_to_ft);
    const std::int32_t aeroDIM = c.acf.constant("aeroDIM");
    if (!(prop.radius > 0.0)) {
        c.note("the propeller of " + owner + " has no radius; its blade angles are written as 0.");
        return;
    }
    // Each element at its outer edge, so the last one at the tip.
    const double dr = prop.radius / aeroDIM;
    for (std::int32_t i = 0; i < aeroDIM; ++i)
        c.acf.put(c.t.incidence, {pid, i}, bladeAngle(prop.Pitch, (i + 1) * dr, prop.Incidence) * c.rad_to_deg);
}

}  // namespace xplane_export
