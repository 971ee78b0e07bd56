#pragma once
// A document's drawing as the 3-D view draws it, worked out once per change of the
// document: each mesh's triangles with a flat and a smooth normal per corner (smooth
// across edges bent by less than the crease angle), its edges and every other
// entity's outline as line pieces, each entity's colour number and middle.

#include "cad/CadInterface.h"
#include "cad/model/Geometry.h"
#include "cad/model/Handle.h"

#include <utility>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

class Document;

inline constexpr double kCreaseDegrees = 30.0;

struct DrawnEntity {
    Handle handle;
    int color = 7;                 ///< palette number, by layer and by block resolved
    int firstCorner = 0;           ///< into MeshGeometry::corners, three a triangle
    int cornerCount = 0;
    int firstLinePoint = 0;        ///< into MeshGeometry::linePoints, two a piece
    int linePointCount = 0;
    bool isMesh = false;
    Point middle;                  ///< for ordering translucent meshes
};

struct MeshCorner {
    Point position;
    Point flatNormal;
    Point smoothNormal;
};

struct MeshGeometry {
    std::vector<MeshCorner> corners;
    std::vector<Point> linePoints;
    std::vector<DrawnEntity> entities;
    Bounds bounds;
};

MeshGeometry meshGeometry(const Document& doc);

class Entity;
/// The outline of an entity that is no mesh as straight pieces, arcs in short chords.
std::vector<std::pair<Point, Point>> curveChords(const Entity& e);

}  // namespace cad

CAD_INTERFACE_END
