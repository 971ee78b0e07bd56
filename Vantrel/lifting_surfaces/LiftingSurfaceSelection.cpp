#include "core/drawing/CadLookup.h"
#include "document/vtlBlockInsert.h"
#include "document/vtlPolyline.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/SurfaceDocument.h"

#include "ui/MessageBox.h"

bool LiftingSurfaceClass::hitTest(const std::string& handle) const {
    const IEntityWrapper* held[] = {top_outline.get(),  top_block1.get(),    top_block2.get(),
                                    side_outline.get(), side_block1.get(),   side_block2.get(),
                                    front_outline.get(), front_block.get()};
    for (const IEntityWrapper* w : held)
        if (Functions::handleMatches(w, handle)) return true;
    return false;
}

void LiftingSurfaceClass::selectEntities(const std::string& View) {
    if (!mydocument) return;
    const auto select = [&](const auto& wrapper) {
        if (wrapper && wrapper->entity()) mydocument->selectEntity(*wrapper->entity());
    };
    if (View == "TOP") {
        select(top_outline);
        select(top_block1);
        select(top_block2);
    } else if (View == "SIDE") {
        select(side_outline);
        select(side_block1);
        select(side_block2);
    } else if (View == "FRONT") {
        select(front_outline);
        select(front_block);
    }
}

std::unique_ptr<IControlSurface> LiftingSurfaceClass::takeControlSurface(const IControlSurface* cs) {
    std::unique_ptr<IControlSurface> taken;
    for (auto* slot : {&inboard_cs, &outboard_cs})
        if (cs && slot->get() == cs) taken = std::move(*slot);
    if (taken) taken->clear();
    return taken;
}

bool LiftingSurfaceClass::okayToDelete() const { return !mydocument || mydocument->wingCount() >= 2; }

void LiftingSurfaceClass::deleteSurface() {
    if (!mydocument) return;
    if (!okayToDelete()) {
        ui::msgBox("Warning: The design must have at least one lifting surface.  You can't delete the last one.",
                   ui::Buttons::OK, ui::Icon::None, "Vantrel Warning");
        return;
    }
    ISurfaceDocument& draw = *mydocument;
    draw.removeWing(*this);
    freeViews();
    for (const IControlSurface* cs : {inboard_cs.get(), outboard_cs.get()})
        takeControlSurface(cs);   // ends here, after its own call
    if (fuel_tank) draw.deleteFuelTank(*fuel_tank);
    fuel_tank = nullptr;
    // The partner goes on as a single surface.
    if (biplane) biplane->Delete();
    if (other_ls) {
        other_ls->other_ls = nullptr;
        other_ls->other_ls_handle = 0;
        other_ls->biplane.reset();
        other_ls = nullptr;
    }
    biplane.reset();
    mydrawing = nullptr;
    mydocument = nullptr;
    ref_point = {};
    for (auto& slot : segments) slot.reset();
}
