// Fuselage, nacelles and booms from the station rings of their parts.
#include "ImportFixture.h"

#include <cmath>

using namespace import_test;

namespace {

/// A ring of radius r (ft) at longitudinal offset z (ft) for station s of part p, in the
/// 18-point layout: starboard top to bottom, then port bottom to top. r 0 makes a point.
Values ring(int p, int s, double z, double r) {
    Values v;
    for (int k = 0; k < 18; ++k) {
        const double a = k < 9 ? k * PI / 8 : PI + (k - 9) * PI / 8;
        const std::string at = std::to_string(p) + " " + std::to_string(s) + " " + std::to_string(k) + " = ";
        v.push_back("body_X " + at + std::to_string(r * std::sin(a)));
        v.push_back("body_Y " + at + std::to_string(r * std::cos(a)));
        v.push_back("body_Z " + at + std::to_string(z));
    }
    return v;
}

class BodiesTest : public ImportFixture {};

TEST_F(BodiesTest, FuselageOfSectionsOnlyHasANoseAheadAndATailBehind) {
    Values v{"Zarm 44 = 2", "Yarm 44 = 1"};
    for (int s = 0; s < 20; ++s) v = v + ring(44, s, s * 0.5, 1.0);
    importValues(7, v);
    FuselageClass& f = fuselage();
    ASSERT_EQ(f.getNFrontStations(), 20);
    const PointList& top = f.getTopPoints();
    ASSERT_EQ(top.size(), 22u);
    EXPECT_NEAR(top.front().x, 2 * FT - 0.001, 1e-9);
    EXPECT_NEAR(top.front().y, 0.0, 1e-6);
    EXPECT_NEAR(top[1].y, FT, 1e-6);
    EXPECT_NEAR(top.back().x, (2 + 9.5) * FT + 0.001, 1e-9);
    EXPECT_NEAR(f.getUpperPoints()[1].y, 2 * FT, 1e-6);
    EXPECT_NEAR(f.ref_point().x, 2 * FT - 0.001, 1e-9);
    EXPECT_NEAR(f.ref_point().z, FT, 1e-6);
    // The frame ring is the starboard half, top down: its first point at x = -y = 0, y = top.
    const PointList* frame = f.getFrontStationPoints(0);
    ASSERT_TRUE(frame);
    EXPECT_NEAR(f.getFrontStation(0), 2 * FT, 1e-9);
}

TEST_F(BodiesTest, PointStationAfterAFrameEndsTheScan) {
    Values v = ring(44, 0, 0.0, 0.0) + ring(44, 1, 1.0, 1.0) + ring(44, 2, 2.0, 1.0) + ring(44, 3, 3.0, 0.0) +
               ring(44, 4, 4.0, 1.0);
    importValues(7, v);
    FuselageClass& f = fuselage();
    EXPECT_EQ(f.getNFrontStations(), 2);
    const PointList& top = f.getTopPoints();
    ASSERT_EQ(top.size(), 4u);
    EXPECT_NEAR(top.front().x, 0.0, 1e-9);      // the point station ahead is the nose
    EXPECT_NEAR(top.back().x, 3 * FT, 1e-9);    // the point station behind is the tail
}

TEST_F(BodiesTest, FuselageWithoutSectionsKeepsItsOrigin) {
    importValues(7, {"Zarm 44 = 3"});
    EXPECT_EQ(fuselage().getNFrontStations(), 0);
    ASSERT_EQ(fuselage().getTopPoints().size(), 1u);
    EXPECT_NEAR(fuselage().getTopPoints()[0].x, 3 * FT + 0.001, 1e-9);
    EXPECT_NEAR(fuselage().ref_point().x, 3 * FT, 1e-9);
}

TEST_F(BodiesTest, NacelleNoseBehindItsFirstSectionMovesAhead) {
    // Engine 0's nacelle (part 53): a point station 2 ft behind the first section.
    Values v{"num_engines = 1", "engn_type 0 = 4", "part_eq 53 = 1", "Xarm 53 = 6", "Zarm 53 = 4", "thrust_max = 500"};
    v = v + ring(53, 0, 2.0, 0.0) + ring(53, 1, 0.0, 1.0) + ring(53, 2, 1.0, 1.0);
    importValues(7, v);
    ASSERT_EQ(d->nacelles.size(), 1u);
    NacelleClass& n = nacelle(0);
    EXPECT_EQ(n.myengine(), d->engines[0].get());
    EXPECT_EQ(n.getNFrontStations(), 2);
    EXPECT_NEAR(n.getTopStarboardPoints().front().x, 4 * FT - 0.001, 1e-9);
    // Off the centre line, each top outline stays on its own side of the nacelle's axis.
    EXPECT_NEAR(n.getTopStarboardPoints()[1].y, 7 * FT, 1e-6);
    EXPECT_NEAR(n.getTopPortPoints()[1].y, 5 * FT, 1e-6);
    EXPECT_EQ(n.getFrontStationPoints(0)->size(), 18u);
}

TEST_F(BodiesTest, BoomsWithoutSectionsAreNotMade) {
    Values v{"part_eq 45 = 1", "part_eq 46 = 1", "Zarm 46 = 10"};
    v = v + ring(46, 0, 0.0, 0.5) + ring(46, 1, 8.0, 0.5);
    importValues(7, v);
    ASSERT_EQ(d->nacelles.size(), 1u);
    EXPECT_EQ(nacelle(0).myengine(), nullptr);
    EXPECT_NEAR(nacelle(0).ref_point().x, 10 * FT - 0.001, 1e-9);
}

}  // namespace
