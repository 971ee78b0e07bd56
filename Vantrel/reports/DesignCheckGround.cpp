// How the design sits on the ground: propeller clearance, the view over the
// nose and the tail's clearance in the flare.
#include "reports/DesignCheckReport.h"

#include "analysis/GroundAngles.h"
#include "core/numerics/Functions.h"
#include "core/settings/UnitSystems.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "fuselage/FuselageClass.h"
#include "gear_cabin/CabinClass.h"
#include "propulsion/PropellerClass.h"
#include "reports/ReportClass.h"
#include "reports/ReportValues.h"

#include <cmath>
#include <string>

namespace DesignCheckReport {

using reports::Value;

namespace {

constexpr double degree = 0.017453292519943278;

// Also false when there is no gear, so callers cannot take false to mean a nose wheel.
bool isTailDragger(const drawing& draw) { return draw.landing_gear && draw.landing_gear->isTailDragger(); }

/// The attitude the airplane rotates to on the ground: a tail-dragger's resting
/// angle, else the landing flare's.
Value tailDownAngle(const drawing& draw) {
    // The gear is known to exist here because isTailDragger has tested it. A design without a gear
    // goes on to the flare angle.
    if (isTailDragger(draw)) return reports::finite(draw.landing_gear->tailDownAngle());
    return reports::attempt([&] { return analysis::flareAngle(draw); });
}

// Heights of the propeller's lowest point above the ground in the two attitudes; an empty one is
// unknown, not zero.
struct PropellerClearance {
    Value level;
    Value tail_down;
};

// Without a gear there is no ground line, so both heights stay empty. The level one needs only the
// wheels; the tail-down one also needs the angle.
PropellerClearance clearance(const drawing& draw, const PropellerClass& prop, const Value& tail_down_angle) {
    if (!draw.landing_gear) return {};
    const GearWheels wheels = draw.landing_gear->wheels();
    const double main_x = wheels.main.x;
    // The tyre touches the ground one rolling radius below the wheel's centre, and the blade tip
    // is likewise one propeller radius below the hub.
    const double main_z = wheels.main.z - wheels.mainRollingRadius;
    const double tip_z = prop.ref_point.z - prop.radius;
    double level = tip_z - main_z;
    const double dx1 = main_x - wheels.nose.x;
    // On a nose wheel the ground line runs through both contacts; wheels at one
    // station (a single wheel) give no second contact to run through.
    if (!draw.landing_gear->isTailDragger() && dx1 != 0.0) {
        const double dz1 = main_z - (wheels.nose.z - wheels.noseRollingRadius);
        const double dx2 = main_x - prop.ref_point.x;
        // Extends the ground line forward to the propeller. With the main contact at x 3, z -1 and
        // the nose contact at x 1, z -1.1, a propeller at x 0 adds 3 x 0.1 / 2 = 0.15 m, as the
        // ground there lies at -1.15.
        level += dx2 * dz1 / dx1;
    }
    PropellerClearance out{reports::finite(level), std::nullopt};
    if (tail_down_angle) {
        // Tilts the ground about the main wheel contact. For a propeller 2 m ahead of it and an
        // angle of 0.2 rad the ground falls about 0.41 m, so clearance grows; for one behind the
        // main wheels the difference is negative and clearance shrinks.
        const double tail_down_ground = main_z - (main_x - prop.ref_point.x) * std::tan(*tail_down_angle);
        out.tail_down = reports::finite(tip_z - tail_down_ground);
    }
    return out;
}

}  // namespace

void propClearanceCheck(ReportClass& report, drawing& draw) {
    // Depends on the design alone, so one value serves every propeller.
    const Value tail_down_angle = tailDownAngle(draw);
    int idx = 1;
    for (const auto& member : draw.propellers) {
        const auto* prop = dynamic_cast<const PropellerClass*>(member.get());
        // A member of another class still gets its heading, with empty clearances, and still
        // counts in the numbering.
        const PropellerClearance c = prop ? clearance(draw, *prop, tail_down_angle) : PropellerClearance{};
        report.writeSubHeading("Propeller #" + std::to_string(idx) + " Clearance Check");
        report.startTable(true);
        reports::writeEntry(report, "Level Clearance", c.level, "m", UnitSystems::user_length);
        reports::writeEntry(report, "Tail Down Clearance", c.tail_down, "m", UnitSystems::user_length);
        report.finishTable();
        // Judged on the smaller clearance, and only when both are known.
        if (c.level && c.tail_down && Functions::Min(*c.tail_down, *c.level) < sf().prop_ground_clearance())
            report.writeParagraph("Propeller has insufficient ground clearance.  Gear length should be increased or "
                                  "engine position raised to increase clearance.");
        ++idx;
    }
}

void viewAngleCheck(ReportClass& report, drawing& draw) {
    report.writeSubHeading("View Angle Check");
    const auto* cabin = dynamic_cast<const CabinClass*>(draw.Cabin.get());
    // Without a cabin of this class there is no pilot's eye, and the section ends at its heading.
    if (!cabin) return;
    const Point3 eye = cabin->pilotEye();
    // The starting value stands when there is no outline to look over; each point of the outline
    // can only lower it.
    double level_view_angle = 90.0 * degree;
    if (const auto* fuselage = dynamic_cast<const FuselageClass*>(draw.Fuselage.get())) {
        // The outline from the nose as far as the cabin's front.
        for (const Point3& pt : fuselage->getUpperPoints()) {
            // Stopping at the first point behind the cabin's front relies on the points running
            // from nose to tail.
            if (pt.x > cabin->ref_point.x) break;
            // The angle below the horizontal from the eye to the point. An outline point keeps its
            // height in y, so y is set against the eye's z. An eye at x 2, z 1 and a point at x 1,
            // height 0.8 give atan2(0.2, 1), about 11.3 degrees; the smallest such angle is the
            // one that blocks the view.
            const double angle = Functions::atan2(eye.z - pt.y, eye.x - pt.x);
            if (angle < level_view_angle) level_view_angle = angle;
        }
    }
    const Value tail_down_angle = tailDownAngle(draw);
    // Raising the nose takes the same angle off the view: 12 degrees level less 10 tail down
    // leaves 2.
    const Value tail_down_view_angle =
        tail_down_angle ? reports::finite(level_view_angle - *tail_down_angle) : std::nullopt;
    report.startTable(true);
    report.writeDoubleEntry("Level View Angle", level_view_angle, "rad", UnitSystems::user_angle);
    reports::writeEntry(report, "Tail Down View Angle", tail_down_view_angle, "rad", UnitSystems::user_angle);
    report.finishTable();
    // The level view is judged even when the tail-down one is unknown.
    if (level_view_angle < sf().min_view_angle() ||
        (tail_down_view_angle && *tail_down_view_angle < sf().min_tail_down_view_angle()))
        report.writeParagraph("Pilot's view over the nose is obscured.  You may want to adjust the landing gear, "
                              "seat position, and/or fuselage nose profile to improve forward visibility.");
}

void tailClearanceCheck(ReportClass& report, drawing& draw) {
    report.writeSubHeading("Tail Clearance Check");
    const Value tail_clearance_angle = reports::attempt([&] { return analysis::tailClearanceAngle(draw); });
    const Value flare_angle = reports::attempt([&] { return analysis::flareAngle(draw); });
    report.startTable(true);
    reports::writeEntry(report, "Tail Clearance Angle", tail_clearance_angle, "rad", UnitSystems::user_angle);
    reports::writeEntry(report, "Flare Angle", flare_angle, "rad", UnitSystems::user_angle);
    report.finishTable();
    // No advice when either angle is missing or when the clearance at least equals the flare: 9
    // degrees against 10 brings the paragraph, 10 against 10 does not.
    if (!tail_clearance_angle || !flare_angle || !(*tail_clearance_angle < *flare_angle)) return;
    // The first piece must be a std::string, since the conditional yields a plain character
    // pointer and two of those cannot be added.
    report.writeParagraph(std::string("Insufficient tail clearance. ") +
                          (isTailDragger(draw) ? "Tailwheel may strike ground during takeoff or strike first during "
                                                 "landing. "
                                               : "Tail may strike ground during takeoff or landing. ") +
                          "You may want to adjust the landing gear or aft fuselage to increase clearance.");
}

}  // namespace DesignCheckReport
