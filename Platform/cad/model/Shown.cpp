#include "cad/model/Shown.h"

#include "cad/model/Document.h"

namespace cad {

bool shows(const Document& doc, const Entity& e) {
    if (e.common().highlight == 2) return false;
    const Layer* l = doc.layers().find(e.layer());
    return !l || (!l->frozen && l->on);
}

}  // namespace cad
