/*
 * Stores vertex and face lists as polyface entities in a document. A list within the vertex limit
 * goes in as one mesh with its numbering unchanged. A longer one is cut along its faces into
 * pieces, each with its own vertices renumbered from 1, and vertices on a cut are repeated in both
 * pieces.
 */
#include "threed/model/ModelMeshes.h"

#include "cad/model/Document.h"

#include <unordered_map>

namespace threed {

namespace {

/// The store writes a triangle with no fourth corner.
Face storedFace(const Face& f) { return f[3] == f[0] ? Face{f[0], f[1], f[2], 0} : f; }

cad::Entity* addOne(cad::Document& doc, PointList vertices, std::vector<Face> faces) {
    cad::PolyfaceData mesh;
    mesh.vertices = std::move(vertices);
    mesh.faces.reserve(faces.size());
    for (const Face& f : faces) mesh.faces.push_back(storedFace(f));
    return &doc.add(std::move(mesh));
}

}  // namespace

std::vector<cad::Entity*> addMesh(cad::Document& doc, const PointList& vertices, const std::vector<Face>& faces) {
    if (static_cast<long>(vertices.size()) <= kMaxMeshVertices) return {addOne(doc, vertices, faces)};
    // Faces in order, each piece taking the vertices its faces use until it is full.
    std::vector<cad::Entity*> added;
    PointList pieceVertices;
    std::vector<Face> pieceFaces;
    std::unordered_map<int, int> renumbered;
    auto flush = [&] {
        // Nothing is added for an empty piece, which also covers the last call when there were no
        // faces at all.
        if (pieceFaces.empty()) return;
        added.push_back(addOne(doc, std::move(pieceVertices), std::move(pieceFaces)));
        // The lists were moved from, so they are cleared before reuse. The numbering must go with
        // them, because it refers to positions in the finished piece.
        pieceVertices.clear();
        pieceFaces.clear();
        renumbered.clear();
    };
    for (const Face& f : faces) {
        // New vertices are counted before the face is added, so a face stays whole in one piece. A
        // triangle's repeated vertex counts twice while new, which can close a piece slightly
        // early but cannot overfill it.
        int fresh = 0;
        for (int v : f)
            if (v != 0 && !renumbered.contains(v)) ++fresh;
        if (static_cast<long>(pieceVertices.size()) + fresh > kMaxMeshVertices) flush();
        Face mapped{};
        for (std::size_t k = 0; k < f.size(); ++k) {
            if (f[k] == 0) continue;
            // The first use of a vertex gives it the next number in this piece. A triangle's
            // repeated corner gets the same number again, so storedFace still recognises it.
            auto [it, isNew] = renumbered.try_emplace(f[k], static_cast<int>(pieceVertices.size()) + 1);
            if (isNew) pieceVertices.push_back(vertices.at(static_cast<std::size_t>(f[k] - 1)));
            mapped[k] = it->second;
        }
        pieceFaces.push_back(mapped);
    }
    flush();
    return added;
}

}  // namespace threed
