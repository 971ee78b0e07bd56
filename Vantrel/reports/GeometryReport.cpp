/*
 * Writes the dimensions of a design into an HTML report, one heading and parameter table per
 * component. generateGeometryReport hands a callback to reports::generateReport, and the callback
 * walks the drawing's collections in a fixed order, narrowing interface pointers to concrete
 * classes and skipping members of another class. The section writers share no state except the
 * ReportClass passed through them, whose open table receives the rows, so a writer that starts a
 * table must finish it before the next heading. Lengths, areas and angles go in as SI values with
 * the user's unit beside them, and ReportClass does the conversion.
 */
#include "reports/GeometryReport.h"

#include "LiftingLine/IAirfoil.h"
#include "control_surfaces/BiplaneClass.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "document/drawing.h"
#include "fuselage/FuselageClass.h"
#include "fuselage/NacelleClass.h"
#include "gear_cabin/CabinClass.h"
#include "gear_cabin/EquipmentClass.h"
#include "gear_cabin/FuelTankClass.h"
#include "gear_cabin/LandingGearClass.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "lifting_surfaces/LiftingSurfaceSegment.h"
#include "propulsion/EngineRecord.h"
#include "propulsion/PropellerClass.h"
#include "reports/ReportClass.h"
#include "reports/ReportRun.h"
#include "reports/ReportValues.h"

#include <cmath>

namespace GeometryReport {

using reports::Value;
using UnitSystems::user_angle, UnitSystems::user_area, UnitSystems::user_length;

namespace {

/// The airfoil's name, or its thickness in percent of the chord by the general
/// conversion ("12"); "n/a" for a section without data.
std::string airfoilName(const std::shared_ptr<murvane::IAirfoil>& airfoil) {
    // The name comes back through an out parameter, so it counts only when the status is exactly
    // S_OK. It is escaped here because writeStringEntry puts its value into the page as it stands.
    std::string name;
    if (!airfoil || airfoil->getName(&name) != com::S_OK) return reports::notAvailable;
    return ReportClass::escapeHtml(name);
}

std::string airfoilThickness(const std::shared_ptr<murvane::IAirfoil>& airfoil) {
    // The section gives thickness as a fraction of the chord, so 0.12 is shown as "12". A missing
    // section, a failed call and a value that is not finite all end in the same "n/a" cell.
    double thickness = 0.0;
    if (!airfoil || airfoil->getThickness(&thickness) != com::S_OK || !std::isfinite(thickness))
        return reports::notAvailable;
    return Macros::generalNumberText(thickness * 100.0);
}

// Adds one segment's rows to the table the caller has open. The prefix goes in front of every row
// name, which lets a surface with several segments set these rows apart from its own.
void writeSegmentRows(ReportClass& report, const LiftingSurfaceSegment& seg, const std::string& prefix) {
    report.writeStringEntry(prefix + "Root Airfoil Section", airfoilName(seg.root_section));
    report.writeStringEntry(prefix + "Root Airfoil Thickness", airfoilThickness(seg.root_section));
    report.writeStringEntry(prefix + "Tip Airfoil Section", airfoilName(seg.tip_section));
    report.writeStringEntry(prefix + "Tip Airfoil Thickness", airfoilThickness(seg.tip_section));
    report.writeDoubleEntry(prefix + "Root Chord", seg.root_chord, "m", user_length);
    // The tip chord is asked of the segment by a call, while the root chord and taper ratio are
    // read as fields.
    report.writeDoubleEntry(prefix + "Tip Chord", seg.tip_chord(), "m", user_length);
    // Empty unit strings mark a pure ratio: writeDoubleEntry then leaves out the user-units cell.
    report.writeDoubleEntry(prefix + "Taper Ratio", seg.taper_ratio, "", "");
    report.writeDoubleEntry(prefix + "Root Incidence", seg.root_incidence, "rad", user_angle);
    report.writeDoubleEntry(prefix + "Twist", seg.Twist, "rad", user_angle);
    report.writeDoubleEntry(prefix + "Dihedral", seg.Dihedral, "rad", user_angle);
    report.writeDoubleEntry(prefix + "Sweep (1/4 c)", seg.Sweep, "rad", user_angle);
}

/// A tail's volume coefficient against its design's reference wing: the horizontal
/// one on the wing's mean geometric chord, the vertical one on its span.
Value volumeCoefficient(const LiftingSurfaceClass& ls, bool horizontal) {
    // Both the link to the drawing and its reference wing may be absent; either way the result is
    // an empty Value instead of a number.
    const LiftingSurfaceClass* ref_wing = ls.mydrawing ? ls.mydrawing->refWing() : nullptr;
    if (!ref_wing) return std::nullopt;
    // The arm is a distance without sign, so a surface ahead of the wing gives a positive
    // coefficient just as one behind it does.
    const double d = std::fabs(ls.wing_ac - ref_wing->wing_ac);
    // The cosine or sine of the mean dihedral, in radians, takes the horizontal or vertical share
    // of the area. With an arm of 4 m, an area of 2.5 m^2, no dihedral, a wing chord of 1.25 m and
    // a wing area of 16 m^2, the horizontal result is 10 / 20 = 0.5. An upright fin has a dihedral
    // of a quarter turn, where the sine is 1 and its whole area counts.
    if (horizontal)
        return reports::quotient(d * ls.ref_area * std::cos(ls.mean_dihedral),
                                 ref_wing->mean_chord * ref_wing->ref_area);
    return reports::quotient(d * ls.ref_area * std::sin(ls.mean_dihedral), ref_wing->Span * ref_wing->ref_area);
}

}  // namespace

// The callback fixes the order of the sections. Single components such as the fuselage or cabin
// may be null: dynamic_cast of a null pointer yields null, so the section is simply left out.
void generateGeometryReport(drawing* draw) {
    reports::generateReport(draw, "Geometry Report", [](ReportClass& report, drawing& d) {
        writeEngineReports(report, d.engines);
        writePropellerReports(report, d.propellers);
        // surfaceOf may return null, and such an entry is passed over. The name is escaped at this
        // point because writeWingReport builds its heading from it and writeSubHeading does no
        // escaping.
        for (const auto& wing : d.wings)
            if (const LiftingSurfaceClass* ls = LiftingSurfaceComponent::surfaceOf(wing.get()))
                writeWingReport(report, *ls, ReportClass::escapeHtml(ls->ls_name));
        if (const auto* fuselage = dynamic_cast<const FuselageClass*>(d.Fuselage.get()))
            writeFuselageReport(report, *fuselage);
        if (const auto* cabin = dynamic_cast<const CabinClass*>(d.Cabin.get())) writeCabinReport(report, *cabin);
        std::int32_t nac_idx = 1;
        for (const auto& member : d.nacelles) {
            if (const auto* nacelle = dynamic_cast<const NacelleClass*>(member.get()))
                writeNacelleReport(report, *nacelle, nac_idx);
            // Counted outside the test, so a skipped member still uses up its number and the
            // headings keep matching positions in the collection.
            ++nac_idx;
        }
        if (const auto* gear = dynamic_cast<const LandingGearClass*>(d.landing_gear.get()))
            writeGearReport(report, *gear);
        writeFuelTankReports(report, d, d.fuel_tanks);
        for (const auto& member : d.equipment)
            if (const auto* eq = dynamic_cast<const EquipmentClass*>(member.get())) writeEquipmentReport(report, *eq);
    });
}

// Numbers start at 1. Each element is dereferenced without a test, so the list must hold no null
// pointers.
void writeEngineReports(ReportClass& report, const std::vector<std::shared_ptr<IEngine>>& engines) {
    std::int32_t idx = 1;
    for (const auto& engine : engines) writeEngineReport(report, *engine, idx++);
}

void writePropellerReports(ReportClass& report, const std::vector<std::shared_ptr<IPropeller>>& propellers) {
    std::int32_t idx = 1;
    for (const auto& member : propellers) {
        if (const auto* propeller = dynamic_cast<const PropellerClass*>(member.get()))
            writePropellerReport(report, *propeller, idx);
        // Advances for skipped members too: if the second of three is not a PropellerClass, the
        // headings read #1 and #3.
        ++idx;
    }
}

void writeFuelTankReports(ReportClass& report, const drawing& draw,
                          const std::vector<std::shared_ptr<IFuelTank>>& fuel_tanks) {
    std::int32_t idx = 1;
    for (const auto& member : fuel_tanks) {
        if (const auto* tank = dynamic_cast<const FuelTankClass*>(member.get()))
            writeFuelTankReport(report, draw, *tank, idx);
        // As with propellers, the number is the tank's place in the list, not a count of the
        // sections written.
        ++idx;
    }
}

// Works through the engine interface alone, without a cast to a concrete class. The position comes
// from the engine itself, and the other values come from its catalogue record.
void writeEngineReport(ReportClass& report, const IEngine& engine, std::int32_t idx) {
    report.writeSubHeading("Engine #" + std::to_string(idx));
    report.startTable(true);
    report.writePoint("Ref Position", engine.refPoint(), "m", user_length);
    // An engine whose catalogue entry went missing has nothing to show but its place.
    const EngineRecord* record = engine.engineRecord();
    report.writeStringEntry("Model", record ? ReportClass::escapeHtml(record->Name) : reports::notAvailable);
    report.writeStringEntry("Type", record ? ReportClass::escapeHtml(record->engine_type) : reports::notAvailable);
    // Reads one field of the record through a member pointer, or gives an empty Value without a
    // record. The rows below therefore need no null test of their own and are still written when
    // the record is missing.
    const auto of = [record](double EngineRecord::*member) { return record ? Value(record->*member) : std::nullopt; };
    // One record field holds either power or thrust, and the kind of engine decides which. Label
    // and both units must change together, or the number would be converted as the wrong quantity.
    if (engine.outputsPower())
        reports::writeEntry(report, "Max Power", of(&EngineRecord::max_power_thrust), "watts", UnitSystems::user_power);
    else
        reports::writeEntry(report, "Max Thrust", of(&EngineRecord::max_power_thrust), "N", UnitSystems::user_thrust);
    reports::writeEntry(report, "Width", of(&EngineRecord::Width), "m", user_length);
    reports::writeEntry(report, "Length", of(&EngineRecord::Length), "m", user_length);
    reports::writeEntry(report, "Height", of(&EngineRecord::Height), "m", user_length);
    report.finishTable();
}

void writePropellerReport(ReportClass& report, const PropellerClass& propeller, std::int32_t idx) {
    report.writeSubHeading("Propeller #" + std::to_string(idx));
    report.startTable(true);
    report.writePoint("Ref Position", propeller.ref_point, "m", user_length);
    // The class stores the radius, so it is doubled for the row: 0.9 m is reported as a diameter
    // of 1.8 m.
    report.writeDoubleEntry("Diameter", 2.0 * propeller.radius, "m", user_length);
    report.writeLongEntry("Number of Blades", propeller.number_blades);
    report.writeDoubleEntry("Mean Chord", propeller.mean_chord, "m", user_length);
    report.writeDoubleEntry("Mean Pitch", propeller.Pitch, "m", user_length);
    report.writeStringEntry("Propeller Type", propeller.const_speed ? "Constant Speed" : "Fixed Pitch");
    // The blade set angle is written for a fixed-pitch propeller only; a constant-speed one gets
    // no such row.
    if (!propeller.const_speed) report.writeDoubleEntry("Blade Set Angle", propeller.Incidence, "rad", user_angle);
    report.finishTable();
}

// Expects ls_name to be escaped already. One table holds the surface's own rows, then its
// segments, the volume coefficient for tails and the control surfaces.
void writeWingReport(ReportClass& report, const LiftingSurfaceClass& ls, const std::string& ls_name) {
    std::string heading = ls_name;
    // A pair's biplane section goes once, before its upper plane, whichever plane comes first.
    const auto* bipe = dynamic_cast<const BiplaneClass*>(ls.biplane.get());
    // Both planes must be set before the pair counts, since writeBiplaneReport dereferences both.
    // With one of them missing, the surface is reported as a single wing with a plain heading.
    if (bipe && bipe->upper && bipe->lower) {
        // Planes are told apart by address, so ls must be the very object the pair points to; a
        // copy of the upper plane would be headed as the lower. The biplane section has its own
        // table and so has to be finished before this surface's heading and table start.
        if (bipe->upper == &ls) {
            writeBiplaneReport(report, *bipe);
            heading += " (Upper)";
        } else {
            heading += " (Lower)";
        }
    }
    report.writeSubHeading(heading);
    report.startTable(true);
    report.writePoint("Ref Position", ls.ref_point, "m", user_length);
    report.writeDoubleEntry("Aerodynamic Center Position", ls.wing_ac, "m", user_length);
    report.writeDoubleEntry("Ref Area", ls.ref_area, "m^2", user_area);
    report.writeDoubleEntry("Exposed Area", ls.exposed_area, "m^2", user_area);
    report.writeDoubleEntry("Wetted Area", ls.wetted_area, "m^2", user_area);
    report.writeDoubleEntry("Span", ls.Span, "m", user_length);
    report.writeDoubleEntry("Fuselage Cutout", ls.cutout, "m", user_length);
    report.writeDoubleEntry("Mean Aerodynamic Chord", ls.Mac, "m", user_length);
    report.writeDoubleEntry("Aspect Ratio", ls.aspect_ratio, "", "");

    const std::int32_t n = ls.nSegments();
    // A surface with one segment gets neither numbered segment rows nor a prefix, so its segment
    // values read as values of the whole surface.
    const std::string prefix = n > 1 ? "    " : "";
    for (std::int32_t idx = 0; idx < n; ++idx) {
        if (n > 1) report.writeStringEntry("Lifting Surface Segment #" + std::to_string(idx + 1), "");
        if (const LiftingSurfaceSegment* seg = ls.segment(idx)) writeSegmentRows(report, *seg, prefix);
    }

    // Only these two types get a volume coefficient; the second argument is true for the
    // horizontal tail and picks the chord form over the span form.
    if (ls.ls_type == "HORIZTAIL" || ls.ls_type == "VERTICALTAIL")
        reports::writeEntry(report, "Volume Coefficient", volumeCoefficient(ls, ls.ls_type == "HORIZTAIL"), "", "");
    // Control surface rows go into this same table, which is why finishTable comes after the loop.
    // A missing inboard or outboard surface is a null pointer, which the cast passes on as null.
    for (const IControlSurface* control : {ls.inboard_cs.get(), ls.outboard_cs.get()})
        if (const auto* cs = dynamic_cast<const ControlSurfaceClass*>(control)) writeControlSurfaceReport(report, *cs);
    report.finishTable();
}

// Requires both planes to be set, which writeWingReport checks before calling. Averages are plain
// means of the two planes, not weighted by area: spans of 10 m and 8 m give 9 m.
void writeBiplaneReport(ReportClass& report, const BiplaneClass& bipe) {
    const LiftingSurfaceClass& upper = *bipe.upper;
    const LiftingSurfaceClass& lower = *bipe.lower;
    const double bm = (upper.Span + lower.Span) * 0.5;
    const double cm = (upper.Mac + lower.Mac) * 0.5;
    // Stagger is the gap times the tangent of the stagger angle, so at 45 degrees it equals the
    // gap, and a negative angle gives a negative stagger.
    const double s = std::tan(bipe.sigma) * bipe.G;
    report.writeSubHeading("Biplane Geometry");
    report.startTable(true);
    report.writeDoubleEntry("Average Span", bm, "m", user_length);
    report.writeDoubleEntry("Average Chord", cm, "m", user_length);
    report.writeDoubleEntry("Gap", bipe.G, "m", user_length);
    reports::writeEntry(report, "Gap/Chord", reports::quotient(bipe.G, cm), "", "");
    reports::writeEntry(report, "Gap/Span", reports::quotient(bipe.G, bm), "", "");
    report.writeDoubleEntry("Stagger Angle", bipe.sigma, "rad", user_angle);
    report.writeDoubleEntry("Stagger", s, "m", user_length);
    reports::writeEntry(report, "Stagger/Chord", reports::quotient(s, cm), "", "");
    report.writeDoubleEntry("Decalage", bipe.decalage, "rad", user_angle);
    // Spans of 10 m and 8 m give (10 - 8) / 10 = 0.2, shown as 20. A lower plane longer than the
    // upper one makes the overhang negative.
    const Value overhang = reports::quotient(upper.Span - lower.Span, upper.Span);
    reports::writeEntry(report, "Overhang (% Upper Span)", reports::scaled(overhang, 100.0), "", "");
    report.finishTable();
}

// Span, mean chord and inboard edge are held as fractions and multiplied by 100, so 0.6 appears as
// 60; the two areas are in m^2 and are converted like other areas.
void writeControlSurfaceReport(ReportClass& report, const ControlSurfaceClass& cs) {
    report.writeStringEntry("Control Surface", cs.csType());
    report.writeDoubleEntry("% Span", cs.Span * 100.0, "", "");
    report.writeDoubleEntry("Mean % Chord", cs.mean_chord * 100.0, "", "");
    report.writeDoubleEntry("Inboard Edge (% semi span)", cs.inboard_edge * 100.0, "", "");
    report.writeDoubleEntry("Control Area", cs.Area, "m^2", user_area);
    report.writeDoubleEntry("Affected Wing Area", cs.affected_wing_area, "m^2", user_area);
}

}  // namespace GeometryReport
