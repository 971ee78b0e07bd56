#pragma once
// The 3-D model of a design: every copy of every lifting surface segment by
// segment, the fuselage and nacelle bodies, the wheels and the propeller discs,
// built anew in a document of its own. The model keeps no link to the design.

#include "core/numerics/Point3.h"
#include "threed/model/ModelMeshes.h"

#include <utility>
#include <vector>

class drawing;
class LandingGearClass;
class LiftingSurfaceClass;
namespace cad {
class Document;
class PaletteAlpha;
}

namespace threed {

class SectionContours;

/// The copies a lifting surface is built as, in order, each as (mirror, Twin).
std::vector<std::pair<bool, bool>> surfaceCopies(bool Symmetric, bool Twin);

/// Every copy of the surface, segment by segment. A section that cannot be read leaves
/// the whole surface out; a surface without span and segments without span are left out
/// with a line.
void createWing(cad::Document& model, LiftingSurfaceClass& wing, SectionContours& sections, ModelNotes& notes);

struct WheelPlace {
    Point3 centre;
    double radius = 0.0;
    double width = 0.0;
};
/// The wheels of the gear in build order: nose or tail wheels first, then the main wheels.
std::vector<WheelPlace> wheelPlaces(const LandingGearClass& gear);

/// Empties model and builds the design into it; alpha gets the propeller discs' opacity.
/// The design's drawing gains nothing.
void buildModel(drawing& design, cad::Document& model, cad::PaletteAlpha& alpha, ModelNotes& notes);

/// Empties model and copies every entity of the drawing into it, for a drawing that holds no design.
void copyDrawing(const cad::Document& from, cad::Document& model);

}  // namespace threed
