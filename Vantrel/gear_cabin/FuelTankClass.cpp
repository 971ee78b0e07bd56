#include "gear_cabin/FuelTankClass.h"

#include "core/drawing/CadLookup.h"
#include "core/errors/VariableDump.h"
#include "core/errors/VtError.h"
#include "document/Mirroring.h"
#include "document/StoredHandles.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "propulsion/ComponentKeys.h"

#include "ui/MessageBox.h"

#include <algorithm>
#include <cmath>

namespace {

std::string prefixOf(std::int32_t n) { return std::string(FuelTankClass::keyWord) + std::to_string(n) + "."; }

/// Files up to this date name a wing tank's surface by its type word.
constexpr std::int32_t lastFileNamingTankSurface = 20010130;

}  // namespace

const LiftingSurfaceClass& FuelTankClass::surface() const {
    if (!ls) throw VtError(vtErrInvalidCall, "FuelTankClass", "The wing tank has no lifting surface.");
    return *ls;
}

std::optional<std::vector<const IComponent*>> FuelTankClass::readsBackWith() const {
    if (!ls) return std::vector<const IComponent*>();
    if (!ls->mydocument) return std::nullopt;
    return ls->mydocument->readsBackTogether(*ls);
}

bool FuelTankClass::hitTest(std::string_view handle) const {
    return BoxOutlines::hitAny(handle, {top_outline.get(), side_outline.get(), front_outline.get()});
}

const vtlPolyline* FuelTankClass::outline(const std::string& view) const {
    return BoxOutlines::ofView(view, top_outline.get(), side_outline.get(), front_outline.get());
}

void FuelTankClass::selectEntities(const std::string& view) const { BoxOutlines::select(mydrawing, outline(view)); }

void FuelTankClass::freeOutlines() {
    Macros::freeEntity(top_outline);
    Macros::freeEntity(side_outline);
    Macros::freeEntity(front_outline);
}

void FuelTankClass::deleteTank() {
    const auto self = mydrawing ? BoxOutlines::takeOut(mydrawing->fuel_tanks, this) : nullptr;
    if (mydrawing) {
        for (const auto& wing : mydrawing->wings) {
            LiftingSurfaceClass* surf = LiftingSurfaceComponent::surfaceOf(wing.get());
            if (surf && surf->fuel_tank == this) surf->fuel_tank = nullptr;
        }
    }
    freeOutlines();
    mydrawing = nullptr;
    ref = {};
}

void FuelTankClass::clear() {
    freeOutlines();
    if (ls) ls->fuel_tank = nullptr;
    if (!mydrawing) return;
    const auto self = BoxOutlines::takeOut(mydrawing->fuel_tanks, this);
    Mirroring::updateMirrorObjects(mydrawing->mydoc);
}

Point3 FuelTankClass::ref_point() const { return isWingTank() ? surface().ref_point : ref; }

bool FuelTankClass::initialize_wingtank(drawing& draw, LiftingSurfaceClass* ls_in, double fuel_volume_in) {
    if (!ls_in) return false;
    if (ls_in->ls_type == "VERTICALTAIL") {
        ui::msgBox("Can't add a fuel tank to the vertical tail", ui::Buttons::OK, ui::Icon::None, "Vantrel");
        ls_in->fuel_tank = nullptr;
        return false;
    }
    const SizingFactorsList& f = sf();
    tank_type = "Wing Tank";
    ls = ls_in;
    mydrawing = &draw;
    chord_start = f.ft_chord_start();
    chord_extent = f.ft_chord_end() - f.ft_chord_start();
    const double w = draw.Fuselage ? draw.Fuselage->getWidth(ls->ref_point.x, ls->ref_point.z) : 0.0;
    const double fus_width = w / 2.0 / ls->semi_span;
    span_start = fus_width + f.ft_fuselage_clearance();
    span_extent = extentHolding(fuel_volume_in, 1.0 - f.ft_fuselage_clearance() - span_start);
    update();
    return true;
}

// The tank's own volume (sections three quarters full, chords tapering) sets its span: a box of
// the mean chord and full thickness would leave it holding some 85 % of the fuel wanted.
double FuelTankClass::extentHolding(double fuel_volume_in, double largest_extent) const {
    if (!(largest_extent > 0.0)) return largest_extent;
    if (wingTankVolume(span_start, largest_extent, chord_start, chord_extent) <= fuel_volume_in) return largest_extent;
    // The volume grows with the extent; halving the bracket 60 times leaves it exact to rounding.
    double low = 0.0, high = largest_extent;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (low + high);
        (wingTankVolume(span_start, mid, chord_start, chord_extent) < fuel_volume_in ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

void FuelTankClass::initialize(drawing& draw, const std::string& tank_type_in, LiftingSurfaceClass* ls_in) {
    mydrawing = &draw;
    tank_type = tank_type_in;
    ls = ls_in;
}

void FuelTankClass::initializeFusTank(drawing& draw, double refx, double refy, double refz, double w, double h,
                                      double l) {
    tank_type = "Fuselage Tank";
    ls = nullptr;
    mydrawing = &draw;
    ref = {refx, refy, refz};
    Width = w;
    Height = h;
    Length = l;
    update();
}

void FuelTankClass::update() {
    if (isWingTank()) {
        m_fuel_volume = wingTankVolume(span_start, span_extent, chord_start, chord_extent);
        createWingTankView();
    } else {
        m_fuel_volume = Width * Height * Length;
        createFusTankViews();
    }
}

double FuelTankClass::wingTankVolume(double span_start_in, double span_extent_in, double, double chord_extent_in) const {
    const LiftingSurfaceClass& s = surface();
    const double x1 = span_start_in, x2 = span_start_in + span_extent_in;
    const double taper = 1.0 - s.taper_ratio;
    // 0.3333 rather than a third: the volumes of stored designs stay as they were.
    const double bracket = span_extent_in - (x2 * x2 - x1 * x1) * taper +
                           (x2 * x2 * x2 - x1 * x1 * x1) * taper * taper * 0.3333;
    const double V = 0.75 * s.Span * s.mean_thickness * s.root_chord * s.root_chord * chord_extent_in * bracket;
    return std::max(V, 0.0);
}

double FuelTankClass::cg() const {
    if (!isWingTank()) return ref.x;
    return surface().getPoint(span_start + span_extent / 2.0, chord_start + chord_extent / 2.0, 0.0).x;
}

void FuelTankClass::saveToFile(std::int32_t idx, XData& X) {
    SkippingKeyWriter put(X, prefixOf(idx));
    put("tankType", [&] { return tank_type; });
    put("fuelVolume", [&] { return m_fuel_volume; });
    if (isWingTank()) {
        put("chordStart", [&] { return chord_start; });
        put("chordExtent", [&] { return chord_extent; });
        put("spanStart", [&] { return span_start; });
        put("spanExtent", [&] { return span_extent; });
        put("lsName", [&] { return surface().ls_type; });
        put("lsHandle", [&] { return surface().ls_handle; });
        const std::unique_ptr<vtlPolyline>& drawn = top_outline ? top_outline : side_outline;
        if (drawn) put("outline", [&] { return BoxOutlines::handleOf(drawn); });
        return;
    }
    BoxOutlines::saveBox(put, box());
    if (top_outline) put("topOutline", [&] { return BoxOutlines::handleOf(top_outline); });
    if (front_outline) put("frontOutline", [&] { return BoxOutlines::handleOf(front_outline); });
    if (side_outline) put("sideOutline", [&] { return BoxOutlines::handleOf(side_outline); });
}

void FuelTankClass::initializeFromFile(std::int32_t n, cad::Document& doc, drawing& draw, const XData& x,
                                       std::int32_t version) {
    const std::string prefix = prefixOf(n);
    auto number = [&](const char* name) { return x.getDoubleParam(prefix + name, version, 0.0); };
    mydrawing = &draw;
    tank_type = x.getParam(prefix + "tankType");
    m_fuel_volume = number("fuelVolume");
    if (!isWingTank()) {
        setBox(BoxOutlines::readBox(x, prefix, version));
        top_outline = bindStored<vtlPolyline>(doc, draw.held_entities, x, prefix + "topOutline");
        front_outline = bindStored<vtlPolyline>(doc, draw.held_entities, x, prefix + "frontOutline");
        side_outline = bindStored<vtlPolyline>(doc, draw.held_entities, x, prefix + "sideOutline");
        return;
    }
    chord_start = number("chordStart");
    chord_extent = number("chordExtent");
    span_start = number("spanStart");
    span_extent = number("spanExtent");
    ILiftingSurface* owner = version > lastFileNamingTankSurface
                                 ? draw.findWingByHandle(x.getLongParam(prefix + "lsHandle", version))
                                 : draw.findWing(x.getParam(prefix + "lsName"));
    ls = LiftingSurfaceComponent::surfaceOf(owner);
    top_outline = bindStored<vtlPolyline>(doc, draw.held_entities, x, prefix + "outline");
    // the outline of a tank in an upright surface is drawn in the side view
    if (top_outline && top_outline->layerName().starts_with("SIDE")) side_outline = std::move(top_outline);
    if (ls) {
        ls->fuel_tank = this;
        return;
    }
    // Without its surface the tank has no place or size: it leaves the design, and says so.
    Macros::freeEntity(top_outline);
    Macros::freeEntity(side_outline);
    m_kept = false;
    const std::string surfaceWord = x.getParam(prefix + "lsName");
    ui::msgBox("Fuel tank " + std::to_string(n) + " belongs to a lifting surface" +
                   (surfaceWord.empty() ? std::string() : " (" + surfaceWord + ")") +
                   " that is not in the design; the tank was removed.",
               ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel");
}

std::string FuelTankClass::memberDump() const {
    return VariableDump()
        .add("tank_type", tank_type)
        .add("fuel_volume", m_fuel_volume)
        .add("chord_start", chord_start)
        .add("chord_extent", chord_extent)
        .add("span_start", span_start)
        .add("span_extent", span_extent)
        .add("ref.x", ref.x)
        .add("ref.y", ref.y)
        .add("ref.z", ref.z)
        .add("Width", Width)
        .add("Height", Height)
        .add("Length", Length)
        .external("ls")
        .external("mydrawing")
        .external("top_outline")
        .external("side_outline")
        .external("front_outline")
        .text();
}
