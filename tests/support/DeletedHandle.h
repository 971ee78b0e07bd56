#pragma once
// The handle of an entity the drawing gave out and then deleted: what a design stores
// when one of its entities is gone, as against a handle the drawing never gave out.

#include "cad/model/Document.h"

#include <string>

namespace testing_support {

inline std::string deletedEntityHandle(cad::Document& doc) {
    cad::Entity& entity = doc.add(cad::PointData{});
    std::string handle = entity.handleText();
    doc.deleteEntity(entity);
    return handle;
}

}  // namespace testing_support
