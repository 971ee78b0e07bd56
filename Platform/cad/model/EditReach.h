#pragma once
// What an edit may make of an entity: every number it holds finite, and an entity that lay
// within the drawing's reach (withinReach) still within it. Whatever makes the edit (a command,
// a grip, a property row, a copy placed), a result past that is refused before the entity
// changes; an entity a file placed beyond the reach may still be edited while it stays finite.

#include "cad/CadInterface.h"
#include "cad/model/CadError.h"
#include "cad/model/Entity.h"

#include <string>

CAD_INTERFACE_BEGIN

namespace cad {

/// An edit refused for a result no drawing can hold; nothing has changed when it is thrown.
class BeyondReach : public CadError {
public:
    using CadError::CadError;
};

/// Whether every number data holds is finite.
bool holdsFinite(const EntityVariant& data);

/// Throws BeyondReach, naming e, where data would give e a number that is not finite or take
/// it beyond the drawing's reach from within it.
void refuseBeyondReach(const Entity& e, const EntityVariant& data);
/// The same for e moved, turned, scaled or mirrored by m: what a copy placed by m would be.
void refuseBeyondReach(const Entity& e, const Matrix& m);
/// The same for a new entity of doc, which must lie within the reach.
void refuseBeyondReach(const Document* doc, const EntityVariant& data);

/// "circle 2F": an entity as a refusal names it.
std::string entityWord(const Entity& e);

}  // namespace cad

CAD_INTERFACE_END
