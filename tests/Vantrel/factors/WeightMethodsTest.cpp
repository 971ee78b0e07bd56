// The weight methods' own rules: worked figures evaluated by hand, the choice of
// method by name, the construction type passed in for one call, and degenerate
// components.
#include "FakeDesign.h"

#include "factors/SizingFactorsList.h"
#include "factors/WeightEstimationCessna.h"
#include "factors/WeightEstimationAverage.h"
#include "factors/WeightEstimationRaymerGA.h"
#include "factors/WeightEstimationStinton.h"
#include "factors/WeightEstimationTorenbeek.h"
#include "factors/WeightEstimationUSAF.h"

#include "core/errors/VtError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace WeightEstimationCessna;
using namespace WeightEstimationRaymerGA;
using namespace WeightEstimationStinton;
using namespace WeightEstimationTorenbeek;
using namespace WeightEstimationUSAF;
using namespace WeightEstimationAverage;

/// A design of 1000 kg whose fuselage bottom is at z = 0.
std::unique_ptr<fake::Drawing> thousandKg() {
    auto d = fake::referenceSingle();
    d->grossWeight = 1000.0;
    d->fuselage.bottom = 0.0;
    return d;
}

TEST(WeightFigures, GearFormulas) {
    auto d = thousandKg();
    d->gear.main = {3.0, -0.6};
    d->gear.nose = {1.0, -0.5};
    // 0.36 (3 x 1000)^0.768 (0.6 / 12)^0.409 and 1.98 (3 x 1000)^0.566 (0.5 / 12)^0.845
    EXPECT_NEAR(mainGearWeightRaymerGA(d->gear), 49.50, 0.01);
    EXPECT_NEAR(noseGearWeightRaymerGA(d->gear), 12.54, 0.01);
    EXPECT_EQ(mainGearWeightTorenbeek(d->gear), mainGearWeightRaymerGA(d->gear));
    // Stinton: 5.5 % of the gross weight, 70/30 for a nose wheel
    EXPECT_DOUBLE_EQ(mainGearWeightStinton(d->gear), 38.5);
    EXPECT_DOUBLE_EQ(noseGearWeightStinton(d->gear), 16.5);

    d->gear.nose = {6.0, -0.5};   // behind the main wheels: a tail wheel
    EXPECT_NEAR(noseGearWeightRaymerGA(d->gear), 6.27, 0.01);
    EXPECT_DOUBLE_EQ(mainGearWeightStinton(d->gear), 36.0);
    EXPECT_DOUBLE_EQ(noseGearWeightStinton(d->gear), 9.0);

    // wheels at or above the fuselage bottom, or no bottom to measure from
    for (double z : {0.0, 0.3}) {
        d->gear.main = {3.0, z};
        EXPECT_EQ(mainGearWeightTorenbeek(d->gear), 0.0) << z;
        EXPECT_EQ(mainGearWeightUSAF(d->gear), 0.0) << z;
        EXPECT_DOUBLE_EQ(mainGearWeightCessna(d->gear), 0.013 * 1000.0) << z;
    }
    d->fuselage.bottom = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(mainGearWeightRaymerGA(d->gear), 0.0);
    d->fuselage.bottom = 0.0;
    d->gear.nose = {6.0, 0.0};
    EXPECT_DOUBLE_EQ(noseGearWeightCessna(d->gear), 0.5 * (0.0013 * 1000.0 + 2.81));
}

TEST(WeightFigures, RetractionSharesOfTheCessnaGearAddUpInEitherLayout) {
    auto d = thousandKg();
    d->gear.main = {3.0, 0.0};
    for (double noseX : {1.0, 6.0}) {
        d->gear.nose = {noseX, 0.0};
        d->gear.retractable = false;
        const double fixed = mainGearWeightCessna(d->gear) + noseGearWeightCessna(d->gear);
        d->gear.retractable = true;
        const double retractable = mainGearWeightCessna(d->gear) + noseGearWeightCessna(d->gear);
        EXPECT_NEAR(retractable - fixed, 0.014 * 1000.0, 1e-9) << noseX;
    }
}

TEST(WeightFigures, StintonWingRule) {
    auto d = thousandKg();
    d->parameters.limitLoad = 3.8;   // Nz 5.7, aw 1
    fake::Surface& wing = *d->surfaces.begin();
    wing.span = 10.0;
    wing.area = 15.0;
    fake::Surface& ht = d->surfaces[1];
    ht.area = 2.0;
    // 1000 x 5.7 x (8.2 x 10 + 120) / 10000, and 0.6 of it by area for a tail
    EXPECT_NEAR(liftingSurfaceWeightStinton(wing), 115.14, 1e-9);
    EXPECT_NEAR(liftingSurfaceWeightStinton(ht), 9.2112, 1e-9);
    ht.construction = "Braced Biplane";   // tails take no construction factor
    EXPECT_NEAR(liftingSurfaceWeightStinton(ht), 9.2112, 1e-9);

    struct Case { double Nz, aw; };
    const Case steps[] = {{-1.0, 1.0}, {5.999, 1.0}, {6.0, 0.88}, {7.5, 0.78}, {8.0, 0.71},
                          {9.0, 0.65}, {10.5, 0.61}, {11.999, 0.56}, {12.0, 0.53}, {40.0, 0.53}};
    for (const Case& c : steps) EXPECT_EQ(aw(c.Nz), c.aw) << c.Nz;
}

TEST(WeightFigures, RaymerTTailWeighsOnlyTheFinMore) {
    auto d = fake::referenceSingle();
    double before[3];
    for (int i = 0; i < 3; ++i) before[i] = liftingSurfaceWeightRaymerGA(d->surfaces[i]);
    d->parameters.empennage = "T Tail";
    EXPECT_DOUBLE_EQ(liftingSurfaceWeightRaymerGA(d->surfaces[0]), before[0]);
    EXPECT_DOUBLE_EQ(liftingSurfaceWeightRaymerGA(d->surfaces[1]), before[1]);
    EXPECT_DOUBLE_EQ(liftingSurfaceWeightRaymerGA(d->surfaces[2]), 1.2 * before[2]);
}

TEST(WeightFigures, ATwinFinWeighsTwoFinsOfHalfItsArea) {
    auto d = fake::referenceSingle();
    fake::Surface& fin = d->surfaces[2];
    double single[3];
    const auto weighAll = [&](double* out) {
        out[0] = liftingSurfaceWeightStinton(fin);
        out[1] = liftingSurfaceWeightTorenbeek(fin);
        out[2] = liftingSurfaceWeightUSAF(fin);
    };
    weighAll(single);
    fin.twin = true;
    fin.area *= 2.0;
    double twin[3];
    weighAll(twin);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(twin[i], 2.0 * single[i], 1e-9 * single[i]) << i;
}

TEST(WeightFigures, SystemsAndFixedFigures) {
    auto d = thousandKg();
    d->tanks.front().volume = 0.2;
    d->engines.front().rating = 150000.0;
    EXPECT_NEAR(fuelSystemWeightStinton(*d), 4.56 + 11.188, 1e-9);
    d->tanks.clear();
    d->engines.clear();
    EXPECT_NEAR(fuelSystemWeightStinton(*d), 3.2, 1e-12);
    for (auto fuelSystem : {fuelSystemWeightCessna, fuelSystemWeightRaymerGA, fuelSystemWeightTorenbeek})
        EXPECT_EQ(fuelSystem(*d), 0.0);

    EXPECT_NEAR(avionicsWeightCessna(*d), 14.832393, 1e-6);              // 32.7 lb
    EXPECT_NEAR(avionicsWeightRaymerGA(*d), 24.885, 1e-3);               // 2.01 x 14.832393^0.933
    d->cabin.seats = 0;
    d->cabin.rows = 0;
    EXPECT_NEAR(furnishingsWeightTorenbeek(*d), 0.454 * 5, 1e-12);
    EXPECT_EQ(avionicsWeightTorenbeek(*d), 0.0);
    EXPECT_NEAR(furnishingsWeightUSAF(*d), 0.00077 * 1000.0, 1e-12);
    d->grossWeight = 29.5 / 0.0582;
    EXPECT_EQ(furnishingsWeightRaymerGA(*d), 0.0);

    struct Case { const char* cooling; double installed; };
    const Case engines[] = {{"air", 125.0}, {"Air", 125.0}, {"AIR", 125.0},
                            {"Liquid", 181.25}, {"", 181.25}, {" air", 181.25}, {"air ", 181.25}};
    for (const Case& c : engines)
        EXPECT_DOUBLE_EQ(engineInstalledWeightCessna(100.0, 1e5, c.cooling), c.installed) << c.cooling;
}

TEST(WeightFigures, NacellesAndBooms) {
    auto d = thousandKg();
    fake::Nacelle boom(*d);
    for (auto nacelle : {nacelleWeightCessna, nacelleWeightRaymerGA, nacelleWeightStinton, nacelleWeightTorenbeek,
                         nacelleWeightUSAF, nacelleWeightAverage})
        EXPECT_NEAR(nacelle(boom), 30.0, 1e-9);

    fake::Engine engine;
    engine.rating = 100000.0;
    fake::Nacelle nacelle(*d);
    nacelle.engine = &engine;
    struct Case { const char* type; double cessna, torenbeek; };
    const Case cases[] = {
        {"piston", 14.6, 19.5},  {"diesel", 14.6, 19.5},  {"turboprop", 8.52, 8.52},
        {"turbojet", 561.0, 561.0}, {"Piston", 0.0, 0.0}, {"rocket", 0.0, 0.0},
    };
    for (const Case& c : cases) {
        engine.type = c.type;
        EXPECT_NEAR(nacelleWeightCessna(nacelle), c.cessna, 1e-9) << c.type;
        EXPECT_NEAR(nacelleWeightTorenbeek(nacelle), c.torenbeek, 1e-9) << c.type;
    }
}

TEST(WeightFaultsMended, CessnaFuselageTakesTheTruePerimeter) {
    auto d = fake::referenceSingle();
    d->surfaces.front().point.z = 0.6;   // below the fuselage middle: a low wing
    // 0.04682 W^0.692 P^0.374 L^0.59 in lb and ft, P the perimeter of the 1.45 m by
    // 1.1 m ellipse (weight_references.py); twice the perimeter would give 107.4 kg
    EXPECT_NEAR(fuselageWeightCessna(d->fuselage), 82.8979, 82.8979 * 0.006);
}

TEST(WeightFaultsMended, AMidWingIsNoHighWingWhereverRoundOffPutsIt) {
    auto d = fake::referenceSingle();
    const double middle = d->fuselage.middle;
    d->surfaces.front().point.z = middle;
    const double mid = fuselageWeightCessna(d->fuselage);
    // a save reopened gives the middle and the wing's height back a few ulps apart
    for (double z : {std::nextafter(middle, 2.0), middle + 1e-9, middle - 1e-9}) {
        d->surfaces.front().point.z = z;
        EXPECT_EQ(fuselageWeightCessna(d->fuselage), mid) << z - middle;
    }
    d->surfaces.front().point.z = middle + 0.01;   // a centimetre above: a high wing
    EXPECT_GT(std::abs(fuselageWeightCessna(d->fuselage) - mid), 1.0);
}

TEST(WeightFaultsMended, UsafWingSweepTermIsOverTheSquareOfTheCosine) {
    auto d = fake::referenceSingle();
    fake::Surface& wing = d->surfaces.front();
    const double straight = liftingSurfaceWeightUSAF(wing);
    wing.sweep = 0.5;
    // (A / cos^2 0.5)^0.566 against A^0.566: (1 / 0.8775826^2)^0.566 = 1.159306, where
    // the first power of the cosine would give 1.076711
    EXPECT_NEAR(liftingSurfaceWeightUSAF(wing) / straight, 1.159306, 1e-6);
}

TEST(WeightFaultsMended, ZeroBasesUnderSmallPowersDoNotZeroTheSurface) {
    auto d = fake::referenceSingle();
    fake::Surface& wing = d->surfaces.front();
    const double withFuel = liftingSurfaceWeightRaymerGA(wing);
    wing.tank = nullptr;
    const double noTank = liftingSurfaceWeightRaymerGA(wing);
    fake::Tank empty;
    wing.tank = &empty;
    EXPECT_EQ(liftingSurfaceWeightRaymerGA(wing), noTank);   // an empty tank weighs as no tank
    EXPECT_GT(withFuel, noTank);

    for (fake::Surface& s : d->surfaces) {
        s.taper = 0.0;   // a pointed tip
        const double pointed = liftingSurfaceWeightRaymerGA(s);
        s.taper = 0.01;
        EXPECT_GT(pointed, 0.0) << s.type;
        EXPECT_EQ(pointed, liftingSurfaceWeightRaymerGA(s)) << s.type;
    }
}

TEST(WeightFaultsMended, DegenerateComponentsRaiseInsteadOfAnswering) {
    struct Case {
        const char* what;
        void (*spoil)(fake::Drawing&);
        double (*weigh)(const fake::Drawing&);
    };
    const Case cases[] = {
        {"Cessna fin of zero thickness", [](fake::Drawing& d) { d.surfaces[2].thickness = 0.0; },
         [](const fake::Drawing& d) { return liftingSurfaceWeightCessna(d.surfaces[2]); }},
        {"Cessna stabilizer of zero root chord", [](fake::Drawing& d) { d.surfaces[1].rootChord = 0.0; },
         [](const fake::Drawing& d) { return liftingSurfaceWeightCessna(d.surfaces[1]); }},
        {"Cessna fuselage of no section", [](fake::Drawing& d) { d.fuselage.height = d.fuselage.width = 0.0; },
         [](const fake::Drawing& d) { return fuselageWeightCessna(d.fuselage); }},
        {"Raymer fuselage of zero height", [](fake::Drawing& d) { d.fuselage.height = 0.0; },
         [](const fake::Drawing& d) { return fuselageWeightRaymerGA(d.fuselage); }},
        {"Stinton surfaces of no area", [](fake::Drawing& d) { for (auto& s : d.surfaces) s.area = 0.0; },
         [](const fake::Drawing& d) { return liftingSurfaceWeightStinton(d.surfaces[1]); }},
        {"Torenbeek wing of zero semi-span", [](fake::Drawing& d) { d.surfaces[0].semiSpan = 0.0; },
         [](const fake::Drawing& d) { return liftingSurfaceWeightTorenbeek(d.surfaces[0]); }},
        {"Torenbeek wing of zero thickness", [](fake::Drawing& d) { d.surfaces[0].thickness = 0.0; },
         [](const fake::Drawing& d) { return liftingSurfaceWeightTorenbeek(d.surfaces[0]); }},
        {"Torenbeek tails of no area", [](fake::Drawing& d) { d.surfaces[1].area = d.surfaces[2].area = 0.0; },
         [](const fake::Drawing& d) { return liftingSurfaceWeightTorenbeek(d.surfaces[2]); }},
        {"USAF fin of zero thickness", [](fake::Drawing& d) { d.surfaces[2].thickness = 0.0; },
         [](const fake::Drawing& d) { return liftingSurfaceWeightUSAF(d.surfaces[2]); }},
        {"USAF wing of zero thickness", [](fake::Drawing& d) { d.surfaces[0].thickness = 0.0; },
         [](const fake::Drawing& d) { return liftingSurfaceWeightUSAF(d.surfaces[0]); }},
        {"Average over a fin of zero thickness", [](fake::Drawing& d) { d.surfaces[2].thickness = 0.0; },
         [](const fake::Drawing& d) { return liftingSurfaceWeightAverage(d.surfaces[2]); }},
    };
    for (const Case& c : cases) {
        auto d = fake::referenceSingle();
        c.spoil(*d);
        try {
            const double weight = c.weigh(*d);
            ADD_FAILURE() << c.what << " answered " << weight;
        } catch (const VtError& error) {
            EXPECT_EQ(error.number(), vtErrBadArgument) << c.what;
            const bool named = error.source().rfind("WeightEstimation", 0) == 0 ||
                               error.source() == "Functions.ellipse_perimeter";
            EXPECT_TRUE(named) << c.what << ": " << error.source();
        }
    }
}

}  // namespace
