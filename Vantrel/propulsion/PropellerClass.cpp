/*
 * Creates, reads back, redraws, saves and deletes a propeller tied to one engine. The tie is kept
 * twice: myengine is the pointer used in memory, engine_handle the number stored in the design and
 * built into the names of the view blocks. initialize derives pitch, hub and weight from the
 * thrust and power wanted, while initializeFromFile restores stored values, finds the engine by
 * its handle and mends a broken tie. Both set up the model last. A null mydrawing marks a
 * propeller that was deleted or left out; deletion, update and read-back then do nothing.
 */
#include "propulsion/PropellerClass.h"

#include "core/units/DesignQuantities.h"
#include "core/units/Ostrand.h"
#include "core/units/QuantityBounds.h"
#include "core/errors/VariableDump.h"
#include "document/Views.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "propulsion/ComponentKeys.h"
#include "propulsion/EngineClass.h"
#include "ui/MessageBox.h"

#include "LiftingLine/IPropModel.h"
#include "cad/model/Document.h"
#include "cad/model/Table.h"
#include "document/StoredHandles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979;
constexpr double TWO_PI = 6.28318530717958;
const char* const viewWords[] = {"PropFrontView", "PropSideView", "PropTopView"};

std::string prefixOf(std::int32_t idx) { return std::string(PropellerClass::keyWord) + std::to_string(idx) + "."; }

// Tells whether an insert in one of the document's blocks still uses that name. The callback
// cannot end the walk through a block, so the flag is tested after each one.
bool blockReferenced(const cad::Document& doc, const std::string& name) {
    for (const cad::Block* blk : doc.allBlocks()) {
        bool found = false;
        blk->forEach([&](const cad::Entity& e) {
            if (const auto* ins = e.as<cad::InsertData>(); ins && cad::sameName(ins->blockName, name)) found = true;
        });
        if (found) return true;
    }
    return false;
}

}  // namespace

PropellerClass::PropellerClass() = default;
PropellerClass::~PropellerClass() = default;

bool PropellerClass::hitTest(std::string_view handle) const {
    return ViewOutlines::hitAny(std::string(handle), {front_outline.get(), side_outline.get(), top_outline.get()});
}

const vtlBlockInsert* PropellerClass::outline(const std::string& View) const {
    return ViewOutlines::ofView(View, top_outline.get(), side_outline.get(), front_outline.get());
}

void PropellerClass::selectEntities(const std::string& View) { ViewOutlines::select(mydrawing, outline(View)); }

// ---- life cycle

void PropellerClass::deletePropeller() {
    if (!mydrawing) return;
    // An engine and its propeller go together, so the request is passed to the engine, which may
    // refuse it when it is the last one. Without an engine the propeller removes itself.
    if (myengine) myengine->deleteEngine();
    else privateDelete();
}

void PropellerClass::privateDelete() {
    if (!mydrawing) return;
    auto& props = mydrawing->propellers;
    const auto it = std::find_if(props.begin(), props.end(), [this](const auto& p) { return p.get() == this; });
    std::shared_ptr<IPropeller> self;   // keeps this object alive to the end
    if (it != props.end()) {
        self = *it;
        props.erase(it);
    }
    // freeViews needs mydrawing to find the named blocks, so it runs before the links are cleared.
    // The engine must drop its cached pointer to this object while myengine can still be reached.
    freeViews();
    if (myengine) myengine->forgetPropeller(this);
    mydrawing = nullptr;
    myengine = nullptr;
    ref_point = {};
    prop_model.reset();
}

void PropellerClass::initialize(drawing& draw, Point3 pt, double diameter_in, double chord_in,
                                std::int16_t number_blades_in, double cruise_thrust, double Power,
                                EngineClass& engine) {
    mydrawing = &draw;
    ref_point = pt;
    radius = diameter_in / 2.0;
    number_blades = number_blades_in;
    mean_chord = chord_in;
    thickness = 0.12;
    // Cutout, hub and spinner start as fractions of the radius: with a radius of 1.0 m they are
    // 0.25, 0.1 and 0.175 m.
    cutout = 0.25 * radius;
    Incidence = 0.0;
    hub_radius = 0.1 * radius;
    const_speed = true;
    spinner_length = 1.75 * hub_radius;
    spinner_curvature = 0.25;

    // Momentum theory: the flow through the disc at cruise is the cruise speed
    // plus the induced velocity of the thrust wanted.
    const double V = draw.params.CruiseSpeed;
    double tot_inflow = V;
    if (cruise_thrust > 0.0) {
        const double rho = Ostrand::calcDensity(0.0);
        const double s = PI * radius * radius;
        // Half the speed gain of the far wake is felt at the disc. With V = 50 m/s, a thrust of
        // 2000 N, a radius of 1 m and a density of 1.225 kg/m3 the root is 59.5 and the inflow
        // 54.7 m/s.
        tot_inflow = V + 0.5 * (std::sqrt(V * V + 2.0 * cruise_thrust / (rho * s)) - V);
    }
    const double omega = engine.engine ? engine.engine->max_power_omega : 0.0;
    // The pitch is the advance per turn at 90 % of the rated speed: 54.7 m/s at a rated 282.7
    // rad/s gives 1.35 m. Without a rated speed the diameter stands in, which also avoids a
    // division by zero.
    Pitch = omega > 1e-8 ? TWO_PI * tot_inflow / (0.9 * omega) : diameter_in;

    myengine = &engine;
    engine_handle = engine.engine_handle;
    // The hub thickness rises in steps of power, 745.7 W being one horsepower. An engine of 180 hp
    // has 134226 W, above the 100 hp step and below the 200 hp one, so it gets 0.0508 m; exactly
    // 100 hp falls into that second step too.
    if (100 * 745.7 > Power) hub_thickness = 0.0381;
    else if (200 * 745.7 > Power) hub_thickness = 0.0508;
    else if (400 * 745.7 > Power) hub_thickness = 0.0762;
    else hub_thickness = 0.1016;
    if (hub_radius < hub_thickness) hub_radius = hub_thickness;
    installed_weight = sf().prop_weight_factor() * Power;
    createViews();
    setConstantEfficiency(std::nullopt);
    setPropModel();
}

// Gives the first engine that turns a propeller and has none linked yet. mydrawing must be set, as
// it is not tested here.
EngineClass* PropellerClass::freeEngine() const {
    for (const auto& e : mydrawing->engines) {
        EngineClass* engine = engineOf(e.get());
        if (engine && engine->propDriven() && !engine->myPropeller()) return engine;
    }
    return nullptr;
}

void PropellerClass::initializeFromFile(std::int32_t idx, cad::Document& doc, drawing& draw, const XData& x,
                                        std::int32_t version) {
    mydrawing = &draw;
    const std::string prefix = prefixOf(idx);
    auto number = [&](const char* key) { return x.getDoubleParam(prefix + key, version, 0.0); };
    ref_point = {number("refX"), number("refY"), number("refZ")};
    radius = number("radius");
    number_blades = static_cast<std::int16_t>(x.getLongParam(prefix + "nBlades", version));
    mean_chord = number("meanChord");
    thickness = number("thickness");
    cutout = number("cutout");
    Pitch = number("pitch");
    Incidence = number("incidence");
    hub_radius = number("hubRadius");
    hub_thickness = number("hubThickness");
    // A design without the spinner keys gets the proportions that initialize gives a new
    // propeller.
    spinner_length = x.isSet(prefix + "spinnerLength") ? number("spinnerLength") : 1.75 * hub_radius;
    spinner_curvature = x.isSet(prefix + "spinnerCurvature") ? number("spinnerCurvature") : 0.25;
    const_speed = x.getBooleanParam(prefix + "constantSpeed", false);
    engine_handle = x.getLongParam(prefix + "engineHandle", version);

    myengine = nullptr;
    // Handle 0 means no stored link. The drawing's engines must be in place before its propellers
    // are read, or no match is found and the propeller is taken for one without an engine.
    if (engine_handle != 0)
        for (const auto& e : draw.engines)
            if (EngineClass* engine = engineOf(e.get()); engine && engine->engine_handle == engine_handle)
                myengine = engine;

    front_outline = bindStored<vtlBlockInsert>(doc, draw.held_entities, x, prefix + "frontOutline");
    side_outline = bindStored<vtlBlockInsert>(doc, draw.held_entities, x, prefix + "sideOutline");
    top_outline = bindStored<vtlBlockInsert>(doc, draw.held_entities, x, prefix + "topOutline");

    // A propeller of an older file without its engine's handle, or whose handle
    // names no engine, takes the first engine still without one and is redrawn
    // under that engine's name; with none free it cannot stand and goes.
    const bool relinked = !myengine;
    if (relinked) {
        const std::int32_t stored_handle = engine_handle;
        myengine = freeEngine();
        if (!myengine) {
            // Freed while mydrawing is still set, because without it the named blocks would stay
            // behind; clearing it below marks this propeller as unusable.
            freeViews();
            ui::msgBox("Propeller " + std::to_string(idx) +
                           " of this design drives no engine of it and was left out.",
                       ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning");
            mydrawing = nullptr;
            return;
        }
        // Its own references go first, so that a block still referenced afterwards is in use
        // elsewhere, such as by another propeller with the same stored handle, and is kept.
        Macros::freeEntity(top_outline);
        Macros::freeEntity(side_outline);
        Macros::freeEntity(front_outline);
        for (const char* word : viewWords) {
            const std::string old_name = word + std::to_string(stored_handle);
            if (!blockReferenced(doc, old_name)) Macros::freeNamedBlock(doc, old_name);
        }
        engine_handle = myengine->engine_handle;
    }

    // A stored pitch of about 0 is replaced by the advance per turn at cruise speed and full rated
    // speed: 60 m/s at 282.7 rad/s gives 1.33 m. Unlike the rule in initialize, this one counts
    // neither induced flow nor the factor 0.9. myengine cannot be null here, since a failed
    // relinking has already returned.
    if (std::fabs(Pitch) < 1e-8) {
        const double omega = myengine->engine ? myengine->engine->max_power_omega : 0.0;
        Pitch = omega >= 1e-8 ? draw.params.CruiseSpeed * TWO_PI / omega : 2.0 * radius;
    }
    const bool assumed = x.getBooleanParam(prefix + "useConstEfficiency", false);
    const double efficiency = number("propEfficiency");
    // An efficiency its dialog takes no longer (an earlier version saved 0) would take the thrust
    // away: the propeller's own model gives it instead, and the opening says so.
    if (assumed && !quantity::assumedPropellerEfficiency.holds(efficiency)) {
        draw.noteSettledOnReading(prefix + "useConstEfficiency",
                                  "assumed a constant efficiency of " + spokenNumber(efficiency) +
                                      ", too small to give thrust: it takes its efficiency from its own model now (its "
                                      "dialog assumes one " + spokenRange(quantity::assumedPropellerEfficiency, "") + ")");
        setConstantEfficiency(std::nullopt);
    } else {
        setConstantEfficiency(assumed ? std::optional<double>(efficiency) : std::nullopt);
    }
    installed_weight = number("installedWeight");
    const auto redraw = [&] {
        freeViews();
        createViews();
    };
    // A relinked propeller gave up its outlines above and is drawn anew in any case; another is
    // redrawn when an outline it had stored is lost.
    if (relinked) redraw();
    else ViewOutlines::redrawWhenLost({{top_outline.get(), prefix + "topOutline"},
                                       {side_outline.get(), prefix + "sideOutline"},
                                       {front_outline.get(), prefix + "frontOutline"}},
                                      draw.held_entities, redraw);
    setPropModel();
}

// Without a value the model decides, yet prop_efficiency still gets the sizing factor, so
// saveToFile has a defined number to write.
void PropellerClass::setConstantEfficiency(std::optional<double> efficiency) {
    use_const_efficiency = efficiency.has_value();
    prop_efficiency = efficiency.value_or(sf().prop_efficiency());
}

void PropellerClass::saveToFile(std::int32_t idx, XData& x) {
    using ViewOutlines::handleOf;
    // The keys must match those of initializeFromFile. The engine is stored by its handle and the
    // outlines by theirs, so the pointers are found again on reading.
    SkippingKeyWriter write(x, prefixOf(idx));
    write("refX", [&] { return ref_point.x; });
    write("refY", [&] { return ref_point.y; });
    write("refZ", [&] { return ref_point.z; });
    write("radius", [&] { return radius; });
    write("nBlades", [&] { return number_blades; });
    write("meanChord", [&] { return mean_chord; });
    write("thickness", [&] { return thickness; });
    write("cutout", [&] { return cutout; });
    write("pitch", [&] { return Pitch; });
    write("incidence", [&] { return Incidence; });
    write("hubRadius", [&] { return hub_radius; });
    write("hubThickness", [&] { return hub_thickness; });
    write("engineHandle", [&] { return engine_handle; });
    write("constantSpeed", [&] { return const_speed; });
    write("spinnerLength", [&] { return spinner_length; });
    write("spinnerCurvature", [&] { return spinner_curvature; });
    write("useConstEfficiency", [&] { return use_const_efficiency; });
    write("propEfficiency", [&] { return prop_efficiency; });
    write("frontOutline", [&] { return handleOf(front_outline); });
    write("sideOutline", [&] { return handleOf(side_outline); });
    write("topOutline", [&] { return handleOf(top_outline); });
    write("installedWeight", [&] { return installed_weight; });
}

void PropellerClass::update() {
    if (!mydrawing || !mydrawing->mydoc) return;
    freeViews();
    createViews();
    setPropModel();
}

void PropellerClass::freeViews() {
    // The outlines go before the blocks they refer to, and they go even without a drawing. The
    // block names are built from engine_handle, which must still be the one they were drawn under.
    Macros::freeEntity(top_outline);
    Macros::freeEntity(side_outline);
    Macros::freeEntity(front_outline);
    if (!mydrawing || !mydrawing->mydoc) return;
    for (const char* word : viewWords) Macros::freeNamedBlock(*mydrawing->mydoc, word + std::to_string(engine_handle));
}

// ---- read-back, weight

void PropellerClass::resyncTopView() {
    if (!mydrawing) return;
    Views::resyncBlockTopView(&ref_point, top_outline.get(), side_outline.get(), front_outline.get(),
                              *mydrawing);
}

void PropellerClass::resyncSideView() {
    if (!mydrawing) return;
    // A turn is its engine's to read: the side view keeps its engine's pitch whatever the user turned.
    Views::resyncBlockSideView(&ref_point, top_outline.get(), side_outline.get(), front_outline.get(),
                               *mydrawing, vtlBlockInsert::Turn::Read);
    // Set after the read so that it has the last word, with the same negative sign the engine uses
    // for its own side view.
    if (myengine && side_outline) side_outline->rotation(-myengine->pitch_angle);
}

void PropellerClass::resyncFrontView() {
    if (!mydrawing) return;
    Views::resyncBlockFrontView(&ref_point, top_outline.get(), side_outline.get(), front_outline.get(),
                                *mydrawing);
}

std::optional<std::vector<const IComponent*>> PropellerClass::readsBackWith() const {
    std::vector<const IComponent*> with;
    if (myengine) with.push_back(myengine);
    return with;
}

double PropellerClass::cg() const {
    // The hub lies on the far side of the flange from the engine, with x growing aft: at x = 1.0 m
    // and a thickness of 0.0508 m its centre is at 0.9746 m for a tractor and 1.0254 m for a
    // pusher.
    return isTractor() ? ref_point.x - 0.5 * hub_thickness : ref_point.x + 0.5 * hub_thickness;
}

// Without an engine the propeller counts as a tractor.
bool PropellerClass::isTractor() const { return !myengine || myengine->isTractor(); }

std::string PropellerClass::memberDump() const {
    return VariableDump()
        .external("mydrawing")
        .external("ref_point")
        .add("radius", radius)
        .add("number_blades", number_blades)
        .add("mean_chord", mean_chord)
        .add("Pitch", Pitch)
        .add("const_speed", const_speed)
        .add("Incidence", Incidence)
        .add("thickness", thickness)
        .add("cutout", cutout)
        .add("hub_radius", hub_radius)
        .add("hub_thickness", hub_thickness)
        .add("spinner_length", spinner_length)
        .add("spinner_curvature", spinner_curvature)
        .add("use_const_efficiency", use_const_efficiency)
        .add("prop_efficiency", prop_efficiency)
        .add("installed_weight", installed_weight)
        .external("prop_model")
        .external("myengine")
        .add("engine_handle", engine_handle)
        .external("front_outline")
        .external("side_outline")
        .external("top_outline")
        .text();
}
