/*
 * Carries a design's requirements between memory and the parameter set through one table, keys,
 * which pairs each stored name with a member pointer. readParams and saveToFile both walk that
 * table, so a value is written and read under the same name and type. Loading a design runs
 * initialize first and then reads over it, so a number that is refused leaves the default
 * standing. The queries derive tail layout, engine count and flaps-up stall speed from the members
 * afresh at each call, matching the configuration texts exactly.
 */
#include "document/DesignParameters.h"

#include "core/settings/UnitSystems.h"
#include "core/errors/VariableDump.h"
#include "core/errors/VtError.h"
#include "core/text/NumberText.h"
#include "document/XData.h"
#include "factors/SizingFactorsList.h"

#include <cmath>
#include <limits>
#include <variant>

namespace {

using Member = std::variant<std::string DesignParameters::*, std::int16_t DesignParameters::*,
                            double DesignParameters::*, bool DesignParameters::*>;

// The variant's alternative decides how a value is stored and read: text, 16-bit whole number,
// double or flag. A further member of one of these types needs a row in keys, and new reading code
// only if it has a rule of its own.
struct Key {
    const char* name;   // after "Params."
    Member member;
    // Consulted for bool members alone; FixedGrossWeight is the one row that sets it true.
    bool booleanDefault = false;
};

using P = DesignParameters;

// The stored order, which is not the declaration order; each value before its unit name.
const Key keys[] = {
    {"AircraftName", &P::AircraftName},
    {"Designer", &P::Designer},
    {"DesignDate", &P::DesignDate},
    {"NumberPassengers", &P::NumberPassengers},
    {"PassengerWeight", &P::PassengerWeight},
    {"PassengerWeightUnits", &P::PassengerWeightUnits},
    {"Cargo", &P::Cargo},
    {"CargoUnits", &P::CargoUnits},
    {"Range", &P::Range},
    {"RangeUnits", &P::RangeUnits},
    {"CruiseSpeed", &P::CruiseSpeed},
    {"CruiseSpeedUnits", &P::CruiseSpeedUnits},
    {"MaxROC", &P::MaxROC},
    {"MaxROCUnits", &P::MaxROCUnits},
    {"StallSpeed", &P::StallSpeed},
    {"StallSpeedUnits", &P::StallSpeedUnits},
    {"EngineType", &P::EngineType},
    {"EngineSelect", &P::EngineSelect},
    {"WingConfiguration", &P::WingConfiguration},
    {"ForwardWingPlacement", &P::ForwardWingPlacement},
    {"AftWingPlacement", &P::AftWingPlacement},
    {"Empennage", &P::Empennage},
    {"LandingGear", &P::LandingGear},
    {"Retractable", &P::Retractable},
    {"CockpitEnclosure", &P::CockpitEnclosure},
    {"Seating", &P::Seating},
    {"EngineConfiguration", &P::EngineConfiguration},
    {"GrossWeight", &P::GrossWeight},
    {"GrossWeightUnits", &P::GrossWeightUnits},
    {"LimitLoad", &P::LimitLoad},
    {"FixedGrossWeight", &P::FixedGrossWeight, true},
    {"FixedWingSpan", &P::FixedWingSpan},
    {"FixedWingArea", &P::FixedWingArea},
    {"FixedFusLength", &P::FixedFusLength},
    {"WingSpan", &P::WingSpan},
    {"WingArea", &P::WingArea},
    {"FusLength", &P::FusLength},
    {"Clmax", &P::Clmax},
    {"FlapType", &P::FlapType},
    {"DragArea", &P::DragArea},
    {"DragAreaUnits", &P::DragAreaUnits},
    {"CruiseAltitude", &P::CruiseAltitude},
    {"CruiseAltitudeUnits", &P::CruiseAltitudeUnits},
};
// readParams steers by these positions, so a row inserted or moved in keys means renumbering them.
// Cruise altitude and its unit name must also stay the last two rows, 41 and 42, because the loop
// before them stops at 40.
constexpr std::size_t grossWeightUnitsKey = 28;   // 0-based positions in keys
constexpr std::size_t fixedGrossWeightKey = 30;
constexpr std::size_t flapTypeKey = 38;
constexpr std::size_t cruiseAltitudeKey = 41;

std::string keyName(const Key& k) { return std::string("Params.") + k.name; }

// Takes one stored value into its member; false when it does not fit (a whole
// number outside 16 bits), leaving the member as it was.
bool readKey(DesignParameters& p, const Key& k, const XData& X, std::int32_t version) {
    const std::string name = keyName(k);
    // The lambda is instantiated for each member type, and if constexpr keeps only the getter that
    // suits it.
    return std::visit(
        [&](auto member) -> bool {
            using T = std::remove_reference_t<decltype(p.*member)>;
            if constexpr (std::same_as<T, std::string>) {
                p.*member = X.getParam(name);
            } else if constexpr (std::same_as<T, double>) {
                p.*member = X.getDoubleParam(name, version, 0.0);
            } else if constexpr (std::same_as<T, bool>) {
                p.*member = X.getBooleanParam(name, k.booleanDefault);
            } else {
                const std::int32_t v = X.getLongParam(name, version);
                // Tested while still 32 bits wide: 40000 is refused here, whereas the cast alone
                // would turn it into -25536.
                if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
                    return false;
                p.*member = static_cast<std::int16_t>(v);
            }
            return true;
        },
        k.member);
}

// 0 is the code of a design without flaps. Files that lack the key, or hold anything
// else outside 1 to 3, have always opened with plain flaps and still do.
bool storesNoFlaps(const XData& X) {
    // Asks the stored text rather than FlapType, because text that is no number must not pass for
    // a stored 0.
    double code = -1.0;
    return Functions::isNumber(X.getParam(keyName(keys[flapTypeKey])), &code) && code == 0.0;
}

}  // namespace

// Sets only the members named here. Passenger count, speeds and configuration texts keep what they
// hold, so a new design relies on a freshly constructed object.
void DesignParameters::initialize(cad::Document* doc, drawing* draw) {
    mydoc = doc;
    mydrawing = draw;
    LimitLoad = 4.4;
    FixedWingSpan = false;
    FixedWingArea = false;
    FixedFusLength = false;
    FlapType = 1;
    // Belongs to the plain flaps chosen just above; another default flap type would need its own
    // coefficient here.
    Clmax = sf().approx_clmax_plain();
    DragArea = 0.0;
    DragAreaUnits = UnitSystems::user_area;
    CruiseAltitude = 0.0;
    CruiseAltitudeUnits = UnitSystems::user_altitude;
    // As reading gives it back: an UNDO or a save reopened holds the same design.
    GrossWeightUnits = UnitSystems::user_weight;
}

// The order matters: defaults set after the reading would overwrite the stored limit load, flap
// type and units.
void DesignParameters::initializeFromFile(cad::Document* doc, drawing* draw, const XData& X, std::int32_t version) {
    initialize(doc, draw);
    readParams(X, version);
}

// Reads in three stretches: keys 0 to 30 decide the result, 31 to 40 are taken as far as they fit,
// and the last two are read only when an altitude is stored. A refused key does not stop the loop,
// so a false answer still leaves the other values taken over.
bool DesignParameters::readParams(const XData& X, std::int32_t version) {
    bool result = true;
    for (std::size_t i = 0; i <= fixedGrossWeightKey; ++i) {
        if (!readKey(*this, keys[i], X, version)) result = false;
        if (i == grossWeightUnitsKey && GrossWeightUnits.empty()) GrossWeightUnits = UnitSystems::user_weight;
    }
    // Later keys may fail without spoiling the result.
    for (std::size_t i = fixedGrossWeightKey + 1; i < cruiseAltitudeKey; ++i) {
        readKey(*this, keys[i], X, version);
        // A stored 5 becomes 1, while a stored 0 stays 0. A number too large for 16 bits was
        // refused by readKey, so the member's earlier value is what gets tested here.
        if (i == flapTypeKey && (FlapType < 1 || FlapType > 3) && !storesNoFlaps(X)) FlapType = 1;
    }
    // An old file without a cruise altitude keeps the new design's altitude and unit name.
    if (X.isSet(keyName(keys[cruiseAltitudeKey]))) {
        readKey(*this, keys[cruiseAltitudeKey], X, version);
        readKey(*this, keys[cruiseAltitudeKey + 1], X, version);
    }
    return result;
}

// Not const, because the clamp changes the design itself and not just the stored copy: 4 abreast
// with 2 passengers is 2 abreast from then on.
void DesignParameters::saveToFile(XData& X) {
    if (Seating > NumberPassengers) Seating = NumberPassengers;
    for (const Key& k : keys)
        std::visit([&](auto member) { X.setParam(keyName(k), this->*member); }, k.member);
}

bool DesignParameters::hasVerticalTail() const { return Empennage != "V Tail"; }

// Like hasVerticalTail, this excludes named layouts only, so an empty or unfamiliar Empennage
// counts as having both tails.
bool DesignParameters::hasHorizontalTail() const {
    return Empennage != "Vertical Tail Only" && Empennage != "Wing Tip Vertical Tails";
}

bool DesignParameters::hasTwinVerticalTails() const {
    return Empennage == "H Tail" || Empennage == "Wing Tip Vertical Tails";
}

// Any text but these four, the empty one included, counts as one engine; EngineType is not
// consulted.
std::int32_t DesignParameters::nEngines() const {
    if (EngineConfiguration == "Push-Pull Twin" || EngineConfiguration == "Side-by-Side Twin - Tractor" ||
        EngineConfiguration == "Side-by-Side Twin - Pusher" || EngineConfiguration == "Twin - Wing Nacelles")
        return 2;
    return 1;
}

double DesignParameters::cleanStallSpeed() const {
    const double clmaxNone = sf().approx_clmax_none();
    // The negated comparison refuses NaN along with zero and negative factors.
    if (!(clmaxNone > 0.0))
        throw VtError(vtErrBadArgument, "DesignParameters.cleanStallSpeed",
                      "The sizing factor approx_clmax_none must be greater than zero.");
    // A negative ratio would make sqrt answer NaN; zero passes and gives a stall speed of 0.
    if (Clmax < 0.0)
        throw VtError(vtErrBadArgument, "DesignParameters.cleanStallSpeed",
                      "The maximum lift coefficient of the design must not be negative.");
    return StallSpeed * std::sqrt(Clmax / clmaxNone);
}

// The list is kept by hand in an order of its own, apart from keys, so a new member has to be
// added here as well.
std::string DesignParameters::memberDump() const {
    VariableDump d;
    d.add("AircraftName", AircraftName).add("Designer", Designer).add("DesignDate", DesignDate)
        .add("NumberPassengers", NumberPassengers).add("PassengerWeight", PassengerWeight)
        .add("PassengerWeightUnits", PassengerWeightUnits).add("Cargo", Cargo).add("CargoUnits", CargoUnits)
        .add("Range", Range).add("RangeUnits", RangeUnits).add("CruiseSpeed", CruiseSpeed)
        .add("CruiseSpeedUnits", CruiseSpeedUnits).add("CruiseAltitude", CruiseAltitude)
        .add("CruiseAltitudeUnits", CruiseAltitudeUnits).add("MaxROC", MaxROC).add("MaxROCUnits", MaxROCUnits)
        .add("StallSpeed", StallSpeed).add("StallSpeedUnits", StallSpeedUnits).add("EngineType", EngineType)
        .add("EngineSelect", EngineSelect).add("WingConfiguration", WingConfiguration)
        .add("ForwardWingPlacement", ForwardWingPlacement).add("AftWingPlacement", AftWingPlacement)
        .add("Empennage", Empennage).add("LandingGear", LandingGear).add("Retractable", Retractable)
        .add("CockpitEnclosure", CockpitEnclosure).add("Seating", Seating)
        .add("EngineConfiguration", EngineConfiguration).add("LimitLoad", LimitLoad)
        .add("GrossWeight", GrossWeight).add("GrossWeightUnits", GrossWeightUnits)
        .add("FixedGrossWeight", FixedGrossWeight).add("FixedWingSpan", FixedWingSpan).add("WingSpan", WingSpan)
        .add("FixedWingArea", FixedWingArea).add("WingArea", WingArea).add("FixedFusLength", FixedFusLength)
        .add("FusLength", FusLength).add("FlapType", FlapType).add("Clmax", Clmax).add("DragArea", DragArea)
        .add("DragAreaUnits", DragAreaUnits);
    d.external("mydoc").external("mydrawing");
    return d.text();
}
