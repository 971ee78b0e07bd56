#pragma once
// The parts of the file that carry geometry: wing halves with their control
// flags, the aircraft-wide control settings, propeller blades and bodies.

#include "core/numerics/Point3.h"

#include <cstdint>
#include <string>

class ControlSurfaceClass;
class LiftingSurfaceClass;
class PropellerClass;
class FuselageClass;
class NacelleClass;

namespace xplane_export {

struct ExportContext;

/// The arms of a part: Xarm the lateral position, Yarm p.z, Zarm p.x (m, written in ft).
void putArms(ExportContext& c, std::int32_t pid, double lateral, const Point3& p);
/// The aerodynamic centre of a part at its stored arms, for the axes named ("X", "XY", "XYZ").
void aeroAtArms(ExportContext& c, std::int32_t pid, const char* axes);

/// One copy of a surface; mirror and twin copies negate the lateral arm.
void setWing(ExportContext& c, const LiftingSurfaceClass& wing, std::int32_t pid, bool mirror, bool twin);
/// Marks the elements of part pid that the control surface covers.
void setCSIndicators(ExportContext& c, std::int32_t pid, const ControlSurfaceClass& cs, std::int32_t ail_idx);
/// The aircraft-wide chord ratio and travel of the control surface's kind; ail_idx picks aileron 1 or 2.
void setCRAT(ExportContext& c, const ControlSurfaceClass& cs, std::int32_t ail_idx);
/// owner names the propeller in a note ("engine 2").
void setPropeller(ExportContext& c, const PropellerClass& prop, std::int32_t pid, const std::string& owner);

/// A station xpt (ft) closer than 0.1 ft to the one before moves 0.1 ft aft, once.
double spacedStation(double xpt, double last_xpt);

/// The blade angle (rad) at radius r of a propeller of that pitch and setting.
double bladeAngle(double pitch, double r, double incidence);

void setFuselage(ExportContext& c, const FuselageClass& fus, std::int32_t pid);
/// An engine nacelle takes its engine's propeller's or engine's point as origin, a boom its own.
void setNacelle(ExportContext& c, const NacelleClass& nacelle, std::int32_t pid);

}  // namespace xplane_export
