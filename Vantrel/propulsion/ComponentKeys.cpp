#include "propulsion/ComponentKeys.h"

#include "core/drawing/CadLookup.h"
#include "document/drawing.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <stdexcept>

namespace ViewOutlines {

std::string handleOf(const std::unique_ptr<vtlBlockInsert>& link) {
    if (!link || !link->valid()) throw std::runtime_error("no block reference");
    return link->handle();
}

std::unique_ptr<vtlBlockInsert> bind(cad::Document& doc, HeldEntities& held, const XData& x, const std::string& key) {
    const std::string handle = x.getParam(key);
    return handle.empty() ? nullptr : Functions::createFromHandle<vtlBlockInsert>(doc, handle, held);
}

bool hitAny(const std::string& handle, std::initializer_list<const vtlBlockInsert*> outlines) {
    bool hit = false;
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

void redrawWhenLost(std::initializer_list<const vtlBlockInsert*> outlines, const std::string& component,
                    const std::function<void()>& redraw) {
    if (std::all_of(outlines.begin(), outlines.end(), [](const vtlBlockInsert* o) { return o != nullptr; })) return;
    redraw();
    ui::msgBox(component + " of this design had lost its drawing in a view; it was drawn again.", ui::Buttons::OK,
               ui::Icon::Exclamation, "Vantrel Warning");
}

}  // namespace ViewOutlines
