#pragma once
// The one way a component binds the entities its keys name while it is read.

#include "core/drawing/CadLookup.h"
#include "document/XData.h"

#include <memory>
#include <string>

/// The wrapper bound to the entity whose handle the set stores under key, held by the
/// component being read (held); nullptr when nothing is stored there or its entity was
/// deleted. A key that is there and names nothing is noted as lost (HeldEntities::lose): the
/// design draws that component anew once it is read, and says so. A handle that cannot be
/// the component's throws (Functions::createFromHandle).
/// Used as bindStored<vtlPolyline>(doc, draw.held_entities, x, key).
template <class Wrapper>
std::unique_ptr<Wrapper> bindStored(cad::Document& doc, HeldEntities& held, const XData& x, const std::string& key) {
    auto bound = Functions::createFromHandle<Wrapper>(doc, x.getParam(key), key, held);
    if (!bound && x.isSet(key)) held.lose(key);
    return bound;
}
