/*
 * Answers for the three view outlines of a component which one was picked, which belongs to a view
 * and what its handle is, and has all of them redrawn when a stored one is gone.
 */
#include "propulsion/ComponentKeys.h"

#include "core/drawing/CadLookup.h"
#include "document/drawing.h"

#include <algorithm>
#include <stdexcept>

namespace ViewOutlines {

std::string handleOf(const std::unique_ptr<vtlBlockInsert>& link) {
    if (!link || !link->valid()) throw std::runtime_error("no block reference");
    return link->handle();
}

bool hitAny(const std::string& handle, std::initializer_list<const vtlBlockInsert*> outlines) {
    bool hit = false;
    // The call stands before || so that a hit already found does not skip it for the later
    // outlines.
    for (const vtlBlockInsert* o : outlines) hit = Functions::handleMatches(o, handle) || hit;
    return hit;
}

const vtlBlockInsert* ofView(const std::string& View, const vtlBlockInsert* top, const vtlBlockInsert* side,
                             const vtlBlockInsert* front) {
    if (View == "TOP") return top;
    if (View == "SIDE") return side;
    if (View == "FRONT") return front;
    return nullptr;
}

void select(const drawing* draw, const vtlBlockInsert* link) {
    if (!link || !link->entity() || !draw || !draw->mydoc) return;
    Functions::selectWithGrips(*draw->mydoc, *link->entity());
}

void redrawWhenLost(std::initializer_list<StoredOutline> outlines, HeldEntities& held,
                    const std::function<void()>& redraw) {
    bool lost = false;
    for (const StoredOutline& o : outlines)
        if (!o.outline) {
            held.lose(o.key);
            lost = true;
        }
    // Once, after all losses are noted, even when two or three are gone.
    if (lost) redraw();
}

}  // namespace ViewOutlines
