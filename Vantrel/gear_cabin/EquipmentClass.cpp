#include "gear_cabin/EquipmentClass.h"

#include "core/drawing/CadLookup.h"
#include "core/errors/VariableDump.h"
#include "document/StoredHandles.h"
#include "document/drawing.h"
#include "propulsion/ComponentKeys.h"

#include <algorithm>

namespace {

std::string prefixOf(std::int32_t n) { return std::string(EquipmentClass::keyWord) + std::to_string(n) + "."; }

const char* const layerWord = "FUSELAGE";

}  // namespace

bool EquipmentClass::hitTest(std::string_view handle) const {
    return BoxOutlines::hitAny(handle, {top_outline.get(), side_outline.get(), front_outline.get()});
}

const vtlPolyline* EquipmentClass::outline(const std::string& view) const {
    return BoxOutlines::ofView(view, top_outline.get(), side_outline.get(), front_outline.get());
}

void EquipmentClass::selectEntities(const std::string& view) const { BoxOutlines::select(mydrawing, outline(view)); }

void EquipmentClass::deleteItem() {
    const auto self = mydrawing ? BoxOutlines::takeOut(mydrawing->equipment, this) : nullptr;
    Macros::freeEntity(top_outline);
    Macros::freeEntity(side_outline);
    Macros::freeEntity(front_outline);
    mydrawing = nullptr;
    ref = {};
    Weight = 0.0;
}

void EquipmentClass::initialize(drawing& draw, const std::string& name_in, bool fixed_in, double weight_in,
                                double cg_offset_in, double refx, double refy, double refz, double w, double h,
                                double l) {
    mydrawing = &draw;
    Name = name_in;
    fixed = fixed_in;
    Weight = weight_in;
    cg_offset = cg_offset_in;
    ref = {refx, refy, refz};
    Width = w;
    Height = h;
    Length = l;
    createViews();
}

void EquipmentClass::createViews() {
    BoxOutlines::createViews(box(), *mydrawing, layerWord, top_outline, side_outline, front_outline);
}

void EquipmentClass::update() { createViews(); }

void EquipmentClass::initializeFromFile(std::int32_t n, cad::Document& doc, drawing& draw, const XData& x,
                                        std::int32_t version) {
    const std::string prefix = prefixOf(n);
    auto number = [&](const char* name) { return x.getDoubleParam(prefix + name, version, 0.0); };
    mydrawing = &draw;
    Name = x.getParam(prefix + "name");
    fixed = x.getBooleanParam(prefix + "fixed", true);
    Weight = number("weight");
    cg_offset = number("cgOffset");
    setBox(BoxOutlines::readBox(x, prefix, version));
    // An outline no longer in the drawing is drawn anew; one that is there stays as it is.
    top_outline = bindStored<vtlPolyline>(doc, draw.held_entities, x, prefix + "topOutline");
    if (!top_outline) BoxOutlines::createView(top_outline, draw, "TOP-FUSELAGE", ref.x, ref.y, Length, Width);
    front_outline = bindStored<vtlPolyline>(doc, draw.held_entities, x, prefix + "frontOutline");
    if (!front_outline) BoxOutlines::createView(front_outline, draw, "FRONT-FUSELAGE", -ref.y, ref.z, Width, Height);
    side_outline = bindStored<vtlPolyline>(doc, draw.held_entities, x, prefix + "sideOutline");
    if (!side_outline) BoxOutlines::createView(side_outline, draw, "SIDE-FUSELAGE", ref.x, ref.z, Length, Height);
}

void EquipmentClass::saveToFile(std::int32_t idx, XData& X) {
    SkippingKeyWriter put(X, prefixOf(idx));
    put("name", [&] { return Name; });
    put("fixed", [&] { return fixed; });
    put("weight", [&] { return Weight; });
    put("cgOffset", [&] { return cg_offset; });
    BoxOutlines::saveBox(put, box());
    put("topOutline", [&] { return BoxOutlines::handleOf(top_outline); });
    put("frontOutline", [&] { return BoxOutlines::handleOf(front_outline); });
    put("sideOutline", [&] { return BoxOutlines::handleOf(side_outline); });
}

void EquipmentClass::readBack(bool (*read)(const vtlPolyline*, drawing&, BoxOutlines::Box&), const vtlPolyline* outline) {
    BoxOutlines::Box b = box();
    if (read(outline, *mydrawing, b)) setBox(b);
    createViews();
}

void EquipmentClass::resyncTopView() { readBack(&BoxOutlines::readTop, top_outline.get()); }
void EquipmentClass::resyncSideView() { readBack(&BoxOutlines::readSide, side_outline.get()); }
void EquipmentClass::resyncFrontView() { readBack(&BoxOutlines::readFront, front_outline.get()); }

std::string EquipmentClass::memberDump() const {
    return VariableDump()
        .add("Name", Name)
        .add("fixed", fixed)
        .add("Weight", Weight)
        .add("cg_offset", cg_offset)
        .add("ref.x", ref.x)
        .add("ref.y", ref.y)
        .add("ref.z", ref.z)
        .add("Width", Width)
        .add("Height", Height)
        .add("Length", Length)
        .external("mydrawing")
        .external("top_outline")
        .external("side_outline")
        .external("front_outline")
        .text();
}
