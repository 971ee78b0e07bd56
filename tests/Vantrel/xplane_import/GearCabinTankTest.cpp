// Landing gear legs, the cabin around the pilot's eye and the wing tank's volume.
#include "ImportFixture.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace import_test;

namespace {

class GearCabinTankTest : public ImportFixture {};

/// A present single-wheel leg of version 7 at (X, Y, Z) ft.
Values leg(int pid, double X, double Y, double Z, double len = 3, double latE = 0) {
    const std::string p = std::to_string(pid);
    return {"part_eq " + p + " = 1",          "gear_type " + p + " = 2",
            "Xarm " + p + " = " + std::to_string(X), "Yarm " + p + " = " + std::to_string(Y),
            "Zarm " + p + " = " + std::to_string(Z), "gear_leglen " + p + " = " + std::to_string(len),
            "gear_latE " + p + " = " + std::to_string(latE), "gear_radius " + p + " = 0.5",
            "gear_swidth " + p + " = 0.25"};
}

TEST_F(GearCabinTankTest, WheelAtTheEndOfATiltedLeg) {
    ReadACF::UnitFactors u = ReadACF::UnitFactors::fromUnitsLibrary();
    const Point3 w = ReadACF::calcWheelPos(u, 0, 0, 0, 0, 10, 3);
    EXPECT_NEAR(w.y, 0.15878, 5e-6);
    EXPECT_NEAR(w.z, -0.90051, 5e-6);
    EXPECT_NEAR(ReadACF::calcWheelPos(u, 0, 0, 0, 10, 0, 3).x, -0.15878, 5e-6);   // forward
}

TEST_F(GearCabinTankTest, TricycleListedNoseLeftRight) {
    importValues(7, leg(67, 0, 0, 2) + leg(68, -4, 0, 8) + leg(69, 4, 0, 8) + Values{"gear_retract = 1"});
    LandingGearClass& g = gear();
    EXPECT_EQ(g.n_wheels, 3);
    EXPECT_NEAR(g.ref_point.x, 8 * FT, 1e-9);
    EXPECT_NEAR(g.ref_point.y, 0.0, 1e-9);
    EXPECT_NEAR(g.ref_point.z, -3 * FT, 1e-9);
    EXPECT_NEAR(g.Track, 8 * FT, 1e-9);
    EXPECT_NEAR(g.nose_pos.x, 2 * FT, 1e-9);
    EXPECT_NEAR(g.main_diameter, 0.3048, 1e-9);
    EXPECT_NEAR(g.main_width, 0.1524, 1e-9);
    EXPECT_NEAR(g.main_rradius, 0.1524, 1e-9);
    EXPECT_TRUE(g.Retractable);
}

// Axles 3 ft below the origin, the nose wheel 6 ft ahead, tyres of 0.5 ft: the attitude at
// rest gives each wheel's height when standing, where a tyre of that size can stand so.
TEST_F(GearCabinTankTest, RollingRadiiFromTheAttitudeAtRest) {
    struct Case {
        double h_eqlbm, the_eqlbm, main, nose;   // ft, deg; rolling radii in ft
    };
    const Case cases[] = {
        {3.4, 0.0, 0.4, 0.4},
        {3.4, std::atan2(0.1, 6.0) * 180 / PI, 0.4, 0.3},   // the nose wheel's ground 0.1 ft higher
        {0.0, 0.0, 0.5, 0.5},                                 // no attitude: the unloaded tyre
        {3.7, 0.0, 0.5, 0.5},                                 // deeper than the tyre
    };
    for (const Case& c : cases) {
        newDesign();
        importValues(7, leg(67, 0, 0, 2) + leg(68, -4, 0, 8) + leg(69, 4, 0, 8) +
                            Values{"h_eqlbm = " + std::to_string(c.h_eqlbm), "the_eqlbm = " + std::to_string(c.the_eqlbm)});
        EXPECT_NEAR(gear().main_rradius, c.main * FT, 1e-6) << c.h_eqlbm << " " << c.the_eqlbm;
        EXPECT_NEAR(gear().nose_rradius, c.nose * FT, 1e-6) << c.h_eqlbm << " " << c.the_eqlbm;
        EXPECT_NEAR(gear().main_diameter, 0.3048, 1e-9);
    }
}

TEST_F(GearCabinTankTest, MainsFoundByMirrorPairWhateverTheOrder) {
    // main, main, tail wheel: the tail wheel stays the third wheel, behind the mains.
    importValues(7, leg(67, 4, 0, 5) + leg(68, -4, 0, 5) + leg(69, 0, 0, 20));
    EXPECT_NEAR(gear().nose_pos.x, 20 * FT, 1e-9);
    EXPECT_NEAR(gear().Track, 8 * FT, 1e-9);
    EXPECT_TRUE(gear().tail_dragger());
}

TEST_F(GearCabinTankTest, TwoLegsTheForwardOneIsTheNose) {
    importValues(7, leg(67, 0, 0, 10) + leg(68, 0, 0, 2));
    EXPECT_NEAR(gear().nose_pos.x, 2 * FT, 1e-9);
    EXPECT_NEAR(gear().ref_point.x, 10 * FT, 1e-9);
    EXPECT_EQ(gear().Track, 0.0);
}

TEST_F(GearCabinTankTest, FourLegsTheForwardPairIsTheNosePair) {
    importValues(7, leg(67, 5, 0, 10) + leg(68, -5, 0, 10) + leg(69, -1, 0, 2) + leg(70, 1, 0, 2) + leg(71, 9, 0, 9));
    EXPECT_EQ(gear().n_wheels, 4);
    EXPECT_NEAR(gear().nose_pos.y, 1 * FT, 1e-9);
    EXPECT_NEAR(gear().nose_pos.x, 2 * FT, 1e-9);
    EXPECT_NEAR(gear().Track, 10 * FT, 1e-9);
}

TEST_F(GearCabinTankTest, LegsThatAreNoMirrorPair) {
    const auto& im = context(7, leg(67, 4, 0, 5, 3, 3) + leg(68, -4, 0, 5, 3, -2) + leg(69, 4, 0, 5, 3, 3) +
                                    leg(70, -4, 0, 5, 3, -3));
    EXPECT_FALSE(ReadACF::gearMatch(im, 67, 68));   // tilts 3 and -2 add up to 1
    EXPECT_TRUE(ReadACF::gearMatch(im, 69, 70));
}

// The gear kept is laid out for the design, not left unplaced: one that belongs to no design
// cannot be weighed, and its wheel count of 0 would read back as 3.
TEST_F(GearCabinTankTest, WithoutSingleWheelLegsTheDefaultGearIsLaidOutForTheDesign) {
    newDesign();
    importValues(6, {"part_eq 52 = 1", "gear_type 52 = 3"});
    EXPECT_EQ(gear().n_wheels, 3);
    EXPECT_GT(gear().main_diameter, 0.0);
    EXPECT_GT(gear().Track, 0.0);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "No single-wheel landing gear in the file; the default landing gear is kept."),
              lines.end());
}

TEST_F(GearCabinTankTest, CabinAroundThePilotsEye) {
    const auto& im = context(7, {"peZ = 8", "peY = 3"});
    ReadACF::createCabin(im);
    EXPECT_NEAR(cabin().ref_point.x, 1.2954, 1e-9);
    EXPECT_NEAR(cabin().ref_point.z, 0.50165, 1e-9);
    EXPECT_NEAR(cabin().Length, 1.88, 1e-9);
    EXPECT_NEAR(cabin().cabinHeight(), 1.2319, 1e-9);
    // No fuselage at the eye: one seat with its wall gaps, 20 in and 2 x 1 in.
    EXPECT_NEAR(cabin().cabinWidth(), 22 * 0.0254, 1e-9);
}

// An eye point that is no number leaves the cabin without seats, but the design's: its extent is
// the fuselage's at once, as a look at the views (and its save reopened) gives it.
TEST_F(GearCabinTankTest, WithoutAnEyePointTheCabinIsTheDesignsWithoutSeats) {
    newDesign();
    importValues(7, {"peX = nan"});
    ASSERT_TRUE(d->Fuselage);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Skipped the cabin: the pilot's eye point is not a number."),
              lines.end());
    EXPECT_EQ(cabin().seatCount(), 0);
    const double width = cabin().cabinWidth(), length = cabin().Length;
    EXPECT_GT(width, 0.0);
    EXPECT_EQ(width, d->Fuselage->max_width());
    EXPECT_EQ(length, d->Fuselage->Length());
    cabin().recalcExtent();
    EXPECT_EQ(cabin().cabinWidth(), width);
}

TEST_F(GearCabinTankTest, CabinWidthInsideTheFuselage) {
    // A box fuselage 1.2 m wide (3.937 ft) around the cabin's station.
    Values v;
    const double half = 0.6 / FT;
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 18; ++k) {
            const std::string at = "44 " + std::to_string(s) + " " + std::to_string(k) + " = ";
            const double side = k < 9 ? half : -half;
            v.push_back("body_X " + at + std::to_string(k == 0 || k == 17 || k == 8 || k == 9 ? 0.0 : side));
            v.push_back("body_Y " + at + std::to_string(k <= 4 || k >= 13 ? 3.0 : -3.0));
            v.push_back("body_Z " + at + std::to_string(s * 8.0));
        }
    // The eye 1.0287 m above the seat's floor puts the cabin's floor on the fuselage's axis.
    const auto& im = context(7, v + Values{"peZ = 8", "peY = 3.375"});
    ReadACF::createFuselage(im);
    ReadACF::createCabin(im);
    EXPECT_NEAR(cabin().cabinWidth(), 1.1492, 1e-4);
}

TEST_F(GearCabinTankTest, FuelVolumeByEngineType) {
    const auto& im = context(7, wingPart(9, 0, 0, 0, 5, 5, 15, 0) + Values{"m_fuel_tot = 300"});
    auto wing = ReadACF::createWing(im, "Main Wing", "AFTWING", true, {9});
    // 136.078 kg at 5.86 and 6.74 lb per US gallon (3.785411784 l).
    const struct {
        const char* type;
        double volume;
    } cases[] = {{"Piston", 0.19379}, {"TurboProp", 0.16849}, {"TurboJet", 0.16849}, {"piston", 0.16849}};
    for (const auto& c : cases) {
        d->params.EngineType = c.type;
        EXPECT_NEAR(ReadACF::fuelVolume(im), c.volume, 5e-6) << c.type;
    }
    auto tank = ReadACF::createFuelTank(im, &wing->surface);
    ASSERT_TRUE(tank);
    EXPECT_EQ(wing->surface.fuel_tank, tank.get());
    EXPECT_TRUE(tank->isWingTank());
    EXPECT_FALSE(ReadACF::createFuelTank(im, nullptr));
}

// A main leg swung across the centre line (its lateral angle damaged) puts its wheel beyond the
// other's: the gear built would have a negative track. The refusal names the record's fields the
// gear is built from and the track in words, with its unit.
TEST_F(GearCabinTankTest, ALegSwungAcrossTheCentreLineIsRefusedNamingTheRecordsGearFields) {
    try {
        importValues(7, leg(67, 0, 0, 2) + leg(68, 4, 0, 8, 10, -90) + leg(69, -4, 0, 8));
        ADD_FAILURE() << "a gear of negative track was built";
    } catch (const ReadACF::ImportRefused& refused) {
        const std::string text = refused.what();
        EXPECT_TRUE(text.starts_with("Built from the record's landing gear legs (their arms, leg lengths, angles and "
                                     "tyres), the landing gear would hold track = -"))
            << text;
        EXPECT_TRUE(text.ends_with(" m, outside its range from 0 to 100 m.")) << text;
        EXPECT_EQ(text.find("LandingGear."), std::string::npos) << text;
    }
}

}  // namespace
