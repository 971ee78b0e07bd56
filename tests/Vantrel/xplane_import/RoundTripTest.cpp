// The sized default design exported as each version and imported again: what the
// file keeps comes back within the file's precision, what it cannot keep comes back
// in the one way the import rebuilds it.
#include "ImportFixture.h"

#include "analysis/InstallAnalysis.h"
#include "analysis/WeightAndBalance.h"
#include "core/files/LineSink.h"
#include "propulsion/EngineRecord.h"
#include "xplane_export/WriteAircraftFile.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

using namespace import_test;

namespace {

constexpr double LENGTH = 1e-4;   // m
constexpr double ANGLE = 1e-5;    // rad
constexpr double STATION = 1e-6;  // m: a station is the sum of two single-precision numbers of feet

struct IgnoredLines final : LineSink {
    void writeLine(const std::string&) override {}
};

struct Version {
    const xplane_export::AcfTraits& traits;
    bool wheelWidthIsRadius;
    bool tailNumberIsName;
};

class RoundTripTest : public ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        installAnalysis();   // the export's weight and balance
    }

    /// The default design, sized, its wing washed out; the one the import's design is compared with.
    drawing& sizedDefaultDesign() {
        layOut(sizing_test::wizardDefaults());
        // A washout, which the file keeps as one incidence per element.
        surfaceOfType(*d, "AFTWING")->segment(0)->Twist = -3 * PI / 180;
        return *d;
    }

    /// Exports the current design as the version and imports the file into a new design;
    /// the file's element count per part.
    std::int32_t roundTrip(const xplane_export::AcfTraits& traits) {
        const std::string path = (folder.path() / "roundtrip.acf").string();
        auto file = xplane_export::makeRegisteredAcfFile(traits);
        EXPECT_TRUE(file);
        if (!file) return 0;
        IgnoredLines exportLines;
        std::string failure;
        EXPECT_TRUE(xplane_export::writeAircraftFile(*d, path, traits, *file, exportLines, failure)) << failure;
        const ReadACF::AcfAircraft a = load(path);
        newDesign();
        if (!a.file) return 0;
        ReadACF::readACFFile(*d, a, console());
        return ReadACF::AcfFields(a).constant("aeroDIM");
    }

    static LiftingSurfaceClass* surfaceOfType(drawing& draw, const std::string& ls_type) {
        for (const auto& w : draw.wings)
            if (auto* s = LiftingSurfaceComponent::surfaceOf(w.get()); s && s->ls_type == ls_type) return s;
        return nullptr;
    }
};

void expectNear(const Point3& got, const Point3& want, double tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

/// Distance in the frame's plane from p to the open polyline, or to its mirror image
/// across the plane of symmetry when that is nearer (a fuselage frame is a half).
double distanceToHalfFrame(const Point3& p, const PointList& frame) {
    double nearest = HUGE_VAL;
    for (const double side : {1.0, -1.0}) {
        const double px = side * p.x, py = p.y;
        for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
            const Point3& a = frame[i];
            const Point3& b = frame[i + 1];
            const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
            const double t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
            nearest = std::min(nearest, std::hypot(px - (a.x + t * dx), py - (a.y + t * dy)));
        }
    }
    return nearest;
}

void expectSameControl(ControlSurfaceClass* got, ControlSurfaceClass* want, std::int32_t elements,
                       const std::string& what) {
    ASSERT_EQ(got != nullptr, want != nullptr) << what;
    if (!want) return;
    EXPECT_EQ(got->csType(), want->csType()) << what;
    EXPECT_EQ(got->flap_type, want->flap_type) << what;
    EXPECT_NEAR(got->mean_chord, want->mean_chord, 1e-6) << what;
    // The file marks the elements whose middle the control covers: each edge may move by half of one.
    const double half = 0.5 / elements;
    EXPECT_NEAR(got->inboard_edge, want->inboard_edge, half + 1e-9) << what;
    EXPECT_NEAR(got->inboard_edge + got->Span, want->inboard_edge + want->Span, half + 1e-9) << what;
}

TEST_F(RoundTripTest, SizedDefaultDesignThroughEachVersion) {
    const Version versions[] = {{xplane_export::kAcfVersion7, false, true},
                                {xplane_export::kAcfVersion6, true, true},
                                {xplane_export::kAcfVersion5, true, false}};
    for (const Version& v : versions) {
        const std::string version = "version " + std::to_string(v.traits.version);
        drawing& original = sizedDefaultDesign();
        const std::int32_t elements = roundTrip(v.traits);
        ASSERT_GT(elements, 0) << version;
        drawing& imported = *d;
        ASSERT_NE(&imported, &original);

        // Requirements: what the file holds, the limit load through the file's ultimate load.
        const DesignParameters& p0 = original.params;
        const DesignParameters& p1 = imported.params;
        EXPECT_NEAR(p1.StallSpeed, p0.StallSpeed, 1e-4) << version;
        // The design gross mass when fixed, else the mass as drawn; fixed from then on.
        EXPECT_NEAR(p1.GrossWeight, p0.FixedGrossWeight ? p0.GrossWeight : analysis::gross_weight(original), 1e-4)
            << version;
        EXPECT_TRUE(p1.FixedGrossWeight) << version;
        EXPECT_NEAR(p1.LimitLoad, p0.LimitLoad, 1e-6) << version;
        EXPECT_EQ(p1.AircraftName, v.tailNumberIsName || p0.AircraftName.empty() ? "N1VTL" : p0.AircraftName) << version;

        // Surfaces of one segment each.
        ASSERT_EQ(imported.wings.size(), original.wings.size()) << version;
        for (const auto& w : original.wings) {
            LiftingSurfaceClass& s0 = *LiftingSurfaceComponent::surfaceOf(w.get());
            const std::string what = version + " " + s0.ls_type;
            LiftingSurfaceClass* s1 = surfaceOfType(imported, s0.ls_type);
            ASSERT_TRUE(s1) << what;
            ASSERT_EQ(s0.nSegments(), 1) << what;
            ASSERT_EQ(s1->nSegments(), 1) << what;
            EXPECT_EQ(s1->Symmetric, s0.Symmetric) << what;
            EXPECT_EQ(s1->Twin, s0.Twin) << what;
            expectNear(s1->ref_point, s0.ref_point, LENGTH, what + " root");
            const LiftingSurfaceSegment& g0 = *s0.segment(0);
            const LiftingSurfaceSegment& g1 = *s1->segment(0);
            EXPECT_NEAR(g1.semi_span, g0.semi_span, LENGTH) << what;
            EXPECT_NEAR(g1.root_chord, g0.root_chord, LENGTH) << what;
            EXPECT_NEAR(g1.root_chord * g1.taper_ratio, g0.root_chord * g0.taper_ratio, LENGTH) << what;
            EXPECT_NEAR(g1.Dihedral, g0.Dihedral, ANGLE) << what;
            EXPECT_NEAR(g1.Sweep, g0.Sweep, ANGLE) << what;
            // The file holds incidences at element centres; the import reads the end elements.
            EXPECT_NEAR(g1.Twist, g0.Twist * (elements - 1) / elements, ANGLE) << what;
            EXPECT_NEAR(g1.root_incidence, g0.root_incidence + g0.Twist / (2.0 * elements), ANGLE) << what;
            // The file names no section: each surface has its kind's default.
            const bool tail = s0.ls_type == "HORIZTAIL" || s0.ls_type == "VERTICALTAIL";
            const auto section = imported.findAirfoil(tail ? sf().default_stab_airfoil() : sf().default_wing_airfoil());
            ASSERT_TRUE(section) << what;
            EXPECT_EQ(g1.root_section, section) << what;
            EXPECT_EQ(g1.tip_section, section) << what;
            expectSameControl(control(s1->inboard_cs), control(s0.inboard_cs), elements, what + " inboard");
            expectSameControl(control(s1->outboard_cs), control(s0.outboard_cs), elements, what + " outboard");
        }

        // The engine stands at its propeller's root.
        ASSERT_EQ(imported.engines.size(), original.engines.size()) << version;
        ASSERT_EQ(imported.propellers.size(), original.propellers.size()) << version;
        for (std::size_t i = 0; i < original.propellers.size(); ++i) {
            const auto& q0 = dynamic_cast<PropellerClass&>(*original.propellers[i]);
            const auto& q1 = dynamic_cast<PropellerClass&>(*imported.propellers[i]);
            expectNear(q1.ref_point, q0.ref_point, LENGTH, version + " propeller");
            EXPECT_NEAR(q1.radius, q0.radius, LENGTH) << version;
            expectNear(dynamic_cast<EngineClass&>(*imported.engines[i]).ref_point, q0.ref_point, LENGTH,
                       version + " engine");
        }

        // Fuselage frames: each where it was (the first lies 5 mm behind the nose, closer than
        // the 0.1-ft spacing, and is not moved); their points on the original frame.
        const auto& f0 = dynamic_cast<FuselageClass&>(*original.Fuselage);
        const auto& f1 = dynamic_cast<FuselageClass&>(*imported.Fuselage);
        ASSERT_EQ(f1.getNFrontStations(), f0.getNFrontStations()) << version;
        for (std::int32_t i = 0; i < f0.getNFrontStations(); ++i) {
            const std::string what = version + " frame " + std::to_string(i);
            const double moved = f1.getFrontStation(i) - f0.getFrontStation(i);
            EXPECT_LT(std::abs(moved), STATION) << what << " moved by " << moved;
            const PointList* ring0 = f0.getFrontStationPoints(i);
            const PointList* ring1 = f1.getFrontStationPoints(i);
            ASSERT_TRUE(ring0 && ring1) << what;
            for (const Point3& pt : *ring1) EXPECT_LT(distanceToHalfFrame(pt, *ring0), LENGTH) << what;
        }

        // Landing gear; its wheel sizes are in the table below. Versions 6 and 5 keep no
        // tyre width: the import takes the tyre's radius.
        const auto& l0 = dynamic_cast<LandingGearClass&>(*original.landing_gear);
        const auto& l1 = dynamic_cast<LandingGearClass&>(*imported.landing_gear);
        EXPECT_EQ(l1.n_wheels, l0.n_wheels) << version;
        EXPECT_EQ(l1.Retractable, l0.Retractable) << version;
        expectNear(l1.ref_point, l0.ref_point, LENGTH, version + " main axle");
        expectNear(l1.nose_pos, l0.nose_pos, LENGTH, version + " nose axle");
        EXPECT_NEAR(l1.Track, l0.Track, LENGTH) << version;
        EXPECT_NEAR(l1.main_width, v.wheelWidthIsRadius ? l0.main_diameter / 2 : l0.main_width, LENGTH) << version;
        EXPECT_NEAR(l1.nose_width, v.wheelWidthIsRadius ? l0.nose_diameter / 2 : l0.nose_width, LENGTH) << version;

        // Cabin and tank are rebuilt from the file's pilot and fuel.
        EXPECT_TRUE(imported.Cabin) << version;
        EXPECT_EQ(imported.fuel_tanks.size(), 1u) << version;
    }
}

// The file knows a Fowler flap by its kind alone: it comes back with the sizing
// factors' extended chord ratio.
TEST_F(RoundTripTest, FowlerFlapComesBackWithTheFactorsChordRatio) {
    for (const auto* traits : {&xplane_export::kAcfVersion7, &xplane_export::kAcfVersion6, &xplane_export::kAcfVersion5}) {
        const std::string version = "version " + std::to_string(traits->version);
        ControlSurfaceClass* flaps = control(surfaceOfType(sizedDefaultDesign(), "AFTWING")->inboard_cs);
        ASSERT_TRUE(flaps);
        flaps->flap_type = 2;
        flaps->extended_chord_ratio = 1.3;
        ASSERT_GT(roundTrip(*traits), 0) << version;
        ControlSurfaceClass* back = control(surfaceOfType(*d, "AFTWING")->inboard_cs);
        ASSERT_TRUE(back) << version;
        EXPECT_EQ(back->flap_type, 2) << version;
        EXPECT_EQ(back->extended_chord_ratio, sf().fowler_flap_chord_ratio()) << version;
    }
}

// Fins come back as the fins they were, each of its height, and a second round trip changes
// nothing the first kept: twin fins (an H tail's, a wing's tip fins, a twin boom's drawn on the
// centre line) once came back as one symmetric fin, which the next export wrote as one fin of
// the two, halving it; a symmetric fin's other half was left out of a version 7 file.
TEST_F(RoundTripTest, FinsComeBackAsTheirFinsRoundTripAfterRoundTrip) {
    const struct {
        const char* what;
        const char* empennage;
        bool twin, symmetric;   // set on the wizard's fin; false, false keeps it as laid out
        double dihedral;        // degrees; 0 keeps the laid-out fin's
        bool twinAfter;         // two upright halves in one place come back as twin fins
    } fins[] = {
        {"an H tail's fins", "H Tail", false, false, 0, true},
        {"a wing's tip fins", "Wing Tip Vertical Tails", false, false, 0, true},
        {"twin fins on the centre line", "Conventional", true, false, 0, true},
        {"one fin", "Conventional", false, false, 0, false},
        {"a symmetric upright fin", "Conventional", false, true, 0, true},
        {"a symmetric fin leaning out", "Conventional", false, true, 60, false},
    };
    for (const auto& f : fins)
    for (const auto* traits : {&xplane_export::kAcfVersion7, &xplane_export::kAcfVersion6, &xplane_export::kAcfVersion5}) {
        const std::string version = std::string(f.what) + ", version " + std::to_string(traits->version);
        DesignParameters p = sizing_test::wizardDefaults();
        p.Empennage = f.empennage;
        layOut(p);
        LiftingSurfaceClass* laidOut = surfaceOfType(*d, "VERTICALTAIL");
        ASSERT_TRUE(laidOut) << version;
        if (f.twin || f.symmetric) laidOut->setOptions(f.symmetric, f.twin);
        if (f.dihedral != 0) laidOut->segment(0)->Dihedral = f.dihedral * PI / 180;
        laidOut->update();
        const struct {
            bool paired;
            double semi_span, ref_area, y, dihedral;
        } fin0{laidOut->Symmetric || laidOut->Twin, laidOut->semi_span, laidOut->ref_area, laidOut->ref_point.y,
               laidOut->mean_dihedral};
        double finWeight1 = 0;
        for (int trip = 1; trip <= 2; ++trip) {
            const std::string what = version + ", round trip " + std::to_string(trip);
            ASSERT_GT(roundTrip(*traits), 0) << what;
            const LiftingSurfaceClass* fin = surfaceOfType(*d, "VERTICALTAIL");
            ASSERT_TRUE(fin) << what;
            EXPECT_EQ(fin->Twin, f.twinAfter) << what;
            EXPECT_EQ(fin->Symmetric, fin0.paired && !f.twinAfter) << what;
            EXPECT_NEAR(fin->semi_span, fin0.semi_span, LENGTH) << what;
            EXPECT_NEAR(fin->ref_area, fin0.ref_area, LENGTH) << what;
            EXPECT_NEAR(std::abs(fin->ref_point.y), std::abs(fin0.y), LENGTH) << what;
            EXPECT_NEAR(fin->mean_dihedral, fin0.dihedral, ANGLE) << what;
            // The second import weighs the fin as the first did (a fin of half the area once weighed less).
            if (trip == 1) finWeight1 = fin->Weight("", "");
            else EXPECT_NEAR(fin->Weight("", ""), finWeight1, 1e-6 * finWeight1) << what;
        }
    }
}

// The file keeps no cruise speed for a jet: the import takes three times the stall speed.
TEST_F(RoundTripTest, JetCruisesAtThreeTimesItsStallSpeed) {
    for (const auto* traits : {&xplane_export::kAcfVersion7, &xplane_export::kAcfVersion6, &xplane_export::kAcfVersion5}) {
        const std::string version = "version " + std::to_string(traits->version);
        DesignParameters p = sizing_test::wizardDefaults();
        p.EngineType = "TurboJet";
        layOut(p);
        const double stall = d->params.StallSpeed;
        ASSERT_GT(roundTrip(*traits), 0) << version;
        EXPECT_EQ(d->params.EngineType, "TurboJet") << version;
        EXPECT_NEAR(d->params.CruiseSpeed, 3 * stall, 3e-4) << version;
    }
}

}  // namespace

namespace {

/// One number of a design before and after the round trip.
struct Quantity {
    const char* name;
    std::function<double(const drawing&)> value;
};

double cabinOf(const drawing& d, double (*member)(const CabinClass&)) {
    return member(dynamic_cast<const CabinClass&>(*d.Cabin));
}

}  // namespace

// The payload and weights of one exported design, version by version: what the record
// carries and the import reads comes back within the record's single precision; what the
// import builds by its own rule (one seat, one occupant of the factors' weight, no cabin
// cargo, the cargo requirement from the record's masses) comes back as that rule gives it.
TEST_F(RoundTripTest, PayloadAndWeightsThroughEachVersion) {
    const Quantity stall{"stall speed", [](const drawing& d) { return d.params.StallSpeed; }};
    const Quantity cruise{"cruise speed", [](const drawing& d) { return d.params.CruiseSpeed; }};
    const Quantity designGross{"design gross weight", [](const drawing& d) { return d.params.GrossWeight; }};
    const Quantity fuel{"fuel", [](const drawing& d) { return analysis::weight_fuel(d); }};
    const Quantity power{"engine power", [](const drawing& d) {
        return dynamic_cast<const EngineClass&>(*d.engines.at(0)).engine->max_power_thrust;
    }};
    const Quantity seats{"seats", [](const drawing& d) { return cabinOf(d, [](const CabinClass& c) { return double(c.seats); }); }};
    const Quantity occupants{"crew and passengers", [](const drawing& d) {
        return cabinOf(d, [](const CabinClass& c) { return c.weight_passengers(); });
    }};
    const Quantity cabinCargo{"cargo", [](const drawing& d) { return analysis::Cargo(d); }};
    const Quantity cargoRequirement{"cargo requirement", [](const drawing& d) { return d.params.Cargo; }};
    const Quantity cabinWidth{"cabin width", [](const drawing& d) { return cabinOf(d, [](const CabinClass& c) { return c.Width; }); }};
    const Quantity climb{"climb requirement", [](const drawing& d) { return d.params.MaxROC; }};
    const Quantity range{"range requirement", [](const drawing& d) { return d.params.Range; }};

    struct Row {
        const Quantity& quantity;
        double expected;   // from the original design
        double tolerance;
    };
    const SizingFactorsList& f = sf();
    for (const auto* traits : {&xplane_export::kAcfVersion7, &xplane_export::kAcfVersion6, &xplane_export::kAcfVersion5}) {
        const std::string version = "version " + std::to_string(traits->version);
        drawing& original = sizedDefaultDesign();
        original.params.Designer = "A. Designer";
        ASSERT_GT(seats.value(original), 1.0) << version;
        ASSERT_GT(analysis::Cargo(original), 1.0) << version;
        // The record's masses: the cargo requirement is what is left of the useful load
        // after the fuel and one occupant of 180 lb.
        const double m_max = original.params.FixedGrossWeight ? original.params.GrossWeight : analysis::gross_weight(original);
        const double useful = m_max - analysis::empty_weight(original);
        const Row rows[] = {
            // Carried and read back.
            {stall, stall.value(original), 1e-4},
            {cruise, cruise.value(original), 1e-4},
            {designGross, m_max, 1e-3},
            {fuel, fuel.value(original), 1e-3},
            {power, power.value(original), 0.1},   // W, of about 130 kW
            // Built by the import's own rule.
            {seats, 1.0, 0.0},
            {occupants, f.passenger_weight(), 1e-9},
            {cabinCargo, 0.0, 0.0},
            {cargoRequirement, useful - fuel.value(original) - 180 * LB, 1e-3},
            // One seat: the seat and a wall gap on each side, as the seat is read back.
            {cabinWidth, f.seat_width() + 2 * f.seat_wall_sep(), 1e-9},
            // The record has no climb rate or range.
            {climb, 0.0, 0.0},
            {range, 500 * 1852.0, 1e-6},
        };
        ASSERT_GT(roundTrip(*traits), 0) << version;
        for (const Row& row : rows)
            EXPECT_NEAR(row.quantity.value(*d), row.expected, row.tolerance) << version << " " << row.quantity.name;
        EXPECT_EQ(d->params.Designer, traits->version >= 6 ? "A. Designer" : "") << version;
    }
}

namespace {

const EngineRecord& engineRecord(const drawing& d, std::size_t i) {
    return *dynamic_cast<const EngineClass&>(*d.engines.at(i)).engine;
}

/// Pitch of the design's i-th propeller; 0 for a design with fewer.
double pitchOf(const drawing& d, std::size_t i) {
    return i < d.propellers.size() ? dynamic_cast<const PropellerClass&>(*d.propellers[i]).Pitch : 0.0;
}

const LandingGearClass& gearOf(const drawing& d) { return dynamic_cast<const LandingGearClass&>(*d.landing_gear); }

const LiftingSurfaceClass& mainWing(const drawing& d) {
    for (const auto& w : d.wings)
        if (auto* s = LiftingSurfaceComponent::surfaceOf(w.get()); s && s->ls_type == "AFTWING") return *s;
    throw std::logic_error("the design has no main wing");
}

const ControlSurfaceClass& flapsOf(const drawing& d) {
    return dynamic_cast<const ControlSurfaceClass&>(*mainWing(d).inboard_cs);
}

}  // namespace

// What the record carries comes back as it left, version by version, on the sized default
// design and on a twin with a T tail, retractable gear and a catalogue engine.
TEST_F(RoundTripTest, CarriedQuantitiesComeBackOnTheDefaultDesignAndATwin) {
    const Quantity mainDiameter{"main wheel diameter", [](const drawing& d) { return gearOf(d).main_diameter; }};
    const Quantity noseDiameter{"nose wheel diameter", [](const drawing& d) { return gearOf(d).nose_diameter; }};
    const Quantity mainRolling{"main wheel rolling radius", [](const drawing& d) { return gearOf(d).main_rradius; }};
    const Quantity noseRolling{"nose wheel rolling radius", [](const drawing& d) { return gearOf(d).nose_rradius; }};
    const Quantity mainWidth{"main wheel width", [](const drawing& d) { return gearOf(d).main_width; }};
    const Quantity noseWidth{"nose wheel width", [](const drawing& d) { return gearOf(d).nose_width; }};
    const Quantity pitch1{"propeller 1 pitch", [](const drawing& d) { return pitchOf(d, 0); }};
    const Quantity pitch2{"propeller 2 pitch", [](const drawing& d) { return pitchOf(d, 1); }};
    const Quantity engineMass{"engine dry weight", [](const drawing& d) { return engineRecord(d, 0).dry_weight; }};
    const Quantity engineWeight{"installed engine weight", [](const drawing& d) {
        return dynamic_cast<const EngineClass&>(*d.engines.at(0)).installed_weight;
    }};
    const Quantity cutout{"wing's fuselage cutout", [](const drawing& d) { return mainWing(d).cutout; }};
    const Quantity flapInboard{"flap inboard edge", [](const drawing& d) { return flapsOf(d).inboard_edge; }};
    const Quantity flapOutboard{"flap outboard edge", [](const drawing& d) {
        return flapsOf(d).inboard_edge + flapsOf(d).Span;
    }};
    const Quantity flapChord{"flap chord", [](const drawing& d) { return flapsOf(d).mean_chord; }};

    struct Row {
        std::vector<int> versions;
        const Quantity& quantity;
        double tolerance;
    };
    // Lengths and masses in single precision; control edges on whole elements of the part,
    // half an element at most: tenths, eighths in version 5.
    const Row rows[] = {
        {{7, 6, 5}, mainDiameter, 1e-5},
        {{7, 6, 5}, noseDiameter, 1e-5},
        {{7, 6, 5}, mainRolling, 1e-5},
        {{7, 6, 5}, noseRolling, 1e-5},
        {{7}, mainWidth, 1e-5},
        {{7}, noseWidth, 1e-5},
        {{7, 6, 5}, pitch1, 1e-5},
        {{7, 6, 5}, pitch2, 1e-5},
        {{7}, engineMass, 1e-4},
        {{7}, engineWeight, 1e-4},
        {{7, 6, 5}, cutout, 1e-5},
        {{7, 6}, flapInboard, 0.05 + 1e-9},
        {{7, 6}, flapOutboard, 0.05 + 1e-9},
        {{5}, flapInboard, 0.0625 + 1e-9},
        {{5}, flapOutboard, 0.0625 + 1e-9},
        {{7, 6, 5}, flapChord, 1e-6},
    };
    struct Design {
        const char* name;
        std::function<void(DesignParameters&)> change;
    };
    const Design designs[] = {
        {"default design", [](DesignParameters&) {}},
        {"twin", [](DesignParameters& p) {
             p.EngineConfiguration = "Side-by-Side Twin - Tractor";
             p.Empennage = "T Tail";
             p.Retractable = true;
             p.EngineSelect = "Lycoming O-360-A1A";
         }},
    };
    for (const Design& design : designs)
        for (const auto* traits : {&xplane_export::kAcfVersion7, &xplane_export::kAcfVersion6, &xplane_export::kAcfVersion5}) {
            const std::string what = std::string(design.name) + ", version " + std::to_string(traits->version);
            DesignParameters p = sizing_test::wizardDefaults();
            design.change(p);
            layOut(p);
            drawing& original = *d;
            ASSERT_GT(roundTrip(*traits), 0) << what;
            // The record's gear flag is the sizing's requirement as well as the gear's.
            EXPECT_EQ(d->params.Retractable, p.Retractable) << what;
            for (const Row& row : rows) {
                if (std::ranges::find(row.versions, traits->version) == row.versions.end()) continue;
                EXPECT_NEAR(row.quantity.value(*d), row.quantity.value(original), row.tolerance)
                    << what << ": " << row.quantity.name;
            }
        }
}
