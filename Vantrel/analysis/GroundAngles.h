#pragma once
// The design on the ground: how far it can rotate about its main wheels before
// the fuselage touches, the attitude of the landing flare, and the airspeed at
// which the elevator lifts the nose (or tail) wheel in the take-off run.
// rad (positive nose-up), m, kg, m/s.

#include "core/drawing/GeometryQueries.h"

class ILandingGear;
class drawing;

namespace analysis {

/// The ground line of Functions::heightAboveGround: through both wheel contacts.
GearStance gearStance(const ILandingGear& gear);
/// A tail dragger's tail-down angle; else the lowest angle, seen from the main
/// wheels' contact point, of the fuselage's lower outline behind it (90 degrees
/// when none lies behind). VtError without a landing gear.
double tailClearanceAngle(const drawing& draw);
/// Three quarters of the reference wing's lift range, less its incidence; 12 degrees without one.
double flareAngle(const drawing& draw);
/// 0 when the balance about the main wheels has no positive root or a step fails.
double rotationSpeed(const drawing& draw, double xcg, double zcg, double gw, bool power_on);

}  // namespace analysis
