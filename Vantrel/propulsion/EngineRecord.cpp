/*
 * Fills an engine record from one of three sources and writes it back to a design. parse converts
 * a catalogue line to SI field by field, initializeCustomEngine sizes an engine by power laws from
 * the sizing factors, and initializeFromFile reads back what saveToFile stored. Each path
 * lower-cases the kind before using it, since the choice of units, factors or rated speed hangs on
 * it. A rated speed that was not given with a custom engine is derived anew at each reading, so it
 * follows the current sizing factors.
 */
#include "propulsion/EngineRecord.h"

#include "core/text/Blanks.h"
#include "core/text/LetterCase.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "core/settings/UnitSystems.h"
#include "core/errors/VariableDump.h"
#include "document/EngineKinds.h"
#include "document/XData.h"
#include "propulsion/ComponentKeys.h"
#include "factors/SizingFactorsList.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979;

bool isPowerKind(std::string_view kind) { return kind == "piston" || kind == "diesel" || kind == "turboprop"; }

// For instance 2700 rev/min gives 2 * PI * 2700 / 60 = 282.7 rad/s.
double rpmToRadPerSecond(double rpm) { return 2.0 * PI * rpm / 60.0; }

// The fields of a catalogue line: a comma always ends a field, blanks (not tabs)
// are trimmed, quotes mean nothing. Lines of any length split alike.
class LineFields {
public:
    // Keeps a view, not a copy: the line's text must outlive this object.
    explicit LineFields(std::string_view line) : m_line(line) {}
    std::string next() {
        // After the last field m_pos is one beyond the line's length, so a short line yields empty
        // fields, which number() reads as 0. After a closing comma m_pos equals the length, and
        // one more empty field comes out by the normal path.
        if (m_pos > m_line.size()) return {};
        const std::size_t comma = m_line.find(',', m_pos);
        const std::size_t end = comma == std::string_view::npos ? m_line.size() : comma;
        const std::string_view field = withoutBlanks(m_line.substr(m_pos, end - m_pos));
        m_pos = end + 1;
        return std::string(field);
    }
    /// The number the field begins with, C locale, blanks skipped; 0 for none.
    double number() {
        std::string text = next();
        // Blanks within a number are dropped as well, so "1 250" reads as 1250.
        std::erase(text, ' ');
        return Functions::leadingNumber(text);
    }
    double converted(const std::string& from, const std::string& to) {
        return Ostrand::ConvertUnits(number(), from, to);
    }

private:
    std::string_view m_line;
    std::size_t m_pos = 0;
};

}  // namespace

bool isKnownEngineKind(std::string_view kind) { return std::ranges::find(engineKinds, kind) != engineKinds.end(); }

bool EngineRecord::parse(std::string_view s) {
    LineFields f(s);
    // Each call takes the next field, so the order of these statements is the column order of the
    // file: one moved, added or dropped shifts every field after it. Where a unit depends on the
    // kind, either choice takes exactly one field.
    Name = f.next();
    if (Name.empty()) return false;
    manufacturer = f.next();
    model = f.next();
    engine_type = lowerCase(f.next());
    // isPowerKind compares exactly, which works because the kind was lower-cased just above.
    const bool power = isPowerKind(engine_type);
    max_power_thrust = power ? f.converted("HP", "watts") : f.converted("lb", "N");
    max_power_omega = f.converted("rev/min", "rad/s");
    dpower_domega = f.converted("HP/rev-min", "watts/rad-s");
    dry_weight = f.converted("lb", "kg");
    Cooling = f.next();
    Length = f.converted("in", "m");
    Width = f.converted("in", "m");
    Height = f.converted("in", "m");
    drawing_top_view = f.next();
    drawing_side_view = f.next();
    drawing_front_view = f.next();
    prop_offset.x = f.converted("in", "m");
    prop_offset.y = f.converted("in", "m");
    prop_offset.z = f.converted("in", "m");
    SFC = power ? f.converted("lbm/hr/HP", UnitSystems::si_PSFC()) : f.converted("lbm/hr/lb", UnitSystems::si_TSFC());
    critical_altitude = f.converted("ft", "m");
    return true;
}

void EngineRecord::initializeCustomEngine(const std::string& etype, double Power, double Thrust) {
    const SizingFactorsList& f = sf();
    // The negated range test also catches NaN. A value below zero, or at or above the limit, is
    // replaced by the nominal one rather than clamped. Both inputs are settled before the kind is
    // looked at, though each branch uses just one of them.
    if (!(Power >= 0.0 && Power < f.max_power())) Power = f.nominal_power();
    if (!(Thrust >= 0.0 && Thrust < f.max_thrust())) Thrust = f.nominal_thrust();

    Name = customName;
    manufacturer = "Acme Manufacturing";
    model = "XYZ 2000";
    engine_type = lowerCase(etype);
    Cooling = "air";
    // The word "none" makes the views draw an outline from the dimensions instead of inserting a
    // file.
    drawing_top_view = drawing_side_view = drawing_front_view = "none";
    prop_offset = {f.prop_shaft_length(), 0.0, 0.0};
    critical_altitude = 0.0;

    if (engine_type == "piston" || engine_type == "diesel") {
        max_power_thrust = Power;
        // Weight and length follow factor * Power^exponent; a piston engine's width and height
        // come from the factors alone, whatever its power.
        dry_weight = f.piston_weight_factor() * std::pow(Power, f.piston_weight_exp());
        Length = f.piston_length_factor() * std::pow(Power, f.piston_length_exp());
        Width = f.piston_width();
        Height = f.piston_height();
        SFC = f.piston_sfc();
        max_power_omega = rpmToRadPerSecond(f.piston_engine_nominal_rpm());
    } else if (engine_type == "turboprop") {
        max_power_thrust = Power;
        dry_weight = f.turboprop_weight_factor() * std::pow(Power, f.turboprop_weight_exp());
        Length = f.turboprop_length_factor() * std::pow(Power, f.turboprop_length_exp());
        Width = Height = f.turboprop_diameter_factor() * std::pow(Power, f.turboprop_diameter_exp());
        SFC = f.turboprop_sfc();
        max_power_omega = rpmToRadPerSecond(f.turboprop_engine_nominal_rpm());
    } else if (engine_type == "turbojet") {
        max_power_thrust = Thrust;
        dry_weight = f.turbojet_weight_factor() * std::pow(Thrust, f.turbojet_weight_exp());
        Length = f.turbojet_length_factor() * std::pow(Thrust, f.turbojet_length_exp());
        Width = Height = f.turbojet_diameter_factor() * std::pow(Thrust, f.turbojet_diameter_exp());
        SFC = f.turbojet_sfc();
        // With no propeller shaft there is neither a rated speed nor a length to the flange. The
        // propeller's pitch rules test the speed before dividing by it, so 0 is a valid entry.
        max_power_omega = 0.0;
        prop_offset.x = 0.0;
    } else {
        ui::msgBox("Unknown engine type '" + engine_type + "'");
        max_power_thrust = Thrust;
        dry_weight = Length = Width = Height = SFC = max_power_omega = 0.0;
    }
}

void EngineRecord::initializeFromFile(const XData& X, const std::string& tag, std::int32_t version) {
    const SizingFactorsList& f = sf();
    // No name is stored, so the reserved one is set here; saveToFile compares against it before it
    // writes the engine's own rating.
    Name = customName;
    manufacturer = X.getParam(tag + "engineManufacturer");
    model = X.getParam(tag + "engineModel");
    // the design check takes a kind in any case, as the catalogue and the custom engine do
    engine_type = lowerCase(X.getParam(tag + "engineType"));
    // The key says power, but for a turbojet the value is thrust in newtons, since saveToFile
    // writes max_power_thrust under it for each kind.
    max_power_thrust = X.getDoubleParam(tag + "enginePower", version, 0.0);
    dry_weight = X.getDoubleParam(tag + "engineDryWeight", version, 0.0);
    Length = X.getDoubleParam(tag + "engineLength", version, 0.0);
    Width = X.getDoubleParam(tag + "engineWidth", version, 0.0);
    Height = X.getDoubleParam(tag + "engineHeight", version, 0.0);
    SFC = X.getDoubleParam(tag + "engineSFC", version, 0.0);
    Cooling = X.getParam(tag + "engineCooling");
    if (engine_type == "diesel" || engine_type == "piston")
        max_power_omega = rpmToRadPerSecond(f.piston_engine_nominal_rpm());
    else if (engine_type == "turboprop")
        max_power_omega = rpmToRadPerSecond(f.turboprop_engine_nominal_rpm());
    else
        max_power_omega = 0.0;
    drawing_top_view = drawing_side_view = drawing_front_view = "none";
    prop_offset = {f.prop_shaft_length(), 0.0, 0.0};
    critical_altitude = 0.0;
    // An engine imported from an aircraft file keeps its own; another follows the sizing factors.
    own_rating = X.isSet(tag + "engineRatedSpeed") || X.isSet(tag + "engineCriticalAltitude");
    // The value set above is passed as the default and stands when the key is absent. One of the
    // two keys is enough to set own_rating, and the next save then writes both, which fixes the
    // other value too.
    max_power_omega = X.getDoubleParam(tag + "engineRatedSpeed", version, max_power_omega);
    critical_altitude = X.getDoubleParam(tag + "engineCriticalAltitude", version, critical_altitude);
}

void EngineRecord::saveToFile(XData& X, const std::string& tag) const {
    // Each key must match the one initializeFromFile reads. Drawings and shaft offset are not
    // written, because the reading sets them itself.
    SkippingKeyWriter write(X, tag);
    write("engineManufacturer", [&] { return manufacturer; });
    write("engineModel", [&] { return model; });
    write("engineType", [&] { return engine_type; });
    write("enginePower", [&] { return max_power_thrust; });
    write("engineDryWeight", [&] { return dry_weight; });
    write("engineLength", [&] { return Length; });
    write("engineWidth", [&] { return Width; });
    write("engineHeight", [&] { return Height; });
    write("engineSFC", [&] { return SFC; });
    write("engineCooling", [&] { return Cooling; });
    // An imported engine's own, under keys an older reader passes over as it passes over every
    // key it does not know; another custom engine's follow the sizing factors as it is read, and a
    // catalogue engine's come from the catalogue.
    if (Name != customName || !own_rating) return;
    write("engineRatedSpeed", [&] { return max_power_omega; });
    write("engineCriticalAltitude", [&] { return critical_altitude; });
}

bool EngineRecord::outputsPower() const { return engine_type != "turbojet"; }

std::string EngineRecord::memberDump() const {
    return VariableDump()
        .add("Name", Name)
        .add("manufacturer", manufacturer)
        .add("model", model)
        .add("engine_type", engine_type)
        .add("max_power_thrust", max_power_thrust)
        .add("max_power_omega", max_power_omega)
        .add("dpower_domega", dpower_domega)
        .add("dry_weight", dry_weight)
        .add("Cooling", Cooling)
        .add("Length", Length)
        .add("Width", Width)
        .add("Height", Height)
        .add("drawing_top_view", drawing_top_view)
        .add("drawing_side_view", drawing_side_view)
        .add("drawing_front_view", drawing_front_view)
        .external("prop_offset")
        .add("SFC", SFC)
        .add("critical_altitude", critical_altitude)
        .add("own_rating", own_rating)
        .text();
}
