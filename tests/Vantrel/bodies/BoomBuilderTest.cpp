#include "BodyFixture.h"
#include "FakeBodyComponent.h"

#include "bodies/BoomBuilder.h"

class BoomBuilding : public BodyFixture {
protected:
    bodytest::FakeBoomMaker maker;
};

TEST_F(BoomBuilding, PickedPointsBecomeModelPointsByView) {
    struct Case {
        const char* view;
        Point3 want;
    };
    for (const Case& c : std::vector<Case>{{"TOP", {1.5, 2.5, 0}}, {"SIDE", {1.5, 0, 2.5}}, {"FRONT", {0, -1.5, 2.5}}}) {
        EXPECT_EQ(BoomBuilder::pickedPoint(c.view, Point3{3, 5, 7}, 2.0), c.want) << c.view;
    }
}

TEST_F(BoomBuilding, BoomFromTwoDiametersAndALength) {
    const auto boom = BoomBuilder::insertBoom(design(), Point3{2, 0, 1}, 0.5, 0.25, 3.0);
    ASSERT_TRUE(boom);
    ASSERT_EQ(design().nacelles.size(), 1u);
    EXPECT_EQ(design().nacelles[0], boom);
    const clsBody& b = dynamic_cast<bodytest::FakeBodyComponent&>(*boom).body;
    const PointList want{{2, 1, 0}, {2 + 1e-8, 1.5, 0}, {5 - 1e-8, 1.25, 0}, {5, 1, 0}};
    EXPECT_EQ(b.side_upper.points, want);
    EXPECT_DOUBLE_EQ(b.side_lower.points[2].y, 0.75);
    EXPECT_DOUBLE_EQ(b.top_port.points[1].y, -0.5);
    ASSERT_EQ(b.getNFrontStations(), 2);
    EXPECT_DOUBLE_EQ(b.getFrontStation(0), 2 + 1e-8);
    EXPECT_DOUBLE_EQ(b.getFrontStation(1), 5 - 1e-8);
    double t = 0, bo = 0, h = 0;
    b.getShapeParams(1, t, bo, h);
    EXPECT_EQ(std::vector<double>({t, bo, h}), std::vector<double>({0.414, 0.414, 0.5}));
    EXPECT_EQ(b.getFrontStationPoints(0)->size(), 32u);
    EXPECT_TRUE(b.getFrontStationOutline(0)->closed());
    expectFramesFit(b);
    EXPECT_DOUBLE_EQ(b.Length, 3.0);
}

TEST_F(BoomBuilding, NothingWithoutABoomMaker) {
    boomMaker() = nullptr;
    EXPECT_FALSE(BoomBuilder::insertBoom(design(), Point3{}, 0.5, 0.5, 3.0));
    EXPECT_TRUE(design().nacelles.empty());
}
