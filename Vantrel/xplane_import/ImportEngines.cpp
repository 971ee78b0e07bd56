// Engines and propellers of an aircraft file: a custom engine record from the
// file's ratings and a propeller from its blade part.
#include "xplane_import/ReadACF.h"

#include "Dorvex/DorvexTypes.h"
#include "core/units/DesignQuantities.h"
#include "core/units/Ostrand.h"
#include "document/DesignRelations.h"
#include "factors/SizingFactorsList.h"
#include "propulsion/EngineClass.h"
#include "propulsion/EngineRecord.h"
#include "propulsion/PropellerClass.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <set>

namespace ReadACF {

namespace {

// Every shaft speed in ratedOmega passes through here, so its comparisons work in the file's
// rev/min and only the result is in rad/s: 2400 rev/min gives about 251.3.
double rpmToRadPerSecond(double rpm) { return Ostrand::ConvertUnits(rpm, "rev/min", "rad/s"); }

// The rated shaft speed in rad/s; a ratio or speed near 0 falls back to the undivided or nominal speed.
double ratedOmega(const AcfImport& im, std::int32_t eng_pid) {
    const double nominal = rpmToRadPerSecond(sf().piston_engine_nominal_rpm());
    const double rated = im.acf.num(im.v.ratedSpeed);
    if (!im.v.ratedSpeedGearRatio) {
        // A zero or negative speed ends here, but one that is not a number fails the comparison
        // and travels on to the result, where createEngine's take reports it and keeps the
        // default.
        if (rated < 1e-8) return nominal;
        const double ratio = im.acf.num("prop_gear_rat", {eng_pid});
        // With 2700 rev/min and a ratio of 1.5 the result is 1800 rev/min, about 188.5 rad/s; a
        // ratio of 0 leaves 2700.
        return rpmToRadPerSecond(ratio > 1e-8 ? rated / ratio : rated);
    }
    const double ratio = im.acf.num(im.v.ratedSpeedGearRatio);
    // Unlike the branch above, a ratio near 0 here gives the nominal speed, not the undivided one.
    if (rated < 1e-8 || std::fabs(ratio) < 1e-8) return nominal;
    return rpmToRadPerSecond(rated / ratio);
}

// Takes watts. Zero is kept; a negative power, one at or above the maximum, or one that is not a
// number (it fails both comparisons) becomes the nominal power.
double acceptedPower(double power) {
    const SizingFactorsList& f = sf();
    return power >= 0.0 && power < f.max_power() ? power : f.nominal_power();
}

// Whole blades, a half to the even neighbour, within what the propeller counts in.
std::int16_t bladeCount(double blades) {
    // Must come before the cast below: converting a value that is not a number to an integer is
    // undefined.
    if (!std::isfinite(blades)) return 0;
    const double whole = std::nearbyint(blades);
    // Clamped while still a double, so that the cast is in range: 2.5 gives 2, 3.5 gives 4, -1
    // gives 0 and 40000 gives 32767.
    return static_cast<std::int16_t>(std::clamp(whole, 0.0, double(std::numeric_limits<std::int16_t>::max())));
}

// Where the version keeps one type for the whole file, idx is ignored and every engine gets the
// same number.
std::int32_t engineTypeNumber(const AcfImport& im, std::int32_t idx) {
    return im.v.engineTypePerEngine ? im.acf.integer(im.v.engineType, {idx}) : im.acf.integer(im.v.engineType);
}

// The type numbers are looked up by constant name in the file object, so none is fixed here.
// nullptr marks an unsupported type; the callers decide what to do with it. The exact spelling
// matters: createEngine compares with "TurboJet" to choose the units of the fuel consumption.
const char* supportedEngineType(const AcfImport& im, std::int32_t entype) {
    const AcfFields& acf = im.acf;
    if (entype == acf.constant("entPistonCarbRecip") || entype == acf.constant("entPistonFuelInj")) return "Piston";
    if (entype == acf.constant("entTurboProp")) return "TurboProp";
    if (entype == acf.constant("entLowBRJet") || entype == acf.constant("entHighBRJet")) return "TurboJet";
    return nullptr;
}

}  // namespace

std::string getEngineTypeString(const AcfImport& im, std::int32_t idx) {
    const char* type = supportedEngineType(im, engineTypeNumber(im, idx));
    return type ? type : "Piston";   // told once for all engines, by noteUnsupportedEngineTypes
}

void noteUnsupportedEngineTypes(const AcfImport& im, std::int32_t count) {
    std::set<std::int32_t> unsupported;
    // At least index 0 is looked at, so a file with no engines still has its type checked. The set
    // keeps each number once and in ascending order, however many engines share it.
    for (std::int32_t i = 0; i < std::max(count, 1); ++i)
        if (const std::int32_t entype = engineTypeNumber(im, i); !supportedEngineType(im, entype))
            unsupported.insert(entype);
    if (unsupported.empty()) return;
    std::string numbers;
    for (auto it = unsupported.begin(); it != unsupported.end(); ++it) {
        // The last number is joined with "and", the earlier ones with commas: 3, 5 and 7.
        if (it != unsupported.begin()) numbers += std::next(it) == unsupported.end() ? " and " : ", ";
        numbers += std::to_string(*it);
    }
    im.note((unsupported.size() == 1 ? "Engine type " + numbers + " is" : "Engine types " + numbers + " are") +
            " not supported; such engines are imported as Piston.");
}

std::shared_ptr<EngineClass> createEngine(const AcfImport& im, const Point3& ref_pt, const std::string& etype,
                                          std::int32_t eng_pid, std::int32_t eng_idx) {
    const AcfFields& acf = im.acf;
    auto eng_rec = std::make_shared<EngineRecord>();
    // Comes before the take calls below, because they leave the record's own value in place when
    // the file's is not a number.
    eng_rec->initializeCustomEngine(etype, Ostrand::ConvertUnits(acf.num(im.v.maxPower), "HP", "watts"),
                                    Ostrand::ConvertUnits(acf.num(im.v.maxThrust), "lbs", "N"));
    // A rating that is not a number keeps the custom engine's own.
    auto take = [&](double& member, double value, const char* what) {
        if (std::isfinite(value)) member = value;
        else im.note("Engine " + std::to_string(eng_idx + 1) + ": its " + what + " is not a number; the default is kept.");
    };
    // A file that gives no weight keeps the custom engine's estimate.
    if (im.v.engineMass)
        if (const double mass = im.u.lbs_to_kg * acf.num(im.v.engineMass, {eng_idx}); std::isfinite(mass) && mass > 0.0)
            eng_rec->dry_weight = mass;
    take(eng_rec->critical_altitude, im.u.ft_to_m * acf.num(im.v.criticalAltitude), "critical altitude");
    take(eng_rec->max_power_omega, ratedOmega(im, eng_pid), "rated speed");
    eng_rec->own_rating = true;
    // The design stores both: values no engine has refuse the file, as a wing part's do.
    const char* fault = nullptr;
    // Checked after both take calls, so what is tested is the value the record will really hold,
    // default or converted. The altitude is tested first and is the one named if both fail.
    if (!quantity::criticalAltitude.holds(eng_rec->critical_altitude)) fault = "critical altitude";
    else if (!quantity::shaftSpeed.holds(eng_rec->max_power_omega) ||
             relation::ratedSpeedOfKind(eng_rec->engine_type, eng_rec->max_power_omega))
        fault = "rated speed";
    if (fault)
        throw ImportRefused("Engine " + std::to_string(eng_idx + 1) + " of the file has a " + fault +
                            " no engine has.");
    const double SFC = im.v.sfcPerEngine ? acf.num("sfc", {eng_idx}) : acf.num("sfc");
    // A jet's consumption is per unit of thrust, the other types' per unit of shaft power, so the
    // engine type picks the conversion.
    take(eng_rec->SFC,
         etype == "TurboJet" ? Ostrand::ConvertUnits(SFC, "lbm/hr/lb", "kg/s/N")
                             : Ostrand::ConvertUnits(SFC, "lbm/hr/HP", "kg/s/watt"),
         "fuel consumption");
    auto eng_c = std::make_shared<EngineClass>();
    // Drawn with the file's angles: the views are read back at the end, and a block
    // drawn level would give the engine back level.
    take(eng_c->pitch_angle, im.u.deg_to_rad * acf.num(im.v.verticalCant, {eng_idx}), "vertical cant");
    take(eng_c->yaw_angle, im.u.deg_to_rad * acf.num("sidecant", {eng_idx}), "side cant");
    eng_c->initialize(im.d, eng_rec, ref_pt, "Tractor");
    return eng_c;
}

std::shared_ptr<PropellerClass> createPropeller(const AcfImport& im, const Point3& ref_pt, EngineClass& eng_c,
                                                std::int32_t prop_pid, std::int32_t prop_idx) {
    const AcfFields& acf = im.acf;
    const UnitFactors& u = im.u;
    const double Power = acceptedPower(u.hp_to_w * acf.num(im.v.maxPower));
    // The blade part's length is one radius, hence the doubling; the chord below is the plain mean
    // of root and tip.
    const double diameter = 2.0 * acf.num("semilen_SEG", {prop_pid}) * u.ft_to_m;
    const double chord = (acf.num("Croot", {prop_pid}) + acf.num("Ctip", {prop_pid})) / 2.0 * u.ft_to_m;
    // Only the blade's geometry can skip the propeller; a bad power or blade count has already
    // been, or will be, replaced by a usable number.
    if (!std::isfinite(diameter) || !std::isfinite(chord)) {
        im.note("Skipped the propeller of engine " + std::to_string(prop_idx + 1) + ": its blade is not a number.");
        return nullptr;
    }
    auto prop_c = std::make_shared<PropellerClass>();
    prop_c->initialize(im.d, ref_pt, diameter, chord, bladeCount(acf.num("num_blades", {prop_idx})), 0.0, Power, eng_c);
    if (im.v.major >= 6) {
        const double des_speed = u.knots_to_mps * acf.num("des_kts_acf", {prop_idx});
        const double des_omega = Ostrand::ConvertUnits(acf.num("des_rpm_prp", {prop_idx}), "rev/min", "rev/s");
        // Metres per second over revolutions per second gives metres advanced per turn: 120 knots
        // at 2400 rev/min is 61.7 / 40, about 1.54 m. Without a design speed of rotation the
        // radius stands in and the division by zero is avoided.
        prop_c->Pitch = std::fabs(des_omega) > 1e-8 ? des_speed / des_omega : prop_c->radius;
        prop_c->const_speed = acf.integer("prop_type", {prop_idx}) == dorvex::ptConstantSpeed;
    } else {
        // The division by 12 turns inches into feet before the conversion to metres: 60 gives 5
        // ft, or 1.524 m.
        prop_c->Pitch = u.ft_to_m * acf.num("des_adv", {prop_idx}) / 12.0;
        prop_c->const_speed = acf.integer("proptype") + im.v.typeCodeShift == dorvex::ptConstantSpeed;
        // Only a constant-speed propeller gets the radius as a substitute; a fixed one keeps a
        // pitch near 0 as read.
        if (prop_c->const_speed && prop_c->Pitch < 1e-8) prop_c->Pitch = prop_c->radius;
    }
    // Has to follow both branches, since each overwrites the pitch and the kind; a later change to
    // either needs this call again.
    prop_c->setPropModel();   // built by initialize from the pitch and kind it gave
    return prop_c;
}

}  // namespace ReadACF
