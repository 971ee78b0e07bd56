// The performance the analysis finds against the design's targets, and the
// design's span and height against hangar doors.
#include "reports/DesignCheckReport.h"

#include "analysis/GroundAngles.h"
#include "analysis/Performance.h"
#include "analysis/Range.h"
#include "core/drawing/GeometryQueries.h"
#include "core/errors/VtError.h"
#include "core/settings/UnitSystems.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "propulsion/PropellerClass.h"
#include "reports/ReportAnalysis.h"
#include "reports/ReportClass.h"
#include "reports/ReportValues.h"

#include <cmath>
#include <optional>
#include <string>

namespace DesignCheckReport {

using reports::Value;

namespace {

// Compares the analysis with the targets and writes a paragraph for each shortfall. The found
// flags must be tested before their figures, because a sweep that finds nothing still leaves a
// number behind.
void performanceAdvice(ReportClass& report, const analysis::PerformanceSummary& p, const Value& range,
                       bool powered, const DesignParameters& target) {
    const SizingFactorsList& f = sf();
    if (p.found_cruise && p.cruise_speed < target.CruiseSpeed)
        report.writeParagraph("The design as drawn does not meet the target cruise speed.  You may want to increase "
                              "power, reduce wing area, and/or reduce fuselage cross section to increase cruise "
                              "speed.");
    // The other side of the check above: a cruise speed that was not found brings advice on the
    // sweep's range, never a comparison with the target.
    if (!p.found_cruise)
        report.writeParagraph("The cruise speed was outside the analysis range.  You can increase the analysis speed "
                              "range by increasing the target cruise speed.");
    // Uses the stall speed with flaps, the same one the table prints.
    if (p.found_stall && p.stall_speed_flaps > target.StallSpeed)
        report.writeParagraph("The design as drawn does not meet the target stall speed criteria.  You may want to "
                              "increase wing area and/or flap size to improve stall speed.");
    if (!p.found_stall)
        report.writeParagraph("The stall speed was outside the analysis range.  You can increase the analysis speed "
                              "range by decreasing the target stall speed.");
    // An unfound climb brings no advice of its own, unlike cruise and stall.
    if (powered && p.found_climb && p.max_roc < target.MaxROC)
        report.writeParagraph("The design as drawn does not meet the max rate of climb criteria.  Ways to improve "
                              "rate of climb include increasing power, increasing aspect ratio, and decreasing wing "
                              "loading.");
    // Without engines MaxROC holds the target sink rate as a positive number, while max_roc is
    // negative in a descent. For a target of 0.8, a best of -1.0 gives -0.8 > -1.0 and brings the
    // advice; a best of -0.7 does not.
    if (!powered && p.found_climb && -target.MaxROC > p.max_roc)
        report.writeParagraph("The design as drawn does not meet the minimum sink rate criteria.  Ways to improve "
                              "rate of climb include increasing wing span, decreasing wing loading, and decreasing "
                              "drag.");
    // The attitude and the elevator at a cruise speed the sweeps did not find are no figures to judge.
    if (p.found_cruise && std::fabs(p.cruise_attitude) > f.max_cruise_pitch())
        report.writeParagraph("The magnitude of the fuselage pitch angle at cruise is somewhat high.  You may want to "
                              "adjust the wing angle of incidence to achieve a pitch angle around 0 degrees at "
                              "cruise.");
    // The magnitude is compared, so an elevator held too far up or down is caught alike.
    if (p.found_cruise && std::fabs(p.cruise_elevator) > f.max_cruise_elevator())
        report.writeParagraph("The magnitude of the elevator control input at cruise is somewhat high.  You may want "
                              "to adjust the tail angle of incidence to achieve an elevator control setting around 0 "
                              "degrees at cruise.");
    // Needs a known range as well as a found cruise, since calcRange may yield none.
    if (p.found_cruise && range && *range < target.Range && powered)
        report.writeParagraph("The design as drawn does not meet the range criteria.  You may want to increase fuel "
                              "capacity to improve range.");
}

}  // namespace

// Collects the figures without writing anything, so that writePerformance can work from the result
// alone.
Performance performance(drawing& draw) {
    Performance p;
    // Set before the analysis so that it is right even on the early return; it decides which rows
    // writePerformance shows.
    p.powered = !draw.engines.empty();
    try {
        // Filled locally and stored only after the call returns, so an analysis that throws leaves
        // p.found empty, not half filled.
        analysis::PerformanceSummary found;
        analysis::calcPerformance(draw, draw.params.CruiseAltitude, found);
        p.found = found;
    } catch (const VtError&) {
        return p;
    }
    // The range at a speed the sweeps ended at, not at cruise, is no range at cruise.
    if (p.found->found_cruise)
        p.range = reports::attempt(
            [&] { return analysis::calcRange(draw, p.found->cruise_speed, draw.params.CruiseAltitude); });
    return p;
}

void writePerformance(ReportClass& report, const Performance& p, const DesignParameters& target) {
    // Reads one figure by pointer to member, giving an empty value when there was no analysis. It
    // does not look at the found flags; that is left to swept and to max_roc below.
    const auto found = [&](double analysis::PerformanceSummary::*member) {
        return p.found ? reports::finite((*p.found).*member) : std::nullopt;
    };
    using UnitSystems::user_airspeed, UnitSystems::user_rate_of_climb, UnitSystems::user_angle;
    using Summary = analysis::PerformanceSummary;
    // What the sweeps ran past or never reached reads as such, never as the speed they ended at.
    const auto swept = [&](const std::string& label, bool Summary::*found_it, const Value& v, const char* si_units,
                           const std::string& user_units) {
        // Separates two kinds of gap: an analysis that ran but did not find the speed gets the
        // outside-range text, while no analysis at all goes to writeEntry with an empty value.
        if (p.found && !((*p.found).*found_it)) report.writeStringEntry(label, reports::outsideAnalysisRange);
        else reports::writeEntry(report, label, v, si_units, user_units);
    };
    report.startTable(true);
    swept("Cruise Speed", &Summary::found_cruise, found(&Summary::cruise_speed), "m/s", user_airspeed);
    report.writeDoubleEntry("Target Cruise Speed", target.CruiseSpeed, "m/s", user_airspeed);
    swept("Stall Speed", &Summary::found_stall, found(&Summary::stall_speed_flaps), "m/s", user_airspeed);
    report.writeDoubleEntry("Target Stall Speed", target.StallSpeed, "m/s", user_airspeed);
    // The climb figure has its flag applied here, so an unfound climb reads as a missing entry
    // without the outside-range text.
    const Value max_roc = p.found && p.found->found_climb ? found(&Summary::max_roc) : std::nullopt;
    if (p.powered) {
        reports::writeEntry(report, "Max Rate of Climb", max_roc, "m/s", user_rate_of_climb);
        report.writeDoubleEntry("Target Max Rate of Climb", target.MaxROC, "m/s", user_rate_of_climb);
        // Goes by the cruise flag because performance works out a range only when the cruise speed
        // was found.
        swept("Range at Cruise", &Summary::found_cruise, p.range, "m", UnitSystems::user_distance);
        report.writeDoubleEntry("Target Range at Cruise", target.Range, "m", UnitSystems::user_distance);
    } else {
        // Turns the climb rate into a sink rate: -0.8 m/s is shown as 0.8. The target below is
        // already positive and is written unchanged.
        reports::writeEntry(report, "Minimum Sink Rate", reports::scaled(max_roc, -1.0), "m/s",
                            user_rate_of_climb);
        report.writeDoubleEntry("Target Minimum Sink Rate", target.MaxROC, "m/s", user_rate_of_climb);
    }
    swept("Cruise Pitch Attitude", &Summary::found_cruise, found(&Summary::cruise_attitude), "rad", user_angle);
    swept("Cruise Elevator Setting", &Summary::found_cruise, found(&Summary::cruise_elevator), "rad", user_angle);
    report.finishTable();
    // Without an analysis the table still lists the targets, but there is nothing to judge.
    if (p.found) performanceAdvice(report, *p.found, p.range, p.powered, target);
}

// The targets come from the same design parameters that give the analysis its cruise altitude.
void performanceCheck(ReportClass& report, drawing& draw) {
    report.writeSubHeading("Performance Check");
    writePerformance(report, performance(draw), draw.params);
}

// Finds the widest surface and the highest point among the tail and the propellers, and compares
// them with the limits for hangar doors.
void sizeCheck(ReportClass& report, drawing& draw) {
    report.writeSubHeading("Size Check");
    // Heights above the line through both wheel contacts; without a gear there is no ground.
    const std::optional<GearStance> ground =
        draw.landing_gear ? std::optional(analysis::gearStance(*draw.landing_gear)) : std::nullopt;
    // Gives an empty height when there is no gear, so a propeller then neither shows a height nor
    // counts toward the maximum.
    const auto heightOf = [&](const Point3& pt) {
        return ground ? reports::finite(Functions::heightAboveGround(pt, *ground)) : std::nullopt;
    };
    const Value tail_height = reports::tailHeight(draw);
    // Starts from the tail and may be empty; the loop below raises it.
    Value max_height = tail_height;
    // The largest span of one surface, not a sum. It stays 0 for a design without surfaces.
    double wing_span = 0.0;
    for (const auto& ls : draw.wings)
        if (ls->span() > wing_span) wing_span = ls->span();

    report.startTable(true);
    report.writeDoubleEntry("Wing Span", wing_span, "m", UnitSystems::user_length);
    reports::writeEntry(report, "Tail Height", tail_height, "m", UnitSystems::user_length);
    int idx = 1;
    for (const auto& member : draw.propellers) {
        const auto* prop = dynamic_cast<const PropellerClass*>(member.get());
        Value prop_height;
        // The top of the propeller disc, one radius above the hub.
        if (prop) prop_height = heightOf({prop->ref_point.x, prop->ref_point.y, prop->ref_point.z + prop->radius});
        reports::writeEntry(report, "Propeller #" + std::to_string(idx) + " Height", prop_height, "m",
                            UnitSystems::user_length);
        // An unknown maximum is replaced by the first known height. A tail at 2.1 m and propellers
        // at 2.4 m and unknown give 2.4.
        if (prop_height && (!max_height || *prop_height > *max_height)) max_height = prop_height;
        // Advances for members of another class too, so the numbers match those of the clearance
        // check.
        ++idx;
    }
    report.finishTable();
    // Nothing is said about a height that is unknown, while the span always has a value and is
    // always compared.
    if (max_height && *max_height > sf().max_design_height())
        report.writeParagraph("Height of design may exceed clear height of some hangar doors.");
    if (wing_span > sf().max_design_span())
        report.writeParagraph("Wing span of design may exceed clear width of some hangar doors.");
}

}  // namespace DesignCheckReport
