// The main gear's place against the extreme centres of gravity of the loadings.
#include "reports/DesignCheckReport.h"

#include "analysis/GroundAngles.h"
#include "core/numerics/Functions.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "fuselage/FuselageClass.h"
#include "reports/ReportAnalysis.h"
#include "reports/ReportClass.h"
#include "reports/ReportValues.h"

#include <string>

namespace DesignCheckReport {

using reports::Value;

namespace {

// Radians in one degree; the angles here are all in radians, so the 3 degree flare margin becomes
// about 0.0524.
constexpr double degree = 0.017453292519943278;

/// Each quantity at the extreme that is worse for it, which differs between a
/// tail-dragger and a nose-wheel gear.
void fillGearAngles(GearGeometry& g, const ILandingGear& gear, const analysis::LoadingExtremes& e, double cg_z) {
    // The gear type decides both the sign of the two CG angles and which extreme each later
    // quantity is taken at.
    const bool td = gear.isTailDragger();
    // Turned so that both angles of a nose-wheel gear, main wheels aft, are positive.
    const double sign = td ? 1.0 : -1.0;
    // Stations grow toward the tail, so the smallest is the most forward.
    const double forward = e.min_cg, aft = e.max_cg;
    using reports::finite;
    // Each result passes through finite, which gives a Value, so the verdicts must test for a
    // missing figure before reading it.
    g.forward_cg_angle = finite(sign * gear.cg_angle(forward, cg_z));
    g.aft_cg_angle = finite(sign * gear.cg_angle(aft, cg_z));
    // Track and overturn angles use opposite extremes: a tail-dragger takes its track angle at the
    // forward CG and its overturn angle at the aft one, a nose-wheel gear the other way round.
    g.track_angle = finite(gear.track_angle(td ? forward : aft, cg_z));
    g.overturn_angle = finite(gear.overturn_angle(td ? aft : forward, cg_z));
    // By static balance, a tail-dragger with main wheels at 2 m and tail wheel at 6 m carries 90%
    // on the mains with the CG at 2.4 m and 80% at 2.8 m, so its least share is at the aft
    // extreme. With a nose wheel the share grows as the CG moves aft, which swaps the two.
    g.min_main_weight_fraction = finite(gear.main_weight_fraction(td ? aft : forward, cg_z));
    g.max_main_weight_fraction = finite(gear.main_weight_fraction(td ? forward : aft, cg_z));
}

// Supplies the full stop as well, so the messages that end with it must not add another.
std::string angleLimit(double limit) { return reports::userQuantity(limit, "rad", UnitSystems::user_angle) + "."; }

// Checks are independent, so several paragraphs may appear. A missing figure skips its own check,
// and a figure exactly at its limit passes.
void tailDraggerVerdicts(ReportClass& report, const GearGeometry& g) {
    const SizingFactorsList& f = sf();
    if (g.forward_cg_angle && *g.forward_cg_angle < f.td_forward_cg_angle_limit())
        report.writeParagraph("Forward CG position is too far forward relative to main gear.  The aircraft may have a "
                              "tendency to fall over on its nose.  The forward CG gear angle should be greater than " +
                              angleLimit(f.td_forward_cg_angle_limit()));
    if (g.aft_cg_angle && *g.aft_cg_angle > f.td_aft_cg_angle_limit())
        report.writeParagraph("Aft CG position is too far aft relative to main gear.  The aircraft may have a "
                              "tendency to groundloop.  The aft CG gear angle should be less than " +
                              angleLimit(f.td_aft_cg_angle_limit()));
    if (g.track_angle && *g.track_angle < f.track_angle_limit())
        report.writeParagraph("The gear track is too narrow.  The track angle should be at least " +
                              angleLimit(f.track_angle_limit()));
}

// Shared by both gear types: writeGearGeometry calls it for a tail-dragger, noseWheelVerdicts for
// a nose wheel.
void overturnVerdict(ReportClass& report, const GearGeometry& g) {
    const double limit = sf().overturn_angle_limit();
    if (g.overturn_angle && *g.overturn_angle > limit)
        report.writeParagraph("The gear track is too narrow.  The aircraft may have a tendency to tip over when "
                              "turning.  The overturn angle should be less than " +
                              angleLimit(limit));
}

void noseWheelVerdicts(ReportClass& report, const GearGeometry& g) {
    const SizingFactorsList& f = sf();
    const Value& tail_clearance = g.tail_clearance_angle;
    // Stays empty when the flare angle is unknown, and the check below then does not run.
    const Value flare = g.flare_angle ? Value(*g.flare_angle + 3.0 * degree) : std::nullopt;
    // The smaller of the two angles is the one to beat. With a tail clearance of 12 degrees and a
    // flare of 10, the bounds are 12 and 13; an aft CG angle of 11 brings the advice, 12.5 does
    // not.
    if (tail_clearance && flare && g.aft_cg_angle && Functions::Min(*tail_clearance, *flare) > *g.aft_cg_angle)
        report.writeParagraph(
            "Aft CG position is too far aft relative to main gear.  The aircraft may have a tendency to sit on its "
            "tail.  The aft CG gear angle should be greater than the tail clearance angle (" +
            reports::userQuantity(*tail_clearance, "rad", UnitSystems::user_angle) +
            ") or the flare angle + 3 degrees (" + reports::userQuantity(*flare, "rad", UnitSystems::user_angle) +
            ") whichever is smaller.");
    overturnVerdict(report, g);
    // The fractions and their limits are on a scale of 0 to 1; only the message multiplies by 100.
    if (g.min_main_weight_fraction && *g.min_main_weight_fraction < f.min_design_main_weight_fraction())
        report.writeParagraph("The nose gear is carrying too much of the aircraft weight.  Rotation may be difficult "
                              "at takeoff.  The main gear weight fraction should be at least " +
                              Macros::generalNumberText(100.0 * f.min_design_main_weight_fraction()) + "%.");
    if (g.max_main_weight_fraction && *g.max_main_weight_fraction > f.max_design_main_weight_fraction())
        report.writeParagraph("The main gear are carrying too much of the aircraft weight.  Lack of traction on nose "
                              "gear may reduce steering effectiveness.  The main gear weight fraction should be less "
                              "than " +
                              Macros::generalNumberText(100.0 * f.max_design_main_weight_fraction()) + "%.");
}

}  // namespace

// Fills the geometry in stages and returns what it has when the next input is missing. Without a
// gear everything stays empty; without a usable fuselage, loadings or gross weight the gear type
// and the two ground angles are still there.
GearGeometry gearGeometry(const drawing& draw) {
    GearGeometry g;
    const ILandingGear* gear = draw.landing_gear.get();
    if (!gear) return g;
    // Set before any of the later returns, since writeGearGeometry reads a missing value as no
    // gear.
    g.tail_dragger = gear->isTailDragger();
    g.tail_clearance_angle = reports::attempt([&] { return analysis::tailClearanceAngle(draw); });
    g.flare_angle = reports::attempt([&] { return analysis::flareAngle(draw); });
    // The concrete class is needed for getMiddle, which supplies the height of the centre of
    // gravity.
    const auto* fuselage = dynamic_cast<const FuselageClass*>(draw.Fuselage.get());
    if (!fuselage) return g;
    const std::optional<analysis::LoadingExtremes> extremes = reports::loadingExtremes(draw);
    const std::optional<reports::GrossWeight> gw = reports::grossWeight(draw);
    if (!extremes || !gw) return g;
    // Every loading's centre of gravity at mid-height of the fuselage at the gross weight's station.
    fillGearAngles(g, *gear, *extremes, fuselage->getMiddle(gw->cg));
    return g;
}

// Writes each entry whether or not its figure is known, then the advice for the gear type.
void writeGearGeometry(ReportClass& report, const GearGeometry& g) {
    const std::string& angle = UnitSystems::user_angle;
    report.startTable(true);
    reports::writeEntry(report, "Forward CG Gear Angle", g.forward_cg_angle, "rad", angle);
    reports::writeEntry(report, "Aft CG Gear Angle", g.aft_cg_angle, "rad", angle);
    reports::writeEntry(report, "Track Angle", g.track_angle, "rad", angle);
    reports::writeEntry(report, "Overturn Angle", g.overturn_angle, "rad", angle);
    reports::writeEntry(report, "Min Main Gear Weight Fraction (%)", reports::scaled(g.min_main_weight_fraction, 100.0), "", "");
    reports::writeEntry(report, "Max Main Gear Weight Fraction (%)", reports::scaled(g.max_main_weight_fraction, 100.0), "", "");
    report.finishTable();

    // tail_dragger is an optional bool: this tests that it is known, and the line after reads its
    // value. Dropping the star there would send every nose-wheel gear to the tail-dragger checks.
    if (!g.tail_dragger) return;
    if (*g.tail_dragger) {
        tailDraggerVerdicts(report, g);
        overturnVerdict(report, g);
    } else {
        noseWheelVerdicts(report, g);
    }
}

void gearGeometryCheck(ReportClass& report, drawing& draw) {
    report.writeSubHeading("Landing Gear Geometry Check");
    writeGearGeometry(report, gearGeometry(draw));
}

}  // namespace DesignCheckReport
