#include "control_surfaces/PlainFlapAeroClass.h"
#include "control_surfaces/SlottedFlapAeroClass.h"
#include "control_surfaces/SplitFlapAeroClass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr double kDeg = 0.017453292519943278;

const PlainFlapAeroClass plain;
const SplitFlapAeroClass split;
const SlottedFlapAeroClass slotted;

enum class Q { Cl, Cld, Cd, Cdd };

double ask(const IFlapAero& m, Q q, double delta, double c, double ext) {
    switch (q) {
    case Q::Cl: return m.flapCl(delta, c, ext);
    case Q::Cld: return m.flapCld(delta, c, ext);
    case Q::Cd: return m.flapCd(delta, c, ext);
    case Q::Cdd: return m.flapCdd(delta, c, ext);
    }
    return 0.0;
}

// Values worked out by hand from the published tables and polynomials.
TEST(FlapModels, MatchHandWorkedValues) {
    struct Case { const char* name; const IFlapAero& m; Q q; double deg, c, ext, expected; };
    const Case cases[] = {
        {"plain Cl 20", plain, Q::Cl, 20, 0.25, 1, 1.02278},
        {"plain Cl -20", plain, Q::Cl, -20, 0.25, 1, -1.02278},
        {"plain Cld 15", plain, Q::Cld, 15, 0.30, 1, 2.76687},
        {"plain Cld 5 (K' 1)", plain, Q::Cld, 5, 0.25, 1, 3.44712},
        {"plain Cd 20", plain, Q::Cd, 20, 0.25, 1, 0.0354190},
        {"plain Cd -20", plain, Q::Cd, -20, 0.25, 1, 0.0354190},
        {"plain Cdd 20", plain, Q::Cdd, 20, 0.25, 1, 0.171283},
        {"plain Cdd -20", plain, Q::Cdd, -20, 0.25, 1, -0.171283},
        {"plain Cdd 0", plain, Q::Cdd, 0, 0.25, 1, 0.0188107125},
        {"split Cl 20", split, Q::Cl, 20, 0.25, 1, 0.729254},
        {"split Cl -20", split, Q::Cl, -20, 0.25, 1, -0.729254},
        {"split Cld 20", split, Q::Cld, 20, 0.25, 1, 1.209513},
        {"split Cld -20", split, Q::Cld, -20, 0.25, 1, 1.209513},
        {"split Cd 20", split, Q::Cd, 20, 0.25, 1, 0.0552967},
        {"split Cdd 20", split, Q::Cdd, 20, 0.25, 1, 0.209415},
        {"split Cdd -20", split, Q::Cdd, -20, 0.25, 1, -0.209415},
        {"split Cld 0", split, Q::Cld, 0, 0.1, 1, 3.769911},
        {"split Cdd 0", split, Q::Cdd, 0, 0.25, 1, 0.0977880},
        {"slotted Cl 40", slotted, Q::Cl, 40, 0.15, 1, 1.271031},
        {"slotted Cl 40 Fowler", slotted, Q::Cl, 40, 0.15, 1.1, 1.398135},
        {"slotted Cl -40", slotted, Q::Cl, -40, 0.15, 1, -1.271031},
        {"slotted Cld 40", slotted, Q::Cld, 40, 0.15, 1, 1.020347},
        {"slotted Cld 40 Fowler", slotted, Q::Cld, 40, 0.15, 1.1, 1.122381},
        {"slotted Cld -40", slotted, Q::Cld, -40, 0.15, 1, 1.020347},
        {"slotted Cd 40", slotted, Q::Cd, 40, 0.15, 1, 0.0321032},
        {"slotted Cd 40 Fowler", slotted, Q::Cd, 40, 0.15, 1.1, 0.0321032},
        {"slotted Cdd 40", slotted, Q::Cdd, 40, 0.15, 1, 0.0744229},
        {"slotted Cdd -40", slotted, Q::Cdd, -40, 0.15, 1, -0.0744229},
        {"slotted Cld 0", slotted, Q::Cld, 0, 0.25, 1, 2.756916},
        // beyond the tables: value held, slope of the last interval kept
        {"slotted Cl 70", slotted, Q::Cl, 70, 0.25, 1, 2.030153},
        {"slotted Cld 70", slotted, Q::Cld, 70, 0.25, 1, -0.453192},
    };
    for (const Case& c : cases) {
        const double got = ask(c.m, c.q, c.deg * kDeg, c.c, c.ext);
        EXPECT_NEAR(got, c.expected, 5e-6 * std::max(1.0, std::abs(c.expected))) << c.name;   // half the last digit given
    }
}

TEST(FlapModels, TableFactorsBlendInChordRatioWithoutExtrapolating) {
    struct Case { const char* name; std::function<double(double, double)> f; double deg, c, expected; };
    const auto Kp = [](double d, double c) { return plain.Kp(d, c); };
    const auto Kps = [](double d, double c) { return plain.Kpslope(d, c); };
    const auto ad = [](double d, double c) { return split.ad(d, c); };
    const auto ads = [](double d, double c) { return split.adSlope(d, c); };
    const auto eta = [](double d, double c) { return slotted.eta(d, c); };
    const auto etas = [](double d, double c) { return slotted.etaSlope(d, c); };
    const Case cases[] = {
        {"K' 0.05", Kp, 20, 0.05, 0.9},       {"K' 0.1", Kp, 20, 0.1, 0.9},
        {"K' 0.175", Kp, 20, 0.175, 0.875},   {"K' 0.25", Kp, 20, 0.25, 0.85},
        {"K' 0.375", Kp, 20, 0.375, 0.7725},  {"K' 0.5", Kp, 20, 0.5, 0.695},
        {"K' 0.7", Kp, 20, 0.7, 0.695},       {"K' -20", Kp, -20, 0.25, 0.85},
        {"K' 70 held", Kp, 70, 0.25, 0.48},   {"K' slope 70", Kps, 70, 0.25, -0.217724},
        {"K' slope 15", Kps, 15, 0.30, -0.911003}, {"K' slope -15", Kps, -15, 0.30, 0.911003},
        {"K' slope 5", Kps, 5, 0.25, 0.0},
        {"ad 20", ad, 20, 0.25, 0.3325},      {"ad slope 20", ads, 20, 0.25, -0.401070},
        {"ad slope -20", ads, -20, 0.25, 0.401070},
        {"ad 0.05", ad, 20, 0.05, 0.22},      {"ad 0.5", ad, 20, 0.5, 0.44},
        {"ad slope 10 (first interval)", ads, 10, 0.1, -1.747521},
        {"ad 70 held", ad, 70, 0.1, 0.155},   {"ad slope 70", ads, 70, 0.1, -0.0859437},
        {"eta 40", eta, 40, 0.15, 0.606667},  {"eta slope 40", etas, 40, 0.15, -0.381972},
        {"eta 0.05", eta, 40, 0.05, 0.59},    {"eta 0.5", eta, 40, 0.5, 0.68},
        {"eta slope 20", etas, 20, 0.25, 0.0}, {"eta slope 70", etas, 70, 0.25, -0.458366},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.f(c.deg * kDeg, c.c), c.expected, 2e-6) << c.name;
}

TEST(FlapModels, LiftEffectivenessAndCentreOfPressure) {
    EXPECT_NEAR(PlainFlapAeroClass::flapLiftEffectiveness(0.10), 2.07281, 1e-5);
    EXPECT_NEAR(PlainFlapAeroClass::flapLiftEffectiveness(0.25), 3.44712, 1e-5);
    EXPECT_NEAR(PlainFlapAeroClass::flapLiftEffectiveness(0.50), 5.06476, 1e-5);
    EXPECT_NEAR(SlottedFlapAeroClass::flapLiftEffectiveness(0.10), 2.500505, 1e-6);
    EXPECT_NEAR(SlottedFlapAeroClass::flapLiftEffectiveness(0.25), 3.776598, 1e-6);
    EXPECT_NEAR(SlottedFlapAeroClass::flapLiftEffectiveness(0.50), 5.158985, 1e-6);
    // a flap of no chord gives nothing, and a negative ratio no NaN
    for (const IFlapAero* m : {static_cast<const IFlapAero*>(&plain), static_cast<const IFlapAero*>(&slotted)}) {
        EXPECT_EQ(m->flapCl(0.3, 0.0, 1.0), 0.0);
        EXPECT_EQ(m->flapCld(0.3, 0.0, 1.0), 0.0);
        EXPECT_EQ(m->flapCl(0.3, -0.1, 1.0), 0.0);
    }
    EXPECT_DOUBLE_EQ(plain.flapXcp(0.25, 1.3), 0.4375);
    EXPECT_DOUBLE_EQ(split.flapXcp(0.25, 1.3), 0.4375);
    EXPECT_DOUBLE_EQ(slotted.flapXcp(0.25, 1.0), 0.44);
    EXPECT_DOUBLE_EQ(slotted.flapXcp(0.7, 1.1), 0.484);
    // the split flap ignores the extension everywhere
    EXPECT_EQ(split.flapCl(0.4, 0.25, 1.0), split.flapCl(0.4, 0.25, 1.2));
    EXPECT_EQ(split.flapCld(0.4, 0.25, 1.0), split.flapCld(0.4, 0.25, 1.2));
}

// Every analytic slope against a central difference inside a table interval, both signs.
TEST(FlapModels, SlopesAreDerivativesOfTheirIncrements) {
    struct Case { const char* name; const IFlapAero& m; double deg, c, ext; };
    const Case cases[] = {
        {"plain 13", plain, 13, 0.2, 1},       {"plain 25", plain, 25, 0.4, 1},   {"plain 45", plain, 45, 0.6, 1},
        {"plain 3", plain, 3, 0.05, 1},        {"split 12", split, 12, 0.15, 1},  {"split 25", split, 25, 0.35, 1},
        {"split 55", split, 55, 0.45, 1},      {"slotted 17", slotted, 17, 0.2, 1},
        {"slotted 42", slotted, 42, 0.3, 1.15}, {"slotted 52", slotted, 52, 0.08, 1},
    };
    const double h = 1e-6;
    for (const Case& c : cases) {
        for (double sign : {1.0, -1.0}) {
            const double d = sign * c.deg * kDeg;
            const double dCl = (c.m.flapCl(d + h, c.c, c.ext) - c.m.flapCl(d - h, c.c, c.ext)) / (2 * h);
            const double dCd = (c.m.flapCd(d + h, c.c, c.ext) - c.m.flapCd(d - h, c.c, c.ext)) / (2 * h);
            EXPECT_NEAR(c.m.flapCld(d, c.c, c.ext), dCl, 1e-6) << c.name << " sign " << sign;
            EXPECT_NEAR(c.m.flapCdd(d, c.c, c.ext), dCd, 1e-6) << c.name << " sign " << sign;
        }
    }
}

// Thin-airfoil theory gives the ideal plain-flap effectiveness 2 (pi - tf + sin tf),
// cos tf = 2 cf/c - 1; a real flap never reaches it.
TEST(FlapModels, PlainFlapStaysBelowThinAirfoilTheory) {
    const auto glauert = [](double cf) {
        const double tf = std::acos(2.0 * cf - 1.0);
        return 2.0 * (std::numbers::pi - tf + std::sin(tf));
    };
    EXPECT_NEAR(glauert(0.1), 2.487, 1e-3);
    EXPECT_NEAR(glauert(0.25), 3.826, 1e-3);
    EXPECT_NEAR(glauert(0.5), 5.142, 1e-3);
    for (double cf = 0.005; cf <= 0.5 + 1e-12; cf += 0.005) {
        EXPECT_LE(plain.flapCld(0.0, cf, 1.0), glauert(cf)) << "cf/c " << cf;
        EXPECT_GT(plain.flapCld(0.0, cf, 1.0), 0.5 * glauert(cf)) << "cf/c " << cf;
    }
}

}  // namespace
