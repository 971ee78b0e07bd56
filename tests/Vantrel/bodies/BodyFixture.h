#pragma once
// A design document in a fresh CAD document with bodies built on it: a plain
// cylinder and a shaped body with a pointed nose, symmetric or not.

#include "DocumentFixture.h"
#include "bodies/clsBody.h"

#include <algorithm>
#include <cmath>

namespace bodytest {

/// The four extremes of a frame's vertices; a half frame's port side is its centre line.
inline BodyExtent frameExtremes(const PointList& pts) {
    BodyExtent e{-1e300, 1e300, 1e300, -1e300};
    for (const Point3& p : pts) {
        e.top = std::max(e.top, p.y);
        e.bottom = std::min(e.bottom, p.y);
        e.stbd = std::max(e.stbd, -p.x);
        e.port = std::min(e.port, -p.x);
    }
    return e;
}

inline PointList shifted(PointList pts, double dy) {
    for (Point3& p : pts) p.y += dy;
    return pts;
}

}  // namespace bodytest

class BodyFixture : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        app.newDrawing(doc);
        design().drawing_scale = 2.0;   // drawing units differ from metres
    }
    drawing& design() { return *app.current_drawing(); }

    /// A cylinder of radius R from x = 0 to L about (y0, 0): frames at both ends.
    void cylinder(clsBody& b, bool symmetric, double R, double L, double y0 = 0.0) {
        b.initialize(design(), Point3{0.0, y0, 0.0}, 2 * R, 2 * R, L, symmetric);
        b.setSideView(PointList{{0, R, 0}, {L, R, 0}}, PointList{{0, -R, 0}, {L, -R, 0}});
        if (symmetric) b.setTopView(PointList{{0, R, 0}, {L, R, 0}}, std::nullopt);
        else b.setTopView(PointList{{0, y0 + R, 0}, {L, y0 + R, 0}}, PointList{{0, y0 - R, 0}, {L, y0 - R, 0}});
        b.createFrontView();
    }

    /// A body 4 m long with a pointed nose at x = 0 and frames at x = 1, 2, 3 and 4, about (y0, z0).
    void shapedBody(clsBody& b, bool symmetric, double y0 = 0.0, double z0 = 0.0) {
        b.initialize(design(), Point3{0.0, y0, z0}, 1.0, 1.1, 4.0, symmetric);
        const PointList upper{{0, 0, 0}, {1, 0.5, 0}, {2, 0.6, 0}, {3, 0.5, 0}, {4, 0.2, 0}};
        const PointList lower{{0, 0, 0}, {1, -0.4, 0}, {2, -0.5, 0}, {3, -0.3, 0}, {4, -0.1, 0}};
        b.setSideView(bodytest::shifted(upper, z0), bodytest::shifted(lower, z0));
        const PointList stbd{{0, 0, 0}, {1, 0.4, 0}, {2, 0.5, 0}, {3, 0.4, 0}, {4, 0.1, 0}};
        PointList port = stbd;
        for (Point3& p : port) p.y = -p.y;
        if (symmetric) b.setTopView(bodytest::shifted(stbd, y0), std::nullopt);
        else b.setTopView(bodytest::shifted(stbd, y0), bodytest::shifted(port, y0));
        b.createFrontView();
    }

    /// Every frame touches the plan outlines' extremes at its station, and its
    /// vertex list is what its polyline holds.
    void expectFramesFit(const clsBody& b) {
        for (std::int32_t i = 0; i < b.getNFrontStations(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const PointList& pts = *b.getFrontStationPoints(i);
            const BodyExtent want = b.getExtent(b.getFrontStation(i));
            const BodyExtent got = bodytest::frameExtremes(pts);
            EXPECT_NEAR(got.top, want.top, 1e-8);
            EXPECT_NEAR(got.bottom, want.bottom, 1e-8);
            EXPECT_NEAR(got.stbd, want.stbd, 1e-8);
            EXPECT_NEAR(got.port, b.isSymmetric() ? 0.0 : want.port, 1e-8);
            const PointList drawn = b.getFrontStationOutline(i)->coordinates();
            ASSERT_EQ(drawn.size(), pts.size());
            for (std::size_t k = 0; k < pts.size(); ++k) {
                EXPECT_NEAR(drawn[k].x / 2.0, pts[k].x, 1e-12);
                EXPECT_NEAR(drawn[k].y / 2.0, pts[k].y, 1e-12);
            }
        }
    }
};
