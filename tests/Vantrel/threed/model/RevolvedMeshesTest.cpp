// Wheels and propeller discs: their counts, the volume they enclose against the solid
// of revolution of their profile, their closure as ezdxf sees it, and where a disc extends.
#include "MeshChecks.h"
#include "cad/dxf/DxfFormat.h"
#include "threed/model/RevolvedMeshes.h"

#include <cmath>
#include <numbers>

using namespace threed_test;

namespace {

/// A wheel's profile as (y along the axle, distance from the axle): the axle on each side
/// and the semicircular tread of 13 points between.
std::vector<std::pair<double, double>> wheelProfile(double radius, double width) {
    const double hub = std::max(0.0, radius - width / 2.0);
    std::vector<std::pair<double, double>> p{{-width / 2.0, 0.0}};
    for (int i = 0; i <= 12; ++i) {
        const double theta = i * std::numbers::pi / 12.0;
        p.emplace_back(-(width / 2.0) * std::cos(theta), (width / 2.0) * std::sin(theta) + hub);
    }
    p.emplace_back(width / 2.0, 0.0);
    return p;
}

TEST(WheelMesh, CountsVolumeAndClosure) {
    cad::dxf::install();
    struct Case { double radius, width; const char* label; };
    const Case cases[] = {{0.25, 0.12, "ordinary tyre"},
                          {0.1, 0.5, "wider than twice its radius: a ball of half its width"},
                          {0.2, 0.4, "width twice the radius: a ball of its radius"}};
    for (const Case& c : cases) {
        cad::Document doc;
        threed::createWheel(doc, {2.0, -1.0, 0.3}, c.radius, c.width);
        const auto meshes = meshesOf(doc);
        ASSERT_EQ(meshes.size(), 1u) << c.label;
        EXPECT_EQ(meshes[0]->vertices.size(), 480u) << c.label;
        EXPECT_EQ(meshes[0]->faces.size(), 448u) << c.label;
        EXPECT_NEAR(enclosedVolume(doc), k32 * pappusVolume(wheelProfile(c.radius, c.width)),
                    1e-9 * pappusVolume(wheelProfile(c.radius, c.width)))
            << c.label;
        expectClosedSolid(doc, c.label);
    }
    // The ball cases against the sphere itself: Pappus of the 12-sided half circle is below it.
    EXPECT_LT(pappusVolume(wheelProfile(0.1, 0.5)), 4.0 / 3.0 * std::numbers::pi * std::pow(0.25, 3));
}

TEST(WheelMesh, ProfilesTurnAboutAnAxleParallelToY) {
    cad::Document doc;
    threed::createWheel(doc, {2.0, -1.0, 0.3}, 0.25, 0.1);
    const auto& v = meshesOf(doc)[0]->vertices;
    // Profile 1, its outer tread point (theta = pi/2): straight aft of the axle at the full radius.
    EXPECT_NEAR(v[7].x, 2.25, 1e-12);
    EXPECT_NEAR(v[7].y, -1.0, 1e-12);
    EXPECT_NEAR(v[7].z, 0.3, 1e-12);
    // Profile 9 lies a quarter turn on, towards +z.
    EXPECT_NEAR(v[8 * 15 + 7].x, 2.0, 1e-12);
    EXPECT_NEAR(v[8 * 15 + 7].z, 0.55, 1e-12);
    // A zero width is a flat disc: every tread point at the radius on the mid-plane.
    cad::Document flat;
    threed::createWheel(flat, {0, 0, 0}, 0.3, 0.0);
    for (int i = 1; i <= 13; ++i) {
        const cad::Point p = meshesOf(flat)[0]->vertices[static_cast<std::size_t>(i)];
        EXPECT_NEAR(std::hypot(p.x, p.z), 0.3, 1e-12);
        EXPECT_EQ(p.y, 0.0);
    }
}

TEST(PropellerMesh, CountsColourVolumeClosureAndSide) {
    cad::dxf::install();
    threed::PropellerDisc disc;
    disc.ref_point = {1.0, 0.2, 1.1};
    disc.radius = 0.9;
    disc.hub_radius = 0.12;
    disc.hub_thickness = 0.2;
    disc.tip_thickness = 0.03;
    for (double xsign : {1.0, -1.0}) {
        disc.xsign = xsign;
        cad::Document doc;
        const cad::Entity& mesh = threed::createPropeller(doc, disc);
        EXPECT_EQ(mesh.common().color, 252);
        const auto& m = mesh.data<cad::PolyfaceData>();
        EXPECT_EQ(m.vertices.size(), 192u);
        EXPECT_EQ(m.faces.size(), 160u);
        // (axial offset from the reference plane towards the far face, radius)
        const double h = disc.hub_thickness, t = disc.tip_thickness;
        const std::vector<std::pair<double, double>> profile{
            {0, 0}, {0, disc.hub_radius}, {h / 2 - t / 2, disc.radius}, {h / 2 + t / 2, disc.radius},
            {h, disc.hub_radius}, {h, 0}};
        EXPECT_NEAR(enclosedVolume(doc), k32 * pappusVolume(profile), 1e-9 * pappusVolume(profile));
        // A tractor's disc lies ahead of (below in x) its reference point, a pusher's behind it.
        double lo = 1e9, hi = -1e9;
        for (const cad::Point& p : m.vertices) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        EXPECT_NEAR(xsign > 0 ? lo : hi, 1.0 - xsign * h, 1e-12);
        EXPECT_NEAR(xsign > 0 ? hi : lo, 1.0, 1e-12);
        expectClosedSolid(doc, xsign > 0 ? "tractor disc" : "pusher disc");
    }
}

}  // namespace
