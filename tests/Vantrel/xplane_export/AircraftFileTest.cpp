// The three versions written from one design: heads and sizes, what each version's
// traits name, and field values worked out by hand and read back by the second reader.

#include "ExportFixture.h"

#include "analysis/WeightAndBalance.h"

#include "control_surfaces/ControlSurfaceClass.h"
#include "gear_cabin/LandingGearClass.h"
#include "propulsion/EngineClass.h"
#include "propulsion/EngineRecord.h"
#include "propulsion/PropellerClass.h"
#include "xplane_export/PartWriters.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <tuple>

using namespace export_test;
using xplane_export::AcfTraits;
using xplane_export::kAcfVersion5;
using xplane_export::kAcfVersion6;
using xplane_export::kAcfVersion7;

namespace {

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class AircraftFileTest : public ExportFixture {
protected:
    EngineClass& engine() { return *engineOf(d->engines.at(0).get()); }
    PropellerClass& propeller() { return *engine().myPropeller(); }
    LandingGearClass& gear() { return *dynamic_cast<LandingGearClass*>(d->landing_gear.get()); }
    /// A control surface on a surface's outboard slot.
    ControlSurfaceClass& addControl(LiftingSurfaceClass& ls, const char* type, double inboard, double span,
                                    std::int16_t flap_type = 1, double ratio = 1.0) {
        auto cs = std::make_unique<ControlSurfaceClass>();
        cs->initialize(ls, type, span, inboard, 0.3, 1.0, true, false, flap_type, ratio);
        ControlSurfaceClass& made = *cs;
        ls.outboard_cs = std::move(cs);
        ls.inboard_cs.reset();
        return made;
    }
};

TEST_F(AircraftFileTest, EachVersionHasItsHeadSizeAndHeader) {
    struct Case {
        const AcfTraits& traits;
        std::size_t size;
        std::string head;
        std::vector<std::string> fields, values;
    };
    const Case cases[] = {
        {kAcfVersion5, 164933, std::string("\x69\x14\x02\x00\x00", 5), {"tailnum", "C_name", "HUDtype"},
         {"N1VTL", "Vantrel Test", "0"}},
        {kAcfVersion6, 433693, std::string("\x61\x00\x00\x02\x58", 5),
         {"tailnum", "actype", "has_fd", "cockpit_type", "HUDtype"}, {"N1VTL", "0", "0", "6", "0"}},
        {kAcfVersion7, 647101, std::string("\x61\x00\x00\x02\xBC", 5),
         {"tailnum", "descrip", "author", "cockpit_type", "HUD_type"}, {"N1VTL", "Vantrel Test", "A. Designer", "6", "0"}},
    };
    d->params.AircraftName = "Vantrel Test";
    d->params.Designer = "A. Designer";
    for (const Case& c : cases) {
        const std::string path = exportAs(c.traits);
        const std::string bytes = fileBytes(path);
        EXPECT_EQ(bytes.size(), c.size) << c.traits.version;
        EXPECT_EQ(bytes.substr(0, 5), c.head) << c.traits.version;
        EXPECT_EQ(read(c.traits.version, path, c.fields), c.values) << c.traits.version;
    }
    EXPECT_EQ(read(5, exportAs(kAcfVersion5), {"C_file"}).front(), (folder.path() / "plane.acf").string());
    EXPECT_TRUE(notes.lines.empty()) << notes.lines.front();
}

// Each row is one difference between the versions, read where that version keeps it.
TEST_F(AircraftFileTest, VersionTraitsNameTheirOwnFields) {
    engine().engine->engine_type = "turboprop";
    addControl(surface(1), "Stabilator", 0.0, 1.0);
    struct Case {
        const AcfTraits& traits;
        std::vector<std::string> fields, values;
    };
    const Case cases[] = {
        // engine type code, the fin's dihedral, first gear leg, the stabilator's flag, gear times
        {kAcfVersion5, {"entype", "dihed:12", "gear_type:25", "gear_type:29", "elev:10,0", "numen"},
         {"3", "90.0", "3", "1", "1", "1"}},
        {kAcfVersion6, {"en_type:0", "dihed:18", "gear_type:52", "elev:16,0", "gear_deptime", "part_eq:36"},
         {"2", "90.0", "2", "1", "5.0", "1"}},
        {kAcfVersion7, {"engn_type:0", "dihed1:18", "gear_type:67", "inc_elev:16,0", "elev:16,0", "num_thrustpoints"},
         {"2", "90.0", "2", "1", "0", "1"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> got = read(c.traits.version, exportAs(c.traits), c.fields);
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(std::stod(got[i]), std::stod(c.values[i]), 1e-4) << c.traits.version << " " << c.fields[i];
    }
}

TEST_F(AircraftFileTest, WingPartsFollowEachVersionsAllocation) {
    // The sized design: main wing, horizontal tail, fin; then a canard first and four more tails.
    addTail("HORIZTAIL", 8.0);
    auto& canard = addTail("FORWARDWING", 0.5);
    std::rotate(d->wings.begin(), d->wings.end() - 1, d->wings.end());
    for (double x : {8.5, 9.0, 9.5}) addTail("HORIZTAIL", x);
    ASSERT_TRUE(canard.Symmetric);
    struct Case {
        const AcfTraits& traits;
        std::vector<std::string> parts;   // part_eq or Xarm of the parts expected filled
        std::vector<std::string> empty;
    };
    // v7: canard 16/17, main wing 9/8, tails 11/10 13/12 15/14, the fifth pair 21/20, the sixth 23/22; fin 18
    const Case v7{kAcfVersion7,
                  {"part_eq:16", "part_eq:17", "part_eq:9", "part_eq:8", "part_eq:11", "part_eq:15", "part_eq:21",
                   "part_eq:20", "part_eq:18"},
                  {"part_eq:19", "part_eq:24", "part_eq:25"}};
    const std::vector<std::string> filled = read(7, exportAs(v7.traits), v7.parts);
    EXPECT_EQ(filled, std::vector<std::string>(v7.parts.size(), "1"));
    EXPECT_EQ(read(7, exportAs(v7.traits), v7.empty), std::vector<std::string>(v7.empty.size(), "0"));
    EXPECT_FALSE(notes.mention("left out"));
    // The unmirrored copy at 9, its image at 8; the stabiliser pair's image at 17.
    const std::string path7 = exportAs(kAcfVersion7);
    EXPECT_EQ(read(7, path7, {"is_left:9", "is_left:8", "is_left:16", "is_left:17"}),
              (std::vector<std::string>{"0", "1", "0", "1"}));

    // v6 and v5: three wings or canards in pairs, every horizontal tail over the one before.
    notes.lines.clear();
    const std::string path6 = exportAs(kAcfVersion6);
    EXPECT_EQ(read(6, path6, {"part_eq:9", "part_eq:8", "part_eq:11", "part_eq:10", "part_eq:13", "part_eq:16"}),
              (std::vector<std::string>{"1", "1", "1", "1", "0", "1"}));
    EXPECT_TRUE(notes.mention("takes the horizontal tail's parts over"));
    const std::string path5 = exportAs(kAcfVersion5);
    EXPECT_NE(number(5, path5, "Zarm:5"), 0.0);   // the canard's right half
    EXPECT_NE(number(5, path5, "Zarm:7"), 0.0);   // the main wing's
    EXPECT_EQ(number(5, path5, "Zarm:9"), 0.0);
}

TEST_F(AircraftFileTest, FlapKindFollowsTheLastFlapMet) {
    struct Case {
        std::int16_t flap_type;
        double ratio;
        std::int32_t v7, v5;
    };
    const Case cases[] = {{2, 1.01, 1, 2}, {2, 1.02, 2, 3}, {3, 1.0, 5, 6}, {1, 1.0, 0, 1}};
    for (const Case& c : cases) {
        addControl(surface(0), "Flaps", 0.1, 0.5, c.flap_type, c.ratio);
        EXPECT_EQ(number(7, exportAs(kAcfVersion7), "flap_type"), c.v7) << c.flap_type << " " << c.ratio;
        EXPECT_EQ(number(5, exportAs(kAcfVersion5), "flap_type"), c.v5) << c.flap_type << " " << c.ratio;
    }
}

TEST_F(AircraftFileTest, ControlFlagsStartPastTheElementsTakenWhereTheVersionSearches) {
    LiftingSurfaceClass& wing = surface(0);
    auto flap = std::make_unique<ControlSurfaceClass>();
    flap->initialize(wing, "Flaps", 0.6, 0.0, 0.3, 1.0, true, false, 1, 1.0);
    wing.inboard_cs = std::move(flap);
    auto aileron = std::make_unique<ControlSurfaceClass>();
    aileron->initialize(wing, "Ailerons", 0.5, 0.5, 0.25, 1.0, true, false, 1, 1.0);
    wing.outboard_cs = std::move(aileron);
    // Overlapping by a tenth, each marking the elements whose middle it covers. v7: flap 0
    // to 5, aileron 5 to 9 moved past the flap to 6; v5: flap 0 to 4, aileron 4 to 7.
    const std::string p7 = exportAs(kAcfVersion7);
    EXPECT_EQ(read(7, p7, {"flap:9,5", "ail1:9,5", "ail1:9,6", "ail1:9,9", "flapEQ"}),
              (std::vector<std::string>{"1", "0", "1", "1", "1"}));
    const std::string p5 = exportAs(kAcfVersion5);
    EXPECT_EQ(read(5, p5, {"flap:5,4", "ail1:5,4", "ail1:5,7", "flap:5,5"}),
              (std::vector<std::string>{"1", "1", "1", "0"}));
}

// A control marks the elements whose middle it covers: tenths in version 7, eighths in 5.
TEST_F(AircraftFileTest, ControlFlagsCoverTheElementsWhoseMiddleTheControlCovers) {
    struct Case {
        double inboard, span;
        std::string v7, v5;   // the flap flags of the main wing's starboard part, root first
    };
    const Case cases[] = {
        {0.149, 0.351, "0111100000", "01110000"},   // the sized design's flap
        {0.0, 1.0, "1111111111", "11111111"},
        {0.42, 0.02, "0000100000", "00010000"},     // narrower than an element: the one its middle is in
        {0.96, 0.04, "0000000001", "00000001"},
    };
    for (const Case& c : cases) {
        addControl(surface(0), "Flaps", c.inboard, c.span);
        for (const auto& [traits, pid, want] : {std::tuple{&kAcfVersion7, 9, c.v7}, std::tuple{&kAcfVersion5, 5, c.v5}}) {
            std::vector<std::string> fields;
            for (std::size_t k = 0; k < want.size(); ++k)
                fields.push_back("flap:" + std::to_string(pid) + "," + std::to_string(k));
            std::string flags;
            for (const std::string& v : read(traits->version, exportAs(*traits), fields)) flags += v;
            EXPECT_EQ(flags, want) << "version " << traits->version << ", from " << c.inboard << " over " << c.span;
        }
    }
}

TEST_F(AircraftFileTest, TricycleGearAndGroundAttitudeByHand) {
    LandingGearClass& g = gear();
    g.n_wheels = 3;
    g.Track = 2.0;
    g.ref_point = {3.0, 0.0, -1.0};
    g.main_rradius = 0.25;
    g.nose_pos = {-2.0, 0.0, -0.4};   // 5 m ahead
    g.nose_rradius = 0.1;
    const std::string path = exportAs(kAcfVersion7);
    EXPECT_EQ(read(7, path, {"gear_xnodef:67", "gear_type:70"}), (std::vector<std::string>{"0.0", "0"}));
    EXPECT_NEAR(number(7, path, "gear_xnodef:68"), 1.0 / FT, 1e-4);
    EXPECT_NEAR(number(7, path, "gear_xnodef:69"), -1.0 / FT, 1e-4);
    EXPECT_NEAR(number(7, path, "the_eqlbm"), std::atan2(0.75, 5.0) / DEG, 1e-4);
    EXPECT_NEAR(std::atan2(0.75, 5.0) / DEG, 8.5308, 1e-4);
    EXPECT_NEAR(number(7, path, "h_eqlbm"), 1.25 / FT, 1e-4);
    // The tyre radius is the unloaded tyre's, half the diameter, not the axle's height.
    g.main_diameter = 0.8;
    g.nose_diameter = 0.3;
    const std::string tyres = exportAs(kAcfVersion7, "tyres7.acf");
    EXPECT_NEAR(number(7, tyres, "gear_radius:67"), 0.15 / FT, 1e-5);
    EXPECT_NEAR(number(7, tyres, "gear_radius:68"), 0.4 / FT, 1e-5);
    EXPECT_NEAR(number(6, exportAs(kAcfVersion6, "tyres6.acf"), "gear_tirrad:54"), 0.4 / FT, 1e-5);
    const double gross = analysis::gross_weight(*d) / LB;
    EXPECT_NEAR(number(7, path, "gearcon:68"), 1.8 * gross, 1e-3 * gross);
    EXPECT_NEAR(number(7, path, "geardmp:69"), 0.18 * gross, 1e-4 * gross);
}

TEST_F(AircraftFileTest, PropellerTipSpeedAndBladeAnglesByHand) {
    engine().engine->max_power_omega = 2700.0 * 2.0 * 3.14159265358979323846 / 60.0;
    PropellerClass& prop = propeller();
    prop.radius = 0.9;
    prop.const_speed = false;
    prop.Pitch = 0.0;   // without a pitch the design point is the rated speed
    const std::string tip = exportAs(kAcfVersion7);
    EXPECT_NEAR(number(7, tip, "des_kts_prp:0"), 254.469 / KT, 0.01);
    EXPECT_NEAR(number(7, tip, "des_kts_prp:0"), 494.65, 0.01);
    EXPECT_EQ(read(7, tip, {"des_rpm_prp:0", "max_pitch:0", "prop_type:0", "rev_thrust_EQ"}),
              (std::vector<std::string>{"2700.0", "0.0", "0", "0"}));

    // With one, the speed at which the cruise speed advances one pitch per turn: 1.2 m at
    // 100 kt is 2572.2 rpm, and version 5 keeps the advance itself, 47.244 in.
    prop.Pitch = 1.2;
    d->params.CruiseSpeed = 100 * KT;
    EXPECT_NEAR(number(7, exportAs(kAcfVersion7), "des_rpm_prp:0"), 2572.22, 0.01);
    EXPECT_NEAR(number(6, exportAs(kAcfVersion6), "des_rpm_prp:0"), 2572.22, 0.01);
    EXPECT_NEAR(number(5, exportAs(kAcfVersion5), "des_adv:0"), 47.244, 1e-3);

    prop.radius = 1.0;
    prop.Pitch = 1.0;
    prop.Incidence = 2.0 * DEG;
    for (const AcfTraits* t : {&kAcfVersion5, &kAcfVersion6, &kAcfVersion7}) {
        const std::string path = exportAs(*t);
        const char* field = t->version == 7 ? "incidence" : "anginc";
        const std::string last = std::to_string(t->version == 5 ? 7 : 9);
        EXPECT_NEAR(number(t->version, path, std::string(field) + ":0,0"),
                    t->version == 5 ? 51.8540 + 2.0 : 57.8581 + 2.0, 1e-3) << t->version;
        EXPECT_NEAR(number(t->version, path, std::string(field) + ":0," + last), 9.0431 + 2.0, 1e-3) << t->version;
    }
}

TEST_F(AircraftFileTest, SpeedsAndLoadFactorsByHand) {
    d->params.LimitLoad = 3.8;
    const std::string path = exportAs(kAcfVersion7);
    EXPECT_NEAR(number(7, path, "Vso_kts"), 45.0, 1e-4);
    EXPECT_NEAR(number(7, path, "Vne_kts"), 1.32 * 100.0, 1e-3);
    EXPECT_NEAR(number(7, path, "Gneg"), 3.8, 1e-6);
    EXPECT_NEAR(number(7, path, "Gpos"), 1.5 * 3.8, 1e-6);   // the ultimate load
}

TEST_F(AircraftFileTest, StationSpacingRule) {
    struct Case {
        double xpt, last, expected;
    };
    // behind the station before, however close: kept; at it or just ahead: moved aft
    const Case cases[] = {{0.05, 0.0, 0.05}, {0.0167, 0.0, 0.0167}, {-0.05, 0.0, 0.05}, {0.1, 0.0, 0.1},
                          {-0.1, 0.0, -0.1}, {0.0, 0.0, 0.1},       {2.5, 2.5, 2.6}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(xplane_export::spacedStation(c.xpt, c.last), c.expected) << c.xpt;
}

TEST_F(AircraftFileTest, BodyRingsByVersion) {
    // v7: 18 points in two halves, top and bottom twice, the port half the mirror image
    const std::string p7 = exportAs(kAcfVersion7, "v7.acf");
    const auto r7 = read(7, p7, {"body_X:44,1,0", "body_X:44,1,17", "body_Y:44,1,8", "body_Y:44,1,9",
                                 "body_X:44,1,3", "body_X:44,1,14", "body_Y:44,1,3", "body_Y:44,1,14"});
    EXPECT_DOUBLE_EQ(std::stod(r7[0]), std::stod(r7[1]));
    EXPECT_DOUBLE_EQ(std::stod(r7[2]), std::stod(r7[3]));
    EXPECT_DOUBLE_EQ(std::stod(r7[4]), -std::stod(r7[5]));
    EXPECT_DOUBLE_EQ(std::stod(r7[6]), std::stod(r7[7]));
    EXPECT_GT(std::stod(r7[4]), 0.0);   // point 3 on the starboard side
    // v5: 16 points once round, the bottom at 8 and the port side after it
    const std::string p5 = exportAs(kAcfVersion5, "v5.acf");
    const auto r5 = read(5, p5, {"body_X:18,1,4", "body_X:18,1,12", "body_Y:18,1,0", "body_Y:18,1,8"});
    EXPECT_GT(std::stod(r5[0]), 0.0);
    EXPECT_NEAR(std::stod(r5[0]), -std::stod(r5[1]), 1e-4);
    EXPECT_GT(std::stod(r5[2]), std::stod(r5[3]));
    // stations rise to the last one the version gives a fuselage, fillers 0.1 ft apart
    const auto z7 = read(7, p7, {"body_Z:44,18,0", "body_Z:44,19,0"});
    EXPECT_NEAR(std::stod(z7[1]) - std::stod(z7[0]), 0.1, 1e-5);
    const auto z5 = read(5, p5, {"body_Z:18,9,0", "body_Z:18,10,0"});
    EXPECT_GT(std::stod(z5[1]), std::stod(z5[0]));
}

}  // namespace
