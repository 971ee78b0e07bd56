// The airfoil data the program ships, checked against published section data
// (smooth sections at Re 6e6, Mach 0) and against what their users expect.

#include "LiftingLine/AirfoilList.h"

#include "cad/dxf/DxfReader.h"
#include "cad/model/Document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace murvane;
using com::S_OK;

namespace {

constexpr double kDeg = 3.141592653589793 / 180.0;

// What the program passes: the "Airfoils" folder beside it, index file "Airfoils".
std::shared_ptr<AirfoilList> shippedList() {
    auto list = std::make_shared<AirfoilList>();
    EXPECT_EQ(list->initialize((std::filesystem::current_path() / "Airfoils").string(), "Airfoils"), S_OK);
    return list;
}

std::shared_ptr<IAirfoil> shipped(const std::string& name) {
    static const auto list = shippedList();
    std::shared_ptr<IAirfoil> airfoil;
    EXPECT_EQ(list->Item(Variant::fromText(name), &airfoil), S_OK) << name;
    return airfoil;
}

double call(com::HRESULT (IAirfoil::*member)(double, double, double, double*), IAirfoil& a, double alpha,
            double Re) {
    double value = std::nan("");
    EXPECT_EQ((a.*member)(alpha, 0.0, Re, &value), S_OK);
    return value;
}

const char* const kSections[] = {"0006", "0009", "0012", "0015", "2412", "2415",
                                 "4412", "4415", "23012", "23015", "ClarkY", "3C10"};

}  // namespace

TEST(ShippedAirfoils, EverySectionHasPolarsFromLowToHighReynoldsNumbers) {
    for (const char* name : kSections) {
        const auto airfoil = shipped(name);
        ASSERT_TRUE(airfoil) << name;
        double thickness = 0;
        airfoil->getThickness(&thickness);
        EXPECT_GT(thickness, 0.05) << name;
        std::string description;
        airfoil->getDescription(&description);
        EXPECT_FALSE(description.empty()) << name;
        for (double Re : {1e5, 1e6, 1e7}) {
            // Lift rises through the attached range and stall is reached above it.
            const double cl0 = call(&IAirfoil::Cl, *airfoil, 0.0, Re);
            const double cl4 = call(&IAirfoil::Cl, *airfoil, 4 * kDeg, Re);
            EXPECT_GT(cl4 - cl0, 0.25) << name << " Re " << Re;
            double clmax = 0;
            airfoil->getClmax(0.0, Re, &clmax);
            EXPECT_GT(clmax, 0.5) << name << " Re " << Re;
            EXPECT_GT(call(&IAirfoil::Cd, *airfoil, 0.0, Re), 0.003) << name << " Re " << Re;
        }
    }
    const auto naca3410 = shipped("3C10");
    double thickness = 0;
    naca3410->getThickness(&thickness);
    EXPECT_DOUBLE_EQ(thickness, 0.10);
}

TEST(ShippedAirfoils, AgreeWithPublishedSectionData) {
    // Zero-lift angle (deg) and moment about the aerodynamic centre at Re 6e6.
    struct Case { const char* name; double alpha0; double cmac; };
    const Case cases[] = {
        {"0006", 0.0, 0.0},     {"0009", 0.0, 0.0},     {"0012", 0.0, 0.0},   {"0015", 0.0, 0.0},
        {"2412", -2.0, -0.047}, {"2415", -2.0, -0.049}, {"4412", -4.0, -0.093}, {"4415", -4.0, -0.093},
        {"23012", -1.2, -0.014}, {"23015", -1.1, -0.007},
    };
    for (const Case& c : cases) {
        const auto airfoil = shipped(c.name);
        ASSERT_TRUE(airfoil);
        double alpha0 = 0, xac = 0;
        airfoil->getAlpha0lift(0.0, 6e6, &alpha0);
        airfoil->getXac(0.0, 6e6, &xac);
        EXPECT_NEAR(alpha0 / kDeg, c.alpha0, 0.5) << c.name;
        EXPECT_NEAR(xac, 0.25, 0.02) << c.name;
        // Published slopes lie near 0.105 per degree; the panel method reads a little high.
        const double slope = call(&IAirfoil::Cla, *airfoil, 2 * kDeg, 6e6) * kDeg;
        EXPECT_GT(slope, 0.098) << c.name;
        EXPECT_LT(slope, 0.122) << c.name;
        EXPECT_NEAR(call(&IAirfoil::Cm, *airfoil, 2 * kDeg, 6e6), c.cmac, 0.02) << c.name;
    }
}

TEST(ShippedAirfoils, Naca2412AtReynoldsSixMillion) {
    const auto airfoil = shipped("2412");
    double alpha0 = 0, xac = 0;
    airfoil->getAlpha0lift(0.0, 6e6, &alpha0);
    airfoil->getXac(0.0, 6e6, &xac);
    EXPECT_NEAR(alpha0 / kDeg, -2.0, 0.3);
    EXPECT_NEAR(call(&IAirfoil::Cla, *airfoil, 0.0, 6e6) * kDeg, 0.105, 0.012);
    EXPECT_NEAR(xac, 0.25, 0.01);
    EXPECT_NEAR(call(&IAirfoil::Cd, *airfoil, 0.0, 6e6), 0.0058, 0.0015);   // minimum drag, smooth
    double clmax = 0;
    airfoil->getClmax(0.0, 6e6, &clmax);
    EXPECT_NEAR(clmax, 1.7, 0.25);
}

TEST(ShippedAirfoils, SectionDrawingsAreOutlinesOfUnitChordAboutTheQuarterChord) {
    for (const char* name : kSections) {
        const auto airfoil = shipped(name);
        std::string path;
        ASSERT_EQ(airfoil->getBlockName(&path), S_OK);
        cad::Document doc;
        ASSERT_NO_THROW(cad::dxf::loadDxf(path, doc)) << path;
        const auto entities = doc.modelSpace().entities();
        ASSERT_FALSE(entities.empty()) << path;
        const cad::PolylineData* outline = entities.front()->as<cad::PolylineData>();
        ASSERT_TRUE(outline) << path;
        const auto& v = outline->vertices;
        ASSERT_GT(v.size(), 50u) << path;
        const auto [left, right] = std::minmax_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.x < b.x; });
        EXPECT_NEAR(left->x, -0.25, 1e-6) << path;
        EXPECT_NEAR(right->x, 0.75, 1e-6) << path;
        // From the trailing edge along the upper surface first.
        EXPECT_NEAR(v.front().x, 0.75, 1e-3) << path;
        const std::size_t nose = static_cast<std::size_t>(left - v.begin());
        double upper = -1, lower = 1;   // ordinates about the quarter chord, close to the thickest
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (std::fabs(v[i].x) > 0.02) continue;
            if (i < nose) upper = std::max(upper, v[i].y);
            else lower = std::min(lower, v[i].y);
        }
        double thickness = 0;
        airfoil->getThickness(&thickness);
        EXPECT_GT(upper, lower) << path;
        EXPECT_NEAR(upper - lower, thickness, 0.01) << path;
    }
}
