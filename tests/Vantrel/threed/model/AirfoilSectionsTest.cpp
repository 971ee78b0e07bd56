// Section contours: station angles, resampling at the union of two contours' stations,
// the checks a drawn contour passes, and where contours are read from.
#include "TempFolder.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
#include "core/numerics/SortedPointList.h"
#include "threed/model/AirfoilSections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Trailing edge, upper quarter point, leading edge, lower quarter point, trailing edge.
const PointList kContourA{{0.75, 0.01, 0}, {0.25, 0.08, 0}, {-0.25, 0.0, 0}, {0.25, -0.06, 0}, {0.75, -0.01, 0}};
// Points at the quarter chord (x = 0) instead.
const PointList kContourB{{0.75, 0.0, 0}, {0.0, 0.1, 0}, {-0.25, 0.0, 0}, {0.0, -0.1, 0}, {0.75, -0.0, 0}};

TEST(SectionStations, AnglesOfTheCircleThroughBothEdges) {
    EXPECT_NEAR(threed::stationAngle(0.75, false), 0.0, 1e-15);
    EXPECT_NEAR(threed::stationAngle(0.75, true), 0.0, 1e-15);   // the lower trailing edge too
    EXPECT_NEAR(threed::stationAngle(-0.25, false), pi, 1e-7);
    EXPECT_NEAR(threed::stationAngle(0.0, false), pi / 2, 1e-7);
    EXPECT_NEAR(threed::stationAngle(0.0, true), 3 * pi / 2, 1e-7);
    // x = 0.25 lifts to (0.25, 0.5)
    EXPECT_NEAR(threed::stationAngle(0.25, false), std::atan2(0.5, 0.25), 1e-12);
    // And back: the resampled x of stations pi/2, pi and 0.
    SortedPointList stations;
    for (double t : {pi / 2, pi, 0.0}) stations.add(t);
    const PointList x = threed::interpolateAFVertices(stations, kContourA);
    ASSERT_EQ(x.size(), 3u);
    EXPECT_NEAR(x[0].x, 0.75, 1e-12);
    EXPECT_NEAR(x[1].x, 0.0, 1e-12);
    EXPECT_NEAR(x[2].x, -0.25, 1e-12);
}

TEST(SectionStations, DifferentSectionsShareTheUnionOfTheirStations) {
    const auto a = std::make_shared<const PointList>(kContourA);
    const auto b = std::make_shared<const PointList>(kContourB);
    const threed::SectionPair same = threed::getVertices(a, a, true);
    EXPECT_EQ(same.root.get(), a.get());
    EXPECT_EQ(same.tip.get(), a.get());

    const threed::SectionPair pair = threed::getVertices(a, b, false);
    // Stations 0, t(0.25), pi/2, pi, 3 pi/2, 2 pi - t(0.25): the trailing edges share 0.
    const double tq = std::atan2(0.5, 0.25);
    const std::vector<double> t{0.0, tq, pi / 2, pi, 3 * pi / 2, 2 * pi - tq};
    ASSERT_EQ(pair.root->size(), t.size());
    ASSERT_EQ(pair.tip->size(), t.size());
    // A's ordinate at B's quarter-chord stations, linear in the angle between A's vertices.
    const double upper = 0.08 + (pi / 2 - tq) / (pi - tq) * (0.0 - 0.08);
    const double lower = 0.0 + (3 * pi / 2 - pi) / ((2 * pi - tq) - pi) * (-0.06 - 0.0);
    const double rootY[] = {0.01, 0.08, upper, 0.0, lower, -0.06};
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_NEAR((*pair.root)[i].y, rootY[i], 1e-12) << i;
        EXPECT_NEAR((*pair.root)[i].x, (*pair.tip)[i].x, 1e-15) << i;
    }
    EXPECT_NEAR((*pair.tip)[2].y, 0.1, 1e-12);
    // B closes on its first vertex, which its table leaves out: past its last lower vertex
    // (3 pi/2) the ordinate stays that vertex's.
    EXPECT_NEAR((*pair.tip)[5].y, -0.1, 1e-12);
}

TEST(SectionStations, AContourResampledAtItsOwnStationsComesBack) {
    // Two airfoil objects drawn alike: the drawn contour without its lower trailing edge.
    const auto a = std::make_shared<const PointList>(kContourA);
    const auto b = std::make_shared<const PointList>(kContourA);
    const threed::SectionPair pair = threed::getVertices(a, b, false);
    ASSERT_EQ(pair.root->size(), kContourA.size() - 1);
    for (std::size_t i = 0; i + 1 < kContourA.size(); ++i) {
        EXPECT_NEAR((*pair.root)[i].x, kContourA[i].x, 1e-12) << i;
        EXPECT_NEAR((*pair.root)[i].y, kContourA[i].y, 1e-15) << i;
    }
}

TEST(SectionContourCheck, ClampsReversesOrRefuses) {
    struct Case { PointList pts; bool kept; double firstY; double lastX; const char* label; };
    const Case cases[] = {
        {kContourA, true, 0.01, 0.75, "as drawn"},
        {{{0.7500005, 0.01, 0}, {-0.25, 0, 0}, {0.75, -0.01, 0}}, true, 0.01, 0.75, "a hair past the edge: clamped"},
        {{{0.751, 0.01, 0}, {-0.25, 0, 0}, {0.75, -0.01, 0}}, false, 0, 0, "beyond the chord: refused"},
        {{{0.75, -0.01, 0}, {-0.25, 0, 0}, {0.75, 0.01, 0}}, true, 0.01, 0.75, "lower surface first: reversed"},
        {{{0.75, 0, 0}, {-0.25, 0, 0}}, false, 0, 0, "two vertices: refused"},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto out = threed::checkedContour(c.pts, why);
        ASSERT_EQ(out.has_value(), c.kept) << c.label;
        if (!out) {
            EXPECT_FALSE(why.empty()) << c.label;
            continue;
        }
        EXPECT_EQ(out->front().y, c.firstY) << c.label;
        EXPECT_EQ(out->front().x, 0.75) << c.label;
        EXPECT_EQ(out->back().x, c.lastX) << c.label;
    }
}

/// A drawing file holding one polyline through pts.
void writeSection(const std::filesystem::path& file, const PointList& pts) {
    cad::Document doc;
    cad::PolylineData line;
    line.vertices = pts;
    doc.add(line);
    doc.saveAs(file.string());
}

TEST(SectionContours, DesignBlocksFirstThenAPrivateCopyAndTheDesignGainsNothing) {
    cad::dxf::install();
    testing_support::TempFolder folder;
    writeSection(folder.path() / "alpha.dxf", kContourA);
    writeSection(folder.path() / "fallback.dxf", kContourB);
    cad::Document design;
    cad::Block& own = design.addBlock("beta", {0, 0, 0});
    cad::PolylineData line;
    line.vertices = kContourB;
    own.add({cad::CommonData{}, line, {}});
    design.clearUndo();
    design.setModified(false);
    const std::size_t blocksBefore = design.blocks().size();

    threed::SectionContours sections(&design, (folder.path() / "fallback.dxf").string());
    threed::ModelNotes notes;
    const auto beta = sections.contour((folder.path() / "beta.dwg").string(), notes);   // the design's block
    ASSERT_TRUE(beta);
    EXPECT_EQ(*beta, kContourB);
    const auto alpha = sections.contour((folder.path() / "alpha.dxf").string(), notes);   // read from its file
    ASSERT_TRUE(alpha);
    EXPECT_EQ(*alpha, kContourA);
    EXPECT_EQ(sections.contour((folder.path() / "alpha.dxf").string(), notes).get(), alpha.get());   // once
    const auto missing = sections.contour((folder.path() / "gone.dxf").string(), notes);   // the fallback
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, kContourB);
    EXPECT_TRUE(notes.boxes.empty());
    EXPECT_EQ(design.blocks().size(), blocksBefore);
    EXPECT_FALSE(design.isModified());
    EXPECT_FALSE(design.canUndo());

    // Without the fallback: one box naming the file, however often it is asked for.
    threed::SectionContours bare(nullptr, (folder.path() / "none.dxf").string());
    EXPECT_FALSE(bare.contour((folder.path() / "gone.dxf").string(), notes));
    EXPECT_FALSE(bare.contour((folder.path() / "gone.dxf").string(), notes));
    ASSERT_EQ(notes.boxes.size(), 1u);
    EXPECT_NE(notes.boxes[0].find("gone.dxf"), std::string::npos);
}

}  // namespace
