#pragma once
// Drawings whose loops and nesting once kept the program at work without end, made in a
// document as a file would bring them.

#include "cad/model/Document.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace runaway {

/// Blocks D0 .. D(depth-1): each holds a tick from its base point to (0.5, 0.5), and Dk
/// inserts D(k-1) one unit to its right. Returns the name of the deepest.
inline std::string nestTicks(cad::Document& doc, int depth) {
    using namespace cad;
    for (int k = 0; k < depth; ++k) {
        Block& b = doc.addBlock("D" + std::to_string(k), {0, 0, 0});
        b.add(EntityValue{{}, LineData{{0, 0, 0}, {0.5, 0.5, 0}}, {}});
        if (k > 0) b.add(EntityValue{{}, InsertData{"D" + std::to_string(k - 1), {1, 0, 0}, 1, 1, 1, 0}, {}});
    }
    return "D" + std::to_string(depth - 1);
}

/// Blocks N0 (a line from the origin to (1, 1)) .. N10, each holding eight references to
/// the one below, turned an eighth of a turn apart about its base point: 8^10 lines on
/// one another. Returns the name of the top one.
inline std::string eightALevel(cad::Document& doc) {
    using namespace cad;
    doc.addBlock("N0", {0, 0, 0}).add(EntityValue{{}, LineData{{0, 0, 0}, {1, 1, 0}}, {}});
    for (int k = 1; k <= 10; ++k) {
        Block& level = doc.addBlock("N" + std::to_string(k), {0, 0, 0});
        for (int i = 0; i < 8; ++i)
            level.add(EntityValue{{}, InsertData{"N" + std::to_string(k - 1), {0, 0, 0}, 1, 1, 1, i * std::numbers::pi / 4}, {}});
    }
    return "N10";
}

inline std::string text(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

/// A HATCH over one polyline path of (x, y, bulge) vertices, closed: solid, or with one
/// pattern line at angle 0 through the origin, rows `spacing` apart, with these dashes.
inline cad::OpaqueData hatch(const std::vector<std::vector<double>>& path, bool solid, double spacing = 1.0,
                             const std::vector<double>& dashes = {}) {
    using cad::FileTag;
    std::vector<FileTag> t = {{100, "AcDbEntity"}, {8, "0"},           {100, "AcDbHatch"}, {10, "0"},
                              {20, "0"},           {30, "0"},          {210, "0"},         {220, "0"},
                              {230, "1"},          {2, solid ? "SOLID" : "USER"},          {70, solid ? "1" : "0"},
                              {71, "0"},           {91, "1"},          {92, "3"},          {72, "1"},
                              {73, "1"},           {93, std::to_string(path.size())}};
    for (const auto& v : path) {
        t.push_back({10, text(v[0])});
        t.push_back({20, text(v[1])});
        t.push_back({42, text(v[2])});
    }
    for (FileTag tag : std::vector<FileTag>{{97, "0"}, {75, "1"}, {76, "1"}}) t.push_back(tag);
    if (!solid) {
        for (FileTag tag : std::vector<FileTag>{{52, "0"}, {41, "1"}, {77, "0"}, {78, "1"}, {53, "0"}, {43, "0"},
                                                {44, "0"}, {45, "0"}, {46, text(spacing)}})
            t.push_back(tag);
        t.push_back({79, std::to_string(dashes.size())});
        for (double d : dashes) t.push_back({49, text(d)});
    }
    t.push_back({98, "0"});
    return cad::OpaqueData{"HATCH", t};
}

/// The square of side `side` whose lower left corner is (x, y), as a hatch path without bulges.
inline std::vector<std::vector<double>> square(double x, double y, double side) {
    return {{x, y, 0}, {x + side, y, 0}, {x + side, y + side, 0}, {x, y + side, 0}};
}

}  // namespace runaway
