/*
 * Holds the table of entry names a design is stored under and checks a parameter set of "name =
 * value" entries against it. A name is reduced to a pattern, looked up by hash and confirmed by
 * text, and the rule found says how its value is read and which range or word list it must meet.
 * Checking one set runs in two passes: single values first, then relations between values of one
 * component, which are reached only when no single value failed. Comparing two sets walks the
 * first one and looks each known name up in the second. The results are phrases that fit together
 * as component, entry and reason.
 */
#include "document/DesignCheck.h"

#include "core/numerics/ReadBackRoundOff.h"
#include "core/text/Blanks.h"
#include "core/text/LetterCase.h"
#include "core/text/NumberText.h"
#include "core/units/DesignQuantities.h"
#include "document/DesignParameters.h"
#include "document/DesignRelations.h"
#include "document/EngineKinds.h"
#include "document/XData.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <unordered_map>

namespace {

using K = StoredKind;
namespace q = quantity;

// The second member is the noun put after "which is no " in the message for an unknown word. The
// stored word is turned to lower case before the search while the list is taken as it stands, so a
// kind written here with a capital would never be matched.
const StoredWords kEngineKinds{engineKinds, "kind of engine"};

// Component and drawing keys alike: a body (fuselage, nacelle, boom) and its drag settings.
#define VT_BODY(tag)                                                                                                   \
    {tag "refX", K::Number, &q::position}, {tag "refY", K::Number, &q::position}, {tag "refZ", K::Number, &q::position}, \
        {tag "maxWidth", K::Number, &q::bodySize}, {tag "maxHeight", K::Number, &q::bodySize},                         \
        {tag "length", K::Number, &q::bodySize}, {tag "sideUpperOutline", K::Handle},                                  \
        {tag "sideLowerOutline", K::Handle}, {tag "topOutline", K::Handle}, {tag "topStarboardOutline", K::Handle},     \
        {tag "topPortOutline", K::Handle}, {tag "nStations", K::Count, &q::stations},                                  \
        {tag "station#", K::Number, &q::position}, {tag "frontOutline#", K::Handle},                                   \
        {tag "heightMaxWidth#", K::Number, &q::share}, {tag "topShape#", K::Number, &q::share},                        \
        {tag "bottomShape#", K::Number, &q::share}, {tag "skinRoughness", K::Number, &q::skinRoughness},               \
        {tag "laminarPercentage", K::Number, &q::share}, {tag "lnpDragFactor", K::Number, &q::dragFactor},             \
        {tag "baseAreaPercentage", K::Number, &q::share}, {tag "coolingDragFactor", K::Number, &q::dragFactor},        \
        {tag "weightEstimationType", K::Text}

// A lifting surface segment's geometry, with the segment's number (current files) or without (older ones).
#define VT_SEGMENT(n)                                                                                                  \
    {"Wing#.semiSpan" n, K::Number, &q::segmentSpan}, {"Wing#.rootChord" n, K::Number, &q::chord},                     \
        {"Wing#.incidence" n, K::Number, &q::incidenceAngle}, {"Wing#.twist" n, K::Number, &q::incidenceAngle},        \
        {"Wing#.taperRatio" n, K::Number, &q::taperRatio}, {"Wing#.dihedral" n, K::Number, &q::dihedralAngle},         \
        {"Wing#.sweep" n, K::Number, &q::sweepAngle}

// One rule per name pattern, where '#' stands for a run of digits: Wing2.semiSpan1 falls under
// "Wing#.semiSpan#" and Wing2.semiSpan under the separate rule without the second '#'. Number and
// Count rules need a range and Word rules a word list, because the value check follows those
// pointers without testing them. The range is more than its limits: its address also decides
// whether the quantity counts as drawn when two designs are compared, so moving a key to another
// quantity can change what is compared.
const StoredKey kKeys[] = {
    // the drawing
    {"Drawing.fileVersion", K::Text},   // read, and refused, by its own rules
    {"Drawing.drawingScale", K::Number, &q::drawingScale},
    // counts of components, read and refused by their own rules before anything is read
    {"Drawing.nEngines", K::Text},
    {"Drawing.nPropellers", K::Text},
    {"Drawing.nNacelles", K::Text},
    {"Drawing.nWings", K::Text},
    {"Drawing.nFuelTanks", K::Text},
    {"Drawing.nEquipment", K::Text},
    {"Drawing.nextHandle", K::Count, &q::nextHandle},
    {"Drawing.currentView", K::Text},
    {"ParameterCheckSum", K::Text},   // compared by its own rules
    // the design parameters
    {"Params.AircraftName", K::Text},
    {"Params.Designer", K::Text},
    {"Params.DesignDate", K::Text},
    {"Params.NumberPassengers", K::Count, &q::passengers},
    {"Params.PassengerWeight", K::Number, &q::passengerMass},
    {"Params.PassengerWeightUnits", K::Text},
    {"Params.Cargo", K::Number, &q::cargoMass},
    {"Params.CargoUnits", K::Text},
    {"Params.Range", K::Number, &q::targetRange},
    {"Params.RangeUnits", K::Text},
    {"Params.CruiseSpeed", K::Number, &q::cruiseSpeed},
    {"Params.CruiseSpeedUnits", K::Text},
    {"Params.MaxROC", K::Number, &q::climbRate},
    {"Params.MaxROCUnits", K::Text},
    {"Params.StallSpeed", K::Number, &q::stallSpeed},
    {"Params.StallSpeedUnits", K::Text},
    {"Params.EngineType", K::Text},
    {"Params.EngineSelect", K::Text},
    {"Params.WingConfiguration", K::Text},
    {"Params.ForwardWingPlacement", K::Text},
    {"Params.AftWingPlacement", K::Text},
    {"Params.Empennage", K::Text},
    {"Params.LandingGear", K::Text},
    {"Params.Retractable", K::Flag},
    {"Params.CockpitEnclosure", K::Text},
    {"Params.Seating", K::Count, &q::seats},
    {"Params.EngineConfiguration", K::Text},
    {"Params.GrossWeight", K::Number, &q::storedGrossWeight},
    {"Params.GrossWeightUnits", K::Text},
    {"Params.LimitLoad", K::Number, &q::limitLoad},
    {"Params.FixedGrossWeight", K::Flag},
    {"Params.FixedWingSpan", K::Flag},
    {"Params.FixedWingArea", K::Flag},
    {"Params.FixedFusLength", K::Flag},
    {"Params.WingSpan", K::Number, &q::span},
    {"Params.WingArea", K::Number, &q::wingArea},
    {"Params.FusLength", K::Number, &q::size},
    {"Params.Clmax", K::Number, &q::liftCoefficient},
    {"Params.FlapType", K::Count, &q::code},
    {"Params.DragArea", K::Number, &q::dragArea},
    {"Params.DragAreaUnits", K::Text},
    {"Params.CruiseAltitude", K::Number, &q::cruiseAltitude},
    {"Params.CruiseAltitudeUnits", K::Text},
    // engines
    {"Engine#.refX", K::Number, &q::position},
    {"Engine#.refY", K::Number, &q::position},
    {"Engine#.refZ", K::Number, &q::position},
    {"Engine#.installation", K::Text},
    {"Engine#.installedWeight", K::Number, &q::componentMass},
    {"Engine#.yawAngle", K::Number, &q::engineAngle},
    {"Engine#.pitchAngle", K::Number, &q::engineAngle},
    {"Engine#.engineHandle", K::Count, &q::componentNumber},
    {"Engine#.engineName", K::Text},
    {"Engine#.engineManufacturer", K::Text},
    {"Engine#.engineModel", K::Text},
    {"Engine#.engineType", K::Word, nullptr, &kEngineKinds},
    {"Engine#.enginePower", K::Number, &q::enginePowerOrThrust},
    {"Engine#.engineThrust", K::Number, &q::engineThrust},
    {"Engine#.engineDryWeight", K::Number, &q::engineMass},
    {"Engine#.engineLength", K::Number, &q::engineSize},
    {"Engine#.engineWidth", K::Number, &q::engineSize},
    {"Engine#.engineHeight", K::Number, &q::engineSize},
    {"Engine#.engineSFC", K::Number, &q::engineSFC},
    {"Engine#.engineCooling", K::Text},
    {"Engine#.engineRatedSpeed", K::Number, &q::shaftSpeed},
    {"Engine#.engineCriticalAltitude", K::Number, &q::criticalAltitude},
    {"Engine#.topOutline", K::Handle},
    {"Engine#.sideOutline", K::Handle},
    {"Engine#.frontOutline", K::Handle},
    // propellers
    {"Prop#.refX", K::Number, &q::position},
    {"Prop#.refY", K::Number, &q::position},
    {"Prop#.refZ", K::Number, &q::position},
    {"Prop#.radius", K::Number, &q::propellerRadius},
    {"Prop#.nBlades", K::Count, &q::blades},
    {"Prop#.meanChord", K::Number, &q::bladeChord},
    {"Prop#.thickness", K::Number, &q::share},
    {"Prop#.cutout", K::Number, &q::propellerPart},
    {"Prop#.pitch", K::Number, &q::propellerPitch},
    {"Prop#.incidence", K::Number, &q::bladeAngle},
    {"Prop#.hubRadius", K::Number, &q::propellerPart},
    {"Prop#.hubThickness", K::Number, &q::propellerPart},
    {"Prop#.engineHandle", K::Count, &q::componentNumber},
    {"Prop#.constantSpeed", K::Flag},
    {"Prop#.spinnerLength", K::Number, &q::propellerPart},
    {"Prop#.spinnerCurvature", K::Number, &q::share},
    {"Prop#.useConstEfficiency", K::Flag},
    {"Prop#.propEfficiency", K::Number, &q::propellerEfficiency},
    {"Prop#.frontOutline", K::Handle},
    {"Prop#.sideOutline", K::Handle},
    {"Prop#.topOutline", K::Handle},
    {"Prop#.installedWeight", K::Number, &q::componentMass},
    // nacelles and booms
    VT_BODY("Nacelle#."),
    {"Nacelle#.weightNacelle", K::Number, &q::componentMass},
    {"Nacelle#.engineHandle", K::Count, &q::componentNumber},
    // lifting surfaces
    {"Wing#.lsType", K::Text},
    {"Wing#.lsName", K::Text},
    {"Wing#.lsHandle", K::Count, &q::componentNumber},
    {"Wing#.refX", K::Number, &q::position},
    {"Wing#.refY", K::Number, &q::position},
    {"Wing#.refZ", K::Number, &q::position},
    {"Wing#.symmetric", K::Flag},
    {"Wing#.twin", K::Flag},
    {"Wing#.nSegments", K::Count, &q::segments},
    {"Wing#.rootAirfoilSection#", K::Text},
    {"Wing#.tipAirfoilSection#", K::Text},
    {"Wing#.airfoilSection", K::Text},
    VT_SEGMENT("#"),
    VT_SEGMENT(""),
    {"Wing#.spanEfficiency", K::Number, &q::spanEfficiency},
    {"Wing#.interferenceFactor", K::Number, &q::interferenceFactor},
    {"Wing#.weightEstimationType", K::Text},
    {"Wing#.userDefinedWeight", K::Number, &q::componentMass},
    {"Wing#.constType", K::Text},
    {"Wing#.otherLiftingSurface", K::Count, &q::componentNumber},
    {"Wing#.topOutline", K::Handle},
    {"Wing#.topBlock#", K::Handle},
    {"Wing#.sideOutline", K::Handle},
    {"Wing#.sideBlock#", K::Handle},
    {"Wing#.frontOutline", K::Handle},
    {"Wing#.frontBlock", K::Handle},
    {"Wing#.inboardControlSurface", K::Count, &q::componentNumber},
    {"Wing#.outboardControlSurface", K::Count, &q::componentNumber},
    // control surfaces
    {"CS#.csType", K::Count, &q::code},
    {"CS#.span", K::Number, &q::share},
    {"CS#.inboardEdge", K::Number, &q::share},
    {"CS#.meanChord", K::Number, &q::share},
    {"CS#.constantPercentChord", K::Flag},
    {"CS#.symmetric", K::Flag},
    {"CS#.outline", K::Handle},
    {"CS#.coupling", K::Number, &q::code},
    {"CS#.flapType", K::Count, &q::code},
    {"CS#.extendedChordRatio", K::Number, &q::chordExtension},
    // the fuselage
    VT_BODY("Fuselage."),
    {"Fuselage.weightFuselage", K::Number, &q::componentMass},
    {"Fuselage.weightAvionics", K::Number, &q::componentMass},
    {"Fuselage.weightFurnishings", K::Number, &q::componentMass},
    {"Fuselage.weightFuelSystem", K::Number, &q::componentMass},
    {"Fuselage.weightFlightControls", K::Number, &q::componentMass},
    {"Fuselage.weightElectrical", K::Number, &q::componentMass},
    {"Fuselage.sideCGIndicator", K::Handle},
    {"Fuselage.sideNPIndicator", K::Handle},
    {"Fuselage.sideCGLimitsOutline", K::Handle},
    // the cabin
    {"Cabin.refX", K::Number, &q::position},
    {"Cabin.refY", K::Number, &q::position},
    {"Cabin.refZ", K::Number, &q::position},
    {"Cabin.seatsAcross", K::Count, &q::seatsAcross},
    {"Cabin.seats", K::Count, &q::seats},
    {"Cabin.rows", K::Count, &q::seats},
    {"Cabin.width", K::Number, &q::size},
    {"Cabin.height", K::Number, &q::size},
    {"Cabin.length", K::Number, &q::size},
    {"Cabin.enclosure", K::Text},
    {"Cabin.passengerWeight", K::Number, &q::passengerMass},
    {"Cabin.weightCargo", K::Number, &q::componentMass},
    {"Cabin.sideOutline", K::Handle},
    {"Cabin.topOutline", K::Handle},
    {"Cabin.frontOutline", K::Handle},
    {"Cabin.sideViewSeat#", K::Handle},
    {"Cabin.topViewSeat#", K::Handle},
    {"Cabin.frontViewSeat#", K::Handle},
    {"Cabin.sideViewRow#", K::Handle},
    {"Cabin.topViewRow#", K::Handle},
    {"Cabin.frontViewRow#", K::Handle},
    // the landing gear
    {"LandingGear.refX", K::Number, &q::position},
    {"LandingGear.refY", K::Number, &q::position},
    {"LandingGear.refZ", K::Number, &q::position},
    {"LandingGear.track", K::Number, &q::size},
    {"LandingGear.mainDiameter", K::Number, &q::tyreSize},
    {"LandingGear.mainWidth", K::Number, &q::tyreSize},
    {"LandingGear.mainRRadius", K::Number, &q::tyreSize},
    {"LandingGear.noseDiameter", K::Number, &q::tyreSize},
    {"LandingGear.noseWidth", K::Number, &q::tyreSize},
    {"LandingGear.noseRRadius", K::Number, &q::tyreSize},
    {"LandingGear.retractable", K::Flag},
    {"LandingGear.weightEstimationType", K::Text},
    {"LandingGear.userDefinedMainWeight", K::Number, &q::componentMass},
    {"LandingGear.userDefinedNoseWeight", K::Number, &q::componentMass},
    {"LandingGear.noseX", K::Number, &q::position},
    {"LandingGear.noseY", K::Number, &q::position},
    {"LandingGear.noseZ", K::Number, &q::position},
    {"LandingGear.mainSideView", K::Handle},
    {"LandingGear.mainTopView", K::Handle},
    {"LandingGear.mainFrontView", K::Handle},
    {"LandingGear.noseSideView", K::Handle},
    {"LandingGear.noseTopView", K::Handle},
    {"LandingGear.noseFrontView", K::Handle},
    {"LandingGear.groundPlane", K::Handle},
    {"LandingGear.frontGroundPlane", K::Handle},
    {"LandingGear.tailDownLine", K::Handle},
    {"LandingGear.nWheels", K::Count, &q::wheels},
    // fuel tanks
    {"FuelTank#.tankType", K::Text},
    {"FuelTank#.fuelVolume", K::Number, &q::fuelVolume},
    {"FuelTank#.chordStart", K::Number, &q::share},
    {"FuelTank#.chordExtent", K::Number, &q::share},
    {"FuelTank#.spanStart", K::Number, &q::share},
    {"FuelTank#.spanExtent", K::Number, &q::share},
    {"FuelTank#.lsName", K::Text},
    {"FuelTank#.lsHandle", K::Count, &q::componentNumber},
    {"FuelTank#.outline", K::Handle},
    {"FuelTank#.refX", K::Number, &q::position},
    {"FuelTank#.refY", K::Number, &q::position},
    {"FuelTank#.refZ", K::Number, &q::position},
    {"FuelTank#.width", K::Number, &q::size},
    {"FuelTank#.height", K::Number, &q::size},
    {"FuelTank#.length", K::Number, &q::size},
    {"FuelTank#.topOutline", K::Handle},
    {"FuelTank#.frontOutline", K::Handle},
    {"FuelTank#.sideOutline", K::Handle},
    // equipment
    {"Equipment#.name", K::Text},
    {"Equipment#.fixed", K::Flag},
    {"Equipment#.weight", K::Number, &q::componentMass},
    {"Equipment#.cgOffset", K::Number, &q::position},
    {"Equipment#.refX", K::Number, &q::position},
    {"Equipment#.refY", K::Number, &q::position},
    {"Equipment#.refZ", K::Number, &q::position},
    {"Equipment#.width", K::Number, &q::size},
    {"Equipment#.height", K::Number, &q::size},
    {"Equipment#.length", K::Number, &q::size},
    {"Equipment#.topOutline", K::Handle},
    {"Equipment#.frontOutline", K::Handle},
    {"Equipment#.sideOutline", K::Handle},
};

#undef VT_BODY
#undef VT_SEGMENT

/// Calls each(c) for the characters of the name's pattern: each run of digits one '#'.
template <class Each>
bool eachOfPattern(std::string_view name, const Each& each) {
    // The first digit of a run is passed on as '#', then the whole run is skipped, so
    // Wing12.semiSpan3 and Wing1.semiSpan10 both come out as "Wing#.semiSpan#". A '#' already in
    // the text is no digit and passes unchanged, which lets the patterns of the table go through
    // the same walk as the stored names and give the same characters.
    for (std::size_t i = 0; i < name.size();) {
        const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
        // A false answer from the callback ends the walk at once and becomes the result; true at
        // the end means that each character was accepted. An empty name calls nothing and returns
        // true.
        if (!each(digit ? '#' : name[i])) return false;
        if (!digit) ++i;
        else
            while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
    }
    return true;
}

/// FNV-1a of the name's pattern: asked of every entry of every stored form, so the pattern is
/// hashed as it is read, not written out.
std::uint64_t patternHash(std::string_view name) {
    // The start value and the multiplier are the standard 64-bit FNV constants, and the product
    // wraps modulo 2^64 by the rules of unsigned arithmetic. The cast to unsigned char keeps a
    // byte above 127 from being sign-extended into the upper bits. The callback accepts
    // everything, so the result of the walk carries no information here.
    std::uint64_t hash = 14695981039346656037ull;
    eachOfPattern(name, [&](char c) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return true;
    });
    return hash;
}

// Confirms what a matching hash only suggests. A name longer than the pattern fails when the
// position reaches the pattern's end; a shorter one passes the walk but leaves the position short
// of the end, as "Wing1" does against "Wing#.refX". The position must be read after the walk,
// which the left-to-right order of && guarantees.
bool hasPattern(std::string_view name, std::string_view pattern) {
    std::size_t at = 0;
    return eachOfPattern(name, [&](char c) { return at < pattern.size() && pattern[at++] == c; }) && at == pattern.size();
}

// Built on the first call and kept for the rest of the program; the stored pointers stay good
// because the table they point into has static storage. It is a multimap so that two different
// patterns with one hash can both be held, and a lookup therefore has to compare the text as well.
const std::unordered_multimap<std::uint64_t, const StoredKey*>& rulesByPattern() {
    static const auto rules = [] {
        std::unordered_multimap<std::uint64_t, const StoredKey*> map;
        for (const StoredKey& k : kKeys) {
            const std::uint64_t hash = patternHash(k.pattern);
            // Only rules already entered under this hash can have the same pattern, so the text is
            // compared with those alone. A different pattern that happens to share the hash is
            // still added.
            const auto [first, last] = map.equal_range(hash);
            // the first rule of a pattern is the one that holds
            if (std::none_of(first, last, [&](const auto& held) { return std::string_view(held.second->pattern) == k.pattern; }))
                map.emplace(hash, &k);
        }
        return map;
    }();
    return rules;
}

/// "which is no kind of engine (piston, diesel, turboprop or turbojet)"
std::string noneOf(const StoredWords& list) {
    // The separator is chosen before each word but the first: " or " ahead of the last one, a
    // comma elsewhere. With four words the second and third get a comma and the fourth gets " or
    // "; a list of one word gets no separator.
    std::string text = std::string("which is no ") + list.what + " (";
    for (std::size_t i = 0; i < list.words.size(); ++i) {
        if (i > 0) text += i + 1 == list.words.size() ? " or " : ", ";
        text += list.words[i];
    }
    return text + ")";
}

// Six significant digits, so 0.25 prints as 0.25 and 1234567 as 1.23457e+06. The text is for
// messages only: two values that differ beyond the sixth digit print alike, so comparisons must
// use the numbers themselves. The longest result of this format fits well within the buffer.
std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

/// The whole text as one number in the C locale; nothing when it is not one.
std::optional<double> wholeTextNumber(std::string_view text) {
    // std::from_chars takes a leading minus but no leading plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Characters left over make the text no number: "12 m" stops after the 12 and is turned down
    // here, although its first part was read.
    if (end != text.data() + text.size()) return std::nullopt;
    // Infinity rather than nothing sends a value such as 1e400 on to the range test instead of
    // having it reported as text that is not a number.
    if (ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
    // Reached by an empty text, for which the end pointer equals the end of the text and the test
    // for left-over characters passes.
    if (ec != std::errc()) return std::nullopt;
    return value;
}

/// A stored number as the layout wrote it; a number beyond a double reads as infinity.
std::optional<double> storedNumber(std::string_view text, NumberLayout layout) {
    // The current layout is read without regard to locale; any other goes through ungroupedNumber.
    // Its range_error is turned into infinity so that both branches answer alike for a number too
    // large; an exception of another type passes to the caller.
    if (layout == NumberLayout::Current) return wholeTextNumber(text);
    try {
        return Functions::ungroupedNumber(text);
    } catch (const std::range_error&) {
        return std::numeric_limits<double>::infinity();
    }
}

/// Why value, stored under a key of this rule, is no value of the design; nothing when it is one.
std::optional<std::string> valueFault(const StoredKey& rule, std::string_view value, NumberLayout layout) {
    // The answer is a clause that follows the entry and a comma in a message, so each begins in
    // lower case and has no full stop. Nothing means the value may stand.
    switch (rule.kind) {
    case K::Text:
    case K::Handle:
    case K::Flag:   // a word the reader does not know reads as the key's default, with a word to the user
        return std::nullopt;
    case K::Word:
        // none: a custom engine stored without its kind opens with none, and says so
        if (value.empty()) return std::nullopt;
        // Case is ignored on the stored side only, so "Piston" is found as "piston".
        if (std::ranges::find(rule.words->words, lowerCase(value)) != rule.words->words.end()) return std::nullopt;
        return noneOf(*rule.words);
    case K::Number:
    case K::Count: {
        // An empty number is a fault, whereas an empty word is accepted. The empty case is tested
        // ahead of the parsing so that it gets a reason of its own.
        if (value.empty()) return "which holds no number";
        const std::optional<double> number = storedNumber(value, layout);
        if (!number) return "which is not a number";
        // The range comes before the test for a whole number, and that decides which reason is
        // given: in a range from 1 to 4, a count of 4.5 is reported as outside the range and 2.5
        // as not whole. An infinity equals its own rounding, so the test for a whole number could
        // not catch it; the range has to.
        if (!rule.range->holds(*number)) return "outside its range " + rangeText(*rule.range);
        if (rule.kind == K::Count && *number != std::nearbyint(*number)) return "which is not a whole number";
        return std::nullopt;
    }
    }
    return std::nullopt;
}

/// The parameter set's numbers by key, for the relations.
class Numbers {
public:
    // Keeps a reference to the set, not a copy, so the set must outlive this object. The layout is
    // fixed here once, so that the relations read numbers in the same way as the check of single
    // values did.
    Numbers(const XData& x, NumberLayout layout) : m_x(x), m_layout(layout) {}
    std::optional<double> operator()(const std::string& key) const {
        // A key that is not set and a text that is not a number both give nothing, and a relation
        // with such a side is left untested rather than reported.
        if (!m_x.isSet(key)) return std::nullopt;
        return storedNumber(withoutBlanks(m_x.getParam(key)), m_layout);
    }

private:
    const XData& m_x;
    NumberLayout m_layout;
};

// Looks for a digit directly after "Wing", as in Wing1.refX. The size test must come before the
// character at index 4 is read. Design parameters such as Params.WingSpan do not count, since they
// begin with another word.
bool holdsLiftingSurface(const XData& x) {
    return std::ranges::any_of(x.entries(), [](std::string_view entry) {
        const std::string_view e = withoutBlanks(entry);
        return e.starts_with("Wing") && e.size() > 4 && std::isdigit(static_cast<unsigned char>(e[4]));
    });
}

/// The first relation of the set that does not hold.
std::optional<DesignFault> relationFault(const XData& x, NumberLayout layout) {
    // Each relation hangs on one key of its component, so it is tested when that entry comes by
    // and not once for every entry of the component. The order of the entries decides which fault
    // is found first.
    const Numbers number(x, layout);
    std::optional<DesignFault> fault;
    // Checks a relation between keys a and b of the component prefix names.
    auto check = [&](const std::string& prefix, const char* a, const char* b, const auto& holds) {
        // Once a fault is held, further calls do nothing, so a branch may make several checks in a
        // row and the first failure is kept. Despite its name, holds returns the reason for a
        // failure, and nothing when the relation is met.
        if (fault) return;
        const auto va = number(prefix + a), vb = number(prefix + b);
        if (!va || !vb) return;
        if (const std::optional<std::string> reason = holds(*va, *vb))
            fault = DesignFault{componentOfKey(prefix), prefix + a + " = " + numberText(*va) + " and " + prefix + b +
                                                            " = " + numberText(*vb),
                                *reason};
    };
    for (const std::string_view entry : x.entries()) {
        const std::string_view e = withoutBlanks(entry);
        const std::size_t dot = e.find('.');
        // An entry without a dot belongs to no component and takes part in no relation, for
        // example ParameterCheckSum. For the others the prefix keeps its dot, so that a key is
        // formed by appending the bare name: "CS1." and "span" give CS1.span.
        if (dot == std::string_view::npos) continue;
        const std::string prefix(e.substr(0, dot + 1));
        const std::string_view rest = e.substr(dot + 1);
        // The blank after the name is part of the match: entries read "name = value", so "span "
        // matches the span alone and not a longer name that starts with it. The other branches
        // rely on the same blank, for instance to tell mainDiameter from any name that continues
        // it.
        if (prefix.starts_with("CS") && rest.starts_with("span ")) {
            check(prefix, "inboardEdge", "span", relation::controlSurfaceWithinSurface);
        } else if (prefix.starts_with("FuelTank") && rest.starts_with("chordStart ")) {
            // The lambdas pass the direction as a word, because one relation serves both chord and
            // span. The entry chordStart starts both checks, so the span pair is tested only where
            // chordStart is stored too.
            check(prefix, "chordStart", "chordExtent",
                  [](double s, double ext) { return relation::tankWithinWing(s, ext, "chord"); });
            check(prefix, "spanStart", "spanExtent",
                  [](double s, double ext) { return relation::tankWithinWing(s, ext, "span"); });
        } else if (prefix == "LandingGear." && rest.starts_with("mainDiameter ")) {
            check(prefix, "mainRRadius", "mainDiameter", relation::rollingRadiusWithinTyre);
            check(prefix, "noseRRadius", "noseDiameter", relation::rollingRadiusWithinTyre);
        } else if ((prefix == "Fuselage." || prefix.starts_with("Nacelle")) && rest.starts_with("nStations ")) {
            // The number of stations is set against each of the three sizes in turn, and the word
            // beside each key names the size to the relation. The width is tested first, so it is
            // the one reported when several fail.
            for (const auto& [key, what] : {std::pair{"maxWidth", "width"}, std::pair{"maxHeight", "height"},
                                            std::pair{"length", "length"}})
                check(prefix, "nStations", key,
                      [what](double n, double size) { return relation::drawnBodyHasSize(n, size, what); });
        } else if (prefix.starts_with("Prop") && rest.starts_with("radius ")) {
            check(prefix, "hubRadius", "radius", relation::hubWithinPropeller);
        } else if (prefix == "Params." && rest.starts_with("GrossWeight ")) {
            // This relation needs three facts: the weight, whether it is fixed, and whether a
            // lifting surface is stored at all. It therefore builds its fault itself instead of
            // using check, which handles two numbers. The message quotes the flag as it is stored,
            // not as it was interpreted.
            const bool fixed = x.getBooleanParam("Params.FixedGrossWeight", false);
            if (const auto weight = number("Params.GrossWeight"))
                if (const std::optional<std::string> reason =
                        relation::grossWeightIsAWeight(*weight, fixed, holdsLiftingSurface(x)))
                    fault = DesignFault{componentOfKey(prefix),
                                        "Params.GrossWeight = " + numberText(*weight) +
                                            " and Params.FixedGrossWeight = " +
                                            std::string(withoutBlanks(x.getParam("Params.FixedGrossWeight"))),
                                        *reason};
        } else if (prefix.starts_with("Engine") && rest.starts_with("engineRatedSpeed ")) {
            // The second side is a word, so check cannot be used here either. It is brought to
            // lower case before the relation sees it, in keeping with the check of single values,
            // which accepts any case.
            const std::string kind = lowerCase(withoutBlanks(x.getParam(prefix + "engineType")));
            if (const auto omega = number(prefix + "engineRatedSpeed"))
                if (const std::optional<std::string> reason = relation::ratedSpeedOfKind(kind, *omega))
                    fault = DesignFault{componentOfKey(prefix), prefix + "engineRatedSpeed = " + numberText(*omega) +
                                                                    " and " + prefix + "engineType = " + kind,
                                        *reason};
        }
        if (fault) return fault;
    }
    return fault;
}

/// Quantities a view draws: what its read-back gives back as drawn. Weights are left out, as
/// they follow the gross weight that every read-back moves toward the as-drawn weight.
bool drawnQuantity(const QuantityBounds* range) {
    // Membership goes by address: two quantities with equal limits are still different ones, and a
    // null range is never found. A new quantity that a view draws has to be added here, or a
    // comparison limited to drawn geometry passes over its changes without a word.
    static const QuantityBounds* const drawn[] = {
        &q::position, &q::segmentSpan, &q::chord, &q::taperRatio, &q::sweepAngle, &q::dihedralAngle,
        &q::incidenceAngle, &q::engineAngle, &q::size, &q::bodySize, &q::tyreSize, &q::share,
        &q::propellerRadius, &q::bladeChord, &q::propellerPart, &q::stations, &q::segments,
    };
    return std::find(std::begin(drawn), std::end(drawn), range) != std::end(drawn);
}

}  // namespace

std::span<const StoredKey> storedKeys() { return kKeys; }

// Blanks around the name are dropped, the hash narrows the choice and the pattern's text decides.
// The result points into the static table, so it may be kept; null means that the format does not
// know the name, and the walks over a set skip such an entry.
const StoredKey* storedKeyRule(std::string_view name) {
    const std::string_view trimmed = withoutBlanks(name);
    const auto [first, last] = rulesByPattern().equal_range(patternHash(trimmed));
    for (auto it = first; it != last; ++it)
        if (hasPattern(trimmed, it->second->pattern)) return it->second;
    return nullptr;
}

// With the verb "stores" a fault reads, for example, "engine 2 stores Engine2.refX = abc, which is
// not a number". The caller supplies the verb, and the reason has to be worded as a clause that
// can follow a comma.
std::string DesignFault::describe(const std::string& verb) const {
    return component + " " + verb + " " + entry + ", " + reason;
}

std::string rangeText(const QuantityBounds& range) {
    std::string text = "from " + numberText(range.low) + " to " + numberText(range.high);
    // An empty unit marks a quantity without one and adds nothing. The pointer itself must not be
    // null, as its first character is read here.
    if (*range.si_unit) text += std::string(" ") + range.si_unit;
    // Angles are stored in radians and shown in degrees as well: limits of minus and plus pi/2
    // give "from -1.5708 to 1.5708 rad (-90° to 90°)". The degrees are worked out from the full
    // values, not from the rounded text.
    if (std::string_view(range.si_unit) == "rad")
        text += " (" + numberText(range.low * 180.0 / std::numbers::pi) + "° to " +
                numberText(range.high * 180.0 / std::numbers::pi) + "°)";
    return text;
}

// Takes a full key or just its prefix: "Engine2.refX" and "Engine2." both give the word "Engine"
// and the number " 2", hence "engine 2". Without a dot the whole name is used as the prefix.
std::string componentOfKey(std::string_view name) {
    const std::string_view prefix = name.substr(0, name.find('.'));
    const std::size_t digits = prefix.find_first_of("0123456789");
    const std::string_view word = prefix.substr(0, digits);
    const std::string number = digits == std::string_view::npos ? std::string() : " " + std::string(prefix.substr(digits));
    static const std::pair<std::string_view, const char*> kinds[] = {
        {"Wing", "lifting surface"}, {"CS", "control surface"}, {"Engine", "engine"},
        {"Prop", "propeller"},       {"Nacelle", "nacelle"},     {"FuelTank", "fuel tank"},
        {"Equipment", "equipment item"},
    };
    // A collection word counts only with a number behind it. "Wing" alone, like the Drawing keys
    // and any unknown word, falls through to "the design".
    for (const auto& [tag, kind] : kinds)
        if (word == tag && !number.empty()) return kind + number;
    if (word == "Fuselage") return "the fuselage";
    if (word == "Cabin") return "the cabin";
    if (word == "LandingGear") return "the landing gear";
    if (word == "Params") return "the design parameters";
    return "the design";
}

namespace {

/// Calls visit(i, name, value, rule) for each entry of the set whose key the format knows, i its
/// place in the set.
template <class Visit>
void forEachKnownEntryAt(const XData& x, const Visit& visit) {
    // The visitor returns true to stop the walk and false to go on. Name and value are views into
    // the set's own entries, so the set must not change during the walk, and a visitor that wants
    // to keep them has to copy them.
    const EntryList& entries = x.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view entry = withoutBlanks(entries[i]);
        // The first " =" divides the entry, so a later one inside a text value stays part of the
        // value. From "Cabin.rows = 2" come "Cabin.rows" and "2"; with nothing behind the sign the
        // value is empty and the entry is still visited.
        const std::size_t eq = entry.find(" =");
        if (eq == std::string_view::npos) continue;
        const std::string_view name = entry.substr(0, eq);
        if (const StoredKey* rule = storedKeyRule(name))
            if (visit(i, name, withoutBlanks(entry.substr(eq + 2)), *rule)) return;
    }
}

/// Calls visit(name, value, rule) for each entry of the set whose key the format knows.
template <class Visit>
void forEachKnownEntry(const XData& x, const Visit& visit) {
    forEachKnownEntryAt(x, [&](std::size_t, std::string_view name, std::string_view value, const StoredKey& rule) {
        return visit(name, value, rule);
    });
}

/// "name = value" as the set stores it, the value cut short.
std::string storedEntry(std::string_view name, std::string_view value) {
    // At most 40 characters of the value are quoted, so a long text cannot swamp the message. A
    // shorter value is taken whole, since substr stops at the end.
    return std::string(name) + " = " + std::string(value.substr(0, 40));
}

}  // namespace

std::optional<DesignFault> findDesignFault(const XData& x, NumberLayout layout) {
    std::optional<DesignFault> fault;
    // The walk stops at the first value that fails, in the order of the entries.
    forEachKnownEntry(x, [&](std::string_view name, std::string_view value, const StoredKey& rule) {
        if (std::optional<std::string> reason = valueFault(rule, value, layout))
            fault = DesignFault{componentOfKey(name), storedEntry(name, value), std::move(*reason)};
        return fault.has_value();
    });
    // Relations are looked at only when all known entries passed on their own, so a number outside
    // its range is reported as that and not as a clash with its neighbour.
    return fault ? fault : relationFault(x, layout);
}

std::vector<std::string> unreadFlags(const XData& x) {
    std::vector<std::string> unread;
    forEachKnownEntry(x, [&](std::string_view name, std::string_view value, const StoredKey& rule) {
        // The value check lets these entries pass, so they are gathered here instead. All of them
        // are returned, in stored order, as the visitor never stops the walk.
        if (rule.kind == K::Flag && !XData::flagValue(value)) unread.push_back(storedEntry(name, value));
        return false;
    });
    return unread;
}

std::vector<StoredHandleEntry> storedHandleEntries(const XData& x) {
    std::vector<StoredHandleEntry> handles;
    // Copies are made because the views handed to the visitor belong to the set; the returned list
    // can outlive it.
    forEachStoredHandle(x, [&](std::string_view key, std::string_view handle) {
        handles.push_back({std::string(key), std::string(handle)});
    });
    return handles;
}

void forEachStoredHandle(const XData& x, const std::function<void(std::string_view, std::string_view)>& visit) {
    forEachKnownEntry(x, [&](std::string_view name, std::string_view value, const StoredKey& rule) {
        // The value is passed on as it is stored, even when empty, so the visitor must be ready
        // for an empty handle.
        if (rule.kind == K::Handle) visit(name, value);
        return false;
    });
}

// All compares every number of the components (a tank's volume with its extent), the cabin's
// place and size and the design gross weight; of the design parameters nothing else.
std::vector<DesignFault> findDesignChanges(const XData& stored, const XData& drawn, ChangesCompared compared) {
    std::vector<DesignFault> changes;
    // The entry shows the drawn number and the reason the stored one, for instance
    // "Wing1.rootChord = 1.52" with "where the design stores 1.5". Both are rounded for display,
    // so a small change can show the same digits twice.
    for (const NumberChange& c : findNumberChanges(stored, drawn, compared))
        changes.push_back(DesignFault{componentOfKey(c.key), c.key + " = " + numberText(c.drawn),
                                      "where the design stores " + numberText(c.stored)});
    return changes;
}

std::vector<NumberChange> findNumberChanges(const XData& stored, const XData& drawn, ChangesCompared compared) {
    // Forms of one design hold mostly the same entries in the same places, each name once: an
    // entry drawn holds in the same place needs no look-up by name.
    const bool eachOnce = stored.namesEachOnce() && drawn.namesEachOnce();
    // Equal text at the same index proves an equal value only while no name occurs twice; with a
    // repeated name the look-up might answer with another entry. A drawn set with fewer entries is
    // no error: past its end each name is simply looked up.
    const auto samePlace = [&](std::size_t i) {
        return eachOnce && i < drawn.entries().size() && stored.entries()[i] == drawn.entries()[i];
    };
    std::vector<NumberChange> changes;
    forEachKnownEntryAt(stored, [&](std::size_t i, std::string_view name, std::string_view value, const StoredKey& rule) {
        // The gross weight settles at every read-back, and the cabin is no drawing of its own:
        // every read-back places and sizes it anew around its seats.
        const bool grossWeight = name == "Params.GrossWeight";
        const bool cabin = name.starts_with("Cabin.");
        // Entries without a range are texts, words, flags and handles, which have no number to
        // compare. The drawing's own settings are left out, and of the design parameters only the
        // gross weight goes on.
        if (!rule.range || name.starts_with("Drawing.") || (name.starts_with("Params.") && !grossWeight)) return false;
        // The narrower comparison keeps to geometry: Wing1.rootChord is compared, while
        // Wing1.spanEfficiency is not, since its quantity is not among the drawn ones.
        if (compared == ChangesCompared::Drawn && (grossWeight || cabin || !drawnQuantity(rule.range))) return false;
        const std::optional<double> a = storedNumber(value, NumberLayout::Current);
        // The shortcut comes after the parsing because it holds for finite numbers only; an
        // infinity in the same place in both sets still goes through the full comparison.
        if (!a || (samePlace(i) && std::isfinite(*a))) return false;   // a finite number is alike itself
        // a key not set, or set to nothing, has no value there
        const std::optional<double> b = storedNumber(drawn.valueOf(name), NumberLayout::Current);
        // A key that the drawn set lacks is no change. Likewise, a key found only in the drawn set
        // is never reported, as the walk follows the stored one.
        if (!b) return false;
        // A look leaves a settled weight as it is, and moves any other by at least a quarter of the
        // settling's gap: a move of any size is one a look would make.
        if (ReadBackRoundOff::alike(*a, *b)) return false;
        // The last member tells the caller whether the number is drawn geometry. The cabin is
        // excepted even though its sizes share their quantity with drawn parts.
        changes.push_back(
            NumberChange{std::string(name), *a, *b, rule.range->si_unit, !cabin && drawnQuantity(rule.range)});
        return compared == ChangesCompared::Drawn;   // of the drawn geometry the first change is enough
    });
    return changes;
}

std::vector<DesignFault> findReadOtherwise(const XData& stored, NumberLayout layout, const XData& taken) {
    std::vector<DesignFault> otherwise;
    forEachKnownEntry(stored, [&](std::string_view name, std::string_view value, const StoredKey& rule) {
        const std::string key(name);
        // Passed over are empty values, handles, the drawing's own settings and keys the design
        // did not take up: for these there is no pair of values to set against each other.
        if (value.empty() || rule.kind == K::Handle || name.starts_with("Drawing.") || !taken.isSet(key)) return false;
        const std::string now(withoutBlanks(taken.getParam(key)));
        if (rule.kind == K::Number || rule.kind == K::Count) {
            // The two sides may be written differently: the file's number is read in the file's
            // layout, the one taken up in the current layout. Only the numbers are compared, so a
            // mere difference in writing is not reported.
            const std::optional<double> a = storedNumber(value, layout), b = storedNumber(now, NumberLayout::Current);
            if (a && b && !ReadBackRoundOff::alike(*a, *b))
                otherwise.push_back(
                    DesignFault{componentOfKey(key), key + " = " + numberText(*b), "where the file stores " + numberText(*a)});
            return false;
        }
        // Each kind has its own idea of equality: flags are compared by what they mean, words
        // without regard to case, and texts character by character. Numbers have already been
        // dealt with and do not get this far.
        const bool alike = rule.kind == K::Flag   ? XData::flagValue(value) == XData::flagValue(now)
                           : rule.kind == K::Word ? lowerCase(value) == lowerCase(now)
                                                  : value == now;
        if (!alike)
            otherwise.push_back(
                DesignFault{componentOfKey(key), key + " = " + now, "where the file stores " + std::string(value)});
        return false;
    });
    return otherwise;
}

std::optional<DesignFault> findDesignChange(const XData& stored, const XData& drawn) {
    // In this mode the search ends at its first find, so the list holds one change at most and
    // taking the front loses nothing.
    std::vector<DesignFault> changes = findDesignChanges(stored, drawn, ChangesCompared::Drawn);
    if (changes.empty()) return std::nullopt;
    return std::move(changes.front());
}
