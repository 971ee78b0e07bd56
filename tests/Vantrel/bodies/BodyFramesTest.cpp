#include "BodyFixture.h"

#include "cad/model/Entity.h"

using bodytest::frameExtremes;

namespace {

std::vector<double> stations(const clsBody& b) {
    std::vector<double> out;
    for (std::int32_t i = 0; i < b.getNFrontStations(); ++i) out.push_back(b.getFrontStation(i));
    return out;
}

/// A box body: flat outlines at the given extremes from x = 0 to 1.
void box(clsBody& b, drawing& d, bool symmetric, const BodyExtent& e) {
    b.initialize(d, Point3{}, e.stbd - e.port, e.top - e.bottom, 1.0, symmetric);
    b.setSideView(PointList{{0, e.top, 0}, {1, e.top, 0}}, PointList{{0, e.bottom, 0}, {1, e.bottom, 0}});
    b.setTopView(PointList{{0, e.stbd, 0}, {1, e.stbd, 0}},
                 symmetric ? std::nullopt : std::optional<PointList>(PointList{{0, e.port, 0}, {1, e.port, 0}}));
    b.createFrontView();
}

}  // namespace

class BodyFrames : public BodyFixture {};

// The three frames worked out by hand from the conic quarters.
TEST_F(BodyFrames, WorkedFramesOfEightPoints) {
    struct Case {
        const char* name;
        bool symmetric;
        BodyExtent extent;
        double hmw, top_shape, bottom_shape;
        PointList want;
    };
    const std::vector<Case> cases{
        {"symmetric circle box", true, {1, -1, -1, 1}, 0.5, 0.5, 0.5,
         {{0, 1, 0}, {-0.75, 0.75, 0}, {-1, 0, 0}, {-0.75, -0.75, 0}, {0, -1, 0}}},
        {"closed", false, {1, -1, -1, 1}, 0.5, 0.5, 0.5,
         {{1, 0, 0}, {0.75, 0.75, 0}, {0, 1, 0}, {-0.75, 0.75, 0}, {-1, 0, 0}, {-0.75, -0.75, 0}, {0, -1, 0}, {0.75, -0.75, 0}}},
        {"off centre, low widest point", false, {2, 0, -0.5, 1.5}, 0.25, 0.4, 0.6,
         {{0.5, 0.5, 0}, {0.2, 1.55, 0}, {-0.5, 2, 0}, {-1.2, 1.55, 0}, {-1.5, 0.5, 0}, {-1.3, 0.1, 0}, {-0.5, 0, 0}, {0.3, 0.1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsBody b;
        box(b, design(), c.symmetric, c.extent);
        ASSERT_EQ(b.getNFrontStations(), 2);
        b.reshapeFrame(0, c.top_shape, c.bottom_shape, c.hmw, 8);
        const PointList& pts = *b.getFrontStationPoints(0);
        ASSERT_EQ(pts.size(), c.want.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            EXPECT_NEAR(pts[i].x, c.want[i].x, 1e-12) << i;
            EXPECT_NEAR(pts[i].y, c.want[i].y, 1e-12) << i;
        }
        const vtlPolyline& outline = *b.getFrontStationOutline(0);
        EXPECT_EQ(outline.closed(), !c.symmetric);
        EXPECT_EQ(outline.layerName(), "FRONT-FUSELAGE");
        EXPECT_EQ(outline.entity()->xdata().empty(), !c.symmetric);   // the mirror mark
        EXPECT_NEAR(outline.coordinates()[1].x, 2.0 * c.want[1].x, 1e-12);   // drawing units
    }
}

TEST_F(BodyFrames, DefaultFramesOfThirtyTwoPoints) {
    clsBody half, full;
    box(half, design(), true, {1, -1, -1, 1});
    box(full, design(), false, {1, -1, -1, 1});
    const PointList& h = *half.getFrontStationPoints(1);
    ASSERT_EQ(h.size(), 17u);
    EXPECT_NEAR(h[0].x, 0, 1e-12);
    EXPECT_NEAR(h[0].y, 1, 1e-12);
    EXPECT_NEAR(h[8].x, -1, 1e-12);   // starboard is at negative drawing x
    EXPECT_NEAR(h[8].y, 0, 1e-12);
    EXPECT_NEAR(h[16].y, -1, 1e-12);
    const PointList& f = *full.getFrontStationPoints(1);
    ASSERT_EQ(f.size(), 32u);
    EXPECT_NEAR(f[0].x, 1, 1e-12);    // port
    EXPECT_NEAR(f[8].y, 1, 1e-12);    // top centre
    EXPECT_NEAR(f[16].x, -1, 1e-12);  // starboard
    EXPECT_NEAR(f[24].y, -1, 1e-12);  // bottom centre
}

TEST_F(BodyFrames, StationsFollowTheOutlineVerticesAndMergeWithinTolerance) {
    struct Case {
        double extra;   // x of an extra upper vertex after the one at 0
        std::vector<double> want;
    };
    const std::vector<Case> cases{{0.5e-8, {0, 1, 1.5, 2, 3}}, {1e-8, {0, 1, 1.5, 2, 3}}, {2e-8, {0, 2e-8, 1, 1.5, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        clsBody b;
        b.initialize(design(), Point3{}, 1, 1, 3, false);
        b.setSideView(PointList{{0, 1, 0}, {c.extra, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}},
                      PointList{{0, -1, 0}, {1.5, -1, 0}, {3, -1, 0}});
        b.setTopView(PointList{{0, 0.5, 0}, {2, 0.5, 0}, {3, 0.5, 0}}, PointList{{0, -0.5, 0}, {3, -0.5, 0}});
        b.createFrontView();
        const std::vector<double> got = stations(b);
        ASSERT_EQ(got.size(), c.want.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.want[i]);
    }
}

// A vertex 1e-8 m behind another (a boom of an earlier version reaches full radius so) lies that
// far only up to rounding, which differs with where the body stands: it merged at some places and
// not at others, and the body's width read back as its nose's or its tail's. It merges wherever.
TEST_F(BodyFrames, AVertexAtTheMergingDistanceMergesWhereverTheBodyStands) {
    for (const double x : {0.0, 2.0, 7.31, 17.77}) {
        SCOPED_TRACE(x);
        clsBody b;
        b.initialize(design(), Point3{x, 0, 0}, 1, 1, 3, false);
        const auto outline = [x](double side, double nose, double tail) {
            return PointList{{x, 0, 0}, {x + 1e-8, side * nose, 0}, {x + 3 - 1e-8, side * tail, 0}, {x + 3, 0, 0}};
        };
        b.setSideView(outline(1, 0.1, 0.05), outline(-1, 0.1, 0.05));
        b.setTopView(outline(1, 0.1, 0.05), outline(-1, 0.1, 0.05));
        EXPECT_DOUBLE_EQ(b.findMaxWidth(), 0.1);
        EXPECT_DOUBLE_EQ(b.findMaxHeight(), 0.1);
    }
}

TEST_F(BodyFrames, StationsWithoutWidthGetNoFrameAndTheSizesAreFound) {
    clsBody b;
    shapedBody(b, true);
    EXPECT_EQ(stations(b), (std::vector<double>{1, 2, 3, 4}));   // the pointed nose has no width
    EXPECT_DOUBLE_EQ(b.findMaxWidth(), 1.0);
    EXPECT_DOUBLE_EQ(b.findMaxHeight(), 1.1);
    EXPECT_EQ(b.max_width, 1.0);
    EXPECT_NEAR(b.max_height, 1.1, 1e-15);
    EXPECT_DOUBLE_EQ(b.Length, 4.0);
    expectFramesFit(b);
}

TEST_F(BodyFrames, BodyWithoutWidthBuildsNothingAndKeepsItsFrames) {
    clsBody b;
    box(b, design(), false, {1, -1, -1, 1});
    b.setTopView(PointList{{0, 0, 0}, {1, 0, 0}}, PointList{{0, 0, 0}, {1, 0, 0}});
    EXPECT_DOUBLE_EQ(b.findMaxWidth(), 1e-8);
    boxes.clear();
    b.createFrontView();
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(b.getNFrontStations(), 2);
    EXPECT_TRUE(b.getFrontStationOutline(0)->valid());
}

// Building the front view again must not leave the old frames in the drawing.
TEST_F(BodyFrames, RebuiltFrontViewFreesTheOldFrames) {
    clsBody b;
    shapedBody(b, false);
    const std::string old = b.getFrontStationOutline(0)->handle();
    b.createFrontView();
    EXPECT_EQ(Functions::findEntityFromHandle(doc, old), nullptr);
    EXPECT_EQ(b.getNFrontStations(), 4);
}

TEST_F(BodyFrames, ReshapeRefusesPointCountsThatAreNoMultipleOfFour) {
    clsBody b;
    box(b, design(), false, {1, -1, -1, 1});
    const std::string before = b.getFrontStationOutline(0)->handle();
    for (std::int32_t n : {0, -4, 6, 30}) {
        b.reshapeFrame(0, 0.4, 0.4, 0.3, n);
        EXPECT_EQ(b.getFrontStationOutline(0)->handle(), before) << n;
    }
    double t = 0, bo = 0, h = 0;
    b.getShapeParams(0, t, bo, h);
    EXPECT_DOUBLE_EQ(h, 0.5);
    b.reshapeFrame(0, 0.4, 0.6, 0.3, 12);
    EXPECT_EQ(b.getFrontStationPoints(0)->size(), 12u);
    EXPECT_EQ(Functions::findEntityFromHandle(doc, before), nullptr);
    b.getShapeParams(0, t, bo, h);
    EXPECT_EQ(std::vector<double>({t, bo, h}), std::vector<double>({0.4, 0.6, 0.3}));
}
