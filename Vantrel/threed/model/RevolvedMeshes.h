#pragma once
// Wheels and propeller discs in the 3-D model: closed solids of revolution made of
// 32 profiles at equal angles about their axis, neighbouring profiles joined by
// quads (a triangle where a profile starts on the axis).

#include "core/numerics/Point3.h"

class PropellerClass;
namespace cad {
class Document;
class Entity;
}

namespace threed {

/// The disc's palette colour and its opacity.
inline constexpr int kPropellerColor = 252;
inline constexpr double kPropellerAlpha = 0.35;

/// A tyre about an axle parallel to y through ref_pt: a semicircular tread of radius
/// Width / 2 whose outer point lies at radius from the axle, and flat sides.
void createWheel(cad::Document& doc, const Point3& ref_pt, double radius, double Width);

/// A propeller as a disc about an axis parallel to x.
struct PropellerDisc {
    Point3 ref_point;       ///< on the axis, at the hub face towards the engine
    double radius = 0.0;
    double hub_radius = 0.0;
    double hub_thickness = 0.0;
    double tip_thickness = 0.0;   ///< of the disc at its rim
    double xsign = 1.0;     ///< -1 for a pusher: the disc extends towards +x
};
PropellerDisc propellerDisc(const PropellerClass& prop);
/// Adds the disc mesh in the propeller colour; answers it.
cad::Entity& createPropeller(cad::Document& doc, const PropellerDisc& disc);

}  // namespace threed
