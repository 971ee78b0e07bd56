#include "BodyFixture.h"
#include "FakeBodyComponent.h"

#include "bodies/BoomBuilder.h"

#include <algorithm>
#include <string>

class BoomBuilding : public BodyFixture {
protected:
    bodytest::FakeBoomMaker maker;
};

TEST_F(BoomBuilding, BoomFromTwoDiametersAndALength) {
    const auto boom = BoomBuilder::insertBoom(design(), Point3{2, 0, 1}, 0.5, 0.25, 3.0);
    ASSERT_TRUE(boom);
    ASSERT_EQ(design().nacelles.size(), 1u);
    EXPECT_EQ(design().nacelles[0], boom);
    const clsBody& b = dynamic_cast<bodytest::FakeBodyComponent&>(*boom).body;
    const PointList want{{2, 1, 0}, {2 + 1e-6, 1.5, 0}, {5 - 1e-6, 1.25, 0}, {5, 1, 0}};
    EXPECT_EQ(b.side_upper.points, want);
    EXPECT_DOUBLE_EQ(b.side_lower.points[2].y, 0.75);
    EXPECT_DOUBLE_EQ(b.top_port.points[1].y, -0.5);
    ASSERT_EQ(b.getNFrontStations(), 2);
    EXPECT_DOUBLE_EQ(b.getFrontStation(0), 2 + 1e-6);
    EXPECT_DOUBLE_EQ(b.getFrontStation(1), 5 - 1e-6);
    double t = 0, bo = 0, h = 0;
    b.getShapeParams(1, t, bo, h);
    EXPECT_EQ(std::vector<double>({t, bo, h}), std::vector<double>({0.414, 0.414, 0.5}));
    EXPECT_EQ(b.getFrontStationPoints(0)->size(), 32u);
    EXPECT_TRUE(b.getFrontStationOutline(0)->closed());
    expectFramesFit(b);
    EXPECT_DOUBLE_EQ(b.Length, 3.0);
}

// With its ends 1e-8 m from full radius, the station walk, which merges vertices that close,
// took the nose's full radius at some positions along the fuselage and not at others: the width
// read back flipped between the forward and the aft diameter, and saves were refused.
TEST_F(BoomBuilding, ABoomIsAsWideAsItsWiderEndWhereverItStands) {
    const struct {
        double forward, aft;
    } radii[] = {{0.07, 0.035}, {0.035, 0.07}};
    for (const double x : {0.0, 2.0, 7.31, 17.77})
        for (const auto& r : radii) {
            SCOPED_TRACE("x = " + std::to_string(x) + ", radii " + std::to_string(r.forward) + ", " + std::to_string(r.aft));
            design().nacelles.clear();
            const auto boom = BoomBuilder::insertBoom(design(), Point3{x, 0, 0}, r.forward, r.aft, 0.65);
            ASSERT_TRUE(boom);
            const clsBody& b = dynamic_cast<bodytest::FakeBodyComponent&>(*boom).body;
            EXPECT_NEAR(b.max_width, 2.0 * std::max(r.forward, r.aft), 1e-12);
            EXPECT_NEAR(b.findMaxHeight(), 2.0 * std::max(r.forward, r.aft), 1e-12);
        }
}

TEST_F(BoomBuilding, NothingWithoutABoomMaker) {
    boomMaker() = nullptr;
    EXPECT_FALSE(BoomBuilder::insertBoom(design(), Point3{}, 0.5, 0.5, 3.0));
    EXPECT_TRUE(design().nacelles.empty());
}
