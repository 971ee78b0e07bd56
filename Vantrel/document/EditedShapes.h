#pragma once
// What an edit left of a component's entities, held against what the read-back then draws: a
// component drawn only from its numbers draws an edit that changes none of them (a vertex added
// or removed, a corner rounded) anew as it was, and the edit would be gone without a word.

#include "cad/model/Geometry.h"

#include <optional>
#include <string>
#include <vector>

class XData;
namespace cad {
class Document;
class Handle;
}  // namespace cad

/// The shape of one stored entity: its points in no order and what else places it.
struct EditedShape {
    std::string key;                  ///< "Equipment1.topOutline"
    std::string layer;                ///< "TOP-FUSELAGE"
    std::vector<cad::Point> points;   ///< vertices, or an insertion point, sorted
    std::vector<double> form;         ///< closed, spline, arcs; a block's scales and rotation; the pen, thickness, extrusion
};

/// The shapes of the entities of changed that stored names under a key.
std::vector<EditedShape> editedShapes(const cad::Document& doc, const XData& stored,
                                      const std::vector<cad::Handle>& changed);

/// The first shape whose key now names an entity (under whatever handle) drawn otherwise,
/// beyond what reading a view back rounds in metres (scale: drawing units per metre).
std::optional<EditedShape> firstDrawnOtherwise(const cad::Document& doc, const XData& now,
                                               const std::vector<EditedShape>& shapes, double scale);
