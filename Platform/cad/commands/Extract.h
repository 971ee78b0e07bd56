#pragma once
// A drawing of its own made of some entities of another, with what they name (layers,
// blocks, styles) and a base point: what a written block file and the clipboard hold.

#include "cad/CadInterface.h"
#include "cad/model/Document.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

std::unique_ptr<Document> extractDrawing(const std::vector<Entity*>& entities, Point base);

/// Copies the entities of a drawing that `taken` takes into another, moved so the source's
/// base point lands at `at`; answers the copies.
std::vector<Entity*> placeDrawing(const Document& source, Document& into, Point at,
                                  const std::function<bool(const Entity&)>& taken);

/// The drawing as DXF text, and back; both through a private temporary file.
std::string drawingToDxf(const Document& doc);
/// Throws CadError when the text is not a drawing.
std::unique_ptr<Document> drawingFromDxf(const std::string& text);

}  // namespace cad

CAD_INTERFACE_END
