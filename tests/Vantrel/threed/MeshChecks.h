#pragma once
// Independent measures of the meshes a 3-D build leaves in a document: the volume
// they enclose by the divergence theorem, the volume of a profile turned about an
// axis (Pappus), and what ezdxf finds of their topology once saved.

#include "PythonScript.h"
#include "TempFolder.h"
#include "cad/model/Document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace threed_test {

/// Area of a regular 32-gon over that of its circumcircle: a solid of 32 profiles
/// holds this share of the solid of revolution of its profile.
inline const double k32 = 16.0 / std::numbers::pi * std::sin(std::numbers::pi / 16.0);

inline std::vector<const cad::PolyfaceData*> meshesOf(const cad::Document& doc) {
    std::vector<const cad::PolyfaceData*> meshes;
    doc.modelSpace().forEach([&](const cad::Entity& e) {
        if (const auto* m = e.as<cad::PolyfaceData>()) meshes.push_back(m);
    });
    return meshes;
}

/// Sum of the signed tetrahedra from the origin to each face, fanned from its first corner.
inline double enclosedVolume(const cad::Document& doc) {
    double six = 0.0;
    for (const cad::PolyfaceData* m : meshesOf(doc))
        for (const auto& f : m->faces) {
            std::vector<cad::Point> c;
            for (int v : f)
                if (v != 0) c.push_back(m->vertices.at(static_cast<std::size_t>(std::abs(v) - 1)));
            for (std::size_t k = 1; k + 1 < c.size(); ++k) {
                const cad::Point a = c[0], b = c[k], d = c[k + 1];
                six += a.x * (b.y * d.z - b.z * d.y) - a.y * (b.x * d.z - b.z * d.x) + a.z * (b.x * d.y - b.y * d.x);
            }
        }
    return std::abs(six) / 6.0;
}

/// Volume swept by a closed profile polygon of (axial, radial) points turned once about
/// the axis: a sum of cone frustums, pi/3 (r1^2 + r1 r2 + r2^2) da per edge.
inline double pappusVolume(const std::vector<std::pair<double, double>>& profile) {
    double v = 0.0;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const auto [a1, r1] = profile[i];
        const auto [a2, r2] = profile[(i + 1) % profile.size()];
        v += (r1 * r1 + r1 * r2 + r2 * r2) * (a2 - a1);
    }
    return std::abs(v) * std::numbers::pi / 3.0;
}

/// ezdxf's findings on the document saved as DXF: audit_errors, vertices, faces, euler,
/// closed, balanced (see scripts/mesh_topology.py).
inline std::map<std::string, double> topologyOf(cad::Document& doc) {
    testing_support::TempFolder folder;
    const auto file = folder.path() / "model.dxf";
    EXPECT_TRUE(doc.saveAs(file.string()));
    const auto run = testing_support::runPythonScript(THREED_TEST_SCRIPTS "/mesh_topology.py", {file.string()},
                                                      folder.path() / "out.txt");
    EXPECT_EQ(run.status, 0) << run.output;
    return testing_support::namedValues(run.output);
}

inline void expectClosedSolid(cad::Document& doc, const std::string& label) {
    const auto t = topologyOf(doc);
    EXPECT_EQ(t.at("audit_errors"), 0) << label;
    EXPECT_EQ(t.at("euler"), 2) << label;
    EXPECT_EQ(t.at("closed"), 1) << label;
    EXPECT_EQ(t.at("balanced"), 1) << label;
}

}  // namespace threed_test
