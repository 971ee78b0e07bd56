/*
 * Loads, creates, changes, saves and deletes an engine of the design together with its three
 * outline blocks, its propeller and its nacelle. initialize() or initializeFromFile() comes first
 * and sets draw, which the deletion, update and resync methods test before they act. Propellers
 * are found by engine_handle and cached in myprop, a pointer that does not own, so it has to be
 * cleared when the propeller goes. A change frees the old outlines and then draws new ones, while
 * the resync methods carry a moved outline back into ref_point and pitch_angle.
 */
#include "propulsion/EngineClass.h"

#include "core/units/Ostrand.h"
#include "core/errors/VariableDump.h"
#include "core/errors/VtError.h"
#include "document/AppClass.h"
#include "document/LayerZeroActive.h"
#include "document/Views.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "factors/WeightEstimationCessna.h"
#include "propulsion/ComponentKeys.h"
#include "propulsion/EngineList.h"
#include "propulsion/PropellerClass.h"
#include "ui/MessageBox.h"

#include "cad/model/Document.h"
#include "document/StoredHandles.h"

#include <algorithm>

namespace {

constexpr double PI = 3.14159265358979;

// Saving and loading both build keys from this, so they must agree on idx. The closing dot keeps
// engine 1 ("1.") apart from engine 10 ("10.").
std::string prefixOf(std::int32_t idx) { return std::string(EngineClass::keyWord) + std::to_string(idx) + "."; }

}  // namespace

EngineClass* engineOf(IEngine* component) { return dynamic_cast<EngineClass*>(component); }

// ---- hit test, selection, deletion

bool EngineClass::hitTest(std::string_view handle) const {
    return ViewOutlines::hitAny(std::string(handle), {side_outline.get(), top_outline.get(), front_outline.get()});
}

const vtlBlockInsert* EngineClass::outline(const std::string& View) const {
    return ViewOutlines::ofView(View, top_outline.get(), side_outline.get(), front_outline.get());
}

void EngineClass::selectEntities(const std::string& View) { ViewOutlines::select(draw, outline(View)); }

// An engine with no design may go; in a design, the count decides: 2 engines allow it, 1 does not.
bool EngineClass::okayToDelete() const { return !(draw && draw->engines.size() <= 1); }

void EngineClass::deleteEngine() {
    if (!draw) return;
    if (!okayToDelete()) {
        ui::msgBox("Warning: The design must have at least one engine and propeller.  You can't delete the last one.",
                   ui::Buttons::OK, ui::Icon::None, "Vantrel Warning");
        return;
    }
    auto& engines = draw->engines;
    const auto it = std::find_if(engines.begin(), engines.end(), [this](const auto& e) { return e.get() == this; });
    // The collection may hold the last reference to this object: keep it alive to the end.
    std::shared_ptr<IEngine> self;
    if (it != engines.end()) {
        self = *it;
        engines.erase(it);
    }
    // The propeller and nacelle are looked up through draw, so their links are cut before draw is
    // cleared. myprop is emptied right after privateDelete(), so it cannot point at a propeller
    // that is gone.
    if (PropellerClass* prop = myPropeller()) prop->privateDelete();
    myprop = nullptr;
    if (INacelle* nacelle = myNacelle()) nacelle->myengine(nullptr);
    if (draw->mydoc) freeViews(*draw->mydoc);
    draw = nullptr;
    engine.reset();
    ref_point = {};
}

// ---- storage

std::shared_ptr<EngineRecord> EngineClass::storedRecord(const XData& x, const std::string& prefix,
                                                        std::int32_t version) {
    // Sources are tried in order: the rubber engine of version 0, the custom engine, the
    // catalogue, the figures stored in the file, and last a 100 HP piston. Only the last two leave
    // a name in m_missingName; an empty name counts as custom.
    std::string name = x.getParam(prefix + "engineName");
    if (name.empty()) name = EngineRecord::customName;
    auto record = std::make_shared<EngineRecord>();
    if (name == "Rubber Engine" && version == 0) {
        record->initializeCustomEngine(x.getParam(prefix + "engineType"), x.getDoubleParam(prefix + "enginePower", 0, 0.0),
                                       x.getDoubleParam(prefix + "engineThrust", 0, 0.0));
        return record;
    }
    if (name == EngineRecord::customName) {
        record->initializeFromFile(x, prefix, version);
        return record;
    }
    if (theApp)
        if (auto shared = theApp->engines().getEngineRecord(name)) return shared;

    // The catalogue lacks the name: the figures saved with the engine keep it
    // as it was; only a file without them falls back to a 100 HP piston.
    const bool stored = x.isSet(prefix + "enginePower");
    std::string standIn;
    if (stored) {
        record->initializeFromFile(x, prefix, version);
        // The missing name is kept on the record, so the next save writes it again and a catalogue
        // that has it can supply the engine at a later opening.
        record->Name = name;
        standIn = "its figures stored in the design stand in for it";
    } else {
        record->initializeCustomEngine("piston", Ostrand::ConvertUnits(100.0, "HP", "watts"), 0.0);
        standIn = "a 100 HP piston custom engine stands in for it";
    }
    // One message per missing name: in a twin with the same engine on both sides the second finds
    // the first one's m_missingName and stays silent, provided the first is already in
    // draw->engines.
    const bool told = std::any_of(draw->engines.begin(), draw->engines.end(), [&](const auto& e) {
        const EngineClass* other = engineOf(e.get());
        return other && other != this && other->m_missingName == name;
    });
    m_missingName = name;
    if (!told)
        ui::msgBox("The engine '" + name + "' of this design is not in the engine catalogue; " + standIn + ".",
                   ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning");
    return record;
}

void EngineClass::initializeFromFile(std::int32_t idx, cad::Document& doc, drawing& draw_in, const XData& x,
                                     std::int32_t version) {
    // Set before storedRecord() and nextHandle(), which both go through draw.
    draw = &draw_in;
    const std::string prefix = prefixOf(idx);
    ref_point.x = x.getDoubleParam(prefix + "refX", version, 0.0);
    ref_point.y = x.getDoubleParam(prefix + "refY", version, 0.0);
    ref_point.z = x.getDoubleParam(prefix + "refZ", version, 0.0);
    installation = x.getParam(prefix + "installation");
    installed_weight = x.getDoubleParam(prefix + "installedWeight", version, 0.0);
    yaw_angle = x.getDoubleParam(prefix + "yawAngle", version, 0.0);
    pitch_angle = x.getDoubleParam(prefix + "pitchAngle", version, 0.0);
    engine_handle = x.getLongParam(prefix + "engineHandle", version);
    // 0 stands for no stored handle. The engine needs its own number, because findPropeller()
    // matches on it and two engines at 0 would claim the same propeller.
    if (engine_handle == 0) engine_handle = draw->nextHandle();
    engine = storedRecord(x, prefix, version);
    // Replaces the weight read above for version 0, so it has to come after engine is set.
    if (version == 0)
        installed_weight =
            WeightEstimationCessna::engineInstalledWeightCessna(engine->dry_weight, engine->max_power_thrust,
                                                                engine->Cooling);
    top_outline = bindStored<vtlBlockInsert>(doc, draw_in.held_entities, x, prefix + "topOutline");
    side_outline = bindStored<vtlBlockInsert>(doc, draw_in.held_entities, x, prefix + "sideOutline");
    front_outline = bindStored<vtlBlockInsert>(doc, draw_in.held_entities, x, prefix + "frontOutline");
    ViewOutlines::redrawWhenLost({{top_outline.get(), prefix + "topOutline"},
                                  {side_outline.get(), prefix + "sideOutline"},
                                  {front_outline.get(), prefix + "frontOutline"}},
                                 draw_in.held_entities, [&] {
                                     LayerZeroActive layer(doc);
                                     // Outlines that were found are freed as well, since all three
                                     // are drawn anew and the old ones would otherwise stand
                                     // beside them.
                                     freeViews(doc);
                                     createViews(doc);
                                 });
}

void EngineClass::saveToFile(std::int32_t idx, XData& x) {
    const std::string prefix = prefixOf(idx);
    SkippingKeyWriter write(x, prefix);
    // Each value is fetched inside the writer's try block because it comes as a lambda: an outline
    // that is gone makes handleOf() throw and costs only its own key.
    write("refX", [&] { return ref_point.x; });
    write("refY", [&] { return ref_point.y; });
    write("refZ", [&] { return ref_point.z; });
    write("installation", [&] { return installation; });
    write("installedWeight", [&] { return installed_weight; });
    write("yawAngle", [&] { return yaw_angle; });
    write("pitchAngle", [&] { return pitch_angle; });
    write("engineHandle", [&] { return engine_handle; });
    write("engineName", [&] { return engine ? engine->Name : std::string(); });
    // Every engine stores its figures, so one the catalogue loses opens as it was.
    if (engine) engine->saveToFile(x, prefix);
    write("topOutline", [&] { return ViewOutlines::handleOf(top_outline); });
    write("sideOutline", [&] { return ViewOutlines::handleOf(side_outline); });
    write("frontOutline", [&] { return ViewOutlines::handleOf(front_outline); });
}

// ---- making and changing

void EngineClass::initialize(drawing& mydrawing, std::shared_ptr<EngineRecord> engine_rec, Point3 pt,
                             const std::string& config) {
    draw = &mydrawing;
    if (!draw->mydoc) throw std::invalid_argument("The design has no drawing to draw the engine in.");
    cad::Document& doc = *draw->mydoc;
    LayerZeroActive layer(doc);
    try {
        if (!engine_rec) throw VtError(vtErrBadArgument, "EngineClass.initialize", "The engine has no engine record.");
        engine = std::move(engine_rec);
        installation = config;
        ref_point = pt;
        engine_handle = draw->nextHandle();
        createViews(doc);
        installed_weight = WeightEstimationCessna::engineInstalledWeightCessna(
            engine->dry_weight, engine->max_power_thrust, engine->Cooling);
    } catch (const std::exception& e) {
        ui::msgBox(e.what());
    }
}

void EngineClass::update(std::shared_ptr<EngineRecord> engine_rec, const std::string& config, double inst_weight) {
    if (!draw || !draw->mydoc) return;
    cad::Document& doc = *draw->mydoc;
    LayerZeroActive layer(doc);
    try {
        // Tested before freeViews(), so a call without a record leaves the outlines and the old
        // engine as they are.
        if (!engine_rec) throw VtError(vtErrBadArgument, "EngineClass.update", "The engine has no engine record.");
        freeViews(doc);
        // Compared now, because installation is overwritten below and the nacelle turns only on a
        // real change.
        const bool flipped = config != installation;
        const std::shared_ptr<EngineRecord> previous = engine;
        engine = std::move(engine_rec);
        // An engine without a record counts as giving power, as in outputsPower(). Power to power,
        // or none to none, leaves the propeller in place; only a change of kind removes or adds
        // one.
        const bool wasPower = !previous || previous->outputsPower();
        const bool isPower = engine->outputsPower();
        if (wasPower && !isPower) {
            if (PropellerClass* prop = myPropeller()) prop->privateDelete();
            myprop = nullptr;
        } else if (!wasPower && isPower) {
            // 6 ft is 1.8288 m. Half of it, 0.9144 m, divided by prop_mean_ar gives the argument
            // after the diameter: with a factor of 6 that is 0.1524 m.
            const double diameter = Ostrand::ConvertUnits(6.0, "ft", "m");
            auto prop = std::make_shared<PropellerClass>();
            prop->initialize(*draw, ref_point, diameter, diameter / 2.0 / sf().prop_mean_ar(), 3, 0.0,
                             engine->max_power_thrust, *this);
            draw->propellers.push_back(prop);
            myprop = prop.get();
        }
        installation = config;
        installed_weight = inst_weight;
        // The propeller, nacelle and outlines follow last, when engine, installation and weight
        // already hold the new values.
        if (PropellerClass* prop = myPropeller()) prop->update();
        if (flipped)
            if (INacelle* nacelle = myNacelle()) nacelle->changeOrientation();
        createViews(doc);
    } catch (const std::exception& e) {
        ui::msgBox(e.what());
    }
}

// ---- weight, balance, read-back

double EngineClass::cg() const {
    if (!engine) return ref_point.x;
    // An engine without a propeller is drawn aft of its point either way.
    if (!propDriven()) return ref_point.x + engine->Length / 2.0;
    // Example: a point at x = 2.0 with offset 0.3 and length 1.0 gives half = 0.8, so the centre
    // lies at 2.8 for a tractor and at 1.2 for a pusher.
    const double half = engine->prop_offset.x + engine->Length / 2.0;
    return isTractor() ? ref_point.x + half : ref_point.x - half;
}

void EngineClass::resyncTopView() {
    if (!draw) return;
    Views::resyncBlockTopView(&ref_point, top_outline.get(), side_outline.get(), front_outline.get(),
                              *draw);
}

void EngineClass::resyncSideView() {
    if (!draw) return;
    Views::resyncBlockSideView(&ref_point, top_outline.get(), side_outline.get(), front_outline.get(),
                               *draw, vtlBlockInsert::Turn::Read);  // its pitch
    if (!side_outline) return;
    // The block's rotation runs opposite to the pitch. One turn is added or taken to bring the
    // angle within -PI to PI: a rotation of 6.1 gives -6.1, then about 0.18.
    double pitch = -side_outline->rotation();
    if (pitch < -PI) pitch += 2.0 * PI;
    else if (pitch > PI) pitch -= 2.0 * PI;
    pitch_angle = pitch;
}

void EngineClass::resyncFrontView() {
    if (!draw) return;
    Views::resyncBlockFrontView(&ref_point, top_outline.get(), side_outline.get(), front_outline.get(),
                                *draw);
}

std::optional<std::vector<const IComponent*>> EngineClass::readsBackWith() const {
    std::vector<const IComponent*> with;
    if (const PropellerClass* prop = findPropeller()) with.push_back(prop);
    return with;
}

// ---- links

PropellerClass* EngineClass::findPropeller() const {
    if (!draw) return nullptr;
    for (const auto& p : draw->propellers) {
        auto* prop = dynamic_cast<PropellerClass*>(p.get());
        if (prop && prop->myengine && prop->myengine->engine_handle == engine_handle) return prop;
    }
    return nullptr;
}

PropellerClass* EngineClass::myPropeller() {
    // Only a find is remembered; while there is none, each call searches again.
    if (!myprop) myprop = findPropeller();
    return myprop;
}

void EngineClass::forgetPropeller(const PropellerClass* prop) {
    if (myprop == prop) myprop = nullptr;
}

INacelle* EngineClass::myNacelle() const {
    if (!draw) return nullptr;
    INacelle* found = nullptr;
    // The loop runs to the end, so of several nacelles on this engine the last one counts.
    for (const auto& n : draw->nacelles)
        if (n->myengine() == this) found = n.get();
    return found;
}

Point3 EngineClass::thrustRefPoint() {
    if (PropellerClass* prop = myPropeller()) return prop->ref_point;
    return ref_point;
}

// Any text but exactly "Pusher" counts as tractor, an empty one too.
bool EngineClass::isTractor() const { return installation != "Pusher"; }

bool EngineClass::outputsPower() const { return !engine || engine->outputsPower(); }

// Decided by engine_type, not by outputsPower(); an engine without a record counts as driving a
// propeller.
bool EngineClass::propDriven() const { return !(engine && engine->engine_type == "turbojet"); }

// Plain values go in with their contents, while links and objects are passed by name only.
std::string EngineClass::memberDump() const {
    return VariableDump()
        .external("draw")
        .external("ref_point")
        .external("engine")
        .add("installation", installation)
        .add("installed_weight", installed_weight)
        .add("yaw_angle", yaw_angle)
        .add("pitch_angle", pitch_angle)
        .add("engine_handle", engine_handle)
        .external("myprop")
        .external("top_outline")
        .external("side_outline")
        .external("front_outline")
        .text();
}
