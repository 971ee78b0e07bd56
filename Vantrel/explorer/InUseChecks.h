#pragma once
// Whether anything in a drawing still uses a layer, text style, dimension style or block:
// the entities of the model space first, then those of every other block, kinds kept as
// read included. Names match in any letter case, as the drawing matches them.

#include <string_view>

namespace cad {
class Document;
class Entity;
}  // namespace cad

bool LayerExistsinEntities(const cad::Document& doc, std::string_view cLayer);
bool DimStyleExistsinEntities(const cad::Document& doc, std::string_view cDimStyle);
/// Texts, attributes and kept kinds that name it, and the dimension styles whose text it is.
bool TextStyleExistsinEntities(const cad::Document& doc, std::string_view cTextStyle);
/// Block references, hatches that fill with it, dimensions drawn by it and dimension styles
/// whose arrowheads it draws. *drawingUse gets the first reference among the model space's
/// own entities, or nullptr when the use lies elsewhere.
bool BlockExistsinEntities(const cad::Document& doc, std::string_view block_name, const cad::Entity** drawingUse = nullptr);
