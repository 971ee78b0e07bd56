#pragma once
// The range of each quantity a light airplane's design holds, in its SI unit: the one
// meaning of a valid number for the design check of every stored key, the dialogs' boxes
// and the wizard. Each range is where geometry, weights, trim and export stay finite and
// settle: a 1 km span or an 89.99° sweep is no light airplane, and the weight estimates
// run away long before such numbers. Quantities a model divides by, or takes a root or
// a logarithm of, start above zero.

#include "core/units/QuantityBounds.h"

#include <numbers>

namespace quantity {

namespace detail {
inline constexpr double degree = std::numbers::pi / 180.0;
}

// ---- geometry
/// Where a component sits: a light airplane fits in a 200 m box about its origin.
inline constexpr QuantityBounds position{-100.0, 100.0, "m"};
/// A lifting surface's span.
inline constexpr QuantityBounds span{0.0, 60.0, "m"};
/// The span a dialog or the wizard sets: a surface needs one to have an area.
inline constexpr QuantityBounds surfaceSpan{0.01, 60.0, "m"};
/// A segment's semi-span (a fin's whole height), down to half the least span a dialog sets: a
/// segment of no span has no area, and its outline reads back with a sweep of 90°.
inline constexpr QuantityBounds segmentSpan{surfaceSpan.low / 2.0, surfaceSpan.high, "m"};
/// A lifting surface's chord.
inline constexpr QuantityBounds chord{0.01, 20.0, "m"};
inline constexpr QuantityBounds taperRatio{0.0, 5.0, ""};
/// The taper ratio a dialog takes: the tip keeps a hundredth of the root chord.
inline constexpr QuantityBounds enteredTaperRatio{0.01, taperRatio.high, ""};
/// Beyond 60° the cosine of the sweep drives the wing weight and the lift slope off.
inline constexpr QuantityBounds sweepAngle{-60.0 * detail::degree, 60.0 * detail::degree, "rad"};
/// Up to a surface turned over: the left part of a one-sided wing reads its dihedral from 180°.
inline constexpr QuantityBounds dihedralAngle{-180.0 * detail::degree, 180.0 * detail::degree, "rad"};
/// Incidence and twist of a surface, the blade set angle of a propeller.
inline constexpr QuantityBounds incidenceAngle{-30.0 * detail::degree, 30.0 * detail::degree, "rad"};
/// A propeller blade's set angle.
inline constexpr QuantityBounds bladeAngle{-90.0 * detail::degree, 90.0 * detail::degree, "rad"};
/// An engine's pitch or yaw against the airplane's axis (a pusher turns it round).
inline constexpr QuantityBounds engineAngle{-180.0 * detail::degree, 180.0 * detail::degree, "rad"};
/// Widths, heights and lengths of bodies, cabins, equipment, tanks and gear.
inline constexpr QuantityBounds size{0.0, 100.0, "m"};
/// A fuselage's, nacelle's or boom's width, height and length: 0 only for a body not drawn
/// yet, since the drag and weight estimates of a drawn one divide by them.
inline constexpr QuantityBounds bodySize{0.0, 100.0, "m"};
/// The size a body is drawn with.
inline constexpr QuantityBounds drawnBodySize{0.01, bodySize.high, "m"};
/// A tyre's diameter, width and rolling radius (0 for a gear not sized yet).
inline constexpr QuantityBounds tyreSize{0.0, 5.0, "m"};
/// A tyre size typed in: the gear's height and wheel drag are built on it.
inline constexpr QuantityBounds enteredTyreSize{0.01, tyreSize.high, "m"};
/// A share of a span, chord, length or area (a percentage box shows it times 100).
inline constexpr QuantityBounds share{0.0, 1.0, ""};
/// A control surface's span and chord as a share of its surface's: the model keeps each at 3 % or more.
inline constexpr QuantityBounds controlSurfaceShare{0.03, 1.0, ""};
/// The drawing units per metre: from kilometres to a hundredth of a millimetre.
inline constexpr QuantityBounds drawingScale{1.0e-3, 1.0e5, ""};

// ---- aerodynamics
/// A span efficiency: the induced drag divides by it.
inline constexpr QuantityBounds spanEfficiency{0.1, 2.0, ""};
inline constexpr QuantityBounds interferenceFactor{0.5, 5.0, ""};
/// Drag factors that add a share of the body's drag.
inline constexpr QuantityBounds dragFactor{0.0, 5.0, ""};
inline constexpr QuantityBounds skinRoughness{0.0, 0.01, "m"};
/// 0 in a file that never stored it, as the limit load: no figure given.
inline constexpr QuantityBounds liftCoefficient{0.0, 5.0, ""};
inline constexpr QuantityBounds dragArea{0.0, 100.0, "m^2"};
inline constexpr QuantityBounds wingArea{0.0, 1000.0, "m^2"};
/// A control surface's chord extension when deployed.
inline constexpr QuantityBounds chordExtension{0.0, 5.0, ""};

// ---- weights
/// A component's weight, or cargo.
inline constexpr QuantityBounds componentMass{0.0, 20000.0, "kg"};
/// Cargo beyond the passengers: an imported design's is its payload less the passengers,
/// below 0 when they weigh more.
inline constexpr QuantityBounds cargoMass{-20000.0, 20000.0, "kg"};
/// The design's gross weight as the designer fixes it (or an aircraft file gives it): every
/// weight estimate scales with it and the trim divides by it, so 0 is no weight.
inline constexpr QuantityBounds grossWeight{1.0, 1.0e6, "kg"};
/// The design's gross weight as stored: when not fixed, the program's own estimate, 0 for a
/// design never weighed.
inline constexpr QuantityBounds storedGrossWeight{0.0, grossWeight.high, "kg"};
/// One passenger, on whom the cabin and weight estimates are built (0 while no target is set).
inline constexpr QuantityBounds passengerMass{0.0, 500.0, "kg"};
inline constexpr QuantityBounds fuelVolume{0.0, 100.0, "m^3"};

// ---- propulsion
/// Shaft power of a piston or turboprop engine.
inline constexpr QuantityBounds enginePower{500.0, 5.0e6, "watts"};
/// Thrust of a jet.
inline constexpr QuantityBounds engineThrust{100.0, 2.0e5, "N"};
/// The stored power or thrust, as the engine's type reads it.
inline constexpr QuantityBounds enginePowerOrThrust{100.0, 5.0e6, ""};
inline constexpr QuantityBounds powerSFC{1.0e-9, 1.0e-5, "kg/watts/s"};
inline constexpr QuantityBounds thrustSFC{1.0e-7, 1.0e-3, "kg/N/s"};
/// The stored fuel consumption of either kind; 0 where an aircraft file gives none.
inline constexpr QuantityBounds engineSFC{0.0, 1.0e-3, ""};
inline constexpr QuantityBounds engineMass{1.0, 5000.0, "kg"};
/// An engine's rated shaft speed: a small turbine's shaft turns at up to about 95 000 rev/min;
/// 0 for a jet, which drives no propeller.
inline constexpr QuantityBounds shaftSpeed{0.0, 1.0e4, "rad/s"};
/// The rated speed of an engine that drives a propeller, about 100 rev/min and up: the propeller's
/// speed and its constant-speed setting are built on it.
inline constexpr QuantityBounds propellerShaftSpeed{10.0, shaftSpeed.high, "rad/s"};
/// Where an engine's power begins to lapse: within the altitudes a design cruises at.
inline constexpr QuantityBounds criticalAltitude{-500.0, 20000.0, "m"};
inline constexpr QuantityBounds engineSize{0.01, 10.0, "m"};
inline constexpr QuantityBounds propellerRadius{0.05, 5.0, "m"};
/// A blade's mean chord and the propeller's pitch: the blade-element model divides by them.
inline constexpr QuantityBounds bladeChord{0.001, 2.0, "m"};
inline constexpr QuantityBounds propellerPitch{0.01, 20.0, "m"};
/// Hub, spinner and cut-out sizes.
inline constexpr QuantityBounds propellerPart{0.0, 5.0, "m"};
/// 0 where the propeller's own model gives its efficiency and none was entered.
inline constexpr QuantityBounds propellerEfficiency{0.0, 1.0, ""};
/// A constant efficiency the designer assumes: at 0 the propeller gives no thrust at all.
inline constexpr QuantityBounds assumedPropellerEfficiency{0.01, 1.0, ""};

// ---- targets of the design: 0 for a design whose targets were never set (one not made by
// the wizard), which the models read as no target
inline constexpr QuantityBounds targetRange{0.0, 2.0e7, "m"};
inline constexpr QuantityBounds cruiseSpeed{0.0, 300.0, "m/s"};
inline constexpr QuantityBounds stallSpeed{0.0, 150.0, "m/s"};
inline constexpr QuantityBounds climbRate{0.0, 100.0, "m/s"};
inline constexpr QuantityBounds cruiseAltitude{-500.0, 20000.0, "m"};
inline constexpr QuantityBounds limitLoad{0.0, 15.0, ""};
/// The ultimate load factor over the limit load: the factor of safety a structure is sized with.
inline constexpr double ultimateOverLimitLoad = 1.5;
/// A target the designer enters: the sizing divides by the speeds, the climb rate and the
/// range, and the sweeps run between the speeds, so an entered target is above 0. A limit
/// load below 1 g could not even carry the airplane in level flight.
inline constexpr QuantityBounds rangeGoal{1.0e3, targetRange.high, "m"};
inline constexpr QuantityBounds cruiseSpeedGoal{1.0, cruiseSpeed.high, "m/s"};
inline constexpr QuantityBounds stallSpeedGoal{1.0, stallSpeed.high, "m/s"};
inline constexpr QuantityBounds climbRateGoal{0.1, climbRate.high, "m/s"};
inline constexpr QuantityBounds limitLoadGoal{1.0, limitLoad.high, ""};

// ---- the flight conditions of the trim report and the performance sweeps
/// An airspeed swept: the sections answer only below the speed of sound at sea level.
inline constexpr QuantityBounds airspeed{0.0, 340.3, "m/s"};
/// The weight flown: the trim divides every coefficient by it.
inline constexpr QuantityBounds flightWeight{1.0, grossWeight.high, "kg"};
/// A climb or a descent: 100 m/s (19 685 fpm) either way is beyond any propeller airplane.
inline constexpr QuantityBounds verticalSpeed{-100.0, 100.0, "m/s"};
/// Flaps turn less than a right angle either way.
inline constexpr QuantityBounds flapDeflection{-90.0 * detail::degree, 90.0 * detail::degree, "rad"};
/// The speeds a sweep trims at (one gives both ends, as two do). A sweep shows its progress
/// and stops on Close, so only memory bounds it: each speed keeps its point, its chart
/// points and its report row.
inline constexpr QuantityBounds sweepSpeeds{1.0, 100000.0, ""};
/// A page margin: half a metre is beyond any paper a printer takes.
inline constexpr QuantityBounds printMargin{0.0, 0.5, "m"};
/// Paper units per drawing unit on a printed page, from a millionth to a million.
inline constexpr QuantityBounds printScale{1.0e-6, 1.0e6, ""};
/// An end of a chart's axis, in the unit the axis shows: beyond every value a chart plots
/// (powers in watts, altitudes in feet), and within what the chart can draw.
inline constexpr QuantityBounds axisEnd{-1.0e9, 1.0e9, ""};

// ---- counts
/// Passengers, seats and seats across: 0 for a cabin without passengers.
inline constexpr QuantityBounds passengers{0.0, 100.0, ""};
/// The passengers a new design is sized for: the cabin layouts seat one to twelve.
inline constexpr QuantityBounds seatedPassengers{1.0, 12.0, ""};
inline constexpr QuantityBounds seats{0.0, 100.0, ""};
inline constexpr QuantityBounds seatsAcross{0.0, 10.0, ""};
inline constexpr QuantityBounds blades{1.0, 12.0, ""};
inline constexpr QuantityBounds wheels{0.0, 30.0, ""};
inline constexpr QuantityBounds segments{1.0, 50.0, ""};
inline constexpr QuantityBounds stations{0.0, 1000.0, ""};
/// Numbers the design gives its components to find each other by.
inline constexpr QuantityBounds componentNumber{0.0, 2147483646.0, ""};
inline constexpr QuantityBounds nextHandle{1.0, 2147483647.0, ""};
/// A code out of a short list (a control surface's kind, a flap type, a coupling sign).
inline constexpr QuantityBounds code{-1.0, 10.0, ""};

}  // namespace quantity
