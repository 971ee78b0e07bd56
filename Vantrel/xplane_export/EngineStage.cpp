// The engines: their count, the fields the whole airplane shares (from the first
// engine), then each engine's slot, propeller or thrust point, and nacelle.
#include "Dorvex/DorvexTypes.h"
#include "core/units/Ostrand.h"
#include "document/drawing.h"
#include "fuselage/NacelleClass.h"
#include "propulsion/EngineClass.h"
#include "propulsion/EngineRecord.h"
#include "propulsion/PropellerClass.h"
#include "xplane_export/ExportContext.h"
#include "xplane_export/ExportStages.h"
#include "xplane_export/PartWriters.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace xplane_export {

namespace {

constexpr double kManifoldPressure = 29.9;   // in Hg
constexpr double kJetSpoolTime = 100000.0;

std::string engineName(std::int32_t i) { return "engine " + std::to_string(i + 1); }

dorvex::PropTypes propType(const PropellerClass* prop) {
    return prop && prop->const_speed ? dorvex::ptConstantSpeed : dorvex::ptFixed;
}

double sfcInFile(const EngineClass& engine, const EngineRecord& rec) {
    return engine.outputsPower() ? Ostrand::ConvertUnits(rec.SFC, "kg/s/watt", "lbm/hr/HP")
                                 : Ostrand::ConvertUnits(rec.SFC, "kg/s/N", "lbm/hr/lbs");
}

/// The engine's kind, fuel use and, where the version keeps it, weight, at idx; an
/// engine without record has none of them.
void writeTypeAndFuel(ExportContext& c, const EngineClass& engine, std::int32_t number, AcfWriter::Indexes idx) {
    const EngineRecord* rec = engine.engine.get();
    if (!rec) {
        c.note(engineName(number) + " has no engine record; its type and fuel consumption are left out.");
        return;
    }
    const char* const kinds[3] = {"piston", "turboprop", "turbojet"};
    for (int k = 0; k < 3; ++k)
        if (rec->engine_type == kinds[k]) c.acf.putLong(c.t.engineTypeField, idx, c.t.engineTypeCodes[k]);
    c.acf.put("sfc", idx, sfcInFile(engine, *rec));
    if (c.t.engineMass) c.acf.put(c.t.engineMass, idx, rec->dry_weight * c.kg_to_lbs);
}

/// The fields the whole airplane shares, from the first engine and its record.
void writeEngineWide(ExportContext& c, const EngineClass& first, double rpm) {
    c.acf.put(c.t.throttleForward, 1.0);
    c.acf.put(c.t.throttleReverse, 0.0);
    if (c.t.engineWideType) writeTypeAndFuel(c, first, 0, {});
    if (const EngineRecord* rec = first.engine.get()) {
        const double rating = rec->max_power_thrust;
        if (first.outputsPower()) {
            c.acf.put(c.t.powerField, Ostrand::ConvertUnits(rating, "watt", "HP"));
            c.acf.put(c.t.thrustField, 0.0);
        } else {
            c.acf.put(c.t.thrustField, Ostrand::ConvertUnits(rating, "N", "lbs"));
            c.acf.put(c.t.powerField, 0.0);
        }
        c.acf.put(c.t.criticalAltitude, Ostrand::ConvertUnits(rec->critical_altitude, "m", "ft"));
    }
    c.acf.put(c.t.gearRatio, 1.0);
    c.acf.put(c.t.rpmFields[0], 0.2 * rpm);
    c.acf.put(c.t.rpmFields[1], rpm);
    c.acf.put(c.t.rpmFields[2], c.acf.get(c.t.rpmFields[0]));
    c.acf.put(c.t.rpmFields[3], c.acf.get(c.t.rpmFields[1]));
    c.acf.put(c.t.manifoldPressure, kManifoldPressure);
    if (c.t.engineWideType) {
        // One propeller kind for the airplane: the design's first propeller, whichever engine it turns with.
        const auto* prop = c.draw.propellers.empty() ? nullptr
                                                     : dynamic_cast<const PropellerClass*>(c.draw.propellers.front().get());
        c.acf.putLong(c.t.reverseThrust, prop && !prop->const_speed ? 0 : 1);
        // 0 is no propeller in this version, whose types are one higher.
        c.acf.putLong("proptype", prop ? propType(prop) + c.t.typeCodeShift : 0);
    }
    c.acf.put(c.t.tailRotorRatio, 1.0);
    c.acf.put("rotor_mi_rat", 1.0);
}

/// Engine slot j as engine i (its number) fills it; rpm and omega are the first engine's.
void writeSlot(ExportContext& c, EngineClass& engine, std::int32_t number, std::int32_t j, double rpm, double omega) {
    PropellerClass* prop = engine.myPropeller();
    const bool constSpeed = prop && prop->const_speed;
    const double cruise = c.draw.params.CruiseSpeed * c.mps_to_knots;
    c.acf.put("num_blades", {j}, prop ? prop->number_blades : 0);
    if (c.t.propDirectionIsLong) c.acf.putLong(c.t.propDirection, {j}, static_cast<std::int32_t>(c.t.propDirectionValue));
    else c.acf.put(c.t.propDirection, {j}, c.t.propDirectionValue);
    if (prop) c.acf.put(c.t.propGearRatio, {j}, 1.0);
    // Reverse thrust for a propeller that can reverse its pitch, and for a jet.
    if (!c.t.engineWideType && (!prop || constSpeed)) {
        if (c.t.reverseThrustPerEngine) {
            c.acf.putLong(c.t.reverseThrust, {j}, 1);
        } else {
            c.acf.putLong(c.t.reverseThrust, 1);
            c.acf.put(c.t.throttleReverse, 1.0);
        }
    }
    if (!c.t.engineWideType) c.acf.putLong("prop_type", {j}, propType(prop));
    double designRpm = constSpeed ? 0.9 * rpm : rpm;
    // The design point sets the blade's pitch, the advance per turn at the design speed:
    // so the propeller turns at the rate that advances the cruise speed one pitch per turn.
    const double cruise_mps = c.draw.params.CruiseSpeed;
    if (prop && prop->Pitch > 0.0 && cruise_mps > 0.0)
        designRpm = Ostrand::ConvertUnits(cruise_mps / prop->Pitch, "rev/s", "RPM");
    if (!prop) designRpm = c.t.noPropFixedRpm > 0.0 ? c.t.noPropFixedRpm : 0.9 * rpm;
    c.acf.put(c.t.designRpm, {j}, designRpm);
    c.acf.put(c.t.minPitch, {j}, 0.0);
    c.acf.put(c.t.maxPitch, {j}, prop ? (constSpeed ? 90.0 : 0.0) : c.t.noPropMaxPitch);
    if (c.t.writesAdvance) {
        c.acf.put("des_vel", {j}, cruise);
        const double storedRpm = c.acf.get(c.t.designRpm, {j});
        if (storedRpm != 0.0) {
            c.acf.put("des_adv", {j}, Ostrand::ConvertUnits(c.acf.get("des_vel", {j}) / storedRpm, "knots/RPM", "in/rev"));
        } else {
            c.note("slot " + std::to_string(j + 1) + " has no design speed of rotation; its design advance is written as 0.");
            c.acf.put("des_adv", {j}, 0.0);
        }
    } else {
        // the blade tip's speed at the first engine's rated speed
        c.acf.put("des_kts_prp", {j}, prop ? prop->radius * omega * c.mps_to_knots : 0.0);
        c.acf.put("des_kts_acf", {j}, cruise);
    }
    c.acf.put("sidecant", {j}, engine.yaw_angle * c.rad_to_deg);
    c.acf.put(c.t.vertCant, {j}, engine.pitch_angle * c.rad_to_deg);

    const std::int32_t pid = c.acf.constant("prop1EN") + j;
    if (prop) {
        setPropeller(c, *prop, pid, engineName(number));
        return;
    }
    if (c.t.writesJetFields) {
        c.acf.put("spooltime_jet", kJetSpoolTime);
        if (const EngineRecord* rec = engine.engine.get())
            c.acf.put(c.t.thrustField, Ostrand::ConvertUnits(rec->max_power_thrust, "N", "lbs"));
        c.acf.put("face_jet", 1.0);
    }
    // The thrust point of an engine without propeller.
    putArms(c, pid, engine.ref_point.y, engine.ref_point);
    if (c.t.writesPartFlags) aeroAtArms(c, pid, "XYZ");
}

}  // namespace

void writeEngines(ExportContext& c) {
    const auto& engines = c.draw.engines;
    const std::int32_t engineDIM = c.acf.constant("engineDIM");
    const auto count = static_cast<std::int32_t>(std::min<std::size_t>(engines.size(), engineDIM));
    // The file claims only the engines it holds.
    if (static_cast<std::size_t>(count) < engines.size())
        c.note("engines " + std::to_string(count + 1) + " to " + std::to_string(engines.size()) +
               " are left out: the file holds " + std::to_string(engineDIM) + " engines.");
    for (const char* field : c.t.engineCountFields) c.acf.putLong(field, count);
    if (count == 0) return;

    EngineClass* first = engineOf(engines.front().get());
    if (!first) return;
    const EngineRecord* rec = first->engine.get();
    const double omega = rec ? rec->max_power_omega : 0.0;
    const double rpm = Ostrand::ConvertUnits(omega, "rad/s", "RPM");
    writeEngineWide(c, *first, rpm);

    const std::int32_t nace1EN = c.acf.constant("nace1EN");
    for (std::int32_t i = 0; i < count; ++i) {
        EngineClass* engine = engineOf(engines[i].get());
        if (!engine) continue;
        if (!c.t.engineWideType) writeTypeAndFuel(c, *engine, i, {i});
        // Version 5 gives every slot after the last engine that engine's values.
        const std::int32_t lastSlot = c.t.fillsLaterSlots ? engineDIM - 1 : i;
        for (std::int32_t j = i; j <= lastSlot; ++j) writeSlot(c, *engine, i, j, rpm, omega);
        const auto* nacelle = dynamic_cast<const NacelleClass*>(engine->myNacelle());
        if (c.t.nacelleFlag) c.acf.putLong(c.t.nacelleFlag, {i}, nacelle ? 1 : 0);
        if (nacelle) setNacelle(c, *nacelle, nace1EN + i);
    }
}

}  // namespace xplane_export
