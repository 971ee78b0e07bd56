// A mesh with more vertices than 16-bit face entries can number is stored in pieces
// that together hold every face at the same place.
#include "MeshChecks.h"
#include "threed/model/ModelMeshes.h"

#include <gtest/gtest.h>

#include <map>

using namespace threed_test;

namespace {

TEST(ModelMeshes, ALargeMeshIsSplitKeepingEveryFace) {
    // A strip of 20 000 quads over 40 002 vertices, and a triangle at its end.
    PointList vertices;
    std::vector<threed::Face> faces;
    const int n = 20001;
    for (int i = 0; i < n; ++i) {
        vertices.push_back({double(i), 0.0, 0.0});
        vertices.push_back({double(i), 1.0, 0.0});
    }
    for (int i = 0; i + 1 < n; ++i) faces.push_back({2 * i + 1, 2 * i + 3, 2 * i + 4, 2 * i + 2});
    faces.push_back({1, 2, 4, 1});
    cad::Document doc;
    const auto added = threed::addMesh(doc, vertices, faces);
    ASSERT_EQ(added.size(), 2u);
    std::size_t total = 0;
    std::multimap<double, std::array<cad::Point, 4>> seen;   // each face's corners, by its first x
    for (const cad::PolyfaceData* m : meshesOf(doc)) {
        EXPECT_LE(m->vertices.size(), 32767u);
        total += m->faces.size();
        for (const auto& f : m->faces) {
            std::array<cad::Point, 4> corners{};
            for (int k = 0; k < 4; ++k)
                if (f[static_cast<std::size_t>(k)] != 0)
                    corners[static_cast<std::size_t>(k)] = m->vertices.at(static_cast<std::size_t>(f[static_cast<std::size_t>(k)] - 1));
            seen.emplace(corners[0].x, corners);
        }
    }
    EXPECT_EQ(total, faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const auto& f = faces[i];
        const cad::Point first = vertices[static_cast<std::size_t>(f[0] - 1)];
        bool found = false;
        for (auto [it, end] = seen.equal_range(first.x); it != end && !found; ++it)
            found = it->second[0] == first && it->second[1] == vertices[static_cast<std::size_t>(f[1] - 1)] &&
                    it->second[2] == vertices[static_cast<std::size_t>(f[2] - 1)];
        ASSERT_TRUE(found) << "face " << i;
    }
    // The triangle keeps three corners, its fourth left unused.
    EXPECT_EQ(meshesOf(doc).back()->faces.back()[3], 0);
}

}  // namespace
