#pragma once
// How many entities a drawing can hold: what the computer's memory holds at what an entity
// costs the program (its data, its handle's slot, its place in the view's grid, the record
// that undoes its making), half of the memory left to the rest of the program and the
// computer; never more than a block can count. A command that makes entities by a count the
// user gives (ARRAY) asks here before it makes any.

#include "cad/CadInterface.h"

#include <cstdint>

CAD_INTERFACE_BEGIN

namespace cad {

class Document;

/// The entities every block of doc holds together.
std::int64_t entitiesHeld(const Document& doc);

/// The most entities a drawing can hold on this computer.
std::int64_t mostEntities();

}  // namespace cad

CAD_INTERFACE_END
