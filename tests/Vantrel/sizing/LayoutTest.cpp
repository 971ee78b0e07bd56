// The automatic layout over the engine, wing and tail configurations: what is made,
// in which order, where it stands and which control surfaces it carries.
#include "LayoutFixture.h"

#include "sizing/LayoutAirplane.h"

#include <cmath>
#include <numbers>

using namespace sizing_test;

namespace {

constexpr double DEG = std::numbers::pi / 180.0;

class Layout : public LayoutFixture {};

DesignParameters withEngines(const std::string& configuration, const std::string& type) {
    DesignParameters p = wizardDefaults();
    p.EngineConfiguration = configuration;
    p.EngineType = type;
    if (type == "None") p.EngineSelect = "None";
    return p;
}

TEST_F(Layout, EachEngineConfigurationMakesItsEnginesPropellersAndNacelles) {
    struct Case {
        const char* configuration;
        const char* type;
        std::vector<std::string> installations;
        std::size_t propellers, nacelles;
    };
    const Case cases[] = {
        {"Tractor", "Piston", {"Tractor"}, 1, 0},
        {"Pusher", "Piston", {"Pusher"}, 1, 0},
        {"Side-by-Side Twin - Tractor", "Piston", {"Tractor", "Tractor"}, 2, 2},
        {"Side-by-Side Twin - Pusher", "TurboProp", {"Pusher", "Pusher"}, 2, 2},
        {"Push-Pull Twin", "Diesel", {"Tractor", "Pusher"}, 2, 0},
        {"Single - in Tail", "TurboJet", {"Tractor"}, 0, 0},
        {"Twin - Wing Nacelles", "TurboJet", {"Tractor", "Tractor"}, 0, 2},
        {"None", "None", {}, 0, 0},
    };
    for (const Case& c : cases) {
        layOut(withEngines(c.configuration, c.type));
        ASSERT_EQ(d->engines.size(), c.installations.size()) << c.configuration;
        for (std::size_t i = 0; i < c.installations.size(); ++i)
            EXPECT_EQ(engine(i).installation, c.installations[i]) << c.configuration << " engine " << i;
        EXPECT_EQ(d->propellers.size(), c.propellers) << c.configuration;
        EXPECT_EQ(d->nacelles.size(), c.nacelles) << c.configuration;
        // Each propeller and nacelle belongs to the engine of the same place in its collection.
        for (std::size_t i = 0; i < d->propellers.size(); ++i)
            EXPECT_EQ(propeller(i).myengine, &engine(i)) << c.configuration;
        for (std::size_t i = 0; i < d->nacelles.size(); ++i)
            EXPECT_EQ(nacelle(i).myengine(), &engine(i)) << c.configuration;
    }
}

TEST_F(Layout, NoseAndPusherEnginesOfAPushPullTwin) {
    const SizingResults r = layOut(withEngines("Push-Pull Twin", "Piston"));
    const double L = r.engine_rec->Length;
    const Point3 nose = engine(0).ref_point;
    EXPECT_EQ(nose.x, 0.0);
    EXPECT_EQ(nose.z, 0.0);
    EXPECT_EQ(propeller(0).ref_point.x, 0.0);
    EXPECT_NEAR(fuselage().ref_point().x, 2 * INCH, 1e-12);   // the fuselage clears the propeller
    // The cabin starts an engine and the firewall clearance aft of the hub, under the sight line.
    const Point3 cab = cabin().ref_point;
    EXPECT_NEAR(cab.x, L + 9 * INCH, 1e-12);
    const double eye_x = cab.x + 50 * INCH - 5 * INCH;
    const double eye_z = eye_x * std::tan(11 * DEG) + engine(0).getEngineTop();
    EXPECT_NEAR(cab.z, eye_z - 32.5 * INCH - 8 * INCH + r.cabin_height / 2.0, 1e-9);
    // The pusher sits behind the cabin; its propeller hangs behind the fuselage's tail.
    EXPECT_NEAR(engine(1).ref_point.x, cab.x + r.cabin_length + 9 * INCH + L, 1e-9);
    EXPECT_NEAR(engine(1).ref_point.z, cab.z, 1e-12);
    const Point3 tail = fuselage().tail_pos();
    EXPECT_NEAR(propeller(1).ref_point.x, tail.x + 2 * INCH, 1e-12);
    EXPECT_NEAR(propeller(1).ref_point.z, tail.z, 1e-12);
    // The cargo item: mid baggage space, 15 % of the cabin height above its floor.
    ASSERT_EQ(d->equipment.size(), 1u);
    auto& cargo = dynamic_cast<EquipmentClass&>(*d->equipment[0]);
    EXPECT_EQ(cargo.Name, "Cargo");
    EXPECT_FALSE(cargo.isFixed());
    EXPECT_NEAR(cargo.ref.x, cab.x + r.cabin_length - 0.305, 1e-12);
    EXPECT_NEAR(cargo.ref.z, cab.z - 0.35 * r.cabin_height, 1e-12);
}

TEST_F(Layout, ATailJetAndAnUnpoweredDesignStartTheFuselageAtTheOrigin) {
    DesignParameters p = withEngines("Single - in Tail", "TurboJet");
    const SizingResults jet = layOut(p);
    EXPECT_NEAR(engine(0).ref_point.x, jet.fuselage_length - jet.engine_rec->Length, 1e-12);
    EXPECT_EQ(engine(0).ref_point.z, 0.0);
    EXPECT_EQ(fuselage().ref_point().x, 0.0);
    // Without a nose engine the sight line passes through the origin; the cabin never sinks below it.
    const Point3 cab = cabin().ref_point;
    EXPECT_NEAR(cab.x, 0.55 * jet.cabin_height, 1e-12);
    const double eye_x = cab.x + 45 * INCH;
    EXPECT_NEAR(cab.z, std::max(0.0, eye_x * std::tan(11 * DEG) - 40.5 * INCH + jet.cabin_height / 2.0), 1e-12);

    // An empty cabin takes the fuselage's extent when the views are read back, so it is
    // looked at straight after the layout.
    p = withEngines("None", "None");
    p.NumberPassengers = 0;
    p.Cargo = 100.0;
    newDesign();
    d->params = p;
    SizingResults glider = Sizing::sizeRequirements(p, 1.225, catalogue(), sf());
    Sizing::layoutAirplane(*d, p, glider, sf());
    EXPECT_TRUE(d->engines.empty());
    EXPECT_TRUE(d->fuel_tanks.empty());   // no fuel, no tank
    EXPECT_NEAR(cabin().ref_point.x, 0.5 * glider.cabin_length, 1e-12);
    EXPECT_NEAR(glider.cabin_length, 0.25 * glider.fuselage_length, 1e-12);
}

TEST_F(Layout, WingEnginesStandOutboardOfTheFuselageInPairs) {
    for (const char* configuration : {"Side-by-Side Twin - Tractor", "Side-by-Side Twin - Pusher"}) {
        const SizingResults r = layOut(withEngines(configuration, "Piston"));
        const bool tractor = std::string(configuration).ends_with("Tractor");
        const LiftingSurfaceClass& wing = surface(0);
        const EngineRecord& rec = *r.engine_rec;
        const Point3 first = engine(0).ref_point;
        const Point3 second = engine(1).ref_point;
        EXPECT_GT(first.y, 0.0) << configuration;
        EXPECT_EQ(second.y, -first.y) << configuration;
        EXPECT_EQ(second.x, first.x) << configuration;
        EXPECT_NEAR(first.y, fuselage().max_width() / 2 + r.prop_diameter / 2 + 9 * INCH, 1e-12) << configuration;
        EXPECT_NEAR(first.z, first.y * std::tan(wing.mean_dihedral) + wing.ref_point.z, 1e-12) << configuration;
        const double c = wing.root_chord;
        const double expected_x = tractor ? wing.ref_point.x - c / 4 - rec.Length - 4 * INCH
                                          : wing.ref_point.x + 3 * c / 4 + rec.Length + 4 * INCH;
        EXPECT_NEAR(first.x, expected_x, 1e-12) << configuration;
        // Nacelles: the larger of 2.5 engine heights or widths and 1.25 lengths; a pusher's is 0.66 of that.
        const double full = std::max(std::max(rec.Height, rec.Width) * 2.5, 1.25 * rec.Length);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_NEAR(nacelle(i).Length(), tractor ? full : 0.66 * full, 1e-9) << configuration;
            const double front = tractor ? first.x + 2 * INCH : first.x - 0.66 * full - 2 * INCH;
            EXPECT_NEAR(nacelle(i).ref_point().x, front, 1e-9) << configuration;
        }
        EXPECT_NEAR(propeller(1).ref_point.y, -propeller(0).ref_point.y, 1e-12) << configuration;
    }
}

TEST_F(Layout, WingJetsTakeThreeEngineWidthsAsTheirDiameter) {
    const SizingResults r = layOut(withEngines("Twin - Wing Nacelles", "TurboJet"));
    const EngineRecord& rec = *r.engine_rec;
    EXPECT_NEAR(r.prop_diameter, 3 * rec.Width, 1e-12);
    const LiftingSurfaceClass& wing = surface(0);
    const Point3 first = engine(0).ref_point;
    EXPECT_NEAR(first.x, wing.ref_point.x - 0.25 * wing.root_chord - 2 * rec.Width, 1e-12);
    EXPECT_NEAR(first.y, fuselage().max_width() / 2 + 0.2 * wing.semi_span, 1e-12);
    EXPECT_NEAR(first.z, first.y * std::tan(wing.mean_dihedral) + wing.ref_point.z - rec.Width, 1e-12);
    EXPECT_NEAR(nacelle(0).ref_point().x, first.x, 1e-12);   // the nacelle starts at the engine
    EXPECT_NEAR(nacelle(1).ref_point().y, -first.y, 1e-12);
}

// One row of the control-surface tables; the outboard end stays where the row puts it.
struct Row {
    std::int32_t type;
    double outboard_end, chord, coupling;
    bool cpc;
    std::int16_t flap_type;
    double extension;
};

void expectRow(const IControlSurface* slot, const Row& row, const std::string& where) {
    const auto* cs = dynamic_cast<const ControlSurfaceClass*>(slot);
    ASSERT_NE(cs, nullptr) << where;
    EXPECT_EQ(cs->cs_type(), row.type) << where;
    EXPECT_NEAR(cs->inboard_edge + cs->Span, row.outboard_end, 1e-12) << where;
    EXPECT_NEAR(cs->mean_chord, row.chord, 1e-12) << where;
    EXPECT_EQ(cs->Coupling(), row.coupling) << where;
    EXPECT_EQ(cs->constant_percent_chord, row.cpc) << where;
    EXPECT_EQ(cs->flap_type, row.flap_type) << where;
    EXPECT_EQ(cs->extended_chord_ratio, row.extension) << where;
}

const Row ailerons{1, 0.95, 0.25, 1.0, true, 1, 1.0};
const Row elevons{8, 0.95, 0.25, -1.0, true, 1, 1.0};
const Row wingElevator{3, 0.5, 0.25, -1.0, true, 1, 1.0};
const Row tailElevator{3, 0.95, 0.4, -1.0, false, 1, 1.0};
const Row canardElevator{3, 0.95, 0.4, 1.0, false, 1, 1.0};
const Row rudder{2, 0.95, 0.4, 1.0, true, 1, 1.0};
Row flaps(std::int16_t type, double extension) { return {4, 0.5, 0.25, 1.0, true, type, extension}; }

TEST_F(Layout, WingConfigurationsMakeTheirSurfacesInSaveOrder) {
    struct Case {
        const char* wings;
        const char* empennage;
        std::int16_t flap_type;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"Monoplane", "Conventional", 2, {"Main Wing", "Horizontal Stabilizer", "Vertical Stabilizer"}},
        {"Biplane", "Conventional", 3, {"Upper Wing", "Lower Wing", "Horizontal Stabilizer", "Vertical Stabilizer"}},
        {"Canard", "Vertical Tail Only", 1, {"Main Wing", "Canard", "Vertical Stabilizer"}},
        {"Canard", "Conventional", 1, {"Main Wing", "Canard", "Horizontal Stabilizer", "Vertical Stabilizer"}},
        {"FlyingWing", "Vertical Tail Only", 1, {"Main Wing", "Vertical Stabilizer"}},
        {"Monoplane", "Vertical Tail Only", 1, {"Main Wing", "Vertical Stabilizer"}},
        {"Biplane", "V Tail", 0, {"Upper Wing", "Lower Wing", "Horizontal Stabilizer"}},
    };
    for (const Case& c : cases) {
        DesignParameters p = wizardDefaults();
        p.WingConfiguration = c.wings;
        p.Empennage = c.empennage;
        p.FlapType = c.flap_type;
        const std::string label = std::string(c.wings) + ", " + c.empennage;
        layOut(p);
        ASSERT_EQ(d->wings.size(), c.names.size()) << label;
        for (std::size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(surface(i).ls_name, c.names[i]) << label;

        const bool tail = p.hasHorizontalTail();
        const std::string config = c.wings;
        const std::size_t mains = config == "Biplane" ? 2 : 1;
        for (std::size_t i = 0; i < mains; ++i) {
            LiftingSurfaceClass& w = surface(i);
            EXPECT_EQ(w.ls_type, "AFTWING") << label;
            expectRow(w.outboard_cs.get(), config == "FlyingWing" ? elevons : ailerons, label + " outboard");
            if (config == "FlyingWing" || config == "Canard") EXPECT_EQ(w.inboard_cs, nullptr) << label;
            else if (!tail) expectRow(w.inboard_cs.get(), wingElevator, label + " wing elevator");
            else if (c.flap_type == 0) EXPECT_EQ(w.inboard_cs, nullptr) << label;
            else expectRow(w.inboard_cs.get(), flaps(c.flap_type, c.flap_type == 2 ? 1.1 : 1.0), label + " flaps");
        }
        // Only the first wing holds the tank; a biplane's planes share x and y.
        ASSERT_EQ(d->fuel_tanks.size(), 1u) << label;
        EXPECT_EQ(surface(0).fuel_tank, d->fuel_tanks[0].get()) << label;
        if (mains == 2) {
            EXPECT_EQ(surface(1).fuel_tank, nullptr) << label;
            EXPECT_EQ(surface(0).ref_point.x, surface(1).ref_point.x) << label;
            EXPECT_NEAR(surface(0).ref_point.z, fuselage().getTop(surface(0).ref_point.x), 1e-12) << label;
            EXPECT_NEAR(surface(1).ref_point.z, fuselage().getBottom(surface(1).ref_point.x), 1e-12) << label;
            EXPECT_EQ(surface(0).other_ls, &surface(1)) << label;
        }
        if (config == "Canard") {
            LiftingSurfaceClass& canard = surface(1);
            EXPECT_EQ(canard.ls_type, "FORWARDWING") << label;
            EXPECT_NEAR(canard.ref_point.x, fuselage().ref_point().x + 0.1 * fuselage().Length(), 1e-9) << label;
            if (tail) EXPECT_EQ(canard.inboard_cs, nullptr) << label;
            else expectRow(canard.inboard_cs.get(), canardElevator, label + " canard elevator");
            // The main wing of a tractor canard stands at 0.48 of the fuselage length.
            EXPECT_NEAR(surface(0).ref_point.x, fuselage().ref_point().x + 0.48 * fuselage().Length(), 1e-9) << label;
        }
        for (std::size_t i = mains; i < d->wings.size(); ++i) {
            LiftingSurfaceClass& s = surface(i);
            if (s.ls_type == "HORIZTAIL") expectRow(s.inboard_cs.get(), tailElevator, label + " tail elevator");
            if (s.ls_type == "VERTICALTAIL") expectRow(s.inboard_cs.get(), rudder, label + " rudder");
        }
    }
}

TEST_F(Layout, WingPlacementSetsTheHeightAgainstTheFuselage) {
    for (const char* placement : {"High Wing", "Mid Wing", "Low Wing"}) {
        DesignParameters p = wizardDefaults();
        p.AftWingPlacement = placement;
        const SizingResults r = layOut(p);
        const LiftingSurfaceClass& wing = surface(0);
        const double x = wing.ref_point.x;
        EXPECT_NEAR(x, fuselage().ref_point().x + 0.27 * r.fuselage_length, 1e-12);
        const double top = fuselage().getTop(x), bottom = fuselage().getBottom(x);
        const double expected = placement[0] == 'H' ? top : placement[0] == 'L' ? bottom : (top + bottom) / 2;
        EXPECT_NEAR(wing.ref_point.z, expected, 1e-12) << placement;
        EXPECT_NEAR(wing.Span, r.aft_wing_span, 1e-9) << placement;
        EXPECT_NEAR(wing.ref_area, r.aft_wing_area, 1e-9) << placement;
    }
}

TEST_F(Layout, TheWingStaysThreeQuartersOfItsRootChordAheadOfTheFuselagesEnd) {
    DesignParameters p = wizardDefaults();
    p.WingConfiguration = "Canard";
    p.EngineConfiguration = "Pusher";   // the canard pusher's wing would stand at 0.8 of the length
    for (const double length : {3.0, 8.0}) {
        p.FixedFusLength = true;
        p.FusLength = length;
        const SizingResults r = layOut(p);
        const double root_chord = 2 * r.aft_wing_chord / 1.75;
        const double limit = fuselage().ref_point().x + length - 0.75 * root_chord;
        const double station = fuselage().ref_point().x + 0.8 * length;
        EXPECT_NEAR(surface(0).ref_point.x, std::min(station, limit), 1e-12) << length;
        EXPECT_EQ(station > limit, length == 3.0) << length;   // the short fuselage holds the wing forward
    }
}

TEST_F(Layout, CargoAbove1e8KgBecomesAnItem) {
    for (const double cargo : {1e-8, 1.1e-8}) {
        DesignParameters p = wizardDefaults();
        p.Cargo = cargo;
        layOut(p);
        EXPECT_EQ(d->equipment.size(), cargo > 1e-8 ? 1u : 0u) << cargo;
    }
}

// A cabin of n seats across is n seats of 20 in, n - 1 gaps of 2 in and a 1-in gap at
// each wall wide; the fuselage, 1 in of wall on each side, holds it after the layout has
// read the drawn seats back.
TEST_F(Layout, TheFuselageHoldsTheCabinForEachSeatsAcross) {
    for (const int across : {1, 2, 3}) {
        DesignParameters p = wizardDefaults();
        p.Seating = across;
        p.NumberPassengers = 2 * across;
        layOut(p);
        const double cabinWidth = (20.0 * across + 2.0 * (across - 1) + 2.0) * INCH;
        EXPECT_EQ(cabin().seats_across, across);
        EXPECT_NEAR(cabin().Width, cabinWidth, 1e-9) << across;
        EXPECT_GE(fuselage().max_width() + 1e-9, cabin().Width + 2.0 * INCH) << across;
    }
}

TEST_F(Layout, EmpennagesPlaceTheirTails) {
    struct Case {
        const char* empennage;
        bool horizontal, vertical, twin;
    };
    const Case cases[] = {
        {"Conventional", true, true, false},        {"T Tail", true, true, false},
        {"V Tail", true, false, false},             {"H Tail", true, true, true},
        {"Vertical Tail Only", false, true, false}, {"Wing Tip Vertical Tails", false, true, true},
    };
    for (const Case& c : cases) {
        DesignParameters p = wizardDefaults();
        p.Empennage = c.empennage;
        const SizingResults r = layOut(p);
        LiftingSurfaceClass* ht = nullptr;
        LiftingSurfaceClass* vt = nullptr;
        for (std::size_t i = 0; i < d->wings.size(); ++i) {
            if (surface(i).ls_type == "HORIZTAIL") ht = &surface(i);
            if (surface(i).ls_type == "VERTICALTAIL") vt = &surface(i);
        }
        ASSERT_EQ(ht != nullptr, c.horizontal) << c.empennage;
        ASSERT_EQ(vt != nullptr, c.vertical) << c.empennage;
        const double end = fuselage().ref_point().x + r.fuselage_length;
        if (ht) {
            const double x = end - 0.75 * 2 * r.ht_wing_chord / 1.75;
            EXPECT_NEAR(ht->ref_point.x, x, 1e-12) << c.empennage;
            const double mid = (fuselage().getTop(x) + fuselage().getBottom(x)) / 2;
            EXPECT_NEAR(ht->ref_point.z, mid + (c.empennage == std::string("T Tail") ? r.vt_wing_span : 0.0), 1e-12)
                << c.empennage;
            EXPECT_NEAR(ht->mean_dihedral, r.ht_dihedral, 1e-9) << c.empennage;
            EXPECT_NEAR(ht->ref_area, r.ht_wing_area, 1e-9) << c.empennage;
        }
        if (!vt) continue;
        EXPECT_EQ(vt->Twin, c.twin) << c.empennage;
        if (!c.twin) {
            EXPECT_NEAR(vt->ref_point.x, end - 0.75 * 2 * r.vt_wing_chord / 1.75, 1e-12) << c.empennage;
            EXPECT_NEAR(vt->ref_area, r.vt_wing_area, 1e-9) << c.empennage;
            continue;
        }
        // A pair of fins at the tips of the horizontal tail or of the wing, each of vt_wing_area.
        const LiftingSurfaceClass& carrier = c.horizontal ? *ht : surface(0);
        const Point3 tip = carrier.getPoint(1.0, 0.25, 0.0);
        EXPECT_NEAR(vt->ref_point.x, tip.x, 1e-12) << c.empennage;
        EXPECT_NEAR(vt->ref_point.y, tip.y, 1e-12) << c.empennage;
        EXPECT_NEAR(vt->ref_area, 2 * r.vt_wing_area, 1e-9) << c.empennage;
    }
}

// The wheels keep the lowest propeller tip 9 in off the ground and the fuselage a foot
// plus two thirds of a wheel above it, whichever needs the taller gear.
TEST_F(Layout, GearHeightFollowsTheLargerClearance) {
    struct Case {
        const char* configuration;
        const char* type;
        double cg_fraction;   // the tractor family's 0.27, the pusher family's 0.34
    };
    const Case cases[] = {{"Tractor", "Piston", 0.27}, {"Side-by-Side Twin - Tractor", "Piston", 0.27},
                          {"Single - in Tail", "TurboJet", 0.34}, {"None", "None", 0.27}};
    for (const auto& [configuration, type, cg_fraction] : cases) {
        const SizingResults r = layOut(withEngines(configuration, type));
        double lowest_hub = 0.0;
        for (std::size_t i = 0; i < d->propellers.size(); ++i)
            lowest_hub = std::min(lowest_hub, engine(i).ref_point.z);
        const double cg_x = fuselage().ref_point().x + cg_fraction * r.fuselage_length;
        const double bottom = fuselage().getBottom(cg_x);
        const double by_propeller = -lowest_hub + r.prop_diameter / 2 + 9 * INCH;
        // The layout sets the fuselage up at height 0 (reading the views back may move its reference).
        const double by_fuselage = 0.0 - (bottom - 0.3048 - 0.667 * r.main_wheel_diameter);
        const double height = gear().main_rradius - gear().ref_point.z;
        EXPECT_NEAR(height, std::max(by_propeller, by_fuselage), 1e-12) << configuration;
        EXPECT_EQ(gear().main_diameter, r.main_wheel_diameter) << configuration;
        if (!r.prop && !std::string(configuration).starts_with("Side")) {
            EXPECT_EQ(r.prop_diameter, 0.0) << configuration;   // a fresh run: no earlier design's propeller
        }
    }
}

}  // namespace
