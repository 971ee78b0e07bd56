// Where a body's plan outlines bound no body: an outline across the one it bounds the body
// with, or a frame within the body left without height or width. Outlines that only meet,
// and frames at the nose or tail, where they meet by design, are a body.
#include "BodyFixture.h"

#include <optional>
#include <string>

class BodyShapeCheck : public BodyFixture {};

TEST_F(BodyShapeCheck, NamesWhereTheOutlinesBoundNoBody) {
    // shapedBody: upper 0, .5, .6, .5, .2 and lower 0, -.4, -.5, -.3, -.1 at x = 0..4; half
    // widths 0, .4, .5, .4, .1; frames at x = 1, 2, 3 and 4.
    const PointList upper{{0, 0, 0}, {1, 0.5, 0}, {2, 0.6, 0}, {3, 0.5, 0}, {4, 0.2, 0}};
    const PointList stbd{{0, 0, 0}, {1, 0.4, 0}, {2, 0.5, 0}, {3, 0.4, 0}, {4, 0.1, 0}};
    const auto with = [](PointList pts, std::size_t at, Point3 p) {
        if (pts[at].x == p.x) pts[at] = p;
        else pts.insert(pts.begin() + static_cast<std::ptrdiff_t>(at), p);
        return pts;
    };
    PointList port = stbd;
    for (Point3& p : port) p.y = -p.y;
    const struct Case {
        const char* what;
        bool symmetric;
        std::optional<PointList> upper, stbd;
        const char* fault;
    } cases[] = {
        {"as built", true, std::nullopt, std::nullopt, ""},
        {"as built, not symmetric", false, std::nullopt, std::nullopt, ""},
        {"upper below lower at a frame", true, with(upper, 2, {2, -0.7, 0}), std::nullopt,
         "no height at x = 2 m, the station of frame 2: its upper side outline lies 0.2 m below its lower one"},
        {"upper below lower between frames", true, with(upper, 2, {1.5, -0.6, 0}), std::nullopt,
         "no height at x = 1.5 m: its upper side outline lies 0.15 m below its lower one"},
        // a vertical step down at x = 3.5: only just past it does the upper outline lie below
        {"upper stepping below lower at a vertex", true,
         PointList{{0, 0, 0}, {1, 0.5, 0}, {2, 0.6, 0}, {3, 0.5, 0}, {3.5, 0.35, 0}, {3.5, -0.5, 0}, {4, 0.2, 0}},
         std::nullopt, "no height at x = 3.5 m: its upper side outline lies 0.3 m below its lower one"},
        {"upper meeting lower between frames", true, with(upper, 2, {1.5, -0.45, 0}), std::nullopt, ""},
        {"upper meeting lower at a frame", true, with(upper, 3, {3, -0.3, 0}), std::nullopt,
         "no height at x = 3 m, the station of frame 3: its side outlines meet there"},
        {"upper meeting lower at the tail frame", true, with(upper, 4, {4, -0.1, 0}), std::nullopt, ""},
        {"top outline across the centre line", true, std::nullopt, with(stbd, 2, {2, -0.1, 0}),
         "no width at x = 2 m, the station of frame 2: its top outline lies 0.1 m across the centre line"},
        {"top outline on the centre line at a frame", true, std::nullopt, with(stbd, 1, {1, 0, 0}),
         "no width at x = 1 m, the station of frame 1: its top outline meets the centre line there"},
        {"starboard beyond port", false, std::nullopt, with(stbd, 2, {2, -0.6, 0}),
         "no width at x = 2 m, the station of frame 2: its starboard top outline lies 0.1 m beyond its port one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clsBody b;
        shapedBody(b, c.symmetric);
        ASSERT_EQ(b.getNFrontStations(), 4);
        if (c.upper) b.setSideView(*c.upper, std::nullopt);
        if (c.stbd) b.setTopView(*c.stbd, std::nullopt);
        EXPECT_EQ(b.shapeFault(), c.fault);
    }
}

// An outline read as a curve is found by its x to a read-back's round-off: one that steps across
// the body (a nose drawn as a step a millionth of a metre long, as a boom's is) reads either side
// of the step there, a body that changes with each view switch. Read straight, it is a body.
TEST_F(BodyShapeCheck, NamesWhereAnOutlineReadAsACurveStepsAcrossTheBody) {
    const PointList stepping{{0, 0, 0}, {0.000001, 0.4, 0}, {2, 0.5, 0}, {3, 0.4, 0}, {4, 0.1, 0}};
    for (const bool curve : {false, true}) {
        SCOPED_TRACE(curve ? "a curve" : "straight");
        clsBody b;
        shapedBody(b, true);
        b.setTopView(stepping, std::nullopt);
        if (curve) {
            b.top_stbd.outline->entity()->change<cad::PolylineData>().splineFlag = cad::SplineFlag::CubicSpline;
            b.resyncTopView();
        }
        EXPECT_EQ(b.shapeFault(), curve ? "no single width at x = 0 m: its top outline, read as a curve, turns across the body there" : "");
    }
}
