#include "analysis/GroundAngles.h"

#include "analysis/AeroSums.h"
#include "analysis/CGLimits.h"
#include "analysis/ThrustSums.h"
#include "core/errors/VtError.h"
#include "core/numerics/Functions.h"
#include "document/FlightCondition.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "lifting_surfaces/SurfaceServices.h"

#include <cmath>
#include <exception>

namespace analysis {

namespace {

constexpr double degree = 0.017453292519943278;
constexpr double g = 9.8066;

const ILandingGear& gearOf(const drawing& draw, const char* source) {
    if (!draw.landing_gear) throw VtError(vtErrInvalidCall, source, "The design has no landing gear.");
    return *draw.landing_gear;
}

// Where the main wheels touch the ground.
Point3 mainContact(const ILandingGear& gear) {
    const Point3 axle = gear.mainAxle();
    return {axle.x, 0.0, axle.z - gear.mainRollingRadius()};
}

}  // namespace

GearStance gearStance(const ILandingGear& gear) {
    return {gear.mainAxle(), gear.mainRollingRadius(), gear.tailDownAngle()};
}

double tailClearanceAngle(const drawing& draw) {
    const ILandingGear& gear = gearOf(draw, "drawing.tailClearanceAngle");
    if (gear.isTailDragger()) return gear.tailDownAngle();
    const Point3 contact = mainContact(gear);
    double result = 90.0 * degree;
    if (!draw.Fuselage) return result;
    const PointList& pts = draw.Fuselage->getLowerPoints();
    // From the tail forward, as far as the outline stays behind the wheels.
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) {
        if (it->x < contact.x) break;
        const double angle = Functions::atan2(it->y - contact.z, it->x - contact.x);
        if (angle < result) result = angle;
    }
    return result;
}

double flareAngle(const drawing& draw) {
    const ILiftingSurface* ref_wing = draw.refWing.get();
    if (!ref_wing) return 12.0 * degree;
    const double M = 0.0, Re = 6000000.0;
    return (ref_wing->lsAlphaClmax(M, Re) - ref_wing->lsAlphaZeroLift(M, Re)) * 0.75 - ref_wing->mean_incidence();
}

double rotationSpeed(const drawing& draw, double xcg, double zcg, double gw, bool power_on) {
    try {
        const ILandingGear& gear = gearOf(draw, "drawing.rotationSpeed");
        const Point3 rpt = mainContact(gear);
        FlightCondition fc;
        fc.Weight = gw;
        fc.long_cg = xcg;
        fc.vert_cg = zcg;
        fc.Altitude = 0.0;
        fc.Height = -rpt.z;
        fc.climb_rate = 0.0;
        fc.Flaps = 0.0;
        fc.Pitch = 0.0;
        const SizingFactorsList& f = sf();
        if (gear.isTailDragger()) {
            // Nose down to raise the tail.
            fc.Airspeed = draw.params.cleanStallSpeed() * f.tail_dragger_rotation_speed() * 1.1;
            fc.elevator = -f.max_elevator_deflection();
            fc.Pitch = gear.tailDownAngle() * 0.5;
        } else {
            fc.Airspeed = draw.params.cleanStallSpeed() * f.tricycle_rotation_speed() * 1.1;
            fc.elevator = f.max_elevator_deflection();
        }
        fc.update();
        if (const IControlSurface* stab_cs = findStabilator(draw)) stab_cs->findMaxStabDeflection(fc);

        const double drag_gear = g * gw * f.rolling_friction_coeff();
        const double cm = calcCm(draw, fc, rpt);
        const double Cl = calcCl(draw, fc);
        const double MT = maxThrustPitchingMoment(draw, fc.Altitude, fc.Airspeed, rpt.x, rpt.z);
        const double t = maxHorizontalThrustComponent(draw, fc.Altitude, fc.Airspeed);

        const double h = zcg - rpt.z;   // cg above the contact point
        const double d = rpt.x - xcg;   // cg ahead of it
        double q = power_on ? gw * g * d - MT - h * (t - drag_gear) : gw * g * d + h * drag_gear;
        const double den = refArea(draw) * (refChord(draw) * cm + h * f.rolling_friction_coeff() * Cl);
        if (den == 0.0) return 0.0;
        q /= den;
        if (!(q > 0.0) || !(fc.rho > 0.0)) return 0.0;
        const double v = std::sqrt(q / (0.5 * fc.rho));
        return std::isfinite(v) ? v : 0.0;
    } catch (const std::exception&) {
        return 0.0;
    }
}

}  // namespace analysis
