#include "BodyFixture.h"

namespace {

/// Moves vertex i of the polyline by (dx, dy) metres, as a drag in the drawing would.
void drag(vtlPolyline& p, std::size_t i, double dx, double dy, double s = 2.0) {
    PointList pts = p.coordinates();
    pts.at(i).x += dx * s;
    pts.at(i).y += dy * s;
    p.coordinates(pts);
}

void dragAll(vtlPolyline& p, double dx, double dy) {
    for (std::size_t i = 0; i < p.coordinates().size(); ++i) drag(p, i, dx, dy);
}

struct Snapshot {
    Point3 ref;
    double length, width, height;
    std::vector<double> stations;
    std::vector<PointList> outlines, frames, drawn;
};

Snapshot snapshot(const clsBody& b) {
    Snapshot s{b.ref_point, b.Length, b.max_width, b.max_height, {}, {}, {}, {}};
    for (const BodyOutline* o : {&b.side_upper, &b.side_lower, &b.top_stbd, &b.top_port}) {
        s.outlines.push_back(o->points);
        s.drawn.push_back(o->outline ? o->outline->coordinates() : PointList{});
    }
    for (std::int32_t i = 0; i < b.getNFrontStations(); ++i) {
        s.stations.push_back(b.getFrontStation(i));
        s.frames.push_back(*b.getFrontStationPoints(i));
        s.drawn.push_back(b.getFrontStationOutline(i)->coordinates());
    }
    return s;
}

void expectSame(const Snapshot& a, const Snapshot& b) {
    EXPECT_EQ(a.ref, b.ref);
    EXPECT_EQ(a.length, b.length);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.stations, b.stations);
    EXPECT_EQ(a.outlines, b.outlines);
    EXPECT_EQ(a.frames, b.frames);
    ASSERT_EQ(a.drawn.size(), b.drawn.size());
    for (std::size_t i = 0; i < a.drawn.size(); ++i) {
        ASSERT_EQ(a.drawn[i].size(), b.drawn[i].size());
        for (std::size_t k = 0; k < a.drawn[i].size(); ++k) {
            EXPECT_NEAR(a.drawn[i][k].x, b.drawn[i][k].x, 1e-12);
            EXPECT_NEAR(a.drawn[i][k].y, b.drawn[i][k].y, 1e-12);
        }
    }
}

}  // namespace

class BodyResync : public BodyFixture {};

TEST_F(BodyResync, TopViewNoseDraggedForwardStretchesTheBody) {
    clsBody b;
    shapedBody(b, false);
    drag(*b.top_stbd.outline, 0, -0.5, 0);
    drag(*b.top_port.outline, 0, -0.5, 0);
    b.resyncTopView();
    EXPECT_DOUBLE_EQ(b.ref_point.x, -0.5);
    EXPECT_DOUBLE_EQ(b.Length, 4.5);
    EXPECT_DOUBLE_EQ(b.side_upper.points.front().x, -0.5);
    EXPECT_DOUBLE_EQ(b.side_lower.points.back().x, 4.0);
    EXPECT_DOUBLE_EQ(b.side_upper.points[1].x, 1.125 - 0.5);
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(b.getFrontStation(i), (i + 1) * 1.125 - 0.5);
    expectFramesFit(b);
}

TEST_F(BodyResync, TopViewNoseEndsMergeOnlyWhenApart) {
    struct Case {
        double dy;
        double ref_y, port_nose_y;
    };
    for (const Case& c : std::vector<Case>{{0.2, 0.1, 0.1}, {0.00005, 0.00005, 0.0}}) {
        SCOPED_TRACE(c.dy);
        clsBody b;
        shapedBody(b, false);
        drag(*b.top_stbd.outline, 0, 0, c.dy);
        b.resyncTopView();
        EXPECT_DOUBLE_EQ(b.ref_point.y, c.ref_y);
        EXPECT_DOUBLE_EQ(b.top_port.points.front().y, c.port_nose_y);
        EXPECT_DOUBLE_EQ(b.top_port.outline->coordinates().front().y, 2 * c.port_nose_y);
        EXPECT_DOUBLE_EQ(b.Length, 4.0);
        expectFramesFit(b);
    }
}

TEST_F(BodyResync, SideViewMergedEndsKeepClearOfTheNextVertices) {
    clsBody b;
    b.initialize(design(), Point3{}, 1, 1, 4, true);
    b.setSideView(PointList{{0, 0.1, 0}, {0.3, 0.4, 0}, {2, 0.5, 0}, {3.7, 0.5, 0}, {4, 0.2, 0}},
                  PointList{{0.8, -0.1, 0}, {1, -0.4, 0}, {3, -0.3, 0}, {3.2, -0.1, 0}});
    b.setTopView(PointList{{0, 0.1, 0}, {2, 0.5, 0}, {4, 0.1, 0}}, std::nullopt);
    b.createFrontView();
    b.resyncSideView();
    EXPECT_DOUBLE_EQ(b.ref_point.x, 0.299);
    EXPECT_DOUBLE_EQ(b.ref_point.z, 0.0);
    EXPECT_DOUBLE_EQ(b.side_lower.points.front().x, 0.299);
    EXPECT_DOUBLE_EQ(b.side_upper.points.back().x, 3.701);
    EXPECT_DOUBLE_EQ(b.side_lower.points.back().y, 0.05);
    EXPECT_NEAR(b.Length, 3.402, 1e-12);
    EXPECT_NEAR(b.top_stbd.points.back().x, 3.402 / 4 * 4 + 0.299, 1e-12);
    expectFramesFit(b);
}

TEST_F(BodyResync, AnEditWithoutLengthIsRefusedAndChangesNothing) {
    for (bool side : {false, true}) {
        SCOPED_TRACE(side);
        clsBody b;
        shapedBody(b, false);
        const Snapshot before = snapshot(b);
        boxes.clear();
        BodyOutline& first = side ? b.side_upper : b.top_stbd;
        BodyOutline& second = side ? b.side_lower : b.top_port;
        for (BodyOutline* o : {&first, &second}) {
            PointList pts = o->outline->coordinates();
            for (Point3& p : pts) p = {};   // the outline collapsed onto the nose
            o->outline->coordinates(pts);
        }
        if (side) b.resyncSideView();
        else b.resyncTopView();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, "Vantrel Warning");
        EXPECT_EQ(boxes.shown()[0].text, "New fuselage/nacelle shape has no length.  Resetting to previous size and shape.");
        EXPECT_EQ(boxes.shown()[0].icon, ui::Icon::Exclamation);
        expectSame(before, snapshot(b));
    }
}

TEST_F(BodyResync, AStoredLengthOfZeroOnlyMovesTheBody) {
    clsBody b;
    shapedBody(b, false);
    b.Length = 0.0;
    dragAll(*b.top_stbd.outline, 0.25, 0);
    dragAll(*b.top_port.outline, 0.25, 0);
    b.resyncTopView();
    EXPECT_DOUBLE_EQ(b.Length, 4.0);
    EXPECT_DOUBLE_EQ(b.ref_point.x, 0.25);
    EXPECT_DOUBLE_EQ(b.getFrontStation(0), 1.25);
    expectFramesFit(b);
}

TEST_F(BodyResync, FrontViewTakesOverOnlyACommonMoveOfAllFrames) {
    struct Case {
        const char* name;
        bool symmetric;
        std::vector<int> moved;   // frames dragged
        double dx, dy;            // metres in the front view's drawing axes
        double top_moves, stbd_moves;
    };
    const std::vector<Case> cases{
        {"all frames together", false, {0, 1, 2, 3}, 0.1, 0.05, 0.05, -0.1},
        {"all frames of a symmetric body", true, {0, 1, 2, 3}, 0.1, 0.05, 0.05, 0.0},
        {"one frame of four", false, {1}, 0.1, 0.05, 0.0, 0.0},
        {"a move below the tolerance", false, {0, 1, 2, 3}, 1e-9, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsBody b;
        shapedBody(b, c.symmetric);
        const double top = b.getTop(2), stbd = b.getExtent(2).stbd;
        for (int i : c.moved) dragAll(*b.getFrontStationOutline(i), c.dx, c.dy);
        b.resyncFrontView();
        EXPECT_NEAR(b.getTop(2) - top, c.top_moves, 1e-12);
        EXPECT_NEAR(b.getExtent(2).stbd - stbd, c.stbd_moves, 1e-12);
        expectFramesFit(b);
    }
}

TEST_F(BodyResync, OneOfTwoFramesMovedShiftsNothing) {
    clsBody b;
    cylinder(b, false, 0.5, 2.0);
    const PointList before = *b.getFrontStationPoints(1);
    dragAll(*b.getFrontStationOutline(1), 0.2, 0.2);
    b.resyncFrontView();
    EXPECT_DOUBLE_EQ(b.getTop(1), 0.5);
    const PointList& after = *b.getFrontStationPoints(1);
    for (std::size_t k = 0; k < after.size(); ++k) {
        EXPECT_NEAR(after[k].x, before[k].x, 1e-12);
        EXPECT_NEAR(after[k].y, before[k].y, 1e-12);
    }
}

TEST_F(BodyResync, AnUnevenFrameEditKeepsItsShapeWithinTheExtents) {
    clsBody b;
    cylinder(b, false, 0.5, 2.0);
    PointList pts = b.getFrontStationOutline(0)->coordinates();
    pts.push_back({0.2, 0.2, 0});   // a vertex added: no part in the statistics
    pts[8].y += 0.3;                // the top pulled up
    b.getFrontStationOutline(0)->coordinates(pts);
    b.resyncFrontView();
    EXPECT_EQ(b.getFrontStationPoints(0)->size(), 33u);
    expectFramesFit(b);
    EXPECT_DOUBLE_EQ(b.getTop(0), 0.5);
}
