/*
 * Turns an aircraft already read into memory into the components of a design. One import context
 * carries the drawing, the file's fields, the field names of its version and the unit factors
 * through the builders. Their order matters: the fuselage must stand before the wings, whose roots
 * may be laid on it, and the tank is placed before the tails exist. Failures surface as a single
 * exception type, and the finished design is saved in memory and checked before the import counts
 * as done. A partly filled drawing is left for the caller to discard.
 */
#include "xplane_import/ReadACF.h"

#include "cad/model/Document.h"
#include "core/errors/ErrorCapture.h"
#include "core/settings/UnitSystems.h"
#include "core/units/DesignQuantities.h"
#include "core/units/Ostrand.h"
#include "document/AppClass.h"
#include "document/DesignCheck.h"
#include "document/XData.h"
#include "document/ICadControl.h"
#include "document/drawing.h"
#include "fuselage/NacelleClass.h"
#include "gear_cabin/FuelTankClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "propulsion/EngineClass.h"
#include "propulsion/PropellerClass.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

namespace ReadACF {

namespace {

// One step of the building: a file whose values a component cannot be built from refuses the
// import with the step and the failure, instead of ending in the error report.
template <class Body>
void step(const char* what, Body&& body) {
    // ImportRefused is itself a std::exception, so it must be caught first; otherwise a precise
    // reason from a builder would be wrapped in the general sentence below.
    try {
        body();
    } catch (const ImportRefused&) {
        throw;
    } catch (const std::exception&) {
        throw ImportRefused(std::string("The file's values leave ") + what + " degenerate: " +
                            currentError().description);
    }
}

void designParameters(const AcfImport& im) {
    DesignParameters& p = im.d.params;
    const AcfFields& acf = im.acf;
    const UnitFactors& u = im.u;
    // A number that is not finite keeps the new design's value.
    auto set = [&](double& member, double value, const char* what) {
        if (std::isfinite(value)) member = value;
        else im.note(std::string("The file's ") + what + " is not a number; the default is kept.");
    };
    // Version 5 prefers C_name and falls back to the tail number when that is empty; it leaves the
    // designer blank. Other versions take both fields directly.
    if (im.v.major == 5) {
        p.AircraftName = acf.text("C_name");
        p.Designer.clear();
        if (p.AircraftName.empty()) p.AircraftName = acf.text("tailnum");
    } else {
        p.AircraftName = acf.text("tailnum");
        p.Designer = acf.text("author");
    }
    set(p.StallSpeed, u.knots_to_mps * acf.num(im.v.stallSpeed), "stall speed");
    set(p.LimitLoad, acf.num("Gpos") / quantity::ultimateOverLimitLoad, "limit load");
    // The type of engine 0 stands for the whole design and must be known before the cruise speed,
    // which depends on it.
    p.EngineType = getEngineTypeString(im, 0);
    // A jet's cruise speed is derived from the stall speed set above: 50 m/s gives 150 m/s. If the
    // file's stall speed was not finite, the kept default is what gets tripled.
    if (p.EngineType == "TurboJet") p.CruiseSpeed = 3.0 * p.StallSpeed;
    else set(p.CruiseSpeed, u.knots_to_mps * acf.num(im.v.designSpeed, {0}), "design speed");
    p.WingConfiguration = "Monoplane";
    p.PassengerWeight = 180.0 * u.lbs_to_kg;
    // The cargo is what the maximum weight leaves after empty weight, fuel and one occupant of 180
    // lb. With 2400 lb maximum, 1400 lb empty and 300 lb of fuel, 2400 - 1400 - 300 - 180 = 520 lb
    // remain, stored in kg.
    const double m_max = acf.num("m_max");
    set(p.Cargo, u.lbs_to_kg * ((m_max - acf.num("m_empty")) - acf.num(im.v.fuelMass) - 180.0), "useful load");
    set(p.GrossWeight, u.lbs_to_kg * m_max, "maximum weight");
    // as a design read from a file names it: a save then stores what its opening reads
    p.GrossWeightUnits = UnitSystems::user_weight;
    p.FixedGrossWeight = true;
    p.CockpitEnclosure = "Enclosed Cabin";
    p.NumberPassengers = 1;
    p.Seating = 1;
    p.Range = 500.0 * u.nm_to_m;
    // The requirement, as the sizing of the exported design had it: the gear is built retractable likewise.
    p.Retractable = acf.integer("gear_retract") != 0;
}

/// The engine count bounded by the file's engine arrays.
std::int32_t engineCount(const AcfImport& im) {
    // A count of 10 against a bound of 8 reports engines 9 to 10 as skipped and returns 8. A count
    // of zero or less passes through unchanged and the engine loop simply does not run.
    const std::int32_t n = im.acf.integer(im.v.engineCount);
    const std::int32_t dim = im.acf.constant("engineDIM");
    if (n <= dim) return n;
    im.note("Skipped engines " + std::to_string(dim + 1) + " to " + std::to_string(n) + ": the file holds at most " +
            std::to_string(dim) + ".");
    return dim;
}

bool nacellePresent(const AcfImport& im, std::int32_t engine, std::int32_t nac_pid) {
    // With part flags the nacelle is looked up by its part number, otherwise by its engine's
    // index; mixing the two would read another component's flag.
    if (im.v.partFlags) return im.acf.integer("part_eq", {nac_pid}) != 0;
    return im.acf.integer("nace_eq", {engine}) != 0;
}

void enginesWithPropellersAndNacelles(const AcfImport& im) {
    const std::int32_t nEngines = engineCount(im);
    const std::int32_t prop1EN = im.acf.constant("prop1EN");
    const std::int32_t nace1EN = im.acf.constant("nace1EN");
    const std::int32_t nace_s_DIM = im.acf.constant("nace_s_DIM");
    for (std::int32_t i = 0; i < nEngines; ++i) {
        // Each engine is a step of its own. The return inside the body leaves just this engine,
        // and the loop goes on with the next.
        step("an engine", [&] {
            // Engine, propeller and nacelle are tied by index: engine i sits at the root of part
            // prop1EN + i and its nacelle is part nace1EN + i.
            const std::int32_t prop_pid = i + prop1EN;
            const Point3 eng_ref_pt = im.partRoot(prop_pid);
            if (!std::isfinite(eng_ref_pt.x) || !std::isfinite(eng_ref_pt.y) || !std::isfinite(eng_ref_pt.z)) {
                im.note("Skipped engine " + std::to_string(i + 1) + ": its position is not a number.");
                return;
            }
            const std::string entype_str = getEngineTypeString(im, i);
            auto eng_c = createEngine(im, eng_ref_pt, entype_str, prop_pid, i);
            // The engine is stored before its propeller and nacelle are tried, so a null result
            // from either leaves the engine in the design.
            im.d.engines.push_back(eng_c);
            if (entype_str != "TurboJet")
                if (auto prop_c = createPropeller(im, eng_ref_pt, *eng_c, prop_pid, i)) im.d.propellers.push_back(prop_c);
            const std::int32_t nac_pid = i + nace1EN;
            if (nacellePresent(im, i, nac_pid))
                if (auto nac_c = createNacelle(im, eng_c.get(), nac_pid, nace_s_DIM)) im.d.nacelles.push_back(nac_c);
        });
    }
    // Told once after the loop rather than per engine. It also covers a file with no engines,
    // because the design parameters read the type of engine 0 regardless.
    step("getEngineTypeString", [&] { noteUnsupportedEngineTypes(im, nEngines); });
}

void booms(const AcfImport& im) {
    const std::int32_t pid1 = im.acf.constant(im.v.bodyFirst);
    const std::int32_t pid2 = im.acf.constant(im.v.bodyLast);
    const std::int32_t misc_s_DIM = im.acf.constant("misc_s_DIM");
    // Version 5 has one flag for every miscellaneous body.
    const bool all = !im.v.partFlags && im.acf.integer("misc_eq") != 0;
    for (std::int32_t p = pid1; p <= pid2; ++p) {
        step("a boom", [&] {
            if (!(im.v.partFlags ? im.acf.integer("part_eq", {p}) != 0 : all)) return;
            if (auto nac_c = createNacelle(im, nullptr, p, misc_s_DIM)) im.d.nacelles.push_back(nac_c);
        });
    }
}

// The surface of the largest reference area carries the tank; the first of equal ones.
void fuelTank(const AcfImport& im) {
    // Starting at zero with a strict comparison leaves out surfaces without area, and a NaN area
    // never wins. If no surface qualifies, no tank is made.
    double max_s = 0.0;
    LiftingSurfaceClass* max_wing = nullptr;
    for (const auto& w : im.d.wings) {
        auto* c = dynamic_cast<LiftingSurfaceComponent*>(w.get());
        if (c && c->surface.ref_area > max_s) {
            max_s = c->surface.ref_area;
            max_wing = &c->surface;
        }
    }
    if (max_wing)
        if (auto ft_c = createFuelTank(im, max_wing)) im.d.fuel_tanks.push_back(ft_c);
}

void verticalTail(const AcfImport& im) {
    const std::int32_t pid1 = im.acf.constant("vstb1EN");
    const std::int32_t pid2 = im.acf.constant("vstb2EN");
    bool vt_done = false;
    step("the vertical tail", [&] {
        // Quietly: the grouping below tells about a fin it passes over.
        if (!(wingPresent(im, pid1, false) && wingPresent(im, pid2, false) && wingsMirror(im, pid1, pid2, true)))
            return;
        // One fin of the mirrored pair is enough: createWing builds it as symmetric and decides
        // from its position and lean whether it becomes one surface or two copies.
        const WingList wl{starboardPart(im, pid1, pid2)};
        im.d.wings.push_back(createWing(im, "Vertical Stabilizer", "VERTICALTAIL", true, wl));
        vt_done = true;
    });
    // Reached when the two parts are not a usable mirrored pair. They are then grouped like other
    // parts, one-sided, and may join into a single fin or stay separate.
    if (!vt_done)
        step("the vertical tail", [&] { createWings(im, pid1, pid2, 1, "Vertical Stabilizer", "VERTICALTAIL", false); });
}

/// The fields of the record a design key is built from, in words: what a refusal of the built
/// design points the user to.
std::string recordFieldsOf(const std::string& entry) {
    static const std::pair<std::string_view, const char*> kSources[] = {
        {"Wing", "wing parts (their chords, lengths, sweep, dihedral and incidences)"},
        {"CS", "control surface elements (their flags and chord shares)"},
        {"Engine", "engine fields (kind, power, rated speed, fuel use)"},
        {"Prop", "propeller fields (radius, blades, pitch, position)"},
        {"Nacelle", "engine nacelle and boom parts (their positions and frames)"},
        {"Fuselage", "fuselage part (its position and frames)"},
        {"Cabin", "pilot's position"},
        {"LandingGear", "landing gear legs (their arms, leg lengths, angles and tyres)"},
        {"FuelTank", "fuel load"},
        {"Params", "weights and speeds"},
    };
    // Keys are matched by their beginning. None of the prefixes starts another, so the order of
    // the table does not matter; a new entry must keep that or go before the shorter one.
    for (const auto& [prefix, fields] : kSources)
        if (entry.starts_with(prefix)) return std::string("the record's ") + fields;
    return "the record";
}

}  // namespace

// Each factor is the library's conversion of 1.0, so a file value is converted by multiplying with
// it.
UnitFactors UnitFactors::fromUnitsLibrary() {
    UnitFactors u;
    u.knots_to_mps = Ostrand::ConvertUnits(1.0, "knots", "m/s");
    u.ft_to_m = Ostrand::ConvertUnits(1.0, "ft", "m");
    u.lbs_to_kg = Ostrand::ConvertUnits(1.0, "lbm", "kg");
    u.nm_to_m = Ostrand::ConvertUnits(1.0, "nmi", "m");
    u.hp_to_w = Ostrand::ConvertUnits(1.0, "HP", "watts");
    u.deg_to_rad = Ostrand::ConvertUnits(1.0, "deg", "rad");
    return u;
}

Point3 AcfImport::partRoot(std::int32_t pid) const {
    return point(acf.num("Xarm", {pid}), acf.num("Yarm", {pid}), acf.num("Zarm", {pid}));
}

void readACFFile(drawing& d, const AcfAircraft& aircraft, const ImportConsole& console) {
    // The context keeps references to the drawing and to the version table, so both must outlive
    // this call, and the aircraft's table must not be null.
    const AcfImport im{d, AcfFields(aircraft), *aircraft.table, UnitFactors::fromUnitsLibrary(), console};
    if (console.showCommand) console.showCommand("Reading ACF file from X-Plane version " + versionText(aircraft.version));
    // The imported airplane is no step to undo entity by entity: the history starts after it. The
    // checks below roll their trial readings back, so they run recorded.
    std::optional<cad::Document::UndoPause> building;
    // Without a document there is nothing to pause. If a step throws, leaving the function
    // destroys the pause, so recording resumes on that path too.
    if (d.mydoc) building.emplace(*d.mydoc);
    step("the design parameters", [&] { designParameters(im); });
    enginesWithPropellersAndNacelles(im);
    booms(im);
    // Must come before the lifting surfaces: createWing compares a wing root with the fuselage's
    // top and bottom, and without a fuselage leaves the root as the file has it.
    step("the fuselage", [&] { createFuselage(im); });
    step("the cabin", [&] { createCabin(im); });
    step("the landing gear", [&] { createGear(im); });
    // The part numbers advance by 2, so the parts in between are not visited; the symmetric
    // surface supplies the other side.
    step("the main wing", [&] {
        createWings(im, im.acf.constant("wng1rEN"), im.acf.constant(im.v.lastMainWingPart), 2, "Main Wing", "AFTWING",
                    true);
    });
    // These parts are taken one by one and not assumed symmetric; createWings pairs left and right
    // ones itself where the version marks left parts.
    if (im.v.furtherWings)
        step("the further wings", [&] {
            createWings(im, im.acf.constant("wing1EN"), im.acf.constant("wing8EN"), 1, "Main Wing", "AFTWING", false);
        });
    // Placed after the wings and before both tails, so that a tail cannot be picked as the largest
    // surface.
    step("the fuel tank", [&] { fuelTank(im); });
    step("the horizontal tail", [&] {
        // First and last part are the same, so this yields at most one surface of one segment.
        const std::int32_t hstbrEN = im.acf.constant("hstbrEN");
        createWings(im, hstbrEN, hstbrEN, 1, "Horizontal Stabilizer", "HORIZTAIL", true);
    });
    verticalTail(im);
    step("the airplane", [&] {
        d.runUpdateMirrorObjects();
        d.resyncViews(nullptr);
        if (theApp && theApp->CAD) theApp->CAD->zoomExtents();
    });
    // Ended by hand, because at the end of the function it would still cover the checks below,
    // which need recording.
    building.reset();
    // The design built is held to what its saved file must hold to open again.
    XData built;
    (void)d.saveToFile(built, false);
    // The design is written to memory, not to disk, and the first fault found there refuses the
    // import, naming the file fields behind the faulty entry.
    if (const std::optional<DesignFault> fault = findDesignFault(built))
        throw ImportRefused("Built from " + recordFieldsOf(fault->entry) + ", " + d.faultInWords(*fault) + ".");
    if (const std::optional<drawing::ReadBackFault> found = d.settleComingIn(DesignRead::Imported))
        throw ImportRefused("Built from " + recordFieldsOf(found->fault.entry) + ", " + d.faultInWords(*found) + ".");
}

}  // namespace ReadACF
