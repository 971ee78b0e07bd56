#include "reports/DesignCheckReport.h"

#include "analysis/GroundAngles.h"
#include "analysis/Range.h"
#include "analysis/WeightAndBalance.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "reports/ReportAnalysis.h"
#include "reports/ReportClass.h"
#include "reports/ReportRun.h"
#include "reports/ReportValues.h"

#include <cmath>
#include <optional>

namespace DesignCheckReport {

using reports::Value;

void generateDesignCheckReport(drawing* draw) {
    reports::generateReport(draw, "Design Check Report", [](ReportClass& report, drawing& d) {
        if (d.params.FixedGrossWeight) gwCheck(report, d);
        for (auto* check : {cgRangeCheck, propClearanceCheck, viewAngleCheck, tailClearanceCheck, tailSizeCheck,
                            powerWingLoadingCheck, gearGeometryCheck, performanceCheck, sizeCheck})
            check(report, d);
    });
}

void gwCheck(ReportClass& report, drawing& draw) {
    const double design = analysis::designGrossWeight(draw);
    const Value drawn = reports::attempt([&] { return analysis::gross_weight(draw); });
    const Value diff = drawn ? reports::quotient(std::fabs(*drawn - design), std::fabs(design)) : std::nullopt;
    report.writeSubHeading("Gross Weight Check");
    report.startTable(true);
    report.writeDoubleEntry("Design Gross Weight", design, "kg", UnitSystems::user_weight);
    reports::writeEntry(report, "As-Drawn Gross Weight", drawn, "kg", UnitSystems::user_weight);
    reports::writeEntry(report, "Percent Difference", reports::scaled(diff, 100.0), "", "");
    report.finishTable();
    if (!diff) return;
    if (*diff < 0.05)
        report.writeParagraph("Aircraft design gross weight and as-drawn gross weight are in good agreement.");
    else if (*diff < 0.3)
        report.writeParagraph(
            "Aircraft design gross weight and as-drawn gross weight are not in good agreement.  Design weight should "
            "be adjusted and some sizing adjustments to the aircraft's components may be required to achieve "
            "appropriate proportions and power.");
    else
        report.writeParagraph(
            "Aircraft design gross weight and as-drawn gross weight are considerably different.  Design weight "
            "should be adjusted and significant sizing adjustments to the aircraft's components will probably be "
            "required to achieve appropriate proportions and power.");
}

namespace {

constexpr const char* unsafeLoading =
    "  This could lead to unsafe operation.  Care should be taken to ensure that the CG is within range for normal "
    "operational loading conditions.";

}  // namespace

CGRange cgRange(const drawing& draw) {
    CGRange r;
    r.extremes = reports::loadingExtremes(draw);
    r.limits = reports::cgLimits(draw);
    // At the as-drawn gross weight, not at the weight of the extreme loading.
    const std::optional<reports::GrossWeight> gw = reports::grossWeight(draw);
    if (r.extremes && gw) {
        // The analysis answers 0 where the balance about the main wheels has no speed: no figure.
        const auto rotation = [&](double xcg) {
            const double v = analysis::rotationSpeed(draw, xcg, 0.0, gw->weight, true);
            return v > 0.0 ? Value(v) : std::nullopt;
        };
        r.fwd_rot_speed = rotation(r.extremes->min_cg);
        r.aft_rot_speed = rotation(r.extremes->max_cg);
    }
    if (draw.landing_gear) r.tail_dragger = draw.landing_gear->isTailDragger();
    r.takeoff_speed = 1.1 * draw.params.cleanStallSpeed();
    return r;
}

void writeCGRange(ReportClass& report, const CGRange& r) {
    const std::optional<analysis::CGLimits>& limits = r.limits;
    const std::optional<analysis::LoadingExtremes>& extremes = r.extremes;
    const std::string& station = UnitSystems::user_cg_excursion;
    report.startTable(true);
    reports::writeEntry(report, "Forward CG Limit", limits ? Value(limits->forward_limit) : std::nullopt, "m", station);
    reports::writeEntry(report, "Aft CG Limit", limits ? Value(limits->aft_limit) : std::nullopt, "m", station);
    reports::writeEntry(report, "Neutral Point", limits ? Value(limits->neutral_point) : std::nullopt, "m", station);
    reports::writeEntry(report, "Forward CG Loading", extremes ? Value(extremes->min_cg) : std::nullopt, "m", station);
    reports::writeEntry(report, "Aft CG Loading", extremes ? Value(extremes->max_cg) : std::nullopt, "m", station);
    reports::writeEntry(report, "Rotation Speed at Forward CG Loading", r.fwd_rot_speed, "m/s",
                        UnitSystems::user_airspeed);
    reports::writeEntry(report, "Rotation Speed at Aft CG Loading", r.aft_rot_speed, "m/s", UnitSystems::user_airspeed);
    report.finishTable();

    if (limits && extremes) {
        if (limits->forward_limit > limits->aft_limit) {
            report.writeParagraph(
                "The design has no allowable CG range (i.e., the forward CG limit is behind the aft limit).  "
                "Horizontal tail size or moment arm is probably insufficient.");
        } else {
            if (extremes->min_cg < limits->forward_limit)
                report.writeParagraph(
                    std::string("The aircraft can be loaded such that the CG is forward of the forward CG limit.") +
                    unsafeLoading);
            if (extremes->max_cg > limits->aft_limit)
                report.writeParagraph(
                    std::string("The aircraft can be loaded such that the CG is aft of the aft CG limit.") +
                    unsafeLoading);
        }
    }

    if (!r.tail_dragger) return;
    // A tail-dragger lifts its tail hardest at the aft extreme, a nose wheel its nose at the forward one.
    const bool tail_dragger = *r.tail_dragger;
    const double factor = tail_dragger ? sf().tail_dragger_rotation_speed() : sf().tricycle_rotation_speed();
    const double recommended = factor * r.takeoff_speed;
    const Value& judged = tail_dragger ? r.aft_rot_speed : r.fwd_rot_speed;
    if (!judged || !(*judged > recommended)) return;
    const std::string lifted =
        tail_dragger ? "lift the aircraft's tail during the takeoff run.  It is recommended that the elevator be "
                       "sized so that the tail can be lifted off at "
                     : "lift the aircraft's nose during takeoff.  It is recommended that the elevator be sized so "
                       "that the nose can be rotated at ";
    report.writeParagraph("The rotation speed for the design is higher than usually recommended.  This means the "
                          "elevator may not have sufficient control authority to " +
                          lifted + Macros::formatNumber(factor * 100.0) + "% of the takeoff speed, which is " +
                          reports::userQuantity(recommended, "m/s", UnitSystems::user_airspeed) + " for this design.");
}

void cgRangeCheck(ReportClass& report, drawing& draw) {
    report.writeSubHeading("CG Limit Check");
    writeCGRange(report, cgRange(draw));
}

}  // namespace DesignCheckReport
