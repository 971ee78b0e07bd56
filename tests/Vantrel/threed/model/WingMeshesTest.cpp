// Wing segments: where a section lands, the volume a segment encloses against the prism
// and frustum of its section, the caps' triangles, and closure as ezdxf sees it.
#include "MeshChecks.h"
#include "cad/dxf/DxfFormat.h"
#include "threed/model/WingMeshes.h"

#include <cmath>
#include <numbers>

using namespace threed_test;

namespace {

constexpr double deg = std::numbers::pi / 180.0;

// A closed section: the trailing edge repeated at the end.
const PointList kClosed{{0.75, 0, 0}, {0.45, 0.05, 0}, {0.25, 0.07, 0}, {0.0, 0.06, 0}, {-0.25, 0, 0},
                        {0.0, -0.04, 0}, {0.25, -0.05, 0}, {0.45, -0.03, 0}, {0.75, 0, 0}};
const PointList kOther{{0.75, 0.002, 0}, {0.25, 0.09, 0}, {-0.25, 0, 0}, {0.25, -0.03, 0}, {0.75, -0.002, 0}};

/// Shoelace area of the section's polygon.
double sectionArea(const PointList& pts) {
    double a = 0.0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const auto& p = pts[i];
        const auto& q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::abs(a) / 2.0;
}

TEST(WingSection, PlacedByChordIncidenceAndDihedral) {
    const PointList te{{0.75, 0.0, 0.0}};
    const PointList p = threed::placeSection(te, {{0, 0, 0}, 2.0, 10 * deg}, 0.0);
    EXPECT_NEAR(p[0].x, 1.47721, 5e-6);
    EXPECT_NEAR(p[0].y, 0.0, 1e-12);
    EXPECT_NEAR(p[0].z, -0.26047, 5e-6);
    // The ordinate points up on a flat surface and along -y on a fin; the quarter chord lands on p.
    const PointList up{{0.0, 0.1, 0.0}, {0.0, 0.0, 0.0}};
    const PointList flat = threed::placeSection(up, {{1, 2, 3}, 1.0, 0.0}, 0.0);
    EXPECT_NEAR(flat[0].z, 3.1, 1e-12);
    EXPECT_NEAR(flat[1].x, 1.0, 1e-12);
    EXPECT_NEAR(flat[1].y, 2.0, 1e-12);
    const PointList fin = threed::placeSection(up, {{1, 2, 3}, 1.0, 0.0}, 90 * deg);
    EXPECT_NEAR(fin[0].y, 1.9, 1e-12);
    EXPECT_NEAR(fin[0].z, 3.0, 1e-12);
}

TEST(WingSegmentMesh, EnclosesThePrismOrFrustumOfItsSection) {
    cad::dxf::install();
    const double gamma = 10 * deg, b = 5.0;
    const Point3 p1{2.0, 0.5, 0.3};
    // Swept: the tip moves aft as well as along the span; b is the height normal to the sections.
    const Point3 p2{p1.x + 0.7, p1.y + b * std::cos(gamma), p1.z + b * std::sin(gamma)};
    const auto section = std::make_shared<const PointList>(kClosed);
    const double A = sectionArea(kClosed);
    struct Case { double c1, c2; const char* label; };
    for (const Case& c : {Case{1.5, 1.5, "constant chord"}, Case{2.0, 1.0, "tapered"}}) {
        cad::Document doc;
        threed::createWingSegment(doc, {{p1, c.c1, 3 * deg}, {p2, c.c2, 3 * deg}, gamma},
                                  threed::getVertices(section, section, true), false);
        const double A1 = c.c1 * c.c1 * A, A2 = c.c2 * c.c2 * A;
        const double expected = b / 3.0 * (A1 + A2 + std::sqrt(A1 * A2));
        EXPECT_NEAR(enclosedVolume(doc), expected, 1e-9 * expected) << c.label;
        expectClosedSolid(doc, c.label);
    }
}

TEST(WingSegmentMesh, CapsZipFromTheTrailingEdgeAndAResampledSkinStaysOpen) {
    cad::dxf::install();
    const auto closed = std::make_shared<const PointList>(kClosed);
    const auto other = std::make_shared<const PointList>(kOther);
    const threed::SegmentPlacement at{{{0, 0, 0}, 1.0, 0.0}, {{0, 3, 0}, 0.8, 0.0}, 0.0};
    {
        cad::Document doc;
        threed::createWingSegment(doc, at, threed::getVertices(closed, closed, true), false);
        const auto meshes = meshesOf(doc);
        ASSERT_EQ(meshes.size(), 3u);
        const std::size_t n = kClosed.size();
        EXPECT_EQ(meshes[0]->vertices.size(), 2 * n);
        EXPECT_EQ(meshes[0]->faces.size(), n - 1);
        // The repeated point takes no part: n - 2 triangles, the last without area.
        EXPECT_EQ(meshes[1]->faces.size(), n - 2);
        EXPECT_EQ(meshes[2]->faces.size(), n - 2);
        // Cap 1 and cap 2 turn opposite ways over the same vertex numbers.
        EXPECT_EQ(meshes[1]->faces[0], (std::array<int, 4>{1, 2, 8, 0}));
        EXPECT_EQ(meshes[2]->faces[0], (std::array<int, 4>{8, 2, 1, 0}));
    }
    {
        cad::Document doc;
        const threed::SectionPair pair = threed::getVertices(closed, other, false);
        threed::createWingSegment(doc, at, pair, false);
        const auto meshes = meshesOf(doc);
        ASSERT_EQ(meshes.size(), 3u);
        EXPECT_EQ(meshes[1]->faces.size(), pair.root->size() - 1);
        const auto t = topologyOf(doc);
        EXPECT_EQ(t.at("audit_errors"), 0);
        EXPECT_EQ(t.at("closed"), 0);   // open at the trailing edge
    }
}

TEST(WingSegmentMesh, AMirrorCopyListsTheTipFirst) {
    const auto root = std::make_shared<const PointList>(kClosed);
    const auto tip = std::make_shared<const PointList>(kOther);
    const threed::SectionPair pair = threed::getVertices(root, tip, false);
    const threed::SegmentPlacement at{{{0, -3, 0}, 0.5, 0.0}, {{0, 0, 0}, 1.0, 0.0}, 0.0};
    cad::Document doc;
    threed::createWingSegment(doc, at, pair, true);
    const auto& skin = *meshesOf(doc)[0];
    // pts1 is the tip contour at the first placement, pts2 the root at the second.
    for (std::size_t i = 0; i < pair.root->size(); ++i) {
        EXPECT_NEAR(skin.vertices[2 * i].z, 0.5 * (*pair.tip)[i].y, 1e-12);
        EXPECT_NEAR(skin.vertices[2 * i + 1].z, 1.0 * (*pair.root)[i].y, 1e-12);
    }
}

}  // namespace
