#pragma once
// What an entity holds apart from how a drawing file had it (the groups kept as read, the form
// of a polyline, a dimension's picture block): what a save and OPEN give back.

#include "cad/model/Entity.h"

#include <variant>

namespace testing_support {

inline cad::EntityValue heldEntityValue(const cad::Entity& e) {
    cad::EntityValue v = e.value();
    v.common.fileGroups = cad::FileGroups();
    if (auto* p = std::get_if<cad::PolylineData>(&v.data)) {
        p->fileForm = 0;
        p->vertexGroups.clear();
    }
    if (auto* d = std::get_if<cad::DimensionData>(&v.data)) d->geometryBlock.clear();   // a picture drawn for it
    return v;
}

}  // namespace testing_support
