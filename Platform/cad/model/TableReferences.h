#pragma once
// Which entities name a table record (by their own fields, or, for a kind kept as read, by
// the groups a drawing file names the record with), and new names that every reference
// follows. Names match in any letter case, as the tables match them.

#include "cad/CadInterface.h"

#include <string>
#include <string_view>

CAD_INTERFACE_BEGIN

namespace cad {

class Document;
class Entity;
struct OpaqueData;

enum class TableKind { Layer, TextStyle, DimStyle };

/// Whether the entity names the record of that kind.
bool refersTo(const Entity& e, TableKind kind, std::string_view name);

/// The group code that names a record of that kind in data kept as read; 0 when it has none.
int referenceCode(const OpaqueData& d, TableKind kind);

/// A new name for a layer, text style, dimension style or named view, carried to the entities
/// of every block, to the dimension styles' text style and to the current names. Throws
/// CadError before anything changes when there is no such record, when it is the record
/// every drawing keeps ("0", "STANDARD"), when the new name is empty or when another record
/// of the kind has it.
void renameLayer(Document& doc, std::string_view name, const std::string& newName);
void renameTextStyle(Document& doc, std::string_view name, const std::string& newName);
void renameDimStyle(Document& doc, std::string_view name, const std::string& newName);
void renameView(Document& doc, std::string_view name, const std::string& newName);

}  // namespace cad

CAD_INTERFACE_END
