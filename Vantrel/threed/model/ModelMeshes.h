#pragma once
// How the 3-D model's builders put their meshes into the model document, and what
// a build has to tell the user. A face lists four vertex numbers counted from 1;
// a triangle repeats its first vertex as its fourth.

#include "core/numerics/Point3.h"

#include <array>
#include <string>
#include <vector>

namespace cad {
class Document;
class Entity;
}

namespace threed {

using Face = std::array<int, 4>;

/// Faces refer to 16-bit vertex numbers in drawing files: a mesh with more vertices is split.
inline constexpr int kMaxMeshVertices = 32767;

/// What a build could not model: boxes to show (one per missing file) and lines for the command window.
struct ModelNotes {
    std::vector<std::string> boxes;
    std::vector<std::string> lines;
};

/// Adds the mesh to the model space of doc, split into meshes of at most kMaxMeshVertices
/// vertices each when larger; answers the entities added, in order.
std::vector<cad::Entity*> addMesh(cad::Document& doc, const PointList& vertices, const std::vector<Face>& faces);

}  // namespace threed
