#pragma once
// The fuselage or a nacelle in the 3-D model: one closed mesh of rings, a ring of
// points at the nose (the body's reference point), one per frame, and one at the tail
// point, joined by quads. The rings are the frames' own vertices when every frame has
// as many as the first; otherwise each frame is resampled at 32 polar angles.

#include "core/numerics/Point3.h"
#include "threed/model/ModelMeshes.h"

#include <string>
#include <vector>

class clsBody;
namespace cad {
class Document;
}

namespace threed {

/// One cross-section frame as the mesh reads it.
struct BodyFrame {
    double station = 0.0;          ///< x, m
    PointList points;              ///< front view: (-y, z); one half, plane of symmetry at both ends, when symmetric
    double top = 0.0, bottom = 0.0, port = 0.0, stbd = 0.0;   ///< the body's extremes at the station
    double height_max_width = 0.5; ///< fraction of the frame's height, from the bottom
};

struct BodyShape {
    std::string name;              ///< for the notes
    bool symmetric = false;
    Point3 ref_point;              ///< the nose
    Point3 tail;                   ///< the tail point
    std::vector<BodyFrame> frames;
};

BodyShape bodyShape(const clsBody& body, std::string name);

/// Adds the mesh; frames without a usable outline are left out with a line in notes, and
/// a body with fewer than two usable frames gets no mesh.
void createBody(cad::Document& doc, const BodyShape& body, ModelNotes& notes);

}  // namespace threed
